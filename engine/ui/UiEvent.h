// A list of listeners a control raises (a button's click, a toggle's value change). Listeners
// added or removed while the event runs take effect from the next raise.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::size_t;

    ListenerId AddListener(Listener listener) {
        ListenerId id = nextId_++;
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (const auto& entry : snapshot) {
            if (entry.second) {
                entry.second(args...);
            }
        }
    }

private:
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine::ui
