/*
 * Joins a party by invitation and leaves it again, one stage per Step. Two stages answer message
 * boxes found by their titles, while the others watch the party panel or press its leave button.
 * The inviter's name is cut out of the invitation and later used to recognise the party, so the
 * stages depend on running in this order. A press that is not accepted leaves the stage unchanged.
 */
#include "app/client/road/PartyLeg.h"

#include <fmt/format.h>

#include <cmath>

#include "app/client/road/OpenBox.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/RichText.h"
#include "social/party/UIPartyController.h"

namespace app {

namespace {

// Lists the rows on show, separated by commas. Health is taken from the bar's fill and rounded, so
// 0.756 reads as 76%, and a row without a bar image reads 0%.
std::string Members(const game::UIPartyController& party) {
    std::string out;
    for (const auto& handle : party._elements) {
        const game::UIPartyElement* row = handle.get();
        if (row == nullptr || !row->IsShown()) {
            continue;
        }
        const float hp = row->_imgHpFill ? row->_imgHpFill->fillAmount() : 0.f;
        out += fmt::format("{}{}{} (HP {}%)", out.empty() ? "" : ", ", row->strName,
                           row->IsPartyLeader ? ", leader" : "", static_cast<int>(std::lround(hp * 100.f)));
    }
    return out;
}

}  // namespace

std::string PartyLeg::Waiting() const {
    switch (stage_) {
        case Stage::AwaitInvitation:
            return "a party invitation";
        case Stage::AwaitMembers:
            return "the party panel with " + inviter_;
        case Stage::Leave:
            return "the party panel's leave button";
        case Stage::ConfirmLeave:
            return "the leave box";
        case Stage::AwaitLeft:
            return "the party panel to close";
        case Stage::Done:
            break;
    }
    return "nothing";
}

ZoneLeg::Progress PartyLeg::Step(ZoneLegContext& context) {
    game::UIPartyController* party = game::UIPartyController::instanceSafely();
    if (party == nullptr) {
        return Progress::Waiting;
    }
    switch (stage_) {
        case Stage::AwaitInvitation: {
            game::UIMessageBox* box = OpenBoxTitled(game::UIPartyController::kInviteTitle);
            if (box == nullptr || !context.press(&box->_btnOK->gameObject())) {
                return Progress::Waiting;
            }
            // The markup is stripped first, so that no tags end up in the name compared later or
            // in the report.
            const std::string message = engine::ui::StripRichText(box->_txtMessage->text());
            // The name is whatever stands before the question. If the question is not found, find
            // returns npos and substr keeps the whole message.
            inviter_ = message.substr(0, message.find(game::UIPartyController::kInviteQuestion));
            context.say("party: " + message + " - accepted");
            stage_ = Stage::AwaitMembers;
            return Progress::Acted;
        }
        case Stage::AwaitMembers: {
            // An open panel is not enough: the party must also answer to the name from the
            // invitation before its members are reported and pictured.
            if (!party->PanelShown() || !party->IsPartyKill(inviter_)) {
                return Progress::Waiting;
            }
            context.say("party: members " + Members(*party) + ", " + party->_txtPartyKill->text());
            context.picture(RoadScreen::ZoneParty);
            stage_ = Stage::Leave;
            return Progress::Acted;
        }
        case Stage::Leave:
            if (!context.press(ObjectOf(party->_btnLeaveParty))) {
                return Progress::Waiting;
            }
            stage_ = Stage::ConfirmLeave;
            return Progress::Acted;
        case Stage::ConfirmLeave: {
            // The leave button does not finish the matter; the OK of this box does. Until a box
            // with the leave title is open, the stage waits without pressing the button again.
            game::UIMessageBox* box = OpenBoxTitled(game::UIPartyController::kLeaveTitle);
            if (box == nullptr || !context.press(&box->_btnOK->gameObject())) {
                return Progress::Waiting;
            }
            context.say("party: leaves the party");
            stage_ = Stage::AwaitLeft;
            return Progress::Acted;
        }
        case Stage::AwaitLeft:
            // The closed panel is what the leg takes as the sign that the player has left.
            if (party->PanelShown()) {
                return Progress::Waiting;
            }
            context.say("party: the party panel is closed");
            stage_ = Stage::Done;
            return Progress::Done;
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
