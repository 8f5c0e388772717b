// The login screen's notice board: the two notices that remote configuration
// writes, in a panel beside the login panel.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class UILoginNoticeController;

// Builds the board on `root` and returns its controller.
UILoginNoticeController& BuildLoginNoticePanel(engine::GameObject& root);

}  // namespace game
