/*
 * Plays the exit leg as a stage machine: a call of Step looks at the live panels, does at most one
 * stage's work and moves stage_ on only when that stage's condition holds. The exit panel is
 * opened twice, once to be refused and once to leave, with the refusal read from the information
 * bar in between. Time in the zone is measured anew in each call from the player's GameJoinTime,
 * which serves both the five minute wait and the check that the character has entered again.
 * Waiting reads the same stage_ to tell what the leg is held up by.
 */
#include "app/client/road/ExitLeg.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "hud/frame/UIExitPanel.h"
#include "hud/frame/UITaskBarController.h"
#include "social/chat/UIInfoBarController.h"
#include "world/units/MainPlayer.h"

namespace app {

namespace {

// The newest line of the information bar that mentions `fragment`, or "".
std::string InfoLineWith(const std::string& fragment) {
    // A missing bar gives the same empty string as a bar without a match, so the caller simply
    // looks again on its next step.
    game::UIInfoBarController* bar = game::UIInfoBarController::instanceSafely();
    if (bar == nullptr) {
        return {};
    }
    // The search runs in the order of _txtLines and stops at the first match; empty handles are
    // skipped.
    for (const auto& line : bar->_txtLines) {
        if (line && line->text().find(fragment) != std::string::npos) {
            return line->text();
        }
    }
    return {};
}

}  // namespace

// Depends on stage_ alone, so it names what the last Step was held up by. The switch has no
// default, which lets a compiler that warns about unhandled enumerators point out a newly added
// Stage.
std::string ExitLeg::Waiting() const {
    switch (stage_) {
        case Stage::OpenPanel:
        case Stage::Reopen:
            return "the task bar's exit button";
        case Stage::SelectServer:
        case Stage::Leave:
            return "the exit panel's server select button";
        case Stage::AwaitRefusal:
            return "the server select refusal on the information bar";
        case Stage::Wait:
            return "five minutes to pass in the zone";
        case Stage::AwaitReturn:
            return "the character back in the zone";
        case Stage::Done:
            break;
    }
    return "nothing";
}

ZoneLeg::Progress ExitLeg::Step(ZoneLegContext& context) {
    game::UITaskBarController* bar = game::UITaskBarController::instanceSafely();
    game::UIExitPanel* exit = game::UIExitPanel::instance();
    game::MainPlayer* me = game::MainPlayer::Instance();
    // All three are looked up again on each step because the leg lives on through the login
    // screens; while any of them is absent the stage is kept and the leg waits.
    if (bar == nullptr || exit == nullptr || me == nullptr) {
        return Progress::Waiting;
    }
    // Seconds since the character entered the game. It starts small again once GameJoinTime is set
    // for a new entry, which AwaitReturn relies on.
    const float inGame = static_cast<float>(engine::Time::time()) - me->GameJoinTime;
    switch (stage_) {
        case Stage::OpenPanel:
        case Stage::Reopen:
            if (!context.press(ObjectOf(bar->_btnExit))) {
                return Progress::Waiting;
            }
            // Both stages press the same button, so the stage before the press decides what
            // follows: the first opening leads to the refused attempt, the second to the real
            // exit.
            stage_ = stage_ == Stage::OpenPanel ? Stage::SelectServer : Stage::Leave;
            return Progress::Acted;
        case Stage::SelectServer:
            // Reachability is tested ahead of the picture, so no picture is taken of a panel whose
            // button can't be pressed yet.
            if (!exit->IsShown() || !exit->_selectServer ||
                !context.driver.IsReachable(exit->_selectServer->gameObject())) {
                return Progress::Waiting;
            }
            context.picture(RoadScreen::ZoneExitPanel);
            if (!context.press(&exit->_selectServer->gameObject())) {
                return Progress::Waiting;
            }
            context.say(fmt::format("exit: server select {:.0f} s after entering the game", inGame));
            stage_ = Stage::AwaitRefusal;
            return Progress::Acted;
        case Stage::AwaitRefusal: {
            const std::string line = InfoLineWith("every 5 minutes");
            if (line.empty()) {
                return Progress::Waiting;
            }
            context.say("exit: the information bar says \"" + line + "\"");
            context.picture(RoadScreen::ZoneExitRefused);
            // Closing the panel is optional here: the result of the press is ignored and the leg
            // goes on to the wait either way.
            if (exit->_cancel && exit->IsShown()) {
                context.press(&exit->_cancel->gameObject());
            }
            // A person waits the five minutes out; the run lets them pass in a few frames.
            waited_ = inGame;
            // The extra second matches the threshold in Wait. A refusal read 20 s after entering
            // leads to 20 + kServerSelectSeconds + 1, which is past it.
            context.passGameTime(game::UIExitPanel::kServerSelectSeconds + 1.0);
            context.say("exit: waits five minutes in the zone");
            stage_ = Stage::Wait;
            return Progress::Acted;
        }
        case Stage::Wait:
            if (inGame < game::UIExitPanel::kServerSelectSeconds + 1.f) {
                return Progress::Waiting;
            }
            context.say(fmt::format("exit: {:.0f} s in the game now", inGame));
            stage_ = Stage::Reopen;
            return Progress::Acted;
        case Stage::Leave:
            if (!exit->IsShown() || !exit->_selectServer ||
                !context.press(&exit->_selectServer->gameObject())) {
                return Progress::Waiting;
            }
            context.say("exit: leaves the game server for server select");
            stage_ = Stage::AwaitReturn;
            return Progress::Acted;
        case Stage::AwaitReturn:
            // Only after the login screens have run does the zone come to the front again.
            if (!me->IsInGame || inGame > 60.f) {
                return Progress::Waiting;
            }
            context.say("exit: " + me->strName + " is back in the zone");
            stage_ = Stage::Done;
            return Progress::Done;
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
