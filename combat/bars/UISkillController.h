// The skill bar: six pages of slot buttons over a 100-entry shortcut table of skills and quick
// items that the game server keeps (SKILL_SHORTCUTS), sent back a minute after the last change.
// It also runs the aiming of area skills with its cancel zone and the locked-area mode, and the
// movable layout of the combat buttons with its edit mode.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/data/Subscription.h"
#include "core/singleton/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace game {

class SkillController;
class UISkillButton;
class UISkillCanceller;
class UIMoveRectTransform;
class UIWindowsBehaviour;

class UISkillController : public Singleton<UISkillController> {
public:
    static constexpr int kTableSize = 100;
    static constexpr int kPages = 6;
    static constexpr int kMaxButtons = kTableSize / kPages;
    static constexpr float kSaveDelaySeconds = 60.0f;
    static constexpr int32_t kItemIdsAbove = 100000000;
    static constexpr int32_t kMonsterStoneSkill = 610064;
    static constexpr const char* kLockedSetting = "SkillAreaLocked";
    static constexpr engine::Vector2 kBarPosition{-55.0f, 161.0f};
    static constexpr engine::Vector2 kBarPositionBesideWindow{-777.0f, 146.0f};

    std::array<int32_t, kTableSize> SkillIDArray{};
    std::vector<engine::Handle<UISkillButton>> _skillButtons;
    int CurrentPage = 0;
    engine::Handle<engine::ui::Button> _btnPageUp;
    engine::Handle<engine::ui::Button> _btnPageDown;
    engine::Handle<engine::ui::Text> _txtPage;
    bool _shortcutsDirty = false;
    float _shortcutsSaveTime = 0.0f;

    // Aiming and the locked-area mode.
    engine::Handle<UISkillButton> UIActiveSkill;
    engine::Handle<UISkillButton> ActiveSkillAreaButton;
    bool SkillAreaLocked = true;
    float SkillRangeSliderValue = 1.0f;
    engine::Handle<UISkillCanceller> _skillCanceller;
    engine::Handle<engine::GameObject> _otherButtons;
    engine::Handle<engine::ui::Button> _useSkill;
    engine::Handle<engine::ui::Button> _skillAreaCancelButton;
    engine::Handle<engine::ui::Button> _btnLock;
    engine::Handle<engine::ui::Button> _btnUnLock;
    engine::Handle<engine::ui::Slider> _skillRangeSlider;

    // The layout.
    engine::Handle<UIWindowsBehaviour> _rightSideWindowsBehaviour;
    engine::Handle<engine::ui::Button> _btnSaveSkillPos;
    std::vector<engine::Handle<engine::GameObject>> _showableMoveRectTransforms;
    std::vector<engine::Handle<UIMoveRectTransform>> _moveRects;
    std::vector<engine::Handle<engine::ui::Button>> _allButtons;
    bool _moveRectsInitialized = false;
    std::vector<engine::Handle<engine::GameObject>> _extraSkillButtons;
    // How many extra buttons the settings ask for.
    static inline int ExtraSkillCount = 0;

    UISkillController();

    int ButtonCount() const { return static_cast<int>(_skillButtons.size()); }
    // The table index of a slot on the current page, or -1 outside the table.
    int EntryIndex(int slot) const;
    const std::vector<engine::Handle<UISkillButton>>& SkillButtons() const { return _skillButtons; }

    void UseSkill(UISkillButton& button, engine::Vector3 position);
    void ReceivedSkillShortcuts(vnet::PacketReader& reader);
    void SaveSkillShortcuts();
    void ChangedSKillBar(int slot, int32_t id);
    void UpdatePage();
    void PageUp();
    void PageDown();
    void RemoveAllSkillIfNotAvailable();

    void SetUIActiveSkill(UISkillButton* button);
    void SetSkillAreaButton(UISkillButton& button);
    void SkillAreaCancelled();
    void UseLockedArea();
    void SetLockedState(bool locked);
    void OnRangeSlider(float value);

    void ToggleMoveRectButtons(bool show);
    void ShowAllMoveRects();
    void HideAllMoveRects();
    void SaveSkillPositions();
    void SetMoveRectButtonsDefaultPos(bool save);
    void SetMoveRectButtonsLastPos();
    void ShowExtraSkillCounts(int count);
    // Places the bar and its movable elements for the right-side windows' state.
    void ApplyLayout();

    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    void InitializeInstance() override;

private:
    void InitializeMoveRects();
    // Fills the slots again once that table has its records.
    void WaitForSkills(SkillController* skills);
    void RefreshCanceller();

    ReceiverSet receivers_;
    Subscription skillsLoaded_;
    engine::Handle<SkillController> waitingFor_;
    std::size_t windowsToken_ = 0;
    engine::Handle<UIWindowsBehaviour> subscribedWindows_;
    Subscription inventoryUpdates_;
};

}  // namespace game
