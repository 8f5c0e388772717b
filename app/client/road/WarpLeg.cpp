/*
 * A state machine in which stage_ picks the work for each Step and moves on only when its
 * condition is seen in the game or its press is accepted; otherwise the same stage is tried again.
 * The first stages steer to a gate and work the warp window through its own buttons. The last one
 * follows the zone change through the controller's pending zone, the player's zone id, the loading
 * screen and the unit packets, and reports the arrival only after these have held steady for
 * several steps.
 */
#include "app/client/road/WarpLeg.h"

#include <fmt/format.h>

#include "boot/content/UILoadingScreenController.h"
#include "core/ui/widgets/UICustomButtonController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "world/interact/WorldInteractables.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"
#include "world/warp/UIWarpController.h"

namespace app {

namespace {

using Progress = ZoneLeg::Progress;

// Takes the first live handle in list order, not the nearest gate.
game::WarpListInteractable* FirstGate(const game::UIWarpController& warp) {
    for (const auto& gate : warp.SpawnedWarpObjects) {
        if (game::WarpListInteractable* g = gate.get()) {
            return g;
        }
    }
    return nullptr;
}

bool WindowShown(const game::UIWarpController& warp) {
    const game::UIWindow* window = warp._window.get();
    return window != nullptr && window->IsShown();
}

}  // namespace

std::string WarpLeg::Waiting() const {
    // Pick and PressOk share one text, and Done leaves the switch for the closing "nothing".
    switch (stage_) {
        case Stage::WalkToGate:
            return "the walk into the zone's warp gate";
        case Stage::PressOpen:
            return "the gate's Open button";
        case Stage::ReadList:
            return "the gate's destinations in the warp window";
        case Stage::Pick:
        case Stage::PressOk:
            return fmt::format("{} in the warp window and its OK button", kDestination);
        case Stage::AwaitArrival:
            return "the arrival in the next zone";
        case Stage::Done:
            break;
    }
    return "nothing";
}

ZoneLeg::Progress WarpLeg::Step(ZoneLegContext& context) {
    game::MainPlayer* me = game::MainPlayer::Instance();
    game::UIWarpController* warp = game::UIWarpController::instanceSafely();
    game::UICustomButtonController* button = game::UICustomButtonController::instanceSafely();
    // Checked ahead of every stage, so a player who is out of the game for a while during the warp
    // only pauses the leg; stage_ and the recorded zone are kept.
    if (me == nullptr || !me->IsInGame || warp == nullptr || button == nullptr) {
        return Progress::Waiting;
    }
    switch (stage_) {
        case Stage::WalkToGate: {
            game::WarpListInteractable* gate = FirstGate(*warp);
            if (gate == nullptr) {
                return Progress::Waiting;
            }
            // Standing in the gate offers its Open button.
            if (button->Source.get() == gate && button->hasClickAction()) {
                // Later stages never touch the stick, so it has to be let go before the stage
                // changes.
                stick_.Release();
                context.say(fmt::format("warp: stands in the {}", gate->WarpName));
                stage_ = Stage::PressOpen;
                return Progress::Acted;
            }
            const engine::Vector3 at = gate->transform().position();
            if (!stick_.Toward(me->transform().position(), at)) {
                return Progress::Waiting;
            }
            // The stick is steered on every step, but told_ limits the message to the first one.
            if (!told_) {
                told_ = true;
                context.say(fmt::format("warp: holds the movement stick toward the {} ({:.1f} away)",
                                        gate->WarpName,
                                        engine::Vector3::Distance(me->transform().position(), at)));
            }
            return Progress::Acted;
        }
        case Stage::PressOpen:
            // A refused press leaves the stage alone, so the button is tried again on the next
            // step.
            if (!context.press(ObjectOf(button->_btn))) {
                return Progress::Waiting;
            }
            context.say("warp: presses Open");
            stage_ = Stage::ReadList;
            return Progress::Acted;
        case Stage::ReadList: {
            // An open window is not enough: the list must have entries too, or the stage would
            // pass without reporting a destination.
            if (!WindowShown(*warp) || warp->WarpListDatas.empty()) {
                return Progress::Waiting;
            }
            for (const game::WarpListData& to : warp->WarpListDatas) {
                context.say(fmt::format("warp: the gate leads to {} ({})", to.WarpName,
                                        to.CanTeleport ? "open" : "closed"));
            }
            stage_ = Stage::Pick;
            return Progress::Acted;
        }
        case Stage::Pick: {
            // The selection is tested before any press, so the step after a press finds its result
            // here, and a destination that is already selected needs no press at all.
            if (const game::UIWarpListElement* selected = warp->SelectedWarpListElement.get();
                selected != nullptr && selected->WarpListData.WarpName == kDestination) {
                context.say(fmt::format("warp: picks {}: {}", kDestination, warp->_txtDescription->text()));
                context.picture(RoadScreen::ZoneWarp);
                stage_ = Stage::PressOk;
                return Progress::Acted;
            }
            if (pressedRow_) {
                return Progress::Waiting;  // the press lands with the next frame's input
            }
            // Only an active row with the wanted name is pressed, and pressedRow_ is set only once
            // the press is accepted. After that the stage just watches for the selection.
            for (const auto& handle : warp->_warpListElements) {
                game::UIWarpListElement* row = handle.get();
                if (row != nullptr && row->gameObject().activeInHierarchy() &&
                    row->WarpListData.WarpName == kDestination && context.press(&row->gameObject())) {
                    pressedRow_ = true;
                    return Progress::Acted;
                }
            }
            return Progress::Waiting;
        }
        case Stage::PressOk: {
            if (!context.press(ObjectOf(warp->_btnOK))) {
                return Progress::Waiting;
            }
            // The scene name is taken now, while the old scene can still be read, because the
            // arrival message names both ends of the trip.
            engine::Engine* now = engine::Engine::Current();
            fromScene_ = now != nullptr ? now->activeScene().name() : "?";
            context.say("warp: presses OK");
            stage_ = Stage::AwaitArrival;
            return Progress::Acted;
        }
        case Stage::AwaitArrival: {
            // The target zone is remembered while it is pending, since the controller's value is
            // negative again afterwards. With 2 pending, toZone_ becomes 2, and the checks below
            // then wait for the player's ZoneID to be 2.
            if (warp->PendingZone() >= 0) {
                toZone_ = warp->PendingZone();
                return Progress::Waiting;
            }
            const game::UILoadingScreenController* loading =
                game::UILoadingScreenController::instanceSafely();
            game::UnitController* units = game::UnitController::instance();
            engine::Engine* engine = engine::Engine::Current();
            // Each of these marks an unfinished arrival: no target recorded, the player still in
            // another zone, the loading screen up, no units yet, packets still queued, or the
            // player object inactive. A single failure sets the count back to zero, so the
            // settling steps must be consecutive.
            if (toZone_ < 0 || me->ZoneID != toZone_ ||
                (loading != nullptr && loading->gameObject().activeSelf()) || units == nullptr ||
                units->Units().empty() || !units->InfoPackets().empty() ||
                !me->gameObject().activeInHierarchy()) {
                settledFrames_ = 0;
                return Progress::Waiting;
            }
            // The zone's units are in; a look a few frames on sees them placed with their plates.
            if (++settledFrames_ < kSettleFrames) {
                return Progress::Waiting;
            }
            const engine::Vector3 at = me->transform().position();
            context.say(
                fmt::format("warp: arrives in zone {} ({}) from {} at ({:.0f}, {:.0f}) with {} units around",
                            toZone_, engine != nullptr ? engine->activeScene().name() : "?", fromScene_, at.x,
                            at.z, units->Units().size()));
            context.picture(RoadScreen::SecondZone);
            stage_ = Stage::Done;
            return Progress::Done;
        }
        // Further calls after the end repeat Done without acting or printing again.
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
