#include "platform/DeviceInfo.h"

#include <openssl/evp.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace platform {
namespace {

std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (in)
        std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// The value after "key:" (cpuinfo) or "key=" (os-release) on the first matching line.
std::string FindField(const std::string& path, const std::string& key, char separator) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0)
            continue;
        std::size_t sep = line.find(separator, key.size());
        if (sep == std::string::npos)
            continue;
        std::string gap = line.substr(key.size(), sep - key.size());
        if (gap.find_first_not_of(" \t") != std::string::npos)
            continue;
        std::string value = line.substr(sep + 1);
        std::size_t first = value.find_first_not_of(" \t\"");
        std::size_t last = value.find_last_not_of(" \t\"");
        return first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    }
    return {};
}

std::int32_t ParseLeadingInt(const std::string& text) {
    long long value = 0;
    std::size_t i = text.find_first_of("0123456789");
    if (i == std::string::npos)
        return 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT32_MAX)
            return INT32_MAX;
    }
    return static_cast<std::int32_t>(value);
}

// The machine id is meant to stay on the machine; we report an application-specific digest of it.
std::string DigestId(const std::string& machineId) {
    if (machineId.empty())
        return {};
    std::string input = "vclient-device:" + machineId;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < 16 && i < size; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::int32_t CountProcessors(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::int32_t count = 0;
    while (std::getline(in, line)) {
        if (line.rfind("processor", 0) == 0 && line.find(':') != std::string::npos)
            ++count;
    }
    return count;
}

std::unique_ptr<IDeviceInfo>& Slot() {
    static std::unique_ptr<IDeviceInfo> info = std::make_unique<LinuxDeviceInfo>();
    return info;
}

}  // namespace

LinuxDeviceInfo::LinuxDeviceInfo(std::string root) : _root(std::move(root)) {}

DeviceInfoData LinuxDeviceInfo::Read() {
    DeviceInfoData data;
    std::string machineId = ReadFirstLine(_root + "/etc/machine-id");
    if (machineId.empty())
        machineId = ReadFirstLine(_root + "/var/lib/dbus/machine-id");
    data.deviceUniqueIdentifier = DigestId(machineId);

    data.deviceModel = ReadFirstLine(_root + "/sys/devices/virtual/dmi/id/product_name");
    data.processorType = FindField(_root + "/proc/cpuinfo", "model name", ':');
    if (data.deviceModel.empty())
        data.deviceModel = data.processorType;
    data.processorFrequencyMhz = ParseLeadingInt(FindField(_root + "/proc/cpuinfo", "cpu MHz", ':'));
    data.systemMemoryMb = ParseLeadingInt(FindField(_root + "/proc/meminfo", "MemTotal", ':')) / 1024;

    std::string pretty = FindField(_root + "/etc/os-release", "PRETTY_NAME", '=');
    if (_root.empty()) {
        utsname uts{};
        if (::uname(&uts) == 0) {
            std::string kernel = std::string(uts.sysname) + " " + uts.release + " " + uts.machine;
            data.operatingSystem = pretty.empty() ? kernel : pretty + " (" + kernel + ")";
            if (data.deviceName.empty())
                data.deviceName = uts.nodename;
        }
    } else {
        data.operatingSystem = pretty;
        data.deviceName = ReadFirstLine(_root + "/etc/hostname");
    }
    if (data.operatingSystem.empty())
        data.operatingSystem = "Linux";
    data.processorCount = CountProcessors(_root + "/proc/cpuinfo");
    if (data.processorCount == 0 && _root.empty()) {
        data.processorCount = static_cast<std::int32_t>(std::thread::hardware_concurrency());
    }
    data.graphicsApiName = "OpenGLCore";
    return data;
}

FixedDeviceInfo::FixedDeviceInfo() {
    _data.deviceUniqueIdentifier = "0123456789abcdef0123456789abcdef";
    _data.deviceModel = "Test Device";
    _data.deviceName = "test-host";
    _data.operatingSystem = "Linux 6.1.0 x86_64";
    _data.processorType = "Test CPU";
    _data.processorCount = 4;
    _data.processorFrequencyMhz = 2400;
    _data.systemMemoryMb = 8192;
    _data.graphicsDeviceName = "Test GPU";
    _data.graphicsApiName = "OpenGLCore";
    _data.graphicsMemoryMb = 1024;
}

DeviceInfoData DeviceInfo::Read() {
    return Current().Read();
}

IDeviceInfo& DeviceInfo::Current() {
    return *Slot();
}

std::unique_ptr<IDeviceInfo> DeviceInfo::Install(std::unique_ptr<IDeviceInfo> info) {
    if (!info)
        info = std::make_unique<LinuxDeviceInfo>();
    std::swap(Slot(), info);
    return info;
}

}  // namespace platform
