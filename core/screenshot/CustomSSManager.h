// Saves screenshots as PNG files in the "ScreenShots" folder under the data
// folder, named after the local time they were taken.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/FormatUtility.h"

namespace game {

// A captured frame: straight-alpha RGBA pixels, rows from the top.
struct ScreenshotImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class CustomSSManager {
public:
    // "ScreenShot_2024_3_5 7_8_9.png": year, month, day, hour, minute, second without leading zeros.
    static std::string FileName(const DateTime& time);

    // Writes the image under <dataFolder>/ScreenShots (made when missing) and returns the file's path;
    // nothing when it could not be written (logged).
    static std::optional<std::filesystem::path> SaveScreenshot(const ScreenshotImage& image,
                                                               const std::filesystem::path& dataFolder,
                                                               const DateTime& localTime);
    // The same under the engine's data folder at the current local time.
    static std::optional<std::filesystem::path> SaveScreenshot(const ScreenshotImage& image);
};

}  // namespace game
