// Random picks from lists and an in-place shuffle.
#pragma once

#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Random.h"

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
        if (list.size() < 2)
            return;
        std::mt19937 generator{std::random_device{}()};
        Shuffle(list, generator);
    }

    // The same with the caller's generator (a uniform random bit generator).
    template <typename T, typename Generator>
    static void Shuffle(std::vector<T>& list, Generator& generator) {
        std::size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            std::size_t k = pick(generator);
            --n;
            std::swap(list[k], list[n]);
        }
    }

private:
    static std::size_t PickIndex(std::size_t count) {
        int limit = count > INT32_MAX ? INT32_MAX : static_cast<int>(count);
        return static_cast<std::size_t>(engine::Random::Range(0, limit));
    }
};

}  // namespace game
