/*
 * Collects display modes and battery state from small text files under /sys and puts a filled
 * report on the wire. The readers take a path prefix, so the same code can run against another
 * folder tree. Nothing here reports a failed read: a folder that cannot be listed counts as empty
 * and a file that cannot be opened as an empty line, which leaves the caller with no modes or with
 * the battery defaults.
 */
#include "core/game/DeviceReport.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace game {

namespace {

namespace fs = std::filesystem;

std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
        line.pop_back();
    }
    return line;
}

// For "1920x1080" the x is at index 4: the width must use up all four characters before it, the
// height is read from index 5. A failed parse can leave mode half filled, so pass a fresh one per
// line.
bool ParseMode(const std::string& text, ScreenMode& mode) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto w = std::from_chars(begin, begin + x, mode.width);
    // Interlaced modes carry a trailing "i"; the number before it is the height.
    auto h = std::from_chars(begin + x + 1, end, mode.height);
    return w.ec == std::errc() && w.ptr == begin + x && h.ec == std::errc() && mode.width > 0 &&
           mode.height > 0;
}

// Directory iteration has no set order; sorting makes "the first battery" the same one on each
// call. Errors land in ec and end the loop instead of throwing.
std::vector<fs::path> Entries(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

void DeviceReport::Write(vnet::PacketWriter& writer) const {
    writer.WriteInt(firstResolution.width);
    writer.WriteInt(firstResolution.height);
    writer.WriteInt(lastResolution.width);
    writer.WriteInt(lastResolution.height);
    writer.WriteInt(current.width);
    writer.WriteInt(current.height);
    writer.WriteFloat(graphicsQuality);
    writer.WriteInt(static_cast<int32_t>(batteryStatus));
    writer.WriteFloat(batteryLevel);
    writer.WriteString(operatingSystem);
    writer.WriteInt(processorCount);
    writer.WriteInt(processorFrequency);
    writer.WriteString(processorType);
    writer.WriteBool(supportsVibration);
    writer.WriteBool(supportsMultiview);
}

std::vector<ScreenMode> ReadScreenModes(const std::string& sysRoot) {
    std::vector<ScreenMode> modes;
    for (const fs::path& connector : Entries(fs::path(sysRoot + "/sys/class/drm"))) {
        std::ifstream in(connector / "modes");
        std::string line;
        while (std::getline(in, line)) {
            ScreenMode mode;
            if (ParseMode(line, mode)) {
                modes.push_back(mode);
            }
        }
    }
    std::sort(modes.begin(), modes.end(), [](const ScreenMode& a, const ScreenMode& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    // unique drops only neighbouring repeats, so the sort has to come first. Callers take front()
    // as the smallest mode and back() as the largest.
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
}

void ReadBattery(const std::string& sysRoot, BatteryStatus& status, float& level) {
    // Set before the search, so a device without a battery reports exactly these values.
    status = BatteryStatus::Unknown;
    level = -1.f;
    for (const fs::path& supply : Entries(fs::path(sysRoot + "/sys/class/power_supply"))) {
        if (FirstLine(supply / "type") != "Battery") {
            continue;
        }
        const std::string state = FirstLine(supply / "status");
        if (state == "Charging") {
            status = BatteryStatus::Charging;
        } else if (state == "Discharging") {
            status = BatteryStatus::Discharging;
        } else if (state == "Not charging") {
            status = BatteryStatus::NotCharging;
        } else if (state == "Full") {
            status = BatteryStatus::Full;
        }
        const std::string capacity = FirstLine(supply / "capacity");
        int percent = 0;
        auto parsed = std::from_chars(capacity.data(), capacity.data() + capacity.size(), percent);
        // "87" becomes 0.87; an empty or out-of-range capacity leaves the level at -1.
        if (parsed.ec == std::errc() && percent >= 0 && percent <= 100) {
            level = static_cast<float>(percent) / 100.f;
        }
        // Only the first battery counts, even when its status or capacity could not be read.
        return;
    }
}

}  // namespace game
