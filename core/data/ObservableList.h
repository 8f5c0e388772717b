// A list that raises events when its content changes, so a view can follow it
// without polling. Not safe for concurrent changes; its events are.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/ObservableEvent.h"

namespace game {

template <typename T>
class ObservableList {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    ObservableEvent<T> OnItemAdded;
    ObservableEvent<T> OnItemRemoved;
    ObservableEvent<std::vector<T>> OnRangeAdded;
    ObservableEvent<std::vector<T>> OnRangeRemoved;
    // Raised after every change except Clear, which raises OnCleared instead.
    ObservableEvent<> OnChanged;
    ObservableEvent<> OnCleared;

    ObservableList() = default;

    int Count() const { return static_cast<int>(_items.size()); }

    const T& ItemAt(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= _items.size())
            throw std::out_of_range("ObservableList index " + std::to_string(index) + " outside 0.." +
                                    std::to_string(_items.size()));
        return _items[static_cast<std::size_t>(index)];
    }

    int IndexOf(const T& item) const {
        auto it = std::find(_items.begin(), _items.end(), item);
        return it == _items.end() ? -1 : static_cast<int>(it - _items.begin());
    }

    void Add(const T& item) {
        _items.push_back(item);
        OnItemAdded.Raise(item);
        OnChanged.Raise();
    }

    // The events are raised whether or not an equal item was found, as
    // existing subscribers expect.
    void Remove(const T& item) {
        // Copy first: the argument may refer to the element being erased.
        const T removed = item;
        auto it = std::find(_items.begin(), _items.end(), removed);
        if (it != _items.end())
            _items.erase(it);
        OnItemRemoved.Raise(removed);
        OnChanged.Raise();
    }

    template <typename Range>
    void AddRange(const Range& items) {
        std::vector<T> added(std::begin(items), std::end(items));
        _items.insert(_items.end(), added.begin(), added.end());
        OnRangeAdded.Raise(added);
        OnChanged.Raise();
    }

    void RemoveRange(int index, int count) {
        if (index < 0 || count < 0 ||
            static_cast<std::size_t>(index) + static_cast<std::size_t>(count) > _items.size())
            throw std::out_of_range("ObservableList range " + std::to_string(index) + "+" +
                                    std::to_string(count) + " outside 0.." + std::to_string(_items.size()));
        auto first = _items.begin() + index;
        auto last = first + count;
        std::vector<T> removed(first, last);
        _items.erase(first, last);
        OnRangeRemoved.Raise(removed);
        OnChanged.Raise();
    }

    void Clear() {
        _items.clear();
        OnCleared.Raise();
    }

    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    std::vector<T> _items;
};

}  // namespace game
