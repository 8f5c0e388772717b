/*
 * Polls the digit keys in Update and compares them with the last state in held_ to find new
 * presses. An ordinary skill off cooldown is used at once through UISkillController::UseSkill,
 * while an area skill is parked in pending_ and used when its key goes up.
 */
#include "combat/bars/UISkillBarWindowsController.h"

#include "combat/bars/UISkillButton.h"
#include "combat/bars/UISkillController.h"
#include "combat/skills/SkillCooldownController.h"
#include "combat/skills/SkillData.h"
#include "combat/skills/areas/SkillAreaController.h"
#include "engine/Input.h"

namespace game {

namespace {

// Counts up from Alpha1: index 0 is key 1 and index 8 is key 9.
engine::KeyCode DigitKey(int index) {
    return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha1) + index);
}

}  // namespace

void UISkillBarWindowsController::Update() {
    UISkillController* bar = UISkillController::instanceSafely();
    SkillAreaController* area = SkillAreaController::instance();
    const int count = std::min(static_cast<int>(_skillButtons.size()), kKeys);
    for (int i = 0; i < count; ++i) {
        // A press is seen by the frame's own look at the keys: the window's key events may come
        // in before the engine's input phase has begun.
        const bool held = engine::Input::GetKey(DigitKey(i));
        const bool pressed = held && !held_[static_cast<std::size_t>(i)];
        // Stored before the slot is checked, so a key already held when a slot is filled does not
        // count as a new press.
        held_[static_cast<std::size_t>(i)] = held;
        UISkillButton* button = _skillButtons[static_cast<std::size_t>(i)].get();
        if (button == nullptr || !pressed || button->UserSkillCooldownData() == nullptr) {
            continue;
        }
        SkillCooldownData& cooldown = *button->UserSkillCooldownData();
        SkillData* skill = button->GetSkillData();
        if (cooldown.RemainingTime() > 0.0f) {
            if (skill != nullptr && skill->IsToggle) {
                cooldown.ToggleActive = !cooldown.ToggleActive;
            }
        } else if (button->IsAreaSkill()) {
            // A second area key takes over here, and releasing the first one then uses nothing.
            pending_ = button;
            pendingHeld_ = true;
            if (area != nullptr && skill != nullptr) {
                area->Direction = {0.0f, 0.0f, 1.0f};
                area->Percent = 1.0f;
                area->ShowSkillArea(*skill);
            }
        } else if (bar != nullptr) {
            bar->UseSkill(*button, {});
        }
    }
    UISkillButton* pending = pending_.get();
    if (pending == nullptr) {
        return;
    }
    int index = -1;
    for (int j = 0; j < count; ++j) {
        if (_skillButtons[static_cast<std::size_t>(j)].get() == pending) {
            index = j;
        }
    }
    // The button has left the keyed slots, so no key release could end this aim.
    if (index < 0) {
        pending_ = nullptr;
        return;
    }
    const bool held = engine::Input::GetKey(DigitKey(index));
    if (pendingHeld_ && !held) {
        if (bar != nullptr && area != nullptr) {
            // The target is read before the area is hidden below.
            bar->UseSkill(*pending, area->TargetPosiiton());
        }
        pending_ = nullptr;
        if (area != nullptr) {
            area->HideSkillArea();
        }
    }
    pendingHeld_ = held;
}

}  // namespace game
