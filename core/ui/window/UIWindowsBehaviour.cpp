/*
 * Keeps track of one active window among its members by listening to their opening and closing
 * events. Awake links each member to this group and subscribes; OnDestroy undoes both. A member
 * asks CanOpen first, and its opening event then closes the previous window.
 */
#include "core/ui/window/UIWindowsBehaviour.h"

#include "core/ui/window/UIWindow.h"

namespace game {

bool UIWindowsBehaviour::CanOpen(const UIWindow& window) const {
    const UIWindow* active = activeWindow_.get();
    // The active window itself is let through, so a toggle window that blocks the others can still
    // be toggled shut.
    return !(active != nullptr && active != &window && active->OnlyManuelClose);
}

void UIWindowsBehaviour::Awake() {
    engine::Handle<UIWindowsBehaviour> self(this);
    for (const auto& member : _windows) {
        UIWindow* window = member.get();
        if (window == nullptr)
            continue;
        window->CurrentWindowsBehaviour = self;
        Subscription sub;
        sub.window = member;
        // The callback holds a handle, so an event raised after the group is gone does nothing.
        sub.closing = window->OnWindowClosing.Add([self](UIWindow& w) {
            if (self)
                self->HandleWindowClosing(w);
        });
        sub.opening = window->OnWindowOpening.Add([self](UIWindow& w) {
            if (self)
                self->HandleWindowOpening(w);
        });
        subscriptions_.push_back(sub);
    }
}

void UIWindowsBehaviour::OnDestroy() {
    for (const auto& sub : subscriptions_) {
        if (UIWindow* window = sub.window.get()) {
            window->OnWindowClosing.Remove(sub.closing);
            window->OnWindowOpening.Remove(sub.opening);
            // The link is cleared only if it still points here, as another group may have claimed
            // the window since.
            if (window->CurrentWindowsBehaviour.get() == this)
                window->CurrentWindowsBehaviour.reset();
        }
    }
    subscriptions_.clear();
}

void UIWindowsBehaviour::HandleWindowOpening(UIWindow& window) {
    if (UIWindow* active = activeWindow_.get(); active != nullptr && active != &window) {
        if (active->OnlyManuelClose)
            return;
        // Closing a shown window raises its closing event inside this call, which clears the
        // active window and notifies listeners. The new window is recorded after that, so a switch
        // can notify twice.
        active->Close(nullptr);
    }
    activeWindow_ = engine::Handle<UIWindow>(&window);
    OnWindowsStateChanged.Invoke();
}

void UIWindowsBehaviour::HandleWindowClosing(UIWindow& window) {
    // A window that is not the active one may close without disturbing the active one, though
    // listeners are still told.
    if (activeWindow_.get() == &window)
        activeWindow_.reset();
    OnWindowsStateChanged.Invoke();
}

}  // namespace game
