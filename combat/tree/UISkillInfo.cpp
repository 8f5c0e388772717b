/*
 * Shows one skill in a row of the tree and decides whether it is learnt, locked or ready to be
 * unlocked. The decision compares the player's level or category points with the skill's need and
 * asks the tree which unlocks are owned. Pointer events and the unlock itself are passed on to the
 * tree controller, and are dropped while there is none.
 */
#include "combat/tree/UISkillInfo.h"

#include <algorithm>

#include "combat/skills/SkillData.h"
#include "combat/tree/UISkillTreeController.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "world/units/MainPlayer.h"

namespace game {

namespace {

// The learning value a skill is measured by: the level for category 0, the category's points else.
int LearntValue(const SkillData& skill) {
    const MainPlayer* me = MainPlayer::Instance();
    // Without a player the value is 0, so a skill that needs any level stays locked.
    if (me == nullptr) {
        return 0;
    }
    if (skill.CategoryID == 0) {
        return me->bLevel.Value();
    }
    // Categories count from 1 and the points from 0, so category 3 reads SkillPoints[2]. A
    // negative id turns into a huge index and ends in the 0 below.
    const std::size_t index = static_cast<std::size_t>(skill.CategoryID) - 1;
    // A category the character has no points for cannot be learnt.
    return index < me->SkillPoints.size() ? me->SkillPoints[index].Value() : 0;
}

bool OwnsUnlock(int32_t unlockId) {
    const UISkillTreeController* tree = UISkillTreeController::instanceSafely();
    return tree != nullptr && tree->Unlocked(unlockId);
}

}  // namespace

bool UISkillInfo::SkillLocked(const SkillData* skill) {
    if (skill == nullptr) {
        return true;
    }
    if (LearntValue(*skill) < skill->NeedLevel) {
        return true;
    }
    return skill->NeedUnlockID != 0 && !OwnsUnlock(skill->NeedUnlockID);
}

// Narrower than being locked: the level must be reached and only the unlock be missing. With need
// 10 and value 12 an unowned unlock can be had; with value 8 the skill is just locked.
bool UISkillInfo::IsUnlockable(const SkillData* skill) {
    if (skill == nullptr || skill->NeedUnlockID <= 0 || OwnsUnlock(skill->NeedUnlockID)) {
        return false;
    }
    return LearntValue(*skill) >= skill->NeedLevel;
}

// The lock is judged only here, so a new level or unlock shows after the next call. Null hides the
// button but leaves the old picture and name. The skill is not owned and must outlive its stay in
// the row.
void UISkillInfo::SetSkillData(SkillData* skill) {
    if (engine::ui::Button* unlock = _btnUnlock.get()) {
        unlock->gameObject().SetActive(false);
    }
    if (skill != nullptr) {
        if (engine::ui::Image* icon = _imgSkillIcon.get()) {
            if (SkillLocked(skill)) {
                icon->SetSprite(_lockedImage);
                if (engine::ui::Button* unlock = _btnUnlock.get(); unlock != nullptr && IsUnlockable(skill)) {
                    unlock->gameObject().SetActive(true);
                }
            } else {
                icon->SetSprite(skill->Icon);
            }
        }
        if (engine::ui::Text* name = _txtSkillName.get()) {
            name->SetText(skill->Name);
        }
    }
    skill_ = skill;
}

void UISkillInfo::Unlock() {
    UISkillTreeController* tree = UISkillTreeController::instanceSafely();
    // Checked again at the click, as things may have changed since the button appeared.
    if (tree != nullptr && skill_ != nullptr && IsUnlockable(skill_)) {
        tree->SkillUnlock(*skill_);
    }
}

void UISkillInfo::Start() {
    engine::ui::WireClick(_btnUnlock, engine::Handle<UISkillInfo>(this), &UISkillInfo::Unlock);
}

void UISkillInfo::OnPointerDown(engine::ui::PointerEventData& e) {
    if (UISkillTreeController* tree = UISkillTreeController::instanceSafely()) {
        // Only the press hands over the row; the drag and the release rely on what the tree noted
        // then.
        tree->OnPointerDown(*this, e);
    }
}

void UISkillInfo::OnDrag(engine::ui::PointerEventData& e) {
    if (UISkillTreeController* tree = UISkillTreeController::instanceSafely()) {
        tree->OnDrag(e);
    }
}

void UISkillInfo::OnPointerUp(engine::ui::PointerEventData&) {
    if (UISkillTreeController* tree = UISkillTreeController::instanceSafely()) {
        tree->OnPointerUp();
    }
}

}  // namespace game
