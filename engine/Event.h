// A list of listeners with ids: Add returns an id for Remove, and Invoke tolerates listeners
// that add or remove listeners while it runs (removed ones are skipped, added ones wait).
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    std::size_t Add(Listener listener) {
        std::size_t id = nextId_++;
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }
    void Remove(std::size_t id) {
        for (auto& entry : listeners_) {
            if (entry.first == id) {
                entry.first = 0;
                dirty_ = true;
            }
        }
        Compact();
    }
    void Clear() {
        for (auto& entry : listeners_) {
            entry.first = 0;
        }
        dirty_ = true;
        Compact();
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& entry : listeners_) {
            n += entry.first != 0;
        }
        return n;
    }
    void Invoke(Args... args) {
        ++depth_;
        for (std::size_t i = 0, n = listeners_.size(); i < n; ++i) {
            if (listeners_[i].first == 0) {
                continue;
            }
            auto fn = listeners_[i].second;  // the listener may remove itself
            fn(args...);
        }
        --depth_;
        Compact();
    }

private:
    void Compact() {
        if (depth_ > 0 || !dirty_) {
            return;
        }
        dirty_ = false;
        std::erase_if(listeners_, [](const auto& entry) { return entry.first == 0; });
    }

    std::vector<std::pair<std::size_t, Listener>> listeners_;
    std::size_t nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
