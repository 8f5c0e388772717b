// The first scene's intro: plays the intro clip, then loads the start-up
// scene on top of itself (turning a spinner while it loads) and unloads the
// first scene once the start-up scene is in.
#pragma once

#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/VideoPlayer.h"

namespace engine::ui {
class Image;
class Sprite;
}  // namespace engine::ui

namespace game {

class UIIntroController : public Singleton<UIIntroController> {
public:
    // Names of the scenes at build index 0 (this one) and 1 (the start-up scene).
    static inline std::string IntroSceneName = "Intro";
    static inline std::string StartUpSceneName = "StartUp";
    static constexpr float kSpinnerDegreesPerSecond = 100.0f;

    engine::Handle<engine::VideoPlayer> videoPlayer;
    engine::Handle<engine::GameObject> _circle;
    engine::Handle<engine::ui::Image> _imgIntro;
    std::vector<std::string> _logoSprites;
    engine::Handle<engine::GameObject> _loadingPanel;

    // The intro starts by itself.
    void PlayIntro() {}
    bool loadingStartUp() const { return loading_; }

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    void OnClipEnded();
    engine::Coroutine LoadStartUpScene();

    std::size_t clipEndSubscription_ = 0;
    bool loading_ = false;
};

}  // namespace game
