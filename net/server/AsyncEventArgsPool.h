// Reusable per-operation objects of the server connections: each carries the
// buffer of one receive or one send and the connection it serves. Pools start
// small and grow by one object whenever they are empty.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace vnet {

class CSocket;

struct SocketEventArgs {
    std::vector<uint8_t> Buffer;
    std::weak_ptr<CSocket> UserToken;
};

class AsyncEventArgsPool {
public:
    AsyncEventArgsPool(int defaultPoolSize, int bufferSize);

    // A new object with a buffer of the pool's size; counted.
    std::shared_ptr<SocketEventArgs> Create();
    // The first free object, or a new one when none is free.
    std::shared_ptr<SocketEventArgs> GetEventArgs();
    // Clears its user token and puts it first, unless the pool holds it already.
    void ReturnToPool(const std::shared_ptr<SocketEventArgs>& eventArgs);

    std::size_t CurrentCount() const;
    int TotalIncreasedCount() const { return totalIncreased_.load(); }
    int BufferSize() const { return bufferSize_; }

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<SocketEventArgs>> eventArgs_;  // back = first handed out
    std::atomic<int> totalIncreased_{0};
    int bufferSize_;
};

}  // namespace vnet
