/*
 * Sets up the question panel and hands its parts to the controller. The controller sits on a
 * stretched child of the root and the visible panel is a separate object under it, so hiding the
 * panel leaves the controller's own object alone.
 */
#include "combat/robot/RobotLayout.h"

#include "combat/robot/UIMacroChecker.h"
#include "combat/robot/UIRobotController.h"
#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"

namespace game {

void BuildRobotPanel(engine::GameObject& root) {
    engine::GameObject* object = engine::ui::MakeStretchedChild(root, "UIRobotController");
    auto* robot = object->AddComponent<UIRobotController>();
    engine::GameObject* panel = engine::ui::MakePanel(*object, "Question", {440.f, 250.f}, {0.f, 60.f},
                                                      theme::Panel(), std::string("Robot"));
    // The clicks on the question's own surface are what a macro would make.
    panel->AddComponent<UIMacroChecker>();
    // The controller reaches its widgets only through these four handles: InitializeInstance wires
    // _btnOK and hides _inlineObject, so both must be filled by then.
    robot->_inlineObject = engine::Handle<engine::GameObject>(panel);
    engine::ui::TextStyle style = theme::Text();
    // The label must not catch the pointer, so that a click on the text goes to the panel behind
    // it, where the checker records it.
    style.raycastTarget = false;
    robot->_txtQuestion = engine::Handle<engine::ui::Text>(
        engine::ui::MakeLabel(*panel, "txtQuestion", {400.f, 40.f}, {0.f, 40.f}, 26.f, style));
    robot->_inputField = engine::Handle<engine::ui::InputField>(engine::ui::MakeInputField(
        *panel, "inputField", {200.f, 44.f}, {0.f, -15.f}, theme::Field(22.f), "Answer"));
    robot->_btnOK = engine::Handle<engine::ui::Button>(engine::ui::MakeButton(
        *panel, "btnOK", "OK", {140.f, 44.f}, {0.f, -80.f}, theme::Button(theme::Action::Main, 22.f)));
}

}  // namespace game
