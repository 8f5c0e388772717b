// The auto-hunt companion's small widget at the top right of the game screen: start, stop and
// detail buttons, the minutes left and a bar of them. Shown only in zones that allow the companion.
#pragma once

#include <cstdint>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace game {

class UIGenieRightTop : public Singleton<UIGenieRightTop> {
public:
    static constexpr int32_t kGenieItemID = 810305000;
    static constexpr float kFullBarMinutes = 120.0f;
    static constexpr const char* kSittingLine = "Cannot be used while the character is sitting.";
    static constexpr const char* kSittingColor = "FF0000FF";
    static constexpr const char* kNoItemLine = "You Need Auto Attack Scroll.";
    static constexpr const char* kUseItemTitle = "Auto Attack";
    static constexpr const char* kUseItemQuestion = "Would you like to use 'Auto Attack Potion'?";
    static constexpr const char* kTimeFormat = "Time Left : {} Minute(s)";

    engine::Handle<engine::ui::Button> _btnStart;
    engine::Handle<engine::ui::Button> _btnStop;
    engine::Handle<engine::ui::Button> _btnStopSkillBar;
    engine::Handle<engine::ui::Button> _btnDetail;
    engine::Handle<engine::ui::Image> _imgFill;
    engine::Handle<engine::ui::Text> _txtGenieRemaining;
    // The part that shows and hides with the zone (the controller's own object stays active, so it
    // keeps hearing the zone's rules).
    engine::Handle<engine::GameObject> _content;
    int16_t GenieTime = 0;

    void GenieStart();
    void GenieStop();
    void OpenDetail();
    void UpdateGenieTime(int16_t minutes);
    void RefreshVisibility();
    bool Shown() const;

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    // The start button while the companion is off, the stop button while it runs.
    void RefreshButtons();

    std::size_t zoneToken_ = 0;
    std::size_t timeToken_ = 0;
    std::size_t toggleToken_ = 0;
};

}  // namespace game
