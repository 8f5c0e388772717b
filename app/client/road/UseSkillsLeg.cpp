/*
 * Drives the fight by polling: each Step reads the live unit, bar, cast and cooldown state afresh
 * and makes at most one press before it returns. A press does not by itself move the leg on; next_
 * advances only when a later step finds that slot's skill in cooldown, and the second slot's
 * cooldown ends the leg. The death of the quarry also ends it, whichever slot is current. The
 * quarry comes from an earlier leg through the shared handle, so its id must be set before this
 * leg runs.
 */
#include "app/client/road/UseSkillsLeg.h"

#include <fmt/format.h>

#include "combat/bars/UIBasicAttack.h"
#include "combat/bars/UISkillButton.h"
#include "combat/bars/UISkillController.h"
#include "combat/skills/SkillController.h"
#include "combat/skills/SkillCooldownController.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace app {

// Slots are stored from 0 and shown from 1. why_ keeps the reason last noted, since some of the
// waiting returns in Step leave it as it was.
std::string UseSkillsLeg::Waiting() const {
    return fmt::format("the skill in slot {} to be used on {} ({})", kSlots[next_] + 1, quarry_->name, why_);
}

ZoneLeg::Progress UseSkillsLeg::Step(ZoneLegContext& context) {
    game::MainPlayer* me = game::MainPlayer::Instance();
    game::UnitController* units = game::UnitController::instance();
    game::UISkillController* bar = game::UISkillController::instance();
    game::SkillController* skills = game::SkillController::instance();
    game::SkillCooldownController* cooldowns = game::SkillCooldownController::instance();
    // Looked up by id on every step rather than kept as a pointer, so a unit that has left the
    // controller gives null and a wait.
    game::UnitBase* quarry = units != nullptr ? units->GetUnit(quarry_->id) : nullptr;
    // The highest slot index is 1, so at least two buttons must exist before SkillButtons() is
    // indexed below.
    if (me == nullptr || quarry == nullptr || bar == nullptr || skills == nullptr || cooldowns == nullptr ||
        bar->ButtonCount() <= kSlots[1]) {
        return Progress::Waiting;
    }
    if (quarry->IsDead()) {
        context.say(fmt::format("road: {} fell to the skills", quarry->strName));
        return Progress::Done;
    }
    game::UISkillButton* button = bar->SkillButtons()[kSlots[next_]].get();
    game::SkillData* skill = button != nullptr ? button->GetSkillData() : nullptr;
    if (skill == nullptr) {
        why_ = "the slot is empty";
        return Progress::Waiting;  // the server's table has not filled the bar yet
    }
    // casting_ carries the cast over from step to step, so its start is announced once. The step
    // that finds the cast over clears it and goes straight on to the cooldown check.
    if (casting_ || skills->IsInCasting()) {
        if (skills->IsInCasting()) {
            if (!casting_) {
                context.say(fmt::format("road: casting {} ({:.1f} s)", skill->Name, skill->CastTime));
            }
            casting_ = true;
            why_ = "casting";
            return Progress::Waiting;
        }
        casting_ = false;
    }
    if (cooldowns->IsInCooldown(*skill)) {
        const game::SkillCooldownData& record = cooldowns->GetUserSkillCooldownData(*skill);
        // The last slot also waits for the button itself to show the cooldown, so that the picture
        // contains it. Returning Done here keeps next_ from running past kSlots.
        if (next_ == 1) {
            if (!button->CoolingDown()) {
                why_ = "the slot to show its cooldown";
                return Progress::Waiting;
            }
            context.say(
                fmt::format("road: {} is cooling down, {:.1f} s left", skill->Name, record.RemainingTime()));
            context.picture(RoadScreen::ZoneSkillBar);
            return Progress::Done;
        }
        context.say(
            fmt::format("road: {} is cooling down, {:.1f} s left", skill->Name, record.RemainingTime()));
        ++next_;
        return Progress::Acted;
    }
    const auto now = std::chrono::steady_clock::now();
    // One interval covers skill presses and attack button presses alike. The time is stored before
    // the outcome is known, so a refused press also waits the full 1500 ms.
    if (now - lastPress_ < kPressAgainAfter) {
        return Progress::Waiting;
    }
    lastPress_ = now;
    if (me->SelectedTarget() != quarry) {
        me->SetSelectedTarget(quarry);
    }
    game::UIBasicAttack* attack = game::UIBasicAttack::instance();
    engine::GameObject* attackButton =
        attack != nullptr && attack->_btnBasicAttack ? &attack->_btnBasicAttack->gameObject() : nullptr;
    // A range of zero or less counts as always in reach. With a range of 3 and a distance of 5 the
    // player has to close in first.
    const bool inReach = skill->Range <= 0.0f || me->Distance(*quarry) <= skill->Range;
    if (!inReach) {
        // Out of reach: the attack button walks the player up.
        if (!me->BasicAttacStarted && attackButton != nullptr && context.press(attackButton)) {
            context.say(fmt::format("road: {} is {:.1f} away, presses the attack button to close in",
                                    quarry->strName, me->Distance(*quarry)));
            return Progress::Acted;
        }
        why_ = fmt::format("{:.1f} away, the attack runs", me->Distance(*quarry));
        return Progress::Waiting;
    }
    // While the attack still moves the player this is skipped, and the movement check below waits
    // for a standstill.
    if (me->BasicAttacStarted && !me->IsMoving) {
        // Close enough: a second press stops the attack, so the skills do the work.
        if (attackButton != nullptr && context.press(attackButton)) {
            context.say("road: presses the attack button again to stand and use skills");
            return Progress::Acted;
        }
        return Progress::Waiting;
    }
    if (me->IsMoving) {
        why_ = "the player is moving";
        return Progress::Waiting;
    }
    if (!context.press(&button->gameObject())) {
        why_ = "the slot cannot be pressed";
        return Progress::Waiting;
    }
    context.say(fmt::format("road: presses {} in slot {} of the skill bar", skill->Name, kSlots[next_] + 1));
    return Progress::Acted;
}

}  // namespace app
