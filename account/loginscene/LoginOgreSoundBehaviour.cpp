/*
 * Plays the creature's clips through the shared SoundController, registers the creature's
 * template, and ties the background music to the life of the intro component.
 */
#include "account/loginscene/LoginOgreSoundBehaviour.h"

#include "boot/startup/UICheckAPKUpdate.h"
#include "core/sound/SoundController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/world/Camera.h"

namespace game {

void LoginOgreSoundBehaviour::Play(const engine::AudioClipPtr& clip) {
    SoundController* sound = SoundController::instance();
    if (sound == nullptr || !clip) {
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    // With no main camera the clip still plays, at a default position.
    const engine::Vector3 at = camera != nullptr ? camera->transform().position() : engine::Vector3{};
    sound->PlayAudioClip(at, clip, 1.0f);
}

void RegisterLoginSceneTemplates() {
    engine::Templates::Register(
        "LoginSceneOgre", [](engine::GameObject& root) { root.AddComponent<LoginOgreSoundBehaviour>(); });
}

void LoginIntroController::Awake() {
    if (engine::FindFirstObjectOfType<UICheckAPKUpdate>(true) != nullptr) {
        token_ = UICheckAPKUpdate::OnSampleSceneLoading().Add([] {});
        subscribed_ = true;
    }
}

void LoginIntroController::OnDestroy() {
    // Removes the handler only if Awake added one; without the update checker token_ was never
    // issued.
    if (subscribed_) {
        UICheckAPKUpdate::OnSampleSceneLoading().Remove(token_);
        subscribed_ = false;
    }
    if (SoundController* sound = SoundController::instanceSafely()) {
        sound->PlayBackgroudSounds(nullptr);
    }
}

}  // namespace game
