#pragma once
// The callers waiting for one picture: actions taking the sprite, called in
// the order they were added. Adding is safe from any thread.

#include <functional>
#include <mutex>
#include <vector>

#include "engine/ui/Sprite.h"

namespace game {

class SpriteListeners {
public:
    using Listener = std::function<void(const engine::ui::SpritePtr&)>;

    void AddListener(Listener listener) {
        std::lock_guard lock(mutex_);
        listeners_.push_back(std::move(listener));
    }

    // Calls every listener held at the moment of the call; a listener may add
    // more, which wait for the next Raise.
    void Raise(const engine::ui::SpritePtr& sprite) const {
        std::vector<Listener> copy;
        {
            std::lock_guard lock(mutex_);
            copy = listeners_;
        }
        for (const auto& listener : copy) {
            if (listener)
                listener(sprite);
        }
    }

    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return listeners_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Listener> listeners_;
};

}  // namespace game
