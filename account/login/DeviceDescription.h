// The seven values every login request carries about the device, gathered
// at the moment of sending.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct DeviceDescription {
    std::string deviceUniqueIdentifier;
    std::string deviceModel;
    std::string deviceName;
    // API name + "|_|- " + "True"/"False" (emulator) + " -|" + GPU name.
    std::string graphicsDescription;
    int32_t graphicsMemorySize = 0;
    int32_t systemMemorySize = 0;
    // The installation identifier of the local settings.
    std::string installationId;

    static DeviceDescription Gather();
    static std::string GraphicsDescription(const std::string& apiName, bool emulator,
                                           const std::string& deviceName);

    // True when a shared folder that a desktop Android emulator mounts into
    // its guest exists (one below the external-storage root, one below /mnt).
    static bool IsEmulator();
    // Prefix of the two folders, so tests can point the check at a fake tree.
    static inline std::string EmulatorRoot;
};

}  // namespace game
