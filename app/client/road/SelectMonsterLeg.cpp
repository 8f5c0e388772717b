/*
 * Taps the quarry on the screen until it is the player's selected target. The quarry is looked up
 * by id on each step, so the tap follows it as it moves.
 */
#include "app/client/road/SelectMonsterLeg.h"

#include <fmt/format.h>

#include "engine/world/Camera.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace app {

ZoneLeg::Progress SelectMonsterLeg::Step(ZoneLegContext& context) {
    game::MainPlayer* me = game::MainPlayer::Instance();
    game::UnitController* units = game::UnitController::instance();
    game::UnitBase* quarry = units != nullptr ? units->GetUnit(quarry_->id) : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    if (me == nullptr || quarry == nullptr || camera == nullptr) {
        return Progress::Waiting;
    }
    // Tested before tapping, so a monster that is already selected ends the leg without another
    // tap.
    if (me->SelectedTarget() == quarry) {
        context.say(fmt::format("road: {} ({}) is the target", quarry->strName, quarry->SocketID));
        context.picture(RoadScreen::ZoneTarget);
        return Progress::Done;
    }
    const auto now = std::chrono::steady_clock::now();
    // Leaves time for a tap to take effect before the next one.
    if (now - lastTap_ < kTapEvery) {
        return Progress::Waiting;
    }
    // Its middle, about where a finger lands on it.
    const engine::Vector3 at =
        camera->WorldToScreenPoint(quarry->transform().position() + engine::Vector3{0.0f, 1.0f, 0.0f});
    // A depth of zero or less means the point is not in front of the camera, so its x and y are no
    // place to tap.
    if (at.z <= 0.0f) {
        return Progress::Waiting;
    }
    context.driver.Tap({at.x, at.y});
    lastTap_ = now;
    context.say(fmt::format("road: taps {} at ({:.0f}, {:.0f})", quarry->strName, at.x, at.y));
    return Progress::Acted;
}

}  // namespace app
