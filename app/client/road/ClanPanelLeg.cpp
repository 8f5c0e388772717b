#include "app/client/road/ClanPanelLeg.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/world/Renderer.h"
#include "hud/frame/UITaskBarController.h"
#include "social/clan/UIClanPanelController.h"
#include "social/clan/UICloakController.h"
#include "world/looks/CapeBehaviour.h"
#include "world/units/MainPlayer.h"

namespace app {

namespace {

std::string Members(const game::UIClanPanelController& panel) {
    std::string names;
    for (const game::ClanMemberData& m : panel.members) {
        names += (names.empty() ? "" : ", ") + m.strUserID + " (" +
                 game::UIClanMemberElement::RankName(m.bFame) + (m.SocketID >= 0 ? ", online" : "") + ")";
    }
    return names;
}

}  // namespace

std::string ClanPanelLeg::Waiting() const {
    switch (stage_) {
        case Stage::Open:
            return "the clan button";
        case Stage::AwaitList:
            return "the clan's member list";
        case Stage::Close:
            return "the clan panel's close button";
        case Stage::Cape:
            return "the local player's clan cape";
        case Stage::Done:
            break;
    }
    return "nothing";
}

ZoneLeg::Progress ClanPanelLeg::Step(ZoneLegContext& context) {
    // The window opens from the task bar's row of windows.
    game::UITaskBarController* bar = game::UITaskBarController::instanceSafely();
    engine::GameObject* opener = bar != nullptr && bar->_btnClan ? &bar->_btnClan->gameObject() : nullptr;
    game::UIClanPanelController* panel = game::UIClanPanelController::instanceSafely();
    if (opener == nullptr || panel == nullptr) {
        return Progress::Waiting;
    }
    switch (stage_) {
        case Stage::Open:
            if (!context.press(opener)) {
                return Progress::Waiting;
            }
            stage_ = Stage::AwaitList;
            return Progress::Acted;
        case Stage::AwaitList:
            if (panel->members.empty() || !panel->_txtClanName) {
                return Progress::Waiting;
            }
            context.say("clan: " + panel->_txtClanName->text() + " (" + panel->_txtGrade->text() + "), " +
                        panel->_txtNumberOfMembers->text() + " members, " +
                        panel->_txtTotalOnlineMembers->text() + " online: " + Members(*panel));
            context.picture(RoadScreen::ZoneClanPanel);
            stage_ = Stage::Close;
            return Progress::Acted;
        case Stage::Close:
            if (!context.press(ObjectOf(panel->_btnClose))) {
                return Progress::Waiting;
            }
            context.say("clan: the clan panel is closed");
            stage_ = Stage::Cape;
            return Progress::Acted;
        case Stage::Cape: {
            game::MainPlayer* me = game::MainPlayer::Instance();
            game::CapeBehaviour* cape = me != nullptr ? me->UnitArmorBehaviour.currentCape() : nullptr;
            if (cape == nullptr) {
                return Progress::Waiting;
            }
            const game::CloakData* design = game::UICloakController::GetCloakData(me->CapeID);
            const game::CloakFrameData* frame = game::UICloakController::GetCloakFrameData(me->CapeFrameID);
            const game::SymbolData* symbol = game::UICloakSymbolController::GetSymbolData(me->ClanSymboldID);
            context.say(std::string("clan: ") + me->strName + " wears the " + (design ? design->Name : "?") +
                        (frame ? " in the " + frame->Name : "") +
                        (symbol ? " with the " + symbol->SymbolName : ""));
            context.picture(RoadScreen::ZoneClanCape);
            stage_ = Stage::Done;
            return Progress::Done;
        }
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
