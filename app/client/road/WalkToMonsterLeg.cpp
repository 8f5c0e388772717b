#include "app/client/road/WalkToMonsterLeg.h"

#include <fmt/format.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/world/Camera.h"
#include "world/camera/Joystick.h"
#include "world/camera/JoystickController.h"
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
    game::JoystickController* sticks = game::JoystickController::instance();
    const engine::Camera* camera = engine::Camera::main();
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (me == nullptr || !me->IsInGame || !me->gameObject().activeInHierarchy() || sticks == nullptr ||
        sticks->MovementJoystick() == nullptr || camera == nullptr || events == nullptr) {
        return Progress::Waiting;
    }
    game::UnitBase* monster = NearestMonster(*me);
    if (monster == nullptr) {
        return Progress::Waiting;  // the zone's units are still arriving
    }
    quarry_->id = monster->SocketID;
    quarry_->name = monster->strName;
    const game::Joystick& stick = *sticks->MovementJoystick();
    const engine::ui::Rect r = stick.background->worldRect();
    const engine::Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    const float distance = me->Distance(*monster);
    if (distance <= kNearEnough) {
        if (holding_) {
            events->queue().Push(engine::ui::InputEvent::MouseUp(centre));
            holding_ = false;
        }
        context.say(
            fmt::format("road: lets go of the movement stick {:.1f} from {}", distance, monster->strName));
        return Progress::Done;
    }
    if (!holding_) {
        events->queue().Push(engine::ui::InputEvent::MouseDown(centre));
        holding_ = true;
    }
    if (!told_) {
        told_ = true;
        context.say(fmt::format("road: holds the movement stick toward {} ({:.1f} away)", monster->strName,
                                distance));
    }
    // Up on the stick is where the camera looks, on the ground.
    engine::Vector3 forward = camera->transform().forward();
    forward.y = 0.0f;
    forward = forward.normalized();
    const engine::Vector3 right{forward.z, 0.0f, -forward.x};
    engine::Vector3 to = monster->transform().position() - me->transform().position();
    to.y = 0.0f;
    const engine::Vector2 push =
        engine::Vector2{engine::Vector3::Dot(to, right), engine::Vector3::Dot(to, forward)}.normalized();
    events->queue().Push(engine::ui::InputEvent::MouseMove(centre + push * (r.width * 0.5f * kPush)));
    return Progress::Acted;
}

}  // namespace app
