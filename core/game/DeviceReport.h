// The values of the periodic device report to the game server: screen
// modes, battery, processor and a few capabilities. Read from the platform
// layer and, on Linux, from /sys (display modes and battery).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/PacketWriter.h"

namespace game {

enum class BatteryStatus : int32_t { Unknown = 0, Charging = 1, Discharging = 2, NotCharging = 3, Full = 4 };

struct ScreenMode {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const ScreenMode&) const = default;
};

struct DeviceReport {
    ScreenMode firstResolution;
    ScreenMode lastResolution;
    ScreenMode current;
    float graphicsQuality = 0.f;
    BatteryStatus batteryStatus = BatteryStatus::Unknown;
    float batteryLevel = -1.f;  // 0 to 1; -1 when the device has no battery
    std::string operatingSystem;
    int32_t processorCount = 0;
    int32_t processorFrequency = 0;
    std::string processorType;
    bool supportsVibration = false;
    bool supportsMultiview = false;

    // The fifteen values in wire order, after the opcode.
    void Write(vnet::PacketWriter& writer) const;
};

// Display modes the connectors list (".../drm/<card-connector>/modes", lines
// like "1920x1080"), smallest first, without repeats.
std::vector<ScreenMode> ReadScreenModes(const std::string& sysRoot);
// The first battery under ".../power_supply": its status and charge.
void ReadBattery(const std::string& sysRoot, BatteryStatus& status, float& level);

}  // namespace game
