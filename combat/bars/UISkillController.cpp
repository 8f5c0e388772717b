/*
 * Keeps the table of skill and item ids for all bar pages and shows one page of it on the slot
 * buttons. Edits from the slots come in through ChangedSKillBar and go out as a whole table after
 * a delay; a received table replaces the local one. Taps, digit keys, toggles and the locked-area
 * button all cast through UseSkill, which holds the shared checks. The rest runs the aim state,
 * with its canceller and locked mode, and the moving of the buttons on screen.
 */
#include "combat/bars/UISkillController.h"

#include <algorithm>

#include "combat/CombatReceivers.h"
#include "combat/CombatServices.h"
#include "combat/bars/UIBasicAttack.h"
#include "combat/bars/UISkillButton.h"
#include "combat/bars/UISkillCanceller.h"
#include "combat/skills/SkillController.h"
#include "combat/skills/SkillCooldownController.h"
#include "combat/skills/areas/SkillAreaController.h"
#include "combat/tree/UISkillInfo.h"
#include "core/items/ItemsController.h"
#include "core/services/InfoBar.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/widgets/UIMoveRectTransform.h"
#include "core/ui/window/UIWindowsBehaviour.h"
#include "engine/Settings.h"
#include "engine/StaticResets.h"
#include "engine/Time.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "net/Packets.h"
#include "world/support/GameSend.h"
#include "world/units/LocalPlayerServices.h"
#include "world/units/MainPlayer.h"

