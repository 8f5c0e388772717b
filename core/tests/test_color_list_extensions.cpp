/*
 * Checks the colour-to-hex conversions and the random helpers for lists. The colour tests compare
 * fixed inputs with exact texts and integers. The list tests do not rely on a particular random
 * result: they check that the elements survive, that errors carry the right text, and how many
 * numbers a shuffle draws from a generator passed to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/utils/ColorExtensions.h"
#include "core/utils/ListExtensions.h"
#include "engine/Random.h"

namespace game {
namespace {

TEST(ColorExtensions, HexTextsAndIntegers) {
    struct Case {
        engine::Color color;
        const char* rgb;
        const char* rgba;
        std::int32_t packed;
    };
    // In the fourth row the channels scale to 0.5, 1.5 and 2.5 and become 0, 2 and 2; rounding
    // half up would give 1, 2 and 3. Alpha shows up in the RGBA text alone.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f, 1.0f}, "FF0000", "FF0000FF", 0xFF0000},
        {{0.0f, 0.0f, 0.0f, 0.0f}, "000000", "00000000", 0},
        {{2.0f, -1.0f, 0.5f, 0.25f}, "FF0080", "FF008040", 0xFF0080},  // clamped; 127.5 -> 128, 63.75 -> 64
        {{0.5f / 255.0f, 1.5f / 255.0f, 2.5f / 255.0f, 1.0f},
         "000202",
         "000202FF",
         0x000202},  // half to even
        {{0.2f, 0.4f, 0.6f, 0.8f}, "336699", "336699CC", 0x336699},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorExtensions::ToHexString(c.color), c.rgb);
        EXPECT_EQ(ColorExtensions::ToHexStringRGBA(c.color), c.rgba);
        EXPECT_EQ(ColorExtensions::ToHex(c.color), c.packed);
    }
    // 0x0C must keep its leading zero, or the text would have five digits.
    EXPECT_EQ(ColorExtensions::ToHexString(Color32{0xAB, 0x0C, 0x7F, 0x00}), "AB0C7F");
    EXPECT_EQ(ColorExtensions::ToHex(Color32{1, 2, 3, 4}), 65536 + 2 * 256 + 3);
}

TEST(ColorExtensions, ConvertAndroidColorSwapsIntoRgbaOrder) {
    // The input holds alpha in its top byte: 0x80FF0000 is alpha 0x80 = 128, then red 255.
    EXPECT_EQ(ColorExtensions::ConvertAndroidColor(0x80FF0000u), (Color32{255, 0, 0, 128}));
    EXPECT_EQ(ColorExtensions::ConvertAndroidColor(0xFF112233u), (Color32{0x11, 0x22, 0x33, 0xFF}));
    EXPECT_EQ(ColorExtensions::ConvertAndroidColor(0x00000000u), (Color32{0, 0, 0, 0}));
}

TEST(ListExtensions, EmptyListsRaiseIndexErrors) {
    std::vector<int> empty;
    try {
        ListExtensions::RandomItem(empty);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
    }
    try {
        ListExtensions::RemoveRandom(empty);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot remove a random item from an empty list");
    }
}

TEST(ListExtensions, RandomPicksComeFromTheListAndRemovalShrinksIt) {
    // With an even pick, the chance that 200 draws miss a given one of four values is 0.75^200,
    // about 1e-25.
    engine::Random::InitState(7);
    std::vector<int> list{10, 20, 30, 40};
    std::vector<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.push_back(ListExtensions::RandomItem(list));
    for (int value : list)
        EXPECT_NE(std::find(seen.begin(), seen.end(), value), seen.end()) << value;

    std::vector<int> removed;
    // The loop ends because every call takes one element out; the sorted result then shows that
    // none was lost or returned twice.
    while (!list.empty())
        removed.push_back(ListExtensions::RemoveRandom(list));
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<int>{10, 20, 30, 40}));
}

TEST(ListExtensions, ShuffleKeepsTheElements) {
    std::vector<std::string> list{"a", "b", "c", "d", "e", "f", "g", "h"};
    auto sorted = list;
    bool moved = false;
    // A correct shuffle may return the same order, once in 8! = 40320 cases, so one unchanged
    // result is no failure.
    for (int attempt = 0; attempt < 20 && !moved; ++attempt) {
        ListExtensions::Shuffle(list);
        auto check = list;
        std::sort(check.begin(), check.end());
        ASSERT_EQ(check, sorted);
        moved = list != sorted;
    }
    EXPECT_TRUE(moved) << "twenty shuffles of eight elements never changed the order";
}

// Counts how often the shuffle asks its generator for a number.
struct CountingGenerator {
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }
    result_type operator()() {
        ++draws;
        return inner();
    }
    std::mt19937 inner{3};
    int draws = 0;
};

TEST(ListExtensions, ShortListsShuffleWithoutDrawingANumber) {
    CountingGenerator generator;
    std::vector<int> one{5};
    std::vector<int> none;
    ListExtensions::Shuffle(one, generator);
    ListExtensions::Shuffle(none, generator);
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_EQ(generator.draws, 0);
    std::vector<int> two{1, 2};
    // Without this counterpart, a Shuffle that ignored the generator would also pass the zero-draw
    // check above.
    ListExtensions::Shuffle(two, generator);
    EXPECT_GT(generator.draws, 0);
}

}  // namespace
}  // namespace game
