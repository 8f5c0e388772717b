#include "app/client/ScriptedPlayer.h"

#include "account/character/UICharacterCreateController.h"
#include "account/character/UICharacterSelectController.h"
#include "account/character/UICharacterSelectElement.h"
#include "account/character/UINationSelectController.h"
#include "account/login/UILoginController.h"
#include "account/login/UIServerListElement.h"
#include "account/login/UIServerNameElement.h"
#include "account/privacy/UIPrivacyController.h"
#include "app/client/road/ZoneLegs.h"
#include "boot/startup/UICheckAPKUpdate.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"

namespace app {

ScriptedPlayer::Did ScriptedPlayer::StepIf(bool stepped) {
    return stepped ? Did::Step : Did::Nothing;
}

ScriptedPlayer::ScriptedPlayer(engine::ui::EventSystem& events, ScriptedAccount account, LineSink out)
    : events_(events), driver_(events), account_(std::move(account)), out_(std::move(out)) {
    zoneLegs_ = ZoneLegs();
}

ScriptedPlayer::~ScriptedPlayer() = default;

void ScriptedPlayer::Tick(double now) {
    // The start screen's status line tells how the version check and the patch run go.
    if (game::UICheckAPKUpdate* start = game::UICheckAPKUpdate::Instance(); start && start->_txtUpdate) {
        const std::string& status = start->_txtUpdate->text();
        if (status != lastStatus_ && out_) {
            out_("start screen: " + status);
        }
        lastStatus_ = status;
        // Stored content brings the animated background behind the screen.
        const bool background = start->animatedBackground && start->animatedBackground->activeInHierarchy();
        if (background && !sawAnimatedBackground_ && out_) {
            out_("start screen: shows its animated background");
        }
        sawAnimatedBackground_ = sawAnimatedBackground_ || background;
    }
    const RoadScreen current = CurrentRoadScreen(driver_);
    // A screen counts once it has stayed in front for a moment (fades and slides pass through others)
    // and has settled: no fade or slide is still under way, as a person waits for one to end. A
    // screen whose transitions never stop counts after a while all the same.
    engine::Engine* engine = engine::Engine::Current();
    const bool still = engine == nullptr || engine->tweens().TransitionCount() == 0;
    if (current != candidate_) {
        candidate_ = current;
        candidateSince_ = now;
        stillSince_ = now;
        return;
    }
    if (!still) {
        stillSince_ = now;
    }
    const bool settled = now - stillSince_ >= settleSeconds || now - candidateSince_ >= movingSeconds;
    if (!settled) {
        return;
    }
    if (current != screen_) {
        if (screen_ == RoadScreen::Zone) {
            // Leaving the world for the login screen is no failed login: its next press is the first.
            loginPresses_ = 0;
        }
        screen_ = current;
        step_ = 0;
        openedGroup_ = false;
        if (current != RoadScreen::None) {
            if (reached_.empty() || reached_.back() != current) {
                reached_.push_back(current);
            }
            if (out_) {
                out_("screen: " + std::string(RoadScreenName(current)));
            }
            if (onScreen) {
                onScreen(current);
            }
        }
        // Let a screen that just came up settle for one step before pressing anything.
        lastAction_ = now;
        return;
    }
    if (now - lastAction_ < stepSeconds) {
        return;
    }
    if (step_ > 0 && now - lastAction_ > retrySeconds) {
        // Nothing came of the last step: a person tries again, and it shows, so a dead control
        // cannot hide behind the retry.
        ++retries_;
        if (out_) {
            out_("player: retries the " + std::string(RoadScreenName(screen_)) +
                 ": nothing came of its last " + "step in " + std::to_string(static_cast<int>(retrySeconds)) +
                 " s");
        }
        step_ = 0;
        openedGroup_ = false;
    }
    Act(now);
}

std::optional<engine::Vector2> ScriptedPlayer::PressPoint(const engine::GameObject& object) const {
    if (driver_.IsReachable(object)) {
        return engine::ui::UiDriver::CenterOf(object);
    }
    // Labels may lie over a control's middle; a person presses a free part of it.
    const auto* rect = engine::ui::RectTransform::Of(object);
    if (rect == nullptr) {
        return std::nullopt;
    }
    const engine::ui::Rect r = rect->worldRect();
    for (float fy : {0.5f, 0.2f, 0.8f}) {
        for (float fx : {0.9f, 0.1f, 0.7f, 0.3f}) {
            const engine::Vector2 p{r.x + r.width * fx, r.y + r.height * fy};
            const auto hits = events_.RaycastAll(p);
            if (!hits.empty() &&
                (hits.front().gameObject == &object || hits.front().gameObject->IsChildOf(object))) {
                return p;
            }
        }
    }
    return std::nullopt;
}

bool ScriptedPlayer::ClickReachable(const engine::GameObject* object) {
    if (object == nullptr || !object->activeInHierarchy()) {
        return false;
    }
    const std::optional<engine::Vector2> at = PressPoint(*object);
    if (!at) {
        return false;
    }
    driver_.Tap(*at);
    if (out_) {
        out_("player: presses " + object->name());
    }
    return true;
}

void ScriptedPlayer::Act(double now) {
    Did did = Did::Nothing;
    switch (screen_) {
        case RoadScreen::StartScreen:
            did = ActOnStartScreen();
            break;
        case RoadScreen::Privacy:
            did = ActOnPrivacy();
            break;
        case RoadScreen::MessageBox:
            did = ActOnMessageBox();
            break;
        case RoadScreen::Login:
            did = ActOnLogin();
            break;
        case RoadScreen::ServerList:
            did = ActOnServerList();
            break;
        case RoadScreen::NationSelect:
            did = ActOnNationSelect();
            break;
        case RoadScreen::CharacterCreate:
            did = ActOnCharacterCreate();
            break;
        case RoadScreen::CharacterSelect:
            did = ActOnCharacterSelect();
            break;
        case RoadScreen::Zone:
            did = ActOnZone(now);
            break;
        case RoadScreen::None:
        case RoadScreen::Loading:
        case RoadScreen::ZoneChat:
        case RoadScreen::ZoneMessages:
        case RoadScreen::ZoneTarget:
        case RoadScreen::ZoneParty:
        case RoadScreen::ZoneFriends:
        case RoadScreen::ZoneSeekingParty:
        case RoadScreen::ZoneInventory:
        case RoadScreen::ZoneItemTooltip:
        case RoadScreen::ZoneClanTransfer:
        case RoadScreen::ZoneClanPanel:
        case RoadScreen::ZoneClanCape:
        case RoadScreen::ZoneSettings:
        case RoadScreen::ZoneSkillBar:
        case RoadScreen::ZoneAutoHunt:
        case RoadScreen::ZoneAutoHuntDetail:
        case RoadScreen::ZoneSkillTree:
        case RoadScreen::ZoneBuffBar:
        case RoadScreen::ZoneCharacterInfo:
        case RoadScreen::ZoneTargetDetail:
        case RoadScreen::ZoneOtherCharacterInfo:
        case RoadScreen::ZoneExitPanel:
        case RoadScreen::ZoneExitRefused:
        case RoadScreen::ZoneLoot:
        case RoadScreen::ZoneWarp:
        case RoadScreen::ZoneUpgrade:
        case RoadScreen::ZoneDropSearch:
        case RoadScreen::ZoneExchange:
        case RoadScreen::SecondZone:
        case RoadScreen::ZoneAntiMacro:
        case RoadScreen::ZoneStatPresets:
            break;
    }
    if (did == Did::Step) {
        ++step_;
    }
    if (did != Did::Nothing) {
        lastAction_ = now;
    }
}

ScriptedPlayer::Did ScriptedPlayer::ActOnZone(double now) {
    if (leg_ >= zoneLegs_.size() || legFailed_) {
        return Did::Nothing;
    }
    ZoneLeg& leg = *zoneLegs_[leg_];
    if (legSince_ < 0.0) {
        legSince_ = now;
    }
    ZoneLegContext context{
        driver_,
        [this](const engine::GameObject* object) { return ClickReachable(object); },
        [this](const std::string& line) {
            if (out_) {
                out_(line);
            }
        },
        [this](RoadScreen moment) {
            if (onScreen) {
                onScreen(moment);
            }
        },
        [this](double seconds) {
            if (passGameTime) {
                passGameTime(seconds);
            }
        },
    };
    switch (leg.Step(context)) {
        case ZoneLeg::Progress::Done:
            ++leg_;
            legSince_ = -1.0;
            return Did::Step;
        case ZoneLeg::Progress::Acted:
            legSince_ = now;
            return Did::Pressed;
        case ZoneLeg::Progress::Waiting:
            if (now - legSince_ > legSeconds) {
                legFailed_ = true;
                if (out_) {
                    out_("player: the " + std::string(leg.Name()) + " leg gives up waiting for " +
                         leg.Waiting());
                }
            }
            return Did::Nothing;
    }
    return Did::Nothing;
}

ScriptedPlayer::Did ScriptedPlayer::ActOnStartScreen() {
    game::UICheckAPKUpdate* start = game::UICheckAPKUpdate::Instance();
    return StepIf(step_ == 0 && start && start->_btnStart && start->_btnStart->IsInteractable() &&
                  ClickReachable(ObjectOf(start->_btnStart)));
}

ScriptedPlayer::Did ScriptedPlayer::ActOnPrivacy() {
    auto* privacy = game::UIPrivacyController::instanceSafely();
    return StepIf(privacy && step_ == 0 && ClickReachable(ObjectOf(privacy->_btnAgree)));
}

ScriptedPlayer::Did ScriptedPlayer::ActOnMessageBox() {
    if (step_ != 0) {
        return Did::Nothing;
    }
    for (game::UIMessageBox* box : engine::FindObjectsOfType<game::UIMessageBox>()) {
        const engine::GameObject* button = ObjectOf(box->_btnOK);
        if (button == nullptr || !button->activeInHierarchy()) {
            button = ObjectOf(box->_btnConfirm);
        }
        if (ClickReachable(button)) {
            if (out_ && box->_txtMessage) {
                out_("message box: " + box->_txtMessage->text() + " -> OK");
            }
            return Did::Step;
        }
    }
    return Did::Nothing;
}

ScriptedPlayer::Did ScriptedPlayer::ActOnLogin() {
    game::UILoginController* login = game::UILoginController::instanceSafely();
    if (login == nullptr || login->LoginInProgress()) {
        return Did::Nothing;
    }
    // A returning player finds the remembered account and password in place and only presses Login.
    if (step_ == 0 && login->_inputID && login->_inputPW && login->_inputID->text() == account_.account &&
        !login->_inputPW->text().empty()) {
        step_ = 4;
    }
    switch (step_) {
        case 0:
            return StepIf(ClickReachable(ObjectOf(login->_inputID)));
        case 1:
            driver_.Type(account_.account);
            return Did::Step;
        case 2:
            return StepIf(ClickReachable(ObjectOf(login->_inputPW)));
        case 3:
            driver_.Type(account_.password);
            return Did::Step;
        case 4:
            if (!ClickReachable(ObjectOf(login->_btnLogin))) {
                return Did::Nothing;
            }
            if (loginPresses_++ > 0) {
                // The last login ended back here (its error box is printed already): trying again shows.
                ++retries_;
                if (out_) {
                    out_("player: retries the login: its last press came back to the login screen");
                }
            }
            return Did::Step;
        default:
            return Did::Nothing;
    }
}

ScriptedPlayer::Did ScriptedPlayer::ActOnServerList() {
    game::UILoginController* login = game::UILoginController::instanceSafely();
    if (login == nullptr || step_ != 0) {
        return Did::Nothing;
    }
    // What a player sees: the entries of the open group, the marked one being the choice.
    std::vector<const game::UIServerNameElement*> shown;
    for (const auto& entry : game::UIServerListElement::serverNameElements) {
        if (entry && entry->_toggle && entry->gameObject().activeInHierarchy() &&
            PressPoint(entry->gameObject())) {
            shown.push_back(entry.get());
        }
    }
    bool chosen = false;
    for (const game::UIServerNameElement* entry : shown) {
        chosen = chosen || entry->_toggle->isOn();
    }
    // With the list folded away, the name above it is the server chosen last time.
    const bool listShown = login->_allServerListParent && login->_allServerListParent->activeInHierarchy();
    if (!listShown && login->_txtLastSelectedServerName) {
        chosen = login->_txtLastSelectedServerName->text() != "Select Server";
    }
    if (chosen) {
        return StepIf(ClickReachable(ObjectOf(login->_btnConnect)));
    }
    if (!shown.empty()) {
        ClickReachable(&shown.front()->gameObject());
        return Did::Pressed;  // the mark shows at the next look; Connect follows then
    }
    if (!openedGroup_) {
        for (const auto& group : login->serverListElements) {
            if (group && group->_toggle && ClickReachable(ObjectOf(group->_toggle))) {
                openedGroup_ = true;
                return Did::Pressed;
            }
        }
    }
    return Did::Nothing;
}

ScriptedPlayer::Did ScriptedPlayer::ActOnNationSelect() {
    game::UINationSelectController* nation = game::UINationSelectController::instanceSafely();
    if (nation == nullptr) {
        return Did::Nothing;
    }
    if (step_ == 0) {
        return StepIf(ClickReachable(ObjectOf(nation->_btnHuman)));
    }
    return StepIf(step_ == 1 && ClickReachable(ObjectOf(nation->_btnConfirm)));
}

ScriptedPlayer::Did ScriptedPlayer::ActOnCharacterCreate() {
    game::UICharacterCreateController* create = game::UICharacterCreateController::instanceSafely();
    if (create == nullptr) {
        return Did::Nothing;
    }
    switch (step_) {
        case 0:
            return StepIf(!create->_toggleClasses.empty() &&
                          ClickReachable(ObjectOf(create->_toggleClasses[0])));
        case 1:
            return StepIf(ClickReachable(ObjectOf(create->_inputField)));
        case 2:
            driver_.Type(account_.characterName);
            return Did::Step;
        case 3:
            return StepIf(ClickReachable(ObjectOf(create->_btnCreate)));
        default:
            return Did::Nothing;
    }
}

ScriptedPlayer::Did ScriptedPlayer::ActOnCharacterSelect() {
    game::UICharacterSelectController* select = game::UICharacterSelectController::instanceSafely();
    if (select == nullptr || select->phase() != game::UICharacterSelectController::Phase::Choosing) {
        return Did::Nothing;
    }
    if (step_ == 0) {
        // The first slot: pick its character, or open character create when it is empty.
        for (const auto& line : select->_elements) {
            if (!line) {
                continue;
            }
            if (line->_btnToggle && line->_btnToggle->isOn()) {
                return Did::Step;  // already picked; pressing again would let it go
            }
            return StepIf(ClickReachable(ObjectOf(line->_btnToggle)) ||
                          ClickReachable(ObjectOf(line->_btnCharacterCreate)));
        }
        return Did::Nothing;
    }
    return StepIf(step_ == 1 && select->_btnStartCreate && select->_btnStartCreate->IsInteractable() &&
                  ClickReachable(ObjectOf(select->_btnStartCreate)));
}

}  // namespace app
