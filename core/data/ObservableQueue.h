// A first-in-first-out queue that raises events when its content changes.
// Not safe for concurrent changes; its events are.
#pragma once

#include <deque>
#include <stdexcept>
#include <utility>

#include "core/data/ObservableEvent.h"

namespace game {

template <typename T>
class ObservableQueue {
public:
    using const_iterator = typename std::deque<T>::const_iterator;

    ObservableEvent<T> OnEnqueued;
    ObservableEvent<T> OnDequeued;
    // Raised after Enqueue and Dequeue; Clear raises OnCleared instead.
    ObservableEvent<> OnChanged;
    ObservableEvent<> OnCleared;

    ObservableQueue() = default;

    int Count() const { return static_cast<int>(_items.size()); }

    void Enqueue(const T& item) {
        _items.push_back(item);
        OnEnqueued.Raise(item);
        OnChanged.Raise();
    }

    // Throws std::out_of_range on an empty queue, before any event.
    T Dequeue() {
        if (_items.empty())
            throw std::out_of_range("ObservableQueue is empty");
        T item = std::move(_items.front());
        _items.pop_front();
        OnDequeued.Raise(item);
        OnChanged.Raise();
        return item;
    }

    void Clear() {
        _items.clear();
        OnCleared.Raise();
    }

    // Oldest first.
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    std::deque<T> _items;
};

}  // namespace game
