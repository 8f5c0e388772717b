/*
 * Turns a picture and a JSON table of border widths into UI sprites and compares the result with a
 * list of cases. The rows go one by one through game::ThemeSpritesFromContent with the same 32 x
 * 16 picture. A row with an unusable entry expects a sprite with zero borders, not a missing
 * sprite. The closing test asks for the theme art with only a fresh engine and expects a count of
 * 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/content/ThemeContent.h"
#include "engine/Engine.h"

namespace {

// A valid PNG header of the given size, which is all a sprite asset reads.
std::vector<std::uint8_t> PngOfSize(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t v : {width, height}) {
        // PNG stores integers with the most significant byte first, so 32 goes out as 0, 0, 0, 32.
        for (int s = 24; s >= 0; s -= 8) {
            png.push_back(static_cast<std::uint8_t>(v >> s));
        }
    }
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return png;
}

// The four floats are the borders expected on the sprite, not the input. Opposite sides must leave
// some of the picture between them: 16 + 16 uses up the width of 32, and 10 + 6 the height of 16,
// so both rows expect zeros.
struct SliceCase {
    const char* what;
    std::string table;
    float left, right, top, bottom;
};

// A 32 x 16 picture named "Frame".
const SliceCase kSliceCases[] = {
    {"sliced as the table says", R"({"Frame": {"left": 8, "right": 8, "top": 4, "bottom": 2}})", 8, 8, 4, 2},
    {"not in the table", R"({"Other": {"left": 8, "right": 8, "top": 4, "bottom": 4}})", 0, 0, 0, 0},
    {"wider than the picture", R"({"Frame": {"left": 16, "right": 16, "top": 0, "bottom": 0}})", 0, 0, 0, 0},
    {"taller than the picture", R"({"Frame": {"left": 0, "right": 0, "top": 10, "bottom": 6}})", 0, 0, 0, 0},
    {"negative", R"({"Frame": {"left": -2, "right": 4, "top": 4, "bottom": 4}})", 0, 0, 0, 0},
    {"a side missing", R"({"Frame": {"left": 4, "right": 4, "top": 4}})", 0, 0, 0, 0},
    {"not numbers", R"({"Frame": {"left": "4", "right": 4, "top": 4, "bottom": 4}})", 0, 0, 0, 0},
    {"not an entry", R"({"Frame": [4, 4, 4, 4]})", 0, 0, 0, 0},
    {"a table that is a list", R"([1, 2, 3])", 0, 0, 0, 0},
    {"an unreadable table", R"({"Frame": )", 0, 0, 0, 0},
};

TEST(ThemeContent, PicturesTakeOnlySlicesThatFitThem) {
    engine::Engine engine;
    const std::vector<std::shared_ptr<engine::SpriteAsset>> pictures = {
        std::make_shared<engine::SpriteAsset>("Frame", PngOfSize(32, 16))};
    for (const SliceCase& c : kSliceCases) {
        SCOPED_TRACE(c.what);
        const engine::TextAsset slices(engine::AssetKind::Table, "ThemeSlices", c.table);
        const auto sprites = game::ThemeSpritesFromContent(pictures, &slices);
        // The sprite must exist even when its table is unusable; stopping here also keeps at()
        // from throwing.
        ASSERT_EQ(sprites.count("Frame"), 1u);
        const engine::ui::SpritePtr& sprite = sprites.at("Frame");
        EXPECT_EQ(sprite->width(), 32);
        EXPECT_EQ(sprite->border().left, c.left);
        EXPECT_EQ(sprite->border().right, c.right);
        EXPECT_EQ(sprite->border().top, c.top);
        EXPECT_EQ(sprite->border().bottom, c.bottom);
    }
    // Without a table every picture is drawn whole.
    EXPECT_EQ(game::ThemeSpritesFromContent(pictures, nullptr).at("Frame")->border().left, 0.f);
}

TEST(ThemeContent, WithoutTheThemeOrTheBundleNothingChanges) {
    engine::Engine engine;
    EXPECT_EQ(game::UseThemeArtFromContent(), 0);
}

}  // namespace
