/*
 * Works out which screen a person could act on at this moment, and gives each screen a printable
 * name. The answer is computed afresh from the live UI objects on every call, and nothing is
 * remembered between calls. Checks run from what hides or overrides the rest down to the ordinary
 * screens, and the first match wins, so their order is part of the result. Most screens count as
 * present only when the UiDriver can reach a control that matters on them, not merely when their
 * object exists.
 */
#include "app/client/RoadScreens.h"

#include "account/character/UICharacterCreateController.h"
#include "account/character/UICharacterSelectController.h"
#include "account/character/UINationSelectController.h"
#include "account/login/UILoginController.h"
#include "account/privacy/UIPrivacyController.h"
#include "boot/content/UILoadingScreenController.h"
#include "boot/startup/UICheckAPKUpdate.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/window/UIAnimatedPanel.h"
#include "economy/transition/UITransactionImageController.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "world/units/MainPlayer.h"

namespace app {

namespace {

// True when the handle still resolves, the control is active along with its parents, and the
// driver reports it reachable. The order matters: the null test guards both later uses of the
// pointer.
template <typename T>
bool Reachable(const engine::ui::UiDriver& driver, const engine::Handle<T>& control) {
    const T* c = control.get();
    return c != nullptr && c->gameObject().activeInHierarchy() && driver.IsReachable(c->gameObject());
}

// A box counts when either its OK or its confirm button can be reached, so box objects that exist
// but are hidden don't count.
bool AnyMessageBox(const engine::ui::UiDriver& driver) {
    for (game::UIMessageBox* box : engine::FindObjectsOfType<game::UIMessageBox>()) {
        if (Reachable(driver, box->_btnOK) || Reachable(driver, box->_btnConfirm)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// screen without a name. A value outside the enum falls through to "?". The returned texts are
// literals, so callers may keep the pointer.
const char* RoadScreenName(RoadScreen screen) {
    switch (screen) {
        case RoadScreen::None:
            return "none";
        case RoadScreen::StartScreen:
            return "start screen";
        case RoadScreen::Privacy:
            return "privacy consent";
        case RoadScreen::MessageBox:
            return "message box";
        case RoadScreen::Login:
            return "login";
        case RoadScreen::ServerList:
            return "server list";
        case RoadScreen::NationSelect:
            return "nation select";
        case RoadScreen::CharacterCreate:
            return "character create";
        case RoadScreen::CharacterSelect:
            return "character select";
        case RoadScreen::Loading:
            return "loading screen";
        case RoadScreen::Zone:
            return "zone";
        case RoadScreen::ZoneChat:
            return "zone chat";
        case RoadScreen::ZoneMessages:
            return "zone messages";
        case RoadScreen::ZoneTarget:
            return "zone target";
        case RoadScreen::ZoneParty:
            return "zone party";
        case RoadScreen::ZoneFriends:
            return "zone friends";
        case RoadScreen::ZoneSeekingParty:
            return "zone party finder";
        case RoadScreen::ZoneInventory:
            return "zone inventory";
        case RoadScreen::ZoneItemTooltip:
            return "zone item tooltip";
        case RoadScreen::ZoneClanTransfer:
            return "zone clan transfer";
        case RoadScreen::ZoneClanPanel:
            return "zone clan panel";
        case RoadScreen::ZoneClanCape:
            return "zone clan cape";
        case RoadScreen::ZoneSettings:
            return "zone settings";
        case RoadScreen::ZoneSkillBar:
            return "zone skill bar";
        case RoadScreen::ZoneAutoHunt:
            return "zone auto hunt";
        case RoadScreen::ZoneAutoHuntDetail:
            return "zone auto hunt detail";
        case RoadScreen::ZoneSkillTree:
            return "zone skill tree";
        case RoadScreen::ZoneBuffBar:
            return "zone buff bar";
        case RoadScreen::ZoneCharacterInfo:
            return "zone character info";
        case RoadScreen::ZoneTargetDetail:
            return "zone target detail";
        case RoadScreen::ZoneOtherCharacterInfo:
            return "zone other character info";
        case RoadScreen::ZoneExitPanel:
            return "zone exit panel";
        case RoadScreen::ZoneExitRefused:
            return "zone exit refused";
        case RoadScreen::ZoneLoot:
            return "zone loot";
        case RoadScreen::ZoneWarp:
            return "zone warp";
        case RoadScreen::ZoneUpgrade:
            return "zone upgrade";
        case RoadScreen::ZoneDropSearch:
            return "zone drop search";
        case RoadScreen::ZoneExchange:
            return "zone exchange";
        case RoadScreen::SecondZone:
            return "second zone";
        case RoadScreen::ZoneAntiMacro:
            return "zone anti macro";
        case RoadScreen::ZoneStatPresets:
            return "zone stat presets";
    }
    return "?";
}

// Reports the zone only as a whole: the finer Zone values named above, such as ZoneChat, are never
// returned here. None means that no screen is ready to be acted on, which is normal between two
// screens, so callers should ask again on a later frame.
RoadScreen CurrentRoadScreen(const engine::ui::UiDriver& driver) {
    // Comes first so that no controller or scene object is looked up without a current engine.
    if (engine::Engine::Current() == nullptr) {
        return RoadScreen::None;
    }
    // Being in the game outranks everything below, so a message box or loading screen open at that
    // time still yields Zone.
    if (const game::MainPlayer* me = game::MainPlayer::Instance(); me != nullptr && me->IsInGame) {
        return RoadScreen::Zone;
    }
    // A person sees nothing of the screens while the transition picture covers them.
    if (auto* transition = game::UITransactionImageController::instanceSafely()) {
        const engine::ui::Image* picture = transition->_imgTransaction.get();
        // The picture stops covering once its alpha is 0.02 or less: at 0.5 the answer is None, at
        // 0.01 the checks go on. The small margin avoids waiting for a fade to land exactly on
        // zero.
        if (picture != nullptr && picture->gameObject().activeInHierarchy() && picture->color().a > 0.02f) {
            return RoadScreen::None;
        }
    }
    // Asked before the screens, since a box can stand in front of any of them and has to be
    // answered first.
    if (AnyMessageBox(driver)) {
        return RoadScreen::MessageBox;
    }
    // Judged by activity alone, unlike the screens below, because no control on it is looked for.
    if (auto* loading = game::UILoadingScreenController::instanceSafely();
        loading && loading->gameObject().activeInHierarchy()) {
        return RoadScreen::Loading;
    }
    if (auto* privacy = game::UIPrivacyController::instanceSafely();
        privacy && Reachable(driver, privacy->_btnAgree)) {
        return RoadScreen::Privacy;
    }
    if (auto* start = game::UICheckAPKUpdate::Instance(); start && Reachable(driver, start->_btnStart)) {
        return RoadScreen::StartScreen;
    }
    // From here on each screen is recognised by the button that moves the player onward. A missing
    // controller just skips its check, so these can be asked in any scene.
    if (auto* create = game::UICharacterCreateController::instanceSafely();
        create && Reachable(driver, create->_btnCreate)) {
        return RoadScreen::CharacterCreate;
    }
    if (auto* select = game::UICharacterSelectController::instanceSafely();
        select && Reachable(driver, select->_btnStartCreate)) {
        return RoadScreen::CharacterSelect;
    }
    if (auto* nation = game::UINationSelectController::instanceSafely();
        nation && Reachable(driver, nation->_btnConfirm)) {
        return RoadScreen::NationSelect;
    }
    // The server list and the login form belong to the same controller, so the panels decide
    // between them.
    if (auto* login = game::UILoginController::instanceSafely()) {
        // A panel that is still animating does not count, even if its buttons can already be
        // reached. An empty handle is not settled either, which also keeps IsAniming from being
        // called on nothing.
        auto settled = [](const engine::Handle<game::UIAnimatedPanel>& panel) {
            return panel && !panel->IsAniming();
        };
        if (settled(login->_serverListPanel) && Reachable(driver, login->_btnConnect)) {
            return RoadScreen::ServerList;
        }
        // Both the login button and the ID field must be reachable, so Login is reported only when
        // the form can be filled in as well as sent.
        if (settled(login->_loginPanel) && Reachable(driver, login->_btnLogin) &&
            Reachable(driver, login->_inputID)) {
            return RoadScreen::Login;
        }
    }
    // Reached, for example, while the login panel is still animating and nothing else matched.
    return RoadScreen::None;
}

}  // namespace app
