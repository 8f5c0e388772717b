// The start scene's small companion for buttons: opens an outside link in
// the system browser (web addresses only) or quits the game.
#pragma once

#include <string>

#include "core/singleton/Singleton.h"

namespace game {

class UILauncherController : public Singleton<UILauncherController> {
public:
    // False when the address is not an http or https link (nothing opens then).
    bool OpenURL(const std::string& url);
    void CloseGame();

protected:
    void InitializeInstance() override {}
};

}  // namespace game
