/*
 * Repeats one short cycle until the player is close: find the nearest living monster, publish it
 * in the shared quarry, and steer the stick at it. The choice is made anew on each step, so the
 * target can change during the walk, and the quarry left at Done is the one the player stands
 * beside.
 */
#include "app/client/road/WalkToMonsterLeg.h"

#include <fmt/format.h>

#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace app {

namespace {

game::UnitBase* NearestMonster(const game::MainPlayer& me) {
    game::UnitController* units = game::UnitController::instance();
    if (units == nullptr) {
        return nullptr;
    }
    game::UnitBase* best = nullptr;
    // Linear search that skips empty handles and the dead; at equal distance the unit met first
    // stays.
    for (const auto& [id, handle] : units->Units()) {
        game::UnitBase* unit = handle.get();
        if (unit != nullptr && unit->IsMonster() && unit->IsAlive() &&
            (best == nullptr || me.Distance(*unit) < me.Distance(*best))) {
            best = unit;
        }
    }
    return best;
}

}  // namespace

std::string WalkToMonsterLeg::Waiting() const {
    return quarry_->id == 0 ? "a monster in the zone" : "the walk to " + quarry_->name;
}

ZoneLeg::Progress WalkToMonsterLeg::Step(ZoneLegContext& context) {
    game::MainPlayer* me = game::MainPlayer::Instance();
    if (me == nullptr || !me->IsInGame || !me->gameObject().activeInHierarchy()) {
        return Progress::Waiting;
    }
    game::UnitBase* monster = NearestMonster(*me);
    if (monster == nullptr) {
        return Progress::Waiting;  // the zone's units are still arriving
    }
    // Written before the distance test, so the id and name are set even when the player starts
    // within reach.
    quarry_->id = monster->SocketID;
    quarry_->name = monster->strName;
    const float distance = me->Distance(*monster);
    if (distance <= kNearEnough) {
        // Release comes before Done, because no later step of this leg would let go of the stick.
        stick_.Release();
        context.say(
            fmt::format("road: lets go of the movement stick {:.1f} from {}", distance, monster->strName));
        return Progress::Done;
    }
    if (!stick_.Toward(me->transform().position(), monster->transform().position())) {
        return Progress::Waiting;
    }
    if (!told_) {
        told_ = true;
        context.say(fmt::format("road: holds the movement stick toward {} ({:.1f} away)", monster->strName,
                                distance));
    }
    return Progress::Acted;
}

}  // namespace app
