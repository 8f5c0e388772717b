// Shared wire settings read from config/network.json: the twelve filler bytes
// of the per-packet AES key and the AES initialisation vector. Client and
// local test servers must read the same file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vnet {

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct NetworkConfig {
    static constexpr const char* kFileName = "network.json";
    static constexpr const char* kEnvVariable = "VC_NETWORK_CONFIG";

    std::array<uint8_t, 12> PacketKeyFiller{};
    std::array<uint8_t, 16> PacketIV{};

    // Parses the JSON text; `origin` names the source in error messages.
    static NetworkConfig Parse(std::string_view json, const std::string& origin);
    static NetworkConfig LoadFile(const std::filesystem::path& path);

    // Where the settings come from, first match wins: the explicit path (must
    // exist), $VC_NETWORK_CONFIG, <executable dir>/../config/network.json,
    // then the source tree's config/ folder. Throws ConfigError naming every
    // place tried.
    static std::filesystem::path Locate(const std::filesystem::path& explicitPath = {});
    static NetworkConfig Load(const std::filesystem::path& explicitPath = {});

    // The places Locate looks at, in order (explicit path excluded).
    static std::vector<std::filesystem::path> SearchPaths();
};

}  // namespace vnet
