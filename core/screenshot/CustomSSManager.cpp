/*
 * Turns a captured frame into a PNG file on disk. The one-argument SaveScreenshot supplies the
 * data folder and current local time and calls the other, which encodes, makes the folder, writes
 * and reports. Standard exceptions raised on that path are logged there and become an empty
 * result.
 */
#include "core/screenshot/CustomSSManager.h"

#include <ctime>
#include <fstream>

#include "core/screenshot/PngWriter.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace game {

std::string CustomSSManager::FileName(const DateTime& time) {
    return "ScreenShot_" + std::to_string(time.year) + "_" + std::to_string(time.month) + "_" +
           std::to_string(time.day) + " " + std::to_string(time.hour) + "_" + std::to_string(time.minute) +
           "_" + std::to_string(time.second) + ".png";
}

std::optional<std::filesystem::path> CustomSSManager::SaveScreenshot(const ScreenshotImage& image,
                                                                     const std::filesystem::path& dataFolder,
                                                                     const DateTime& localTime) {
    try {
        // Encoding comes first, so an image whose size does not fit its pixels leaves no folder or
        // file behind.
        std::vector<std::uint8_t> png = PngWriter::Encode(image.width, image.height, image.rgba);
        std::filesystem::path folder = dataFolder / "ScreenShots";
        std::filesystem::create_directories(folder);
        std::filesystem::path path = folder / FileName(localTime);
        // trunc replaces an existing file of the same name; names differ only from one second to
        // the next.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Closing flushes the buffered bytes, so the check after it also catches a write that
        // fails at the very end.
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + path.string());
        return path;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Screenshot not saved: ") + e.what());
        return std::nullopt;
    }
}

std::optional<std::filesystem::path> CustomSSManager::SaveScreenshot(const ScreenshotImage& image) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0: 124 and 2 become 2024 and 3.
    DateTime time{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
    return SaveScreenshot(image, engine::Paths::DataFolder(), time);
}

}  // namespace game
