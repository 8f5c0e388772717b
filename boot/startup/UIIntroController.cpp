/*
 * Takes the intro from clip end to scene change. Initialisation subscribes OnClipEnded to the
 * player's loop event before it starts the clip, or calls it directly when there is no player.
 * OnClipEnded starts the loading coroutine, which polls the load once a frame and then unloads the
 * intro scene.
 */
#include "boot/startup/UIIntroController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace game {

void UIIntroController::InitializeInstance() {
    engine::VideoPlayer* player = videoPlayer.get();
    if (player == nullptr) {
        engine::Log::Warning("Intro: no video player; the start-up scene loads at once");
        OnClipEnded();
        return;
    }
    // The callback holds a handle instead of this, so a clip end that arrives after the component
    // is gone does nothing.
    engine::Handle<UIIntroController> self(this);
    clipEndSubscription_ = player->loopPointReached.Add([self](engine::VideoPlayer&) {
        if (self) {
            self->OnClipEnded();
        }
    });
    player->Play();
}

void UIIntroController::OnDestroy() {
    if (engine::VideoPlayer* player = videoPlayer.get(); player != nullptr && clipEndSubscription_ != 0) {
        player->loopPointReached.Remove(clipEndSubscription_);
    }
    clipEndSubscription_ = 0;
}

void UIIntroController::OnClipEnded() {
    // loading_ is never reset, so a repeated clip end cannot start a second additive load.
    if (loading_) {
        return;
    }
    loading_ = true;
    StartCoroutine(LoadStartUpScene());
}

engine::Coroutine UIIntroController::LoadStartUpScene() {
    auto load = engine::Engine::Get().scenes().LoadScene(StartUpSceneName, engine::LoadSceneMode::Additive);
    while (!load->isDone()) {
        if (engine::GameObject* circle = _circle.get()) {
            engine::Transform& t = circle->transform();
            // Scaled by frame time to keep the speed independent of frame rate: a 0.02 s frame
            // turns the spinner 2 degrees.
            const engine::Quaternion turn =
                engine::Quaternion::Euler({0.f, 0.f, kSpinnerDegreesPerSecond * engine::Time::deltaTime()});
            t.SetLocalRotation(t.localRotation() * turn);
        }
        co_await engine::NextFrame{};
    }
    if (load->failed()) {
        engine::Log::Error("Intro: the start-up scene \"" + StartUpSceneName + "\" is not registered");
        co_return;
    }
    // Unloading first: hiding this object ends this routine.
    engine::Engine::Get().scenes().UnloadScene(IntroSceneName);
    gameObject().SetActive(false);
}

}  // namespace game
