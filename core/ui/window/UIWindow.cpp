/*
 * Decides whether a request to open or close takes effect, then changes visibility directly or
 * through the sliding panel and raises the matching event. The group is asked before opening and
 * follows the window through those events. With a panel the events come as the slide starts, so a
 * closing window is still active when its event is raised.
 */
#include "core/ui/window/UIWindow.h"

#include "core/ui/UIExtensions.h"
#include "core/ui/window/UIAnimatedPanel.h"
#include "core/ui/window/UIWindowsBehaviour.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/controls/Button.h"

namespace game {

// A window without a panel changes at once, so it is never animating.
bool UIWindow::IsAniming() const {
    const UIAnimatedPanel* panel = _animatedPanel.get();
    return panel != nullptr && panel->IsAniming();
}

bool UIWindow::IsShown() const {
    return gameObject().activeInHierarchy();
}

void UIWindow::Hide() {
    UIExtensions::SetVisible(&gameObject(), false);
}

void UIWindow::Show() {
    UIExtensions::SetVisible(&gameObject(), true);
}

void UIWindow::Open() {
    if (UIWindowsBehaviour* group = CurrentWindowsBehaviour.get(); group != nullptr && !group->CanOpen(*this))
        return;
    UIAnimatedPanel* panel = _animatedPanel.get();
    // An open request during a slide is ignored, which keeps repeated clicks from restarting it or
    // toggling halfway. Close makes no such check.
    if (panel != nullptr && panel->IsAniming())
        return;
    if (IsShown()) {
        // For a toggle window, opening it while shown means closing it.
        if (!_useToggle)
            return;
        if (panel != nullptr)
            panel->Close(true, nullptr);
        else
            Hide();
        OnWindowClosing.Invoke(*this);
        return;
    }
    if (panel != nullptr)
        panel->Open(nullptr);
    else
        Show();
    OnWindowOpening.Invoke(*this);
}

void UIWindow::Close(Action onClosed) {
    UIAnimatedPanel* panel = _animatedPanel.get();
    if (panel != nullptr) {
        if (IsShown()) {
            // The panel takes over the callback and runs it after the slide, whereas the event
            // below is raised right away.
            panel->Close(true, std::move(onClosed));
            OnWindowClosing.Invoke(*this);
        } else if (onClosed) {
            // Already hidden, so the caller is answered at once and no event is raised.
            onClosed();
        }
        return;
    }
    if (IsShown()) {
        Hide();
        OnWindowClosing.Invoke(*this);
        if (onClosed)
            onClosed();
    } else if (_useToggle) {
        // A toggle window asked to close while hidden flips back to shown, quietly.
        Show();
    } else if (onClosed) {
        onClosed();
    }
}

void UIWindow::OnCloseClicked() {
    Close(nullptr);
}

void UIWindow::Awake() {
    if (_btnClose) {
        engine::Handle<UIWindow> self(this);
        engine::ui::WireClick(_btnClose, self, &UIWindow::OnCloseClicked);
    }
}

}  // namespace game
