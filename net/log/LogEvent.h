// A list of subscribers to one kind of text line. Subscribing is safe from
// any thread; Raise calls the subscribers on the calling thread, outside the lock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace vnet {

class LogEvent {
public:
    using Handler = std::function<void(const std::string&)>;
    using Token = uint64_t;

    Token Subscribe(Handler handler);
    void Unsubscribe(Token token);
    bool HasSubscribers() const;
    void Raise(const std::string& text) const;

private:
    mutable std::mutex mutex_;
    std::map<Token, Handler> handlers_;
    Token next_ = 1;
};

}  // namespace vnet
