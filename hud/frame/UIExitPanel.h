// The exit panel of the game screen: quit the app, go back to server select (refused
// within five minutes of entering, while the companion runs or just after a fight) or
// open the settings window.
#pragma once

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
}

namespace game {

class UIExitPanel : public Singleton<UIExitPanel> {
public:
    static constexpr float kServerSelectSeconds = 300.f;
    static constexpr float kAfterHpChangeSeconds = 10.f;

    engine::Handle<engine::ui::Button> _selectServer;
    engine::Handle<engine::ui::Button> _exit;
    engine::Handle<engine::ui::Button> _option;
    engine::Handle<engine::ui::Button> _cancel;

    void Show();
    void Hide();
    bool IsShown() const;
    // Back to server select, unless a refusal rule holds (each written to the information bar).
    void SelectServer();

protected:
    void InitializeInstance() override;
};

}  // namespace game
