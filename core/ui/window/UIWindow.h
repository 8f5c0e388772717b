// An openable full-size panel: shown while its object is active in the hierarchy. Opens and
// closes directly or through a sliding panel, optionally as a toggle, optionally as a member of a
// group in which at most one window is active.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
}

namespace game {

class UIAnimatedPanel;
class UIWindowsBehaviour;

class UIWindow : public engine::Component {
public:
    using Action = std::function<void()>;

    // Raised after the window has started to show / to hide.
    engine::Event<UIWindow&> OnWindowOpening;
    engine::Event<UIWindow&> OnWindowClosing;

    engine::Handle<UIAnimatedPanel> _animatedPanel;
    engine::Handle<engine::ui::Button> _btnClose;
    bool _useToggle = false;
    // While this is its group's active window, no other member may open.
    bool OnlyManuelClose = false;
    engine::Handle<UIWindowsBehaviour> CurrentWindowsBehaviour;

    bool IsAniming() const;
    bool IsShown() const;

    void Open();
    // onClosed runs once the window is hidden (after the slide, with a panel).
    void Close(Action onClosed = nullptr);
    void OnCloseClicked();

protected:
    void Awake() override;

private:
    void Hide();
    void Show();
};

}  // namespace game
