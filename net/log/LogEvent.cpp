/*
 * Keeps handlers in a map under rising tokens, so Raise calls them in the order they subscribed.
 */
#include "net/log/LogEvent.h"

#include <vector>

namespace vnet {

LogEvent::Token LogEvent::Subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    const Token token = next_++;
    handlers_.emplace(token, std::move(handler));
    return token;
}

void LogEvent::Unsubscribe(Token token) {
    std::lock_guard lock(mutex_);
    handlers_.erase(token);
}

bool LogEvent::HasSubscribers() const {
    std::lock_guard lock(mutex_);
    return !handlers_.empty();
}

void LogEvent::Raise(const std::string& text) const {
    // Calling from a copy lets a handler subscribe or unsubscribe without deadlocking. A handler
    // removed while a Raise is under way may still get that line.
    std::vector<Handler> copy;
    {
        std::lock_guard lock(mutex_);
        copy.reserve(handlers_.size());
        for (const auto& [token, handler] : handlers_) {
            copy.push_back(handler);
        }
    }
    for (const auto& handler : copy) {
        handler(text);
    }
}

}  // namespace vnet
