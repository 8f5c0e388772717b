/*
 * Runs a cycle of counting, warning and asking. OnUsingSkill or a server packet leads to
 * ShowRobot; its timer or the OK button of the warning box leads to AskQuestion; OnOKClicked then
 * closes the question or goes back to ShowRobot. An active _warningTween marks a pending warning
 * and lets just one of the two ways ask the question. SetQuestionShown changes the panel together
 * with the static RobotActive, which the LocalPlayerServices hook passes on.
 */
#include "combat/robot/UIRobotController.h"

#include <charconv>

#include <fmt/format.h>

#include "boot/config/RemoteConfigController.h"
#include "core/game/GameController.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/StaticResets.h"
#include "engine/ui/LayoutKit.h"
#include "net/Packets.h"
#include "world/support/GameSend.h"
#include "world/units/LocalPlayerServices.h"
#include "world/units/MainPlayer.h"
#include "world/zone/ZoneSettings.h"

namespace game {

namespace {

// The initialiser runs for its side effect at program start. RobotActive is static and outlives
// the controller, so it needs a reset of its own.
[[maybe_unused]] const bool kStaticsResetRegistered =
    engine::StaticResets::Add("UIRobotController", [] { UIRobotController::RobotActive = false; });

bool CompanionRunning() {
    return GameController::Links.companionRunning && GameController::Links.companionRunning();
}

bool WatchedZone(int32_t zone) {
    return zone == 1 || zone == 2 || zone == 11 || zone == 21;
}

void Report(const std::string& text) {
    vnet::PacketWriter pw(vnet::Packets::ROBOT);
    pw.WriteString(std::string_view(text));
    GameSend::Send(pw);
}

// A whole number as typed; anything else counts as 0.
int ParseAnswer(const std::string& typed) {
    int value = 0;
    const char* begin = typed.data();
    const char* end = begin + typed.size();
    while (begin != end && *begin == ' ') {
        ++begin;
    }
    while (end != begin && end[-1] == ' ') {
        --end;
    }
    // The whole trimmed text must be used up: " 42 " gives 42, while "4 2", "+42" and a number too
    // large for an int give 0, since from_chars takes no plus sign and reports overflow as an
    // error.
    const auto [at, error] = std::from_chars(begin, end, value);
    return error == std::errc() && at == end && begin != end ? value : 0;
}

}  // namespace

UIRobotController::UIRobotController() {
    receivers_.AddForInstance(ReceiveTarget::UIRobotController_ReceivedRobotPacket,
                              &UIRobotController::ReceivedRobotPacket);
    // The values at hand serve until a fetch completes; the subscription then replaces the limit
    // without touching the running count.
    MaxUseSkillCount = RemoteConfigController::Values().Robot_MaxUseSkillCount;
    subscriptions_.emplace_back(RemoteConfigController::OnFetchCompleted(), [this] {
        MaxUseSkillCount = RemoteConfigController::Values().Robot_MaxUseSkillCount;
    });
}

void UIRobotController::InitializeInstance() {
    // A second instance stops here, so it neither wires a button nor takes over the hook.
    if (instanceSafely() != this) {
        return;
    }
    // The callbacks hold a handle instead of `this`, so one that runs after the controller is gone
    // finds null and does nothing.
    engine::Handle<UIRobotController> self(this);
    engine::ui::WireClick(_btnOK, self, &UIRobotController::OnOKClicked);
    // A new zone starts the count again and closes an open question.
    zoneToken_ = ZoneSettings::OnZoneSettingsChanged.Add([self] {
        if (UIRobotController* robot = self.get()) {
            robot->ResetRobot();
        }
    });
    LocalPlayerServices::RobotActive = [] { return RobotActive; };
    SetQuestionShown(false);
}

void UIRobotController::OnDestroy() {
    ZoneSettings::OnZoneSettingsChanged.Remove(zoneToken_);
    _warningTween.Kill();
    subscriptions_.clear();
    receivers_.Clear();
    // A duplicate that goes away must not clear the flag and the hook of the registered instance.
    if (instanceSafely() == this) {
        RobotActive = false;
        LocalPlayerServices::RobotActive = nullptr;
    }
}

bool UIRobotController::QuestionShown() const {
    const engine::GameObject* panel = _inlineObject.get();
    return panel != nullptr && panel->activeSelf();
}

void UIRobotController::SetQuestionShown(bool shown) {
    if (engine::GameObject* panel = _inlineObject.get()) {
        if (shown) {
            panel->SetAsLastSibling();
        }
        panel->SetActive(shown);
    }
    // Set even when the panel handle is empty, whereas QuestionShown asks the panel itself.
    RobotActive = shown;
}

void UIRobotController::OnUsingSkill(const SkillData& skill, int32_t) {
    const MainPlayer* me = MainPlayer::Instance();
    if (skill.TargetType != TargetType::Enemy || CompanionRunning() || me == nullptr ||
        !WatchedZone(me->ZoneID)) {
        return;
    }
    // With a limit of 200 the 201st counted skill starts the warning. The count is not cleared
    // here, so further skills call ShowRobot again, which ignores them while a warning is pending;
    // a right answer or ResetRobot sets it back to zero.
    if (++_useSkillCount > MaxUseSkillCount) {
        ShowRobot();
    }
}

void UIRobotController::ReceivedRobotPacket(vnet::PacketReader&) {
    ShowRobot();
}

void UIRobotController::ShowRobot() {
    if (_warningTween.IsActive()) {
        return;
    }
    engine::Handle<UIRobotController> self(this);
    _warningTween = engine::Tweens::DelayedCall(
        *this, kWarningSeconds,
        [self] {
            UIRobotController* robot = self.get();
            if (robot == nullptr) {
                return;
            }
            // Cleared before the question is asked: an OK click on the box while it shrinks then
            // finds no pending warning and does not ask a second time.
            robot->_warningTween = {};
            // The warning box, if still open, shrinks away.
            if (UIMessageBox* box = robot->_warningBox.get()) {
                engine::Handle<UIMessageBox> boxHandle(box);
                engine::Tweens::LocalScale(box->transform(), {0.0f, 0.0f, 0.0f}, kBoxShrinkSeconds)
                    .SetEase(engine::Ease::InBack)
                    .SetUpdate(true)
                    .OnComplete([boxHandle] {
                        if (UIMessageBox* b = boxHandle.get()) {
                            b->Destroy();
                        }
                    });
            }
            robot->_warningBox = {};
            robot->AskQuestion();
        },
        true);
    UIMessageBox* box =
        UIMessageBoxController::Instance().CreateMessageBox(kWarningTitle, kWarningText, MessageBoxType::Ok);
    _warningBox = engine::Handle<UIMessageBox>(box);
    // The timer is already running at this point, so the question comes after ten seconds even
    // when no box could be made.
    if (box != nullptr) {
        box->ActionOK([self] {
            UIRobotController* robot = self.get();
            if (robot == nullptr || !robot->_warningTween.IsActive()) {
                return;
            }
            // Stopping the timer keeps it from asking again after the player has gone straight to
            // the question.
            robot->_warningTween.Kill();
            robot->_warningTween = {};
            robot->_warningBox = {};
            robot->AskQuestion();
        });
    }
}

void UIRobotController::AskQuestion() {
    Report(kShownReport);
    if (engine::ui::InputField* input = _inputField.get()) {
        input->SetTextWithoutNotify("");
    }
    const int a = engine::Random::Range(0, 100);
    const int b = engine::Random::Range(0, 100);
    // Terms 37 and 45 show "37 + 45 = ?" and leave 82 here for OnOKClicked to compare with.
    _answer = a + b;
    // Only the sum's terms: the expected answer stays out of the text the player sees.
    if (engine::ui::Text* question = _txtQuestion.get()) {
        question->SetText(fmt::format(kQuestionFormat, a, b));
    }
    SetQuestionShown(true);
}

void UIRobotController::OnOKClicked() {
    if (!QuestionShown()) {
        return;
    }
    engine::ui::InputField* input = _inputField.get();
    const int typed = ParseAnswer(input != nullptr ? input->text() : std::string());
    if (typed == _answer) {
        _useSkillCount = 0;
        SetQuestionShown(false);
        return;
    }
    // Typing 80 where 82 is due reports "Failed - User:80 - Current:82". The skill count stays as
    // it is, and the next AskQuestion draws new terms.
    Report(fmt::format(kFailedReport, typed, _answer));
    if (input != nullptr) {
        input->SetTextWithoutNotify("");
    }
    ShowRobot();
}

void UIRobotController::ResetRobot() {
    _useSkillCount = 0;
    SetQuestionShown(false);
}

}  // namespace game
