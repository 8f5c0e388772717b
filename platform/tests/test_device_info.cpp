/*
 * Tests reading device details from Linux system files under a chosen root, and through the
 * replaceable DeviceInfo slot. A made-up tree allows exact expected values, an empty tree shows
 * the defaults, and the real system gets only loose checks because its values differ by machine.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/DeviceInfo.h"
#include "platform/tests/TempFolder.h"

namespace platform {
namespace {

using platform::testing::TempFolder;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(LinuxDeviceInfo, ReadsAFakeSystemTree) {
    TempFolder root;
    WriteFile(root.Path() / "etc/machine-id", "4b1c7f0e9d2a4c55b0e1a2b3c4d5e6f7\n");
    WriteFile(root.Path() / "etc/hostname", "gamebox\n");
    WriteFile(root.Path() / "etc/os-release",
              "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    WriteFile(root.Path() / "proc/meminfo", "MemTotal:       16384000 kB\nMemFree:         1000 kB\n");
    WriteFile(root.Path() / "proc/cpuinfo",
              "processor\t: 0\nmodel name\t: Fake CPU 3000\ncpu MHz\t\t: 2893.204\n\n"
              "processor\t: 1\nmodel name\t: Fake CPU 3000\ncpu MHz\t\t: 2893.204\n");
    WriteFile(root.Path() / "sys/devices/virtual/dmi/id/product_name", "ThinkBox 14\n");

    DeviceInfoData data = LinuxDeviceInfo(root.Path().string()).Read();
    EXPECT_EQ(data.deviceModel, "ThinkBox 14");
    EXPECT_EQ(data.deviceName, "gamebox");
    EXPECT_EQ(data.operatingSystem, "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(data.processorType, "Fake CPU 3000");
    // Two processor blocks give a count of 2, 2893.204 MHz loses its fraction, and 16384000 kB /
    // 1024 gives 16000 MB.
    EXPECT_EQ(data.processorCount, 2);
    EXPECT_EQ(data.processorFrequencyMhz, 2893);
    EXPECT_EQ(data.systemMemoryMb, 16000);
    ASSERT_EQ(data.deviceUniqueIdentifier.size(), 32u);
    // Looks for the first eight characters of the machine id, which must not show up in the
    // identifier.
    EXPECT_EQ(data.deviceUniqueIdentifier.find("4b1c7f0e"), std::string::npos) << "raw machine id leaked";
    // A new object reading the same tree must give the same identifier, so it cannot depend on
    // chance or on the instance.
    EXPECT_EQ(LinuxDeviceInfo(root.Path().string()).Read().deviceUniqueIdentifier,
              data.deviceUniqueIdentifier);
}

TEST(LinuxDeviceInfo, EmptyTreeGivesHarmlessDefaults) {
    TempFolder root;
    DeviceInfoData data = LinuxDeviceInfo(root.Path().string()).Read();
    // Without a machine id the identifier stays empty instead of being made up.
    EXPECT_EQ(data.deviceUniqueIdentifier, "");
    EXPECT_EQ(data.systemMemoryMb, 0);
    EXPECT_EQ(data.operatingSystem, "Linux");
}

TEST(LinuxDeviceInfo, RealSystemReportsMemoryAndOs) {
    DeviceInfoData data = LinuxDeviceInfo().Read();
    EXPECT_GT(data.systemMemoryMb, 0);
    EXPECT_GT(data.processorCount, 0);
    EXPECT_NE(data.operatingSystem.find("Linux"), std::string::npos);
}

TEST(DeviceInfoSlot, InstalledFixedLayerIsWhatCallersRead) {
    auto previous = DeviceInfo::Install(std::make_unique<FixedDeviceInfo>());
    EXPECT_EQ(DeviceInfo::Read().deviceModel, "Test Device");
    EXPECT_EQ(DeviceInfo::Read().systemMemoryMb, 8192);
    // Puts the earlier layer back for later tests. The checks above are EXPECT, not ASSERT, so a
    // failed one still reaches this line.
    DeviceInfo::Install(std::move(previous));
}

}  // namespace
}  // namespace platform
