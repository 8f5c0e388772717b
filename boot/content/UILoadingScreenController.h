// The full-screen panel shown while zone scenes and their content load: a
// random background and tip each time it is shown, and a progress bar with a
// percentage text that the loaders fill. It goes when the player enters the
// world and when the client returns to the login panel.
#pragma once

#include <string>
#include <vector>

#include "core/data/Subscription.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

class UILoadingScreenController : public Singleton<UILoadingScreenController> {
public:
    UILoadingScreenController();

    engine::Handle<engine::ui::Image> _imgFill;
    engine::Handle<engine::ui::Text> _txtLoading;
    engine::Handle<engine::ui::Text> _txtTips;
    engine::Handle<engine::ui::Image> _imgBg;
    std::vector<engine::ui::SpritePtr> _bgSprites;

    static inline std::vector<std::string> Tips = {"Velka Online World!"};
    static inline bool tipsLoaded = false;

    // Tips = the text asset "Tips" of "gameminidata" split at every line feed
    // (empty entries kept). Without the asset the tips stay as they are and
    // the next showing tries again.
    static void LoadTips();

    // Sets the bar at once (duration 0) or tweens it there over `duration`
    // seconds, writing the percentage text as it goes.
    void UpdateFill(float fill, const std::string& text, float duration);

    // Program-start state of the static tips, for tests.
    static void ResetTips();

protected:
    void InitializeInstance() override {}
    void OnEnable() override;

private:
    Subscription enteredWorld_;
    Subscription leftWorld_;
};

}  // namespace game
