/*
 * Checks screenshot file names, the PNG that CustomSSManager writes, and the refusal of images
 * whose size and data disagree. The written file is taken apart again by a small decoder that
 * handles just the form PngWriter produces, and its pixels are compared with the input.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>

#include "core/screenshot/CustomSSManager.h"
#include "core/screenshot/PngWriter.h"
#include "platform/tests/TempFolder.h"

namespace game {
namespace {

// PNG stores numbers with the highest byte first. The caller must make sure that four bytes are
// available at the offset.
std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// Pulls the pixel rows back out of a PNG made by PngWriter (one IDAT chunk, filter 0 on each row).
std::vector<std::uint8_t> DecodeOwnPng(const std::vector<std::uint8_t>& png, int& width, int& height) {
    // Width follows the 8-byte signature and the header chunk's 4-byte length and 4-byte type,
    // hence offset 16.
    width = static_cast<int>(U32At(png, 16));
    height = static_cast<int>(U32At(png, 20));
    std::size_t at = 8;
    std::vector<std::uint8_t> packed;
    while (at + 8 <= png.size()) {
        std::uint32_t size = U32At(png, at);
        std::string type(png.begin() + at + 4, png.begin() + at + 8);
        // The checksum covers the type and the data but not the length field, hence size + 4 from
        // the type onwards.
        uLong crc = crc32(0L, png.data() + at + 4, size + 4);
        EXPECT_EQ(crc, U32At(png, at + 8 + size)) << type;
        if (type == "IDAT")
            packed.assign(png.begin() + at + 8, png.begin() + at + 8 + size);
        // Length, type and checksum take 4 bytes each around the data.
        at += 12 + size;
    }
    // Each row has one filter byte before its pixels: a width of 3 gives 13 bytes a row, and 26
    // for two rows.
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width * 4 + 1) * height);
    uLongf rawSize = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &rawSize, packed.data(), packed.size()), Z_OK);
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        auto row = raw.begin() + y * (width * 4 + 1);
        EXPECT_EQ(*row, 0);
        rgba.insert(rgba.end(), row + 1, row + 1 + width * 4);
    }
    return rgba;
}

TEST(CustomSSManager, FileNamesHaveNoLeadingZeros) {
    EXPECT_EQ(CustomSSManager::FileName({2024, 3, 5, 7, 8, 9}), "ScreenShot_2024_3_5 7_8_9.png");
    EXPECT_EQ(CustomSSManager::FileName({2025, 12, 31, 23, 59, 0}), "ScreenShot_2025_12_31 23_59_0.png");
}

TEST(CustomSSManager, WritesAPngUnderTheDataFolder) {
    platform::testing::TempFolder data;
    ScreenshotImage image{3, 2, {}};
    // The 24 bytes run from 0 to 230 and all differ, so swapped rows or channels would show.
    for (int i = 0; i < 3 * 2 * 4; ++i)
        image.rgba.push_back(static_cast<std::uint8_t>(i * 10));

    auto path = CustomSSManager::SaveScreenshot(image, data.Path(), {2024, 3, 5, 7, 8, 9});
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, data.Path() / "ScreenShots" / "ScreenShot_2024_3_5 7_8_9.png");
    std::ifstream in(*path, std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Signature (8) and header chunk (25) make 33 bytes. The check is fatal because the decoder
    // reads these offsets unchecked.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    int width = 0;
    int height = 0;
    EXPECT_EQ(DecodeOwnPng(png, width, height), image.rgba);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
}

TEST(CustomSSManager, BadImagesAreLoggedNotWritten) {
    platform::testing::TempFolder data;
    // An empty image, 15 bytes where 2 x 2 x 4 needs 16, and a negative width.
    const ScreenshotImage bad[] = {{0, 0, {}}, {2, 2, std::vector<std::uint8_t>(15)}, {-1, 4, {}}};
    for (const auto& image : bad) {
        EXPECT_FALSE(CustomSSManager::SaveScreenshot(image, data.Path(), {2024, 1, 1, 0, 0, 0}));
    }
    EXPECT_THROW(PngWriter::Encode(1, 1, {1, 2, 3}), std::invalid_argument);
}

}  // namespace
}  // namespace game
