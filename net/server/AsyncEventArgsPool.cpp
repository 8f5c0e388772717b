#include "net/server/AsyncEventArgsPool.h"

#include <algorithm>

namespace vnet {

AsyncEventArgsPool::AsyncEventArgsPool(int defaultPoolSize, int bufferSize)
    : bufferSize_(std::max(0, bufferSize)) {
    for (int i = 0; i < defaultPoolSize; ++i) {
        eventArgs_.push_back(Create());
    }
}

std::shared_ptr<SocketEventArgs> AsyncEventArgsPool::Create() {
    auto args = std::make_shared<SocketEventArgs>();
    args->Buffer.resize(static_cast<std::size_t>(bufferSize_));
    ++totalIncreased_;
    return args;
}

std::shared_ptr<SocketEventArgs> AsyncEventArgsPool::GetEventArgs() {
    {
        std::lock_guard lock(mutex_);
        if (!eventArgs_.empty()) {
            auto args = std::move(eventArgs_.back());
            eventArgs_.pop_back();
            return args;
        }
    }
    return Create();
}

void AsyncEventArgsPool::ReturnToPool(const std::shared_ptr<SocketEventArgs>& eventArgs) {
    if (!eventArgs) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (std::find(eventArgs_.begin(), eventArgs_.end(), eventArgs) != eventArgs_.end()) {
        return;
    }
    eventArgs->UserToken.reset();
    // A send object may have been handed a bigger batch; keep idle memory at the pool's size.
    if (eventArgs->Buffer.size() != static_cast<std::size_t>(bufferSize_)) {
        eventArgs->Buffer.assign(static_cast<std::size_t>(bufferSize_), 0);
        eventArgs->Buffer.shrink_to_fit();
    }
    eventArgs_.push_back(eventArgs);
}

std::size_t AsyncEventArgsPool::CurrentCount() const {
    std::lock_guard lock(mutex_);
    return eventArgs_.size();
}

}  // namespace vnet
