// Random picks from lists and an in-place shuffle.
#pragma once

#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/utils/GameRandom.h"

namespace game {

class ListExtensions {
public:
    template <typename T>
    static T& RandomItem(std::vector<T>& list) {
        if (list.empty())
            throw std::out_of_range("Cannot select a random item from an empty list");
        return list[PickIndex(list.size())];
    }

    template <typename T>
    static T RemoveRandom(std::vector<T>& list) {
        if (list.empty())
            throw std::out_of_range("Cannot remove a random item from an empty list");
        std::size_t index = PickIndex(list.size());
        T item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    // Fisher-Yates with a generator of its own, seeded afresh for each call.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        std::size_t n = list.size();
        if (n < 2)
            return;
        std::mt19937 generator{std::random_device{}()};
        while (n > 1) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            std::size_t k = pick(generator);
            --n;
            std::swap(list[k], list[n]);
        }
    }

private:
    static std::size_t PickIndex(std::size_t count) {
        std::int32_t limit = count > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(count);
        return static_cast<std::size_t>(GameRandom::Range(0, limit));
    }
};

}  // namespace game
