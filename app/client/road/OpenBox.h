// The message box a road leg answers: open, not closing, with the given title
// and an OK button.
#pragma once

#include <string>

namespace game {
class UIMessageBox;
}

namespace app {

game::UIMessageBox* OpenBoxTitled(const std::string& title);

}  // namespace app
