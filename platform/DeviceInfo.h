// Device information layer: what the game reports about the machine it runs
// on (login device description, the periodic device report).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct DeviceInfoData {
    std::string deviceUniqueIdentifier;  // stable per machine, derived so the raw machine id never leaves it
    std::string deviceModel;
    std::string deviceName;
    std::string operatingSystem;
    std::string processorType;
    std::int32_t processorCount = 0;
    std::int32_t processorFrequencyMhz = 0;
    std::int32_t systemMemoryMb = 0;
    std::string graphicsDeviceName;
    std::string graphicsApiName;
    std::int32_t graphicsMemoryMb = 0;
    bool supportsVibration = false;
};

class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
    virtual DeviceInfoData Read() = 0;
};

// Linux: /proc, /sys, /etc/machine-id and uname.
class LinuxDeviceInfo final : public IDeviceInfo {
public:
    // The root lets tests point the reader at a fake tree; "" reads the real system.
    explicit LinuxDeviceInfo(std::string root = "");
    DeviceInfoData Read() override;

private:
    std::string _root;
};

// Tests and reproducible runs: always the same values.
class FixedDeviceInfo final : public IDeviceInfo {
public:
    FixedDeviceInfo();
    explicit FixedDeviceInfo(DeviceInfoData data) : _data(std::move(data)) {}
    DeviceInfoData Read() override { return _data; }

private:
    DeviceInfoData _data;
};

class DeviceInfo {
public:
    static DeviceInfoData Read();
    static IDeviceInfo& Current();
    // Replaces the layer in use (null restores the Linux one); returns the previous one.
    static std::unique_ptr<IDeviceInfo> Install(std::unique_ptr<IDeviceInfo> info);
};

}  // namespace platform
