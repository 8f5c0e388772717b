// A group of windows of which at most one is active: opening a member closes the active one,
// unless that one may only be closed by hand.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace game {

class UIWindow;

class UIWindowsBehaviour : public engine::Component {
public:
    std::vector<engine::Handle<UIWindow>> _windows;
    // Raised after every opening or closing of a member.
    engine::Event<> OnWindowsStateChanged;

    // The member that opened last and has not closed since, or null.
    UIWindow* ActiveWindow() const { return activeWindow_.get(); }
    bool CanOpen(const UIWindow& window) const;

    void HandleWindowOpening(UIWindow& window);
    void HandleWindowClosing(UIWindow& window);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Subscription {
        engine::Handle<UIWindow> window;
        std::size_t closing = 0;
        std::size_t opening = 0;
    };
    engine::Handle<UIWindow> activeWindow_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace game