namespace game {

namespace {

// Puts the statics back to their starting values; 200 must match the initial sensitivity in
// UISkillButton.h.
[[maybe_unused]] const bool kStaticsResetRegistered = engine::StaticResets::Add("UISkillController", [] {
    UISkillController::ExtraSkillCount = 0;
    UISkillButton::HoveredSkillButton = nullptr;
    UISkillButton::SkillRangeAreaSensivity = 200.0f;
});

float Now() {
    return static_cast<float>(engine::Time::time());
}

void Show(const engine::Handle<engine::ui::Button>& button, bool shown) {
    if (engine::ui::Button* b = button.get()) {
        b->gameObject().SetActive(shown);
    }
}

}  // namespace

UISkillController::UISkillController() {
    receivers_.AddForInstance(ReceiveTarget::UISkillController_ReceivedSkillShortcuts,
                              &UISkillController::ReceivedSkillShortcuts);
}

void UISkillController::InitializeInstance() {
    if (instanceSafely() != this) {
        return;
    }
    // The index has to be set before UpdatePage below fills the slots, since a button at -1 writes
    // no entry.
    for (std::size_t i = 0; i < _skillButtons.size(); ++i) {
        if (UISkillButton* button = _skillButtons[i].get()) {
            button->SkillButtonIndex = static_cast<int>(i);
        }
    }
    // More buttons than a page can hold would show entries past the table.
    if (_skillButtons.size() > static_cast<std::size_t>(kMaxButtons)) {
        _skillButtons.resize(kMaxButtons);
    }
    engine::Handle<UISkillController> self(this);
    inventoryUpdates_ = Subscription(InventoryService::OnInventorySlotItemUpdated(), [self](std::int32_t) {
        if (UISkillController* bar = self.get()) {
            for (const auto& button : bar->_skillButtons) {
                if (UISkillButton* b = button.get()) {
                    b->UpdateInventoryItems();
                }
            }
        }
    });
    engine::ui::WireClick(_btnPageUp, self, &UISkillController::PageUp);
    engine::ui::WireClick(_btnPageDown, self, &UISkillController::PageDown);
    for (auto [button, locked] : {std::pair{&_btnLock, true}, std::pair{&_btnUnLock, false}}) {
        if (engine::ui::Button* b = button->get()) {
            b->onClick.AddListener([self, locked = locked] {
                if (UISkillController* bar = self.get()) {
                    bar->SetLockedState(locked);
                }
            });
        }
    }
    engine::ui::WireClick(_useSkill, self, &UISkillController::UseLockedArea);
    engine::ui::WireClick(_skillAreaCancelButton, self, &UISkillController::SkillAreaCancelled);
    engine::ui::WireClick(_btnSaveSkillPos, self, &UISkillController::SaveSkillPositions);
    if (engine::ui::Slider* slider = _skillRangeSlider.get()) {
        slider->onValueChanged.AddListener([self](float v) {
            if (UISkillController* bar = self.get()) {
                bar->OnRangeSlider(v);
            }
        });
    }
    for (engine::ui::Button* b : gameObject().GetComponentsInChildren<engine::ui::Button>(true)) {
        _allButtons.emplace_back(b);
    }
    for (UIMoveRectTransform* m : gameObject().GetComponentsInChildren<UIMoveRectTransform>(true)) {
        _moveRects.emplace_back(m);
    }
    for (const auto& m : _moveRects) {
        if (UIMoveRectTransform* move = m.get()) {
            move->gameObject().SetActive(false);
        }
    }
    if (UIWindowsBehaviour* windows = _rightSideWindowsBehaviour.get()) {
        // The subscribed object is remembered so that OnDestroy removes the token from the same
        // one, even if the field points elsewhere by then.
        subscribedWindows_ = windows;
        windowsToken_ = windows->OnWindowsStateChanged.Add([self] {
            if (UISkillController* bar = self.get()) {
                bar->ApplyLayout();
            }
        });
    }
    LocalPlayerServices::RemoveAllSkillIfNotAvailable = [] {
        if (UISkillController* bar = UISkillController::instanceSafely()) {
            bar->RemoveAllSkillIfNotAvailable();
        }
    };
    RefreshCanceller();
    UpdatePage();
    // Filling the slots marks the table as changed, as each slot writes its entry back. Without
    // clearing the flag, merely opening the bar would send a save.
    _shortcutsDirty = false;
    _shortcutsSaveTime = 0.0f;
    ApplyLayout();
}

void UISkillController::OnDestroy() {
    // When another bar is the instance, its hook must stay installed. A null instance still goes
    // on to the cleanup.
    if (instanceSafely() != this && instanceSafely() != nullptr) {
        return;
    }
    inventoryUpdates_.Reset();
    if (UIWindowsBehaviour* windows = subscribedWindows_.get()) {
        windows->OnWindowsStateChanged.Remove(windowsToken_);
    }
    LocalPlayerServices::RemoveAllSkillIfNotAvailable = nullptr;
}

// Maps a slot on the current page to its place in the table: with 8 buttons, slot 2 on page 1 is
// entry 2 + 1 * 8 = 10, as pages count from 0. It gives -1 outside the page or the table, and
// callers then skip the slot.
int UISkillController::EntryIndex(int slot) const {
    const int index = slot + CurrentPage * ButtonCount();
    return slot >= 0 && slot < ButtonCount() && index >= 0 && index < kTableSize ? index : -1;
}

// --- the table ---

void UISkillController::ChangedSKillBar(int slot, int32_t id) {
    const int index = EntryIndex(slot);
    if (index < 0) {
        return;
    }
    SkillIDArray[static_cast<std::size_t>(index)] = id;
    _shortcutsDirty = true;
    // Each edit moves the save further out, so a run of quick edits goes out as one packet once
    // the player pauses.
    _shortcutsSaveTime = Now() + kSaveDelaySeconds;
}

void UISkillController::UpdatePage() {
    // Redrawing writes the entries back and sets the changed flag, so whether a save was already
    // waiting is noted first. If one was, the flag stays set, or the player's edit would not be
    // sent.
    const bool waiting = _shortcutsDirty;
    if (engine::ui::Text* page = _txtPage.get()) {
        page->SetText(std::to_string(CurrentPage + 1));
    }
    SkillController* skills = SkillController::instance();
    // Until the skill records are known every id would read as nothing: the table is kept as the
    // server sent it and the slots are filled once the records arrive.
    const bool known = skills != nullptr && !skills->Skills().empty();
    if (!known) {
        WaitForSkills(skills);
    }
    ItemsController* items = ItemsController::instance();
    for (int slot = 0; slot < ButtonCount(); ++slot) {
        UISkillButton* button = _skillButtons[static_cast<std::size_t>(slot)].get();
        const int index = EntryIndex(slot);
        if (button == nullptr || index < 0) {
            continue;
        }
        if (!known) {
            continue;
        }
        const int32_t id = SkillIDArray[static_cast<std::size_t>(index)];
        SkillData* skill = skills->GetSkill(id);
        // An id above kItemIdsAbove with no skill record is a quick item. If the item is not found
        // the entry is left as it is, where SetItemData(nullptr) would overwrite it with 0.
        if (id > kItemIdsAbove && skill == nullptr) {
            if (ItemDataPtr item = items != nullptr ? items->GetItem(id) : nullptr) {
                button->SetItemData(item);
            }
            continue;
        }
        // An unknown or locked skill empties the slot and puts 0 in the entry, which goes out with
        // the next save.
        button->SetSkillData(skill);
    }
    if (!waiting) {
        _shortcutsDirty = false;
        _shortcutsSaveTime = 0.0f;
    }
}

// Subscribes once per skill controller and refills the page when its records arrive. With a null
// controller nothing is set, and the next UpdatePage tries again.
void UISkillController::WaitForSkills(SkillController* skills) {
    if (skills == nullptr || waitingFor_.get() == skills) {
        return;
    }
    waitingFor_ = skills;
    engine::Handle<UISkillController> self(this);
    skillsLoaded_ = Subscription(skills->OnSkillsLoaded, [self] {
        UISkillController* bar = self.get();
        if (bar == nullptr) {
            return;
        }
        const bool waiting = bar->_shortcutsDirty;
        bar->UpdatePage();
        if (!waiting) {
            bar->_shortcutsDirty = false;
            bar->_shortcutsSaveTime = 0.0f;
        }
    });
}

void UISkillController::PageUp() {
    CurrentPage = std::min(CurrentPage + 1, kPages - 1);
    UpdatePage();
}

void UISkillController::PageDown() {
    CurrentPage = std::max(CurrentPage - 1, 0);
    UpdatePage();
}

void UISkillController::ReceivedSkillShortcuts(vnet::PacketReader& reader) {
    // Ids are read in the order SaveSkillShortcuts writes them, all pages in one run. The table is
    // replaced whole, so an edit still waiting to be saved is dropped, and the flag raised by the
    // redraw is cleared.
    std::array<int32_t, kTableSize> table{};
    for (int32_t& id : table) {
        id = reader.ReadInt();
    }
    SkillIDArray = table;
    UpdatePage();
    _shortcutsDirty = false;
    _shortcutsSaveTime = 0.0f;
}

void UISkillController::SaveSkillShortcuts() {
    vnet::PacketWriter pw(vnet::Packets::SKILL_SHORTCUTS);
    for (int32_t id : SkillIDArray) {
        pw.WriteInt(id);
    }
    GameSend::Send(pw);
    InfoBar::WriteText(UIExtensions::Colorize("Skill Bar Saved", engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
}

// The table pass covers the pages not on show, and the button pass clears the slots on screen. A
// save is scheduled even when nothing was locked. Without a skill controller the table pass
// changes nothing.
void UISkillController::RemoveAllSkillIfNotAvailable() {
    SkillController* skills = SkillController::instance();
    for (int32_t& id : SkillIDArray) {
        if (const SkillData* skill = skills != nullptr ? skills->GetSkill(id) : nullptr;
            skill != nullptr && UISkillInfo::SkillLocked(skill)) {
            id = 0;
        }
    }
    for (const auto& handle : _skillButtons) {
        UISkillButton* button = handle.get();
        if (button != nullptr && button->GetSkillData() != nullptr &&
            UISkillInfo::SkillLocked(button->GetSkillData())) {
            button->SetSkillData(nullptr);
        }
    }
    _shortcutsDirty = true;
    _shortcutsSaveTime = Now() + kSaveDelaySeconds;
}

// The gate for casts from this bar: it refuses while the companion runs, while the pointer is over
// the cancel zone, for an empty slot and during a cooldown. The position counts only for area
// skills; others get a zero vector.
void UISkillController::UseSkill(UISkillButton& button, engine::Vector3 position) {
    if (GenieController::GenieStarted) {
        return;
    }
    if (UISkillCanceller* canceller = _skillCanceller.get(); canceller != nullptr && canceller->SkillCancel) {
        return;
    }
    SkillData* skill = button.GetSkillData();
    SkillController* skills = SkillController::instance();
    SkillCooldownController* cooldowns = SkillCooldownController::instance();
    if (skill == nullptr || skills == nullptr) {
        return;
    }
    if (cooldowns == nullptr || !cooldowns->IsInCooldown(*skill)) {
        skills->UseSkill(*skill, button.IsAreaSkill() ? position : engine::Vector3{}, false);
    }
}

void UISkillController::Update() {
    // Edits at 10 s and 11 s give one save, kSaveDelaySeconds after the second.
    if (_shortcutsDirty && Now() >= _shortcutsSaveTime) {
        _shortcutsDirty = false;
        SaveSkillShortcuts();
    }
}

// --- aiming and the locked-area mode ---

void UISkillController::RefreshCanceller() {
    // Show and Hide both clear SkillCancel, so setting the active skill forgets that the pointer
    // was over the zone. A cast has to be made before the active skill is set to null.
    UISkillButton* active = UIActiveSkill.get();
    const bool shown = active != nullptr && active->IsAreaSkill();
    if (UISkillCanceller* canceller = _skillCanceller.get()) {
        shown ? canceller->Show() : canceller->Hide();
    }
    if (engine::GameObject* others = _otherButtons.get()) {
        others->SetActive(shown);
    }
}

void UISkillController::SetUIActiveSkill(UISkillButton* button) {
    UIActiveSkill = button;
    RefreshCanceller();
}

void UISkillController::SetSkillAreaButton(UISkillButton& button) {
    // One button holds the locked aim at a time, so the former one is closed. Pressing the same
    // button again restarts its aim straight ahead at the slider's reach.
    if (UISkillButton* previous = ActiveSkillAreaButton.get(); previous != nullptr && previous != &button) {
        previous->CloseArea();
    }
    ActiveSkillAreaButton = &button;
    if (SkillAreaController* area = SkillAreaController::instance();
        area != nullptr && button.GetSkillData()) {
        area->Direction = {0.0f, 0.0f, 1.0f};
        area->Percent = SkillRangeSliderValue;
        area->ShowSkillArea(*button.GetSkillData());
    }
}

// Casts the locked aim, then clears it. The target is read while the area is still set up, and
// UseSkill comes before SetUIActiveSkill(nullptr) so that a cancel still counts. With no area
// controller nothing is cast, but the aim is cleared.
void UISkillController::UseLockedArea() {
    UISkillButton* button = ActiveSkillAreaButton.get();
    SkillAreaController* area = SkillAreaController::instance();
    if (button == nullptr) {
        return;
    }
    if (area != nullptr) {
        UseSkill(*button, area->TargetPosiiton());
    }
    button->CloseArea();
    ActiveSkillAreaButton = nullptr;
    SetUIActiveSkill(nullptr);
    if (area != nullptr) {
        area->HideSkillArea();
    }
}

void UISkillController::SkillAreaCancelled() {
    if (UISkillButton* button = ActiveSkillAreaButton.get()) {
        button->CloseArea();
    }
    ActiveSkillAreaButton = nullptr;
    if (SkillAreaController* area = SkillAreaController::instance()) {
        area->HideSkillArea();
    }
    SetUIActiveSkill(nullptr);
}

void UISkillController::SetLockedState(bool locked) {
    SkillAreaLocked = locked;
    Show(_btnLock, !locked);
    Show(_btnUnLock, locked);
    Show(_useSkill, locked);
    if (engine::ui::Slider* slider = _skillRangeSlider.get()) {
        slider->gameObject().SetActive(locked);
    }
    // Kept in the settings so OnEnable can bring the mode back next time.
    engine::Settings::Default().SetInt(kLockedSetting, locked ? 1 : 0);
}

// The value is kept for the next aim and also applied to the one on show.
void UISkillController::OnRangeSlider(float value) {
    SkillRangeSliderValue = value;
    if (SkillAreaController* area = SkillAreaController::instance()) {
        area->Percent = value;
    }
}

void UISkillController::OnEnable() {
    if (instanceSafely() != this) {
        return;
    }
    const MainPlayer* me = MainPlayer::Instance();
    // The stored mode is restored only for a bClass of 3 or more. The other branch, also taken
    // when there is no player, sets the flag directly and not through SetLockedState, which would
    // overwrite the stored choice with 0.
    if (me != nullptr && me->bClass >= 3) {
        SetLockedState(engine::Settings::Default().GetInt(kLockedSetting, 0) > 0);
    } else {
        // Only the casters place their areas in the locked mode.
        SkillAreaLocked = false;
        for (const auto* b : {&_btnLock, &_btnUnLock, &_useSkill}) {
            Show(*b, false);
        }
        if (engine::ui::Slider* slider = _skillRangeSlider.get()) {
            slider->gameObject().SetActive(false);
        }
    }
    InitializeMoveRects();
}

// --- the layout ---

void UISkillController::InitializeMoveRects() {
    // Several paths can get here first, so the flag limits it to one run; the layout methods call
    // it before they place anything.
    if (_moveRectsInitialized) {
        return;
    }
    _moveRectsInitialized = true;
    for (const auto& m : _moveRects) {
        if (UIMoveRectTransform* move = m.get()) {
            move->Initialize();
        }
    }
}

void UISkillController::ApplyLayout() {
    const UIWindowsBehaviour* windows = _rightSideWindowsBehaviour.get();
    const bool windowOpen = windows != nullptr && windows->ActiveWindow() != nullptr;
    InitializeMoveRects();
    for (const auto& m : _moveRects) {
        if (UIMoveRectTransform* move = m.get()) {
            // An open side window moves the buttons to their default places without saving, so
            // that SetLastPos can bring back the player's own places when it closes.
            windowOpen ? move->SetDefaultPos(false) : move->SetLastPos();
        }
    }
    if (auto* rect = engine::ui::RectTransform::Of(gameObject())) {
        rect->SetAnchoredPosition(windowOpen ? kBarPositionBesideWindow : kBarPosition);
    }
}

void UISkillController::ToggleMoveRectButtons(bool show) {
    for (const auto& m : _moveRects) {
        if (UIMoveRectTransform* move = m.get()) {
            move->gameObject().SetActive(show);
        }
    }
    Show(_btnSaveSkillPos, show);
}

void UISkillController::ShowAllMoveRects() {
    for (const auto& b : _allButtons) {
        // The save button stays usable because its click is what leads to HideAllMoveRects and
        // ends the move mode.
        if (engine::ui::Button* button = b.get(); button != nullptr && button != _btnSaveSkillPos.get()) {
            button->SetInteractable(false);
        }
    }
    for (const auto& s : _skillButtons) {
        if (UISkillButton* button = s.get()) {
            button->SetEnabled(false);
        }
    }
    for (const auto& o : _showableMoveRectTransforms) {
        if (engine::GameObject* object = o.get()) {
            object->SetActive(true);
        }
    }
}

void UISkillController::HideAllMoveRects() {
    for (const auto& b : _allButtons) {
        if (engine::ui::Button* button = b.get()) {
            button->SetInteractable(true);
        }
    }
    for (const auto& s : _skillButtons) {
        if (UISkillButton* button = s.get()) {
            button->SetEnabled(true);
        }
    }
    for (const auto& o : _showableMoveRectTransforms) {
        if (engine::GameObject* object = o.get()) {
            object->SetActive(false);
        }
    }
    // Runs the enable step again because the class and the lock mode decide which of the lock
    // buttons and the slider are visible.
    OnEnable();
}

void UISkillController::SaveSkillPositions() {
    // Ending the move mode switches whole groups of objects off, so what depends on the game state
    // is set after it: the party button, the target panel and the extra skills.
    ToggleMoveRectButtons(false);
    HideAllMoveRects();
    SetUIActiveSkill(nullptr);
    if (UIBasicAttack* panel = UIBasicAttack::instance()) {
        if (engine::ui::Button* party = panel->ChangePartyTargetButton()) {
            party->gameObject().SetActive(CombatServices::PartyWindowOpen &&
                                          CombatServices::PartyWindowOpen());
        }
        const MainPlayer* me = MainPlayer::Instance();
        panel->TargetSelected(me != nullptr ? me->SelectedTarget() : nullptr);
    }
    ShowExtraSkillCounts(ExtraSkillCount);
}

void UISkillController::SetMoveRectButtonsDefaultPos(bool save) {
    InitializeMoveRects();
    for (const auto& m : _moveRects) {
        if (UIMoveRectTransform* move = m.get()) {
            move->SetDefaultPos(save);
        }
    }
}

void UISkillController::SetMoveRectButtonsLastPos() {
    InitializeMoveRects();
    for (const auto& m : _moveRects) {
        if (UIMoveRectTransform* move = m.get()) {
            move->SetLastPos();
        }
    }
}

void UISkillController::ShowExtraSkillCounts(int count) {
    // Keeps the count within the list: with 3 buttons, 5 shows 3 and -1 shows none.
    const int shown = std::clamp(count, 0, static_cast<int>(_extraSkillButtons.size()));
    for (int i = 0; i < static_cast<int>(_extraSkillButtons.size()); ++i) {
        if (engine::GameObject* o = _extraSkillButtons[static_cast<std::size_t>(i)].get()) {
            o->SetActive(i < shown);
        }
    }
}

}  // namespace game
