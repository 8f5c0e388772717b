/*
 * Opens the party finder, reports who is listed, registers the player and closes the window, one
 * stage per Step. Presses move the leg on as soon as they are accepted, while the two Await stages
 * hold it until the window or the player shows the expected state. The task bar button, the panel
 * and the player are looked up afresh on each call, and all three must exist before any stage
 * runs.
 */
#include "app/client/road/SeekingPartyLeg.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "hud/frame/UITaskBarController.h"
#include "social/party/UISeekingPartyController.h"
#include "world/units/MainPlayer.h"

namespace app {

std::string SeekingPartyLeg::Waiting() const {
    switch (stage_) {
        case Stage::Open:
            return "the party finder button";
        case Stage::AwaitList:
            return "the list of players looking for a party";
        case Stage::Register:
            return "the party finder's register button";
        case Stage::AwaitState:
            return "the server to list the player as looking";
        case Stage::Close:
            return "the party finder's close button";
        case Stage::Done:
            break;
    }
    return "nothing";
}

ZoneLeg::Progress SeekingPartyLeg::Step(ZoneLegContext& context) {
    // The window opens from the task bar's row of windows.
    game::UITaskBarController* bar = game::UITaskBarController::instanceSafely();
    // Only the Open stage presses this, but a missing button makes every stage wait.
    engine::GameObject* opener =
        bar != nullptr && bar->_btnSeekingParty ? &bar->_btnSeekingParty->gameObject() : nullptr;
    game::UISeekingPartyController* panel = game::UISeekingPartyController::instanceSafely();
    const game::MainPlayer* me = game::MainPlayer::Instance();
    if (opener == nullptr || panel == nullptr || me == nullptr) {
        return Progress::Waiting;
    }
    switch (stage_) {
        case Stage::Open:
            if (!context.press(opener)) {
                return Progress::Waiting;
            }
            stage_ = Stage::AwaitList;
            return Progress::Acted;
        case Stage::AwaitList: {
            // An empty list counts as not yet arrived, so the leg stays here until at least one
            // player is listed.
            if (panel->elements.empty()) {
                return Progress::Waiting;
            }
            std::string rows;
            for (const auto& row : panel->elements) {
                // The separator goes in front of each row but the first, giving for example "a1
                // (Mage 12), b2 (Knight 9)".
                rows += (rows.empty() ? "" : ", ") + row->strUserID + " (" + row->_txtClass->text() + " " +
                        row->_txtLevel->text() + ")";
            }
            context.say("party finder: looking for a party: " + rows);
            stage_ = Stage::Register;
            return Progress::Acted;
        }
        case Stage::Register:
            // Registering is only requested here; AwaitState looks for the outcome.
            if (!context.press(ObjectOf(panel->_btnRegister))) {
                return Progress::Waiting;
            }
            stage_ = Stage::AwaitState;
            return Progress::Acted;
        case Stage::AwaitState:
            // Two signs are needed: the player's own flag and the active remove button. Waiting
            // for the button as well means the picture shows the window after its buttons have
            // switched.
            if (!me->IsSeekingParty || !panel->_btnRemove->gameObject().activeSelf()) {
                return Progress::Waiting;
            }
            context.say("party finder: " + me->strName + " is looking for a party too");
            // The picture has to be asked for before the Close stage, while the window is still
            // open.
            context.picture(RoadScreen::ZoneSeekingParty);
            stage_ = Stage::Close;
            return Progress::Acted;
        case Stage::Close:
            if (!context.press(ObjectOf(panel->_btnClose))) {
                return Progress::Waiting;
            }
            context.say("party finder: the window is closed");
            stage_ = Stage::Done;
            return Progress::Done;
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
