// A multicast event whose subscribe and unsubscribe are safe from any thread.
// Handlers run on the raising thread, outside the lock, so they may subscribe,
// unsubscribe or change the container that raised them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace game {

template <typename... Args>
class ObservableEvent {
public:
    using Handler = std::function<void(Args...)>;
    // Identifies one subscription; 0 is never handed out.
    using Token = std::uint64_t;

    ObservableEvent() = default;
    ObservableEvent(const ObservableEvent&) = delete;
    ObservableEvent& operator=(const ObservableEvent&) = delete;

    Token Add(Handler handler) {
        if (!handler)
            return 0;
        std::lock_guard lock(mutex_);
        const Token token = nextToken_++;
        handlers_.emplace_back(token, std::make_shared<Handler>(std::move(handler)));
        return token;
    }

    // Returns false when the token was not (or no longer) subscribed.
    bool Remove(Token token) {
        std::lock_guard lock(mutex_);
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->first == token) {
                handlers_.erase(it);
                return true;
            }
        }
        return false;
    }

    void RemoveAll() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }

    bool HasSubscribers() const {
        std::lock_guard lock(mutex_);
        return !handlers_.empty();
    }

    // Runs the handlers subscribed at the moment of the call, in subscription order.
    void Raise(const Args&... args) const {
        std::vector<std::shared_ptr<Handler>> snapshot;
        {
            std::lock_guard lock(mutex_);
            if (handlers_.empty())
                return;
            snapshot.reserve(handlers_.size());
            for (const auto& entry : handlers_)
                snapshot.push_back(entry.second);
        }
        for (const auto& handler : snapshot)
            (*handler)(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<Token, std::shared_ptr<Handler>>> handlers_;
    Token nextToken_ = 1;
};

}  // namespace game
