// One subscription to an ObservableEvent that ends when it goes. Components
// keep theirs as members, so a destroyed component hears nothing more.
#pragma once

#include <functional>
#include <utility>

#include "core/data/ObservableEvent.h"

namespace game {

class Subscription {
public:
    Subscription() = default;
    template <class... Args, class Handler>
    Subscription(ObservableEvent<Args...>& event, Handler&& handler)
        : remove_([&event, token = event.Add(std::forward<Handler>(handler))] { event.Remove(token); }) {}
    Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::exchange(other.remove_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto remove = std::exchange(remove_, nullptr)) {
            remove();
        }
    }
    explicit operator bool() const { return static_cast<bool>(remove_); }

private:
    std::function<void()> remove_;
};

}  // namespace game
