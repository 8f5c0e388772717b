/*
 * Passes a link to the platform's browser layer and returns its answer, or asks the application to
 * quit.
 */
#include "boot/startup/UILauncherController.h"

#include "engine/Application.h"
#include "platform/Browser.h"

namespace game {

bool UILauncherController::OpenURL(const std::string& url) {
    return platform::Browser::Open(url);
}

void UILauncherController::CloseGame() {
    engine::Application::Quit();
}

}  // namespace game
