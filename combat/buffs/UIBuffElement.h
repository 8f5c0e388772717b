// One icon of the buff bar: the skill's icon with a radial timer and the minutes or seconds left,
// a passive overlay, a marker for a lengthened buff, and a small panel to cancel an own buff.
#pragma once

#include <optional>

#include "combat/buffs/BuffRecord.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace game {

class UIBuffElement : public engine::Component {
public:
    static constexpr engine::Color kLengthenedTimeColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    // Made on first use and kept for the icon's next buff.
    std::optional<BuffRecord> BuffData;

    engine::Handle<engine::ui::Image> _imgIcon;
    engine::Handle<engine::ui::Image> _imgCooldown;
    engine::Handle<engine::ui::Text> _txtRemainingTime;
    engine::Handle<engine::ui::Image> _passiveImage;
    engine::Handle<engine::GameObject> _durationMultipliedImage;
    engine::Handle<engine::ui::Button> _openAction;
    engine::Handle<engine::ui::Button> _closeAction;
    engine::Handle<engine::ui::Button> _removeSkill;
    engine::Handle<engine::GameObject> _actionPanel;

    // The icon whose cancel panel was opened last.
    static inline engine::Handle<UIBuffElement> _openedElement;
    // Remove an icon here when its time runs out instead of waiting for the server.
    static inline bool RemoveClientSideBuffOverTime = false;

    BuffRecord& Record();
    // Redraws the icon from its record; a record whose skill is unknown is not drawn.
    void UpdateBuffData();
    // Counts the record down by `seconds` and writes what changed.
    void Tick(float seconds);
    void OpenActionPanel();
    void CloseActionPanel();
    void SendRemove();

    int ShownMinutes() const { return _shownMinutes; }
    int ShownSeconds() const { return _shownSeconds; }

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    int _shownMinutes = 0;
    int _shownSeconds = 0;
    bool wired_ = false;
};

}  // namespace game
