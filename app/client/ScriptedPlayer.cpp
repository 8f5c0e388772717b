#include "app/client/ScriptedPlayer.h"

#include "account/character/UICharacterCreateController.h"
#include "account/character/UICharacterSelectController.h"
#include "account/character/UICharacterSelectElement.h"
#include "account/character/UINationSelectController.h"
#include "account/login/UILoginController.h"
#include "account/login/UIServerListElement.h"
#include "account/login/UIServerNameElement.h"
#include "account/privacy/UIPrivacyController.h"
#include "boot/startup/UICheckAPKUpdate.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"

namespace app {

namespace {

template <typename T>
const engine::GameObject* ObjectOf(const engine::Handle<T>& control) {
    const T* c = control.get();
    return c != nullptr ? &c->gameObject() : nullptr;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(engine::ui::EventSystem& events, ScriptedAccount account, LineSink out)
    : events_(events), driver_(events), account_(std::move(account)), out_(std::move(out)) {}

void ScriptedPlayer::Tick(double now) {
    // The start screen's status line tells how the version check and the patch run go.
    if (game::UICheckAPKUpdate* start = game::UICheckAPKUpdate::Instance(); start && start->_txtUpdate) {
        const std::string& status = start->_txtUpdate->text();
        if (status != lastStatus_ && out_) {
            out_("start screen: " + status);
        }
        lastStatus_ = status;
    }
    const RoadScreen current = CurrentRoadScreen(driver_);
    // A screen counts once it has stayed in front for a moment (fades and slides pass through others).
    if (current != candidate_) {
        candidate_ = current;
        candidateSince_ = now;
        return;
    }
    if (now - candidateSince_ < settleSeconds) {
        return;
    }
    if (current != screen_) {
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
        step_ = 0;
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
    bool acted = false;
    switch (screen_) {
        case RoadScreen::StartScreen: {
            game::UICheckAPKUpdate* start = game::UICheckAPKUpdate::Instance();
            if (step_ == 0 && start && start->_btnStart && start->_btnStart->IsInteractable()) {
                acted = ClickReachable(ObjectOf(start->_btnStart));
            }
            break;
        }
        case RoadScreen::Privacy:
            if (auto* privacy = game::UIPrivacyController::instanceSafely(); privacy && step_ == 0) {
                acted = ClickReachable(ObjectOf(privacy->_btnAgree));
            }
            break;
        case RoadScreen::MessageBox:
            for (game::UIMessageBox* box : engine::FindObjectsOfType<game::UIMessageBox>()) {
                if (step_ != 0) {
                    break;
                }
                const engine::GameObject* button = ObjectOf(box->_btnOK);
                if (button == nullptr || !button->activeInHierarchy()) {
                    button = ObjectOf(box->_btnConfirm);
                }
                if (ClickReachable(button)) {
                    if (out_ && box->_txtMessage) {
                        out_("message box: " + box->_txtMessage->text() + " -> OK");
                    }
                    acted = true;
                    break;
                }
            }
            break;
        case RoadScreen::Login: {
            game::UILoginController* login = game::UILoginController::instanceSafely();
            if (login == nullptr || login->LoginInProgress()) {
                break;
            }
            switch (step_) {
                case 0:
                    acted = ClickReachable(ObjectOf(login->_inputID));
                    break;
                case 1:
                    driver_.Type(account_.account);
                    acted = true;
                    break;
                case 2:
                    acted = ClickReachable(ObjectOf(login->_inputPW));
                    break;
                case 3:
                    driver_.Type(account_.password);
                    acted = true;
                    break;
                case 4:
                    acted = ClickReachable(ObjectOf(login->_btnLogin));
                    break;
                default:
                    break;
            }
            break;
        }
        case RoadScreen::ServerList: {
            game::UILoginController* login = game::UILoginController::instanceSafely();
            if (login == nullptr) {
                break;
            }
            if (step_ == 0) {
                // Pick the first server; its group line opens the group when the entries are folded away.
                for (const auto& entry : game::UIServerListElement::serverNameElements) {
                    if (entry && entry->_toggle && ClickReachable(ObjectOf(entry->_toggle))) {
                        acted = true;
                        break;
                    }
                }
                if (!acted && !openedGroup_) {
                    for (const auto& group : login->serverListElements) {
                        if (group && group->_toggle && ClickReachable(ObjectOf(group->_toggle))) {
                            openedGroup_ = true;
                            lastAction_ = now;
                            break;
                        }
                    }
                }
            } else if (step_ == 1) {
                acted = ClickReachable(ObjectOf(login->_btnConnect));
            }
            break;
        }
        case RoadScreen::NationSelect: {
            game::UINationSelectController* nation = game::UINationSelectController::instanceSafely();
            if (nation == nullptr) {
                break;
            }
            if (step_ == 0) {
                acted = ClickReachable(ObjectOf(nation->_btnHuman));
            } else if (step_ == 1) {
                acted = ClickReachable(ObjectOf(nation->_btnConfirm));
            }
            break;
        }
        case RoadScreen::CharacterCreate: {
            game::UICharacterCreateController* create = game::UICharacterCreateController::instanceSafely();
            if (create == nullptr) {
                break;
            }
            switch (step_) {
                case 0:
                    acted = !create->_toggleClasses.empty() &&
                            ClickReachable(ObjectOf(create->_toggleClasses[0]));
                    break;
                case 1:
                    acted = ClickReachable(ObjectOf(create->_inputField));
                    break;
                case 2:
                    driver_.Type(account_.characterName);
                    acted = true;
                    break;
                case 3:
                    acted = ClickReachable(ObjectOf(create->_btnCreate));
                    break;
                default:
                    break;
            }
            break;
        }
        case RoadScreen::CharacterSelect: {
            game::UICharacterSelectController* select = game::UICharacterSelectController::instanceSafely();
            if (select == nullptr || select->phase() != game::UICharacterSelectController::Phase::Choosing) {
                break;
            }
            if (step_ == 0) {
                // The first slot: pick its character, or open character create when it is empty.
                for (const auto& line : select->_elements) {
                    if (!line) {
                        continue;
                    }
                    if (line->_btnToggle && line->_btnToggle->isOn()) {
                        acted = true;  // already picked; pressing again would let it go
                    } else {
                        acted = ClickReachable(ObjectOf(line->_btnToggle)) ||
                                ClickReachable(ObjectOf(line->_btnCharacterCreate));
                    }
                    break;
                }
            } else if (step_ == 1 && select->_btnStartCreate && select->_btnStartCreate->IsInteractable()) {
                acted = ClickReachable(ObjectOf(select->_btnStartCreate));
            }
            break;
        }
        case RoadScreen::None:
        case RoadScreen::Zone:
            break;
    }
    if (acted) {
        ++step_;
        lastAction_ = now;
    }
}

}  // namespace app
