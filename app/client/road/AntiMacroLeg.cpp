#include "app/client/road/AntiMacroLeg.h"

#include <cstdio>

#include <fmt/format.h>

#include "app/client/road/OpenBox.h"
#include "combat/robot/UIRobotController.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"

namespace app {

std::string AntiMacroLeg::Waiting() const {
    switch (stage_) {
        case Stage::Warning:
            return "the robot warning";
        case Stage::Question:
            return "the anti-macro question";
        case Stage::Type:
            return "the answer field";
        case Stage::Answer:
            return "the question's OK button";
        case Stage::AwaitClose:
            return "the question to close";
        case Stage::Done:
            break;
    }
    return "nothing";
}

ZoneLeg::Progress AntiMacroLeg::Step(ZoneLegContext& context) {
    game::UIRobotController* robot = game::UIRobotController::instanceSafely();
    if (robot == nullptr) {
        return Progress::Waiting;
    }
    switch (stage_) {
        case Stage::Warning: {
            game::UIMessageBox* box = OpenBoxTitled(game::UIRobotController::kWarningTitle);
            if (box == nullptr || !context.press(&box->_btnOK->gameObject())) {
                return Progress::Waiting;
            }
            context.say(fmt::format("road: the server asks for the anti-macro check: \"{}\"; presses OK",
                                    box->_txtMessage ? box->_txtMessage->text() : std::string()));
            stage_ = Stage::Question;
            return Progress::Acted;
        }
        case Stage::Question: {
            if (!robot->QuestionShown() || !robot->_txtQuestion) {
                return Progress::Waiting;
            }
            // A person reads the two numbers of the sum.
            const std::string question = robot->_txtQuestion->text();
            int a = 0;
            int b = 0;
            if (std::sscanf(question.c_str(), "%d + %d", &a, &b) != 2) {
                return Progress::Waiting;
            }
            answer_ = a + b;
            context.say(fmt::format("road: the anti-macro question reads \"{}\"", question));
            stage_ = Stage::Type;
            return Progress::Acted;
        }
        case Stage::Type:
            if (!context.press(ObjectOf(robot->_inputField))) {
                return Progress::Waiting;
            }
            context.driver.Type(std::to_string(answer_));
            stage_ = Stage::Answer;
            return Progress::Acted;
        case Stage::Answer:
            if (!robot->_inputField || robot->_inputField->text() != std::to_string(answer_)) {
                return Progress::Waiting;
            }
            if (!pictured_) {
                // The question with its answer typed, once the warning has gone.
                pictured_ = true;
                context.picture(RoadScreen::ZoneAntiMacro);
                return Progress::Acted;
            }
            if (!context.press(ObjectOf(robot->_btnOK))) {
                return Progress::Waiting;
            }
            context.say(fmt::format("road: answers {} and presses OK", answer_));
            stage_ = Stage::AwaitClose;
            return Progress::Acted;
        case Stage::AwaitClose:
            if (robot->QuestionShown()) {
                return Progress::Waiting;
            }
            context.say("road: the anti-macro question is closed; skills may be used again");
            stage_ = Stage::Done;
            return Progress::Done;
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
