/*
 * Collects the device values for a login request. Gather reads the platform's device information
 * afresh on each call, adds the identifier from the local settings, and packs the graphics API,
 * the emulator check and the GPU name into a single string.
 */
#include "account/login/DeviceDescription.h"

#include <filesystem>
#include <system_error>

#include "core/prefs/LocalPrefs.h"
#include "platform/DeviceInfo.h"

namespace game {

bool DeviceDescription::IsEmulator() {
    static constexpr const char* kSharedFolders[] = {
        "/sdcard/windows/BstSharedFolder",
        "/mnt/windows/BstSharedFolder",
    };
    for (const char* folder : kSharedFolders) {
        std::error_code ec;
        // The error_code overload does not throw; a folder that cannot be examined counts as
        // absent and the loop goes on to the next one.
        if (std::filesystem::exists(EmulatorRoot + folder, ec)) {
            return true;
        }
    }
    return false;
}

std::string DeviceDescription::GraphicsDescription(const std::string& apiName, bool emulator,
                                                   const std::string& deviceName) {
    // For example, "Vulkan", false and "GPU1" give "Vulkan|_|- False -|GPU1".
    return apiName + "|_|- " + (emulator ? "True" : "False") + " -|" + deviceName;
}

DeviceDescription DeviceDescription::Gather() {
    const platform::DeviceInfoData info = platform::DeviceInfo::Read();
    DeviceDescription d;
    d.deviceUniqueIdentifier = info.deviceUniqueIdentifier;
    d.deviceModel = info.deviceModel;
    d.deviceName = info.deviceName;
    d.graphicsDescription = GraphicsDescription(info.graphicsApiName, IsEmulator(), info.graphicsDeviceName);
    d.graphicsMemorySize = info.graphicsMemoryMb;
    d.systemMemorySize = info.systemMemoryMb;
    d.installationId = LocalPrefs::Instance().GetDeviceId();
    return d;
}

}  // namespace game
