/*
 * Runs the detail panel and keeps three places in step: the slots on screen, the skill lists in
 * GenieController and the stored settings. Opening the panel copies the controller's lists into
 * the slots; a drop or a press on a slot copies all slots back to the controller and the settings.
 * Sliders and toggles pass their changes to the controller through listeners that look it up at
 * each event. The skill tree hands over its drops through a static function that is installed
 * while the panel lives, and the target is the slot last entered by the pointer.
 */
#include "combat/genie/UIGenieDetail.h"

#include <algorithm>

#include "combat/genie/GenieController.h"
#include "combat/tree/UISkillTreeController.h"
#include "core/services/InfoBar.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/ui/LayoutKit.h"

namespace game {

namespace {

GenieController* Genie() {
    return GenieController::instance();
}

// Reads an option from the settings as an integer: above 0 is on, 0 or less is off. `fallback`
// decides when the key has no value.
bool On(const char* suffix, int32_t fallback) {
    return engine::Settings::Default().GetInt(GenieController::Key(suffix), fallback) > 0;
}

}  // namespace

// Wires the controls first and loads the stored values afterwards, so that the loaded slider
// values also reach the controller through these listeners.
void UIGenieDetail::InitializeInstance() {
    // A second instance stops here and wires nothing, which keeps each change from being handled
    // twice.
    if (instanceSafely() != this) {
        return;
    }
    // The callbacks below can outlive the panel. They hold this handle instead of `this` and do
    // nothing once it no longer resolves.
    engine::Handle<UIGenieDetail> self(this);
    engine::ui::WireClick(_btnClose, self, &UIGenieDetail::Hide);
    // One helper for all four options: it takes the controller's setter as a member pointer and
    // calls it on whichever controller exists when the toggle changes.
    auto toggle = [](engine::Handle<engine::ui::Toggle>& handle, void (GenieController::*set)(bool)) {
        if (engine::ui::Toggle* t = handle.get()) {
            t->onValueChanged.AddListener([set](bool on) {
                if (GenieController* g = Genie()) {
                    (g->*set)(on);
                }
            });
        }
    };
    toggle(BasicAttackToggle, &GenieController::SetBasicAttack);
    toggle(AutoUseGenieSprit, &GenieController::SetAutoUseGenieItem);
    toggle(FollowPartyLeader, &GenieController::SetFollowPartyLeader);
    toggle(UseInOrder, &GenieController::SetUseInOrder);
    auto slider = [](engine::Handle<UIGenieSlider>& handle, void (GenieController::*set)(float)) {
        if (UIGenieSlider* s = handle.get()) {
            s->OnValueChanged.Add([set](float value) {
                if (GenieController* g = Genie()) {
                    (g->*set)(value);
                }
            });
        }
    };
    slider(AttackRangeSlider, &GenieController::SetAttackRange);
    slider(RecoverySkillSlider, &GenieController::SetHealUsePercent);
    slider(HpPotionConsumeSlider, &GenieController::SetHpPotUsePercent);
    slider(ManaPotionConsumeSlider, &GenieController::SetManaPotUsePercent);
    // The tokens are kept because OnDestroy needs them to remove these listeners.
    initializedToken_ = GenieController::OnInitialized.Add([self] {
        if (UIGenieDetail* d = self.get()) {
            d->InitializeSliders();
        }
    });
    myInfoToken_ = GenieController::OnMyInfoLoaded.Add([self] {
        if (UIGenieDetail* d = self.get()) {
            d->Hide();
        }
    });
    // A skill released from the tree lands on the slot under the pointer.
    UISkillTreeController::GenieSkillAreaDrop = [self](SkillData& skill) {
        UIGenieDetail* d = self.get();
        // The slot keeps a shared pointer while the tree passes only a reference, so the skill is
        // looked up again by its ID. An ID the controller does not know makes the drop return
        // false.
        SkillDataPtr shared = GenieController::FindSkill(skill.SkillID);
        return d != nullptr && shared != nullptr && d->DropOnHoveredSlot(std::move(shared));
    };
    // OnInitialized may have fired before the panel subscribed; in that case the values are loaded
    // now.
    if (const GenieController* genie = GenieController::instanceSafely();
        genie != nullptr && genie->Initialized) {
        InitializeSliders();
    }
    // Built awake with the game screen, it waits hidden for the widget's detail button.
    Hide();
}

void UIGenieDetail::OnDestroy() {
    // Only the live instance clears the hook. Otherwise destroying a duplicate would cut the
    // working panel off from the skill tree.
    if (instanceSafely() == this) {
        UISkillTreeController::GenieSkillAreaDrop = nullptr;
    }
    GenieController::OnInitialized.Remove(initializedToken_);
    GenieController::OnMyInfoLoaded.Remove(myInfoToken_);
}

void UIGenieDetail::Open() {
    // Over the rest of the game screen (the chat is built after it).
    gameObject().SetAsLastSibling();
    gameObject().SetActive(true);
    if (CloseVariousWindow) {
        CloseVariousWindow();
    }
    RefreshSkillAreas();
    // Beside the panel, so that skills can be dragged from it; one the player opened stays open.
    if (OpenSkillTree && !(SkillTreeOpen && SkillTreeOpen())) {
        OpenSkillTree();
        openedTree_ = true;
    }
}

void UIGenieDetail::Hide() {
    // The tree is closed only if the panel opened it and is still active itself. Clearing the flag
    // afterwards keeps a repeated Hide from closing a tree the player has opened since.
    if (openedTree_ && gameObject().activeSelf() && CloseSkillTree) {
        CloseSkillTree();
    }
    openedTree_ = false;
    gameObject().SetActive(false);
}

bool UIGenieDetail::IsShown() const {
    // Also false when a parent is hidden, although the panel's own active flag may still be set.
    return gameObject().activeInHierarchy();
}

// Fills the slots from the controller's lists by index. With 3 attack skills, slots 0 to 2 show
// them and slots 3 to 11 are emptied.
void UIGenieDetail::RefreshSkillAreas() {
    GenieController* genie = Genie();
    if (genie == nullptr) {
        return;
    }
    genie->Initialize();
    auto show = [](const std::vector<engine::Handle<UIGenieSkillArea>>& areas, const auto& skills) {
        for (std::size_t k = 0; k < areas.size(); ++k) {
            if (UIGenieSkillArea* area = areas[k].get()) {
                // Must not store: storing copies the whole panel back, so after slot 0 the slots
                // not yet filled would overwrite the very lists being read here.
                area->SetGenieSkillData(k < skills.size() ? skills[k] : nullptr, false);
            }
        }
    };
    show(_attackSkillAreas, genie->AttackSkills);
    show(_recoverySkillAreas, genie->RecoverySkills);
    show(_hpMpSkillAreas, genie->PotionSkills);
}

// Loads the options and sliders from the settings. Without a stored choice, AutoUseGenieSprit
// starts on and the other three options start off.
void UIGenieDetail::InitializeSliders() {
    auto set = [](engine::Handle<engine::ui::Toggle>& handle, bool on) {
        if (engine::ui::Toggle* t = handle.get()) {
            t->SetIsOn(on);
        }
    };
    set(BasicAttackToggle, On(GenieController::kBasicAttackKey, 0));
    set(AutoUseGenieSprit, On(GenieController::kAutoUseItemKey, 1));
    set(FollowPartyLeader, On(GenieController::kFollowLeaderKey, 0));
    set(UseInOrder, On(GenieController::kUseInOrderKey, 0));
    for (engine::Handle<UIGenieSlider>* s :
         {&AttackRangeSlider, &RecoverySkillSlider, &HpPotionConsumeSlider, &ManaPotionConsumeSlider}) {
        if (UIGenieSlider* slider = s->get()) {
            slider->Initialize();
        }
    }
}

// Compares addresses, so it tells whether this very slot belongs to the group, whatever skill it
// holds.
bool UIGenieDetail::Holds(const std::vector<engine::Handle<UIGenieSkillArea>>& areas,
                          const UIGenieSkillArea& slot) const {
    return std::any_of(areas.begin(), areas.end(),
                       [&slot](const engine::Handle<UIGenieSkillArea>& h) { return h.get() == &slot; });
}

// Looks for the skill's ID in the attack and recovery slots. Potion slots are not searched, so
// dropping a potion on its slot again just sets it again.
bool UIGenieDetail::IsAlreadyHave(const SkillData& skill) const {
    for (const auto* areas : {&_attackSkillAreas, &_recoverySkillAreas}) {
        for (const auto& handle : *areas) {
            const UIGenieSkillArea* area = handle.get();
            if (area != nullptr && area->CurrentSkillData &&
                area->CurrentSkillData->SkillID == skill.SkillID) {
                return true;
            }
        }
    }
    return false;
}

void UIGenieDetail::OnPointerUp(UIGenieSkillArea& slot, SkillDataPtr skill) {
    if (!skill) {
        return;
    }
    // Checked before the kind, so a skill already placed has to be removed from its slot before it
    // can go into another one.
    if (IsAlreadyHave(*skill)) {
        InfoBar::WriteText(kAlreadyAddedLine);
        return;
    }
    // Stays false for a skill of kind NONE or a slot of the wrong group; the drop then changes
    // nothing and shows no message.
    bool fits = false;
    switch (skill->SkillGenieState) {
        case SkillGenieState::ATTACK:
            fits = Holds(_attackSkillAreas, slot);
            break;
        case SkillGenieState::RECOVERY_HEAL:
        case SkillGenieState::RECOVERY_BUFF:
            fits = Holds(_recoverySkillAreas, slot);
            break;
        case SkillGenieState::HP_POTION:
            fits = !_hpMpSkillAreas.empty() && _hpMpSkillAreas[0].get() == &slot;
            break;
        case SkillGenieState::MANA_POTION:
            fits = _hpMpSkillAreas.size() > 1 && _hpMpSkillAreas[1].get() == &slot;
            break;
        case SkillGenieState::NONE:
            break;
    }
    if (fits) {
        // Replaces whatever the slot held and stores the whole panel.
        slot.SetGenieSkillData(std::move(skill), true);
    }
}

bool UIGenieDetail::DropOnHoveredSlot(SkillDataPtr skill) {
    UIGenieSkillArea* slot = GenieSkillArea.get();
    if (slot == nullptr || !IsShown()) {
        return false;
    }
    OnPointerUp(*slot, std::move(skill));
    // True means that a slot was there to receive the drop, even if OnPointerUp refused the skill.
    return true;
}

// Writes every slot, not just the changed one, to both the controller's lists and the settings.
void UIGenieDetail::ChangedGenieSkills() {
    GenieController* genie = Genie();
    if (genie == nullptr) {
        return;
    }
    engine::Settings& settings = engine::Settings::Default();
    auto copy = [&settings](const std::vector<engine::Handle<UIGenieSkillArea>>& areas, auto& skills,
                            const char* kind) {
        // Stops at the shorter of the two, so the controller's lists are never resized here.
        for (std::size_t k = 0; k < areas.size() && k < skills.size(); ++k) {
            const UIGenieSkillArea* area = areas[k].get();
            SkillDataPtr skill = area != nullptr ? area->CurrentSkillData : nullptr;
            // An empty slot is stored as -1, which overwrites the ID it held before. The ID is
            // read before the pointer is moved away on the next line.
            settings.SetInt(GenieController::SlotKey(kind, static_cast<int>(k)), skill ? skill->SkillID : -1);
            skills[k] = std::move(skill);
        }
    };
    copy(_attackSkillAreas, genie->AttackSkills, GenieController::kAttackKey);
    copy(_recoverySkillAreas, genie->RecoverySkills, GenieController::kRecoveryKey);
    copy(_hpMpSkillAreas, genie->PotionSkills, GenieController::kPotionKey);
}

}  // namespace game
