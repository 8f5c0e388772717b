#include "app/client/road/AttackMonsterLeg.h"

#include <fmt/format.h>

#include "world/units/MainPlayer.h"
#include "world/units/Npc.h"
#include "world/units/UnitController.h"

namespace app {

ZoneLeg::Progress AttackMonsterLeg::Step(ZoneLegContext& context) {
    game::MainPlayer* me = game::MainPlayer::Instance();
    game::UnitController* units = game::UnitController::instance();
    auto* quarry = units != nullptr ? dynamic_cast<game::Npc*>(units->GetUnit(quarry_->id)) : nullptr;
    if (me == nullptr || quarry == nullptr) {
        return Progress::Waiting;
    }
    Progress progress = Progress::Waiting;
    const int32_t health = quarry->iCurrentHealth.Value();
    if (health != shownHealth_) {
        shownHealth_ = health;
        context.say(
            fmt::format("road: {} health {}/{}", quarry->strName, health, quarry->iMaxHealth.Value()));
        progress = Progress::Acted;
    }
    if (quarry->IsDying()) {
        context.say(fmt::format("road: the server reports {} dead", quarry->strName));
        return Progress::Done;
    }
    // What the attack button does; pressed again when the attack stopped with the monster alive.
    const auto now = std::chrono::steady_clock::now();
    if (!me->BasicAttacStarted && now - lastPress_ >= kPressAgainAfter) {
        if (me->SelectedTarget() != quarry) {
            me->SetSelectedTarget(quarry);
        }
        me->BasicAttack();
        lastPress_ = now;
        context.say(fmt::format("road: presses the basic attack on {}", quarry->strName));
        progress = Progress::Acted;
    }
    return progress;
}

}  // namespace app
