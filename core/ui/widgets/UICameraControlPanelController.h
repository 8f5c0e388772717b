// The camera buttons of the game screen, folded away behind one button.
#pragma once

#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/ui/controls/Button.h"

namespace game {

class UICameraControlPanelController : public Singleton<UICameraControlPanelController> {
public:
    std::vector<engine::Handle<engine::ui::Button>> _btns;
    engine::Handle<engine::ui::Button> _btnShow;
    engine::Handle<engine::ui::Button> _btnHide;

    void ShowButtons();
    void HideButtons();

protected:
    void InitializeInstance() override;
};

}  // namespace game
