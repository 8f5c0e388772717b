// Multicast event of the connection classes: any number of subscribers,
// called in the order they subscribed. Subscribing and unsubscribing are safe
// from any thread and never wait for a raise in progress; a raise calls a
// snapshot of the subscribers without holding any lock, so a subscriber may
// subscribe, unsubscribe or raise again from inside its call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace vnet {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(*list_);
        const Token token = ++lastToken_;
        next->push_back({token, std::make_shared<Handler>(std::move(handler))});
        list_ = std::move(next);
        return token;
    }

    // Returns false when the token was not subscribed (or already removed).
    bool Unsubscribe(Token token) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>();
        next->reserve(list_->size());
        bool found = false;
        for (const auto& entry : *list_) {
            if (entry.token == token) {
                found = true;
            } else {
                next->push_back(entry);
            }
        }
        list_ = std::move(next);
        return found;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        list_ = std::make_shared<List>();
    }

    bool HasSubscribers() const {
        std::lock_guard lock(mutex_);
        return !list_->empty();
    }

    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return list_->size();
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = list_;
        }
        for (const auto& entry : *snapshot) {
            (*entry.handler)(args...);
        }
    }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Handler> handler;
    };
    using List = std::vector<Entry>;

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_ = std::make_shared<List>();
    Token lastToken_ = 0;
};

}  // namespace vnet
