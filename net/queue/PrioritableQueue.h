// Three first-in-first-out queues, one per priority; the highest non-empty
// level is served first. Safe for concurrent producers and consumers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>

namespace vnet {

enum class PriorityType : int32_t { Low = 0, Medium = 1, High = 2 };

template <class T>
class PrioritableQueue {
public:
    void Enqueue(T item, PriorityType priorityType) {
        std::lock_guard lock(mutex_);
        _concurrentQueues[Index(priorityType)].push_back(std::move(item));
    }

    // The oldest item of the highest non-empty level; false and a
    // default-constructed value when all levels are empty.
    bool TryDequeue(T& val) {
        std::lock_guard lock(mutex_);
        for (std::size_t level = _concurrentQueues.size(); level-- > 0;) {
            auto& q = _concurrentQueues[level];
            if (!q.empty()) {
                val = std::move(q.front());
                q.pop_front();
                return true;
            }
        }
        val = T{};
        return false;
    }

    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        std::size_t n = 0;
        for (const auto& q : _concurrentQueues) {
            n += q.size();
        }
        return n;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        for (auto& q : _concurrentQueues) {
            q.clear();
        }
    }

private:
    static std::size_t Index(PriorityType p) {
        const auto i = static_cast<int32_t>(p);
        // An out-of-range level from a cast is served as Low rather than
        // indexing past the array.
        return (i >= 0 && i <= 2) ? static_cast<std::size_t>(i) : 0;
    }

    mutable std::mutex mutex_;
    std::array<std::deque<T>, 3> _concurrentQueues;
};

}  // namespace vnet
