// The settings window: tabbed panels of the client's local options, the reset
// of those options, and the loading of every stored option into the game once
// the content is ready (before the window is ever opened). The panels live in
// the HUD, which installs their set-up when it builds the window.
#pragma once

#include <functional>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

namespace game {

class UISettingsController : public Singleton<UISettingsController> {
public:
    static constexpr const char* kResetTitle = "Reset";
    static constexpr const char* kResetText = "Do you want to reset your settings?";

    // Set by the layout: tab i shows panel i.
    std::vector<engine::Handle<engine::ui::Toggle>> _panelButtons;
    std::vector<engine::Handle<engine::GameObject>> _panels;
    engine::Handle<engine::ui::Button> _btnReset;
    engine::Handle<engine::GameObject> _dlcButtonObject;
    // The panels' own set-up, in their order. Without one the stored options are only fixed in the
    // store (each key read once) and the sound options applied.
    std::function<void()> _panelsSetUp;

    // Sets the panels up on the first call only; later calls return at once.
    void InitializeSettings();
    bool IsInitialized() const { return _panelsInitialized; }
    // Out-of-range indices are ignored.
    void ShowPanel(int index);
    // The reset box; its OK deletes the settings' own keys (never the account's remembered ones).
    void OpenResetBox();
    // The window is being shown: the panels are set up if they are not yet.
    void OnShown();

protected:
    void InitializeInstance() override;

private:
    bool _panelsInitialized = false;
};

}  // namespace game
