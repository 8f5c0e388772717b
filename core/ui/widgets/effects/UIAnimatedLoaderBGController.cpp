/*
 * On start, creates a child object with an audio source, places it at the main camera and plays
 * the clip. The position and the mute state are read once, so later changes to either do not reach
 * the source.
 */
#include "core/ui/widgets/effects/UIAnimatedLoaderBGController.h"

#include "engine/GameObject.h"
#include "engine/world/Camera.h"

namespace game {

// Returns a reference to one shared function, so assigning to the result installs the mute check
// for every controller.
std::function<bool()>& UIAnimatedLoaderBGController::StartScreenMuted() {
    static std::function<bool()> muted;
    return muted;
}

void UIAnimatedLoaderBGController::Start() {
    engine::GameObject* holder = engine::GameObject::Create("One shot audio", &gameObject());
    if (engine::Camera* camera = engine::Camera::main())
        holder->transform().SetPosition(camera->transform().position());
    engine::AudioSource* source = holder->AddComponent<engine::AudioSource>();
    source->clip = _audioClip;
    source->spatial = true;
    source->volume = 1.f;
    const auto& muted = StartScreenMuted();
    source->mute = muted && muted();
    source->Play();
    AudioSource = engine::Handle<engine::AudioSource>(source);
}

}  // namespace game
