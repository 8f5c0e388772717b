/*
 * Finds the settings file, reads it whole and turns its two hex strings into byte arrays. Load
 * chains the steps: Locate picks a path, LoadFile reads it, Parse checks the JSON and fills the
 * struct. Bad input at any step ends in a ConfigError that names the file or variable concerned,
 * so a caller does not get a half-filled config.
 */
#include "net/NetworkConfig.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace vnet {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Zero is a real digit value, so -1 marks a character outside the hex digits.
    return -1;
}

template <std::size_t N>
std::array<uint8_t, N> ReadHexKey(const nlohmann::json& doc, const char* key, const std::string& origin) {
    const auto it = doc.find(key);
    if (it == doc.end()) {
        throw ConfigError(fmt::format("{}: missing key \"{}\"", origin, key));
    }
    if (!it->is_string()) {
        throw ConfigError(fmt::format("{}: \"{}\" must be a string of {} hex digits", origin, key, N * 2));
    }
    const std::string text = it->get<std::string>();
    // The exact length is checked before the loop, which reads index 2N-1 without a test of its
    // own. The size counts bytes, so a non-ASCII character counts more than once.
    if (text.size() != N * 2) {
        throw ConfigError(
            fmt::format("{}: \"{}\" must be {} hex digits, found {}", origin, key, N * 2, text.size()));
    }
    std::array<uint8_t, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const int hi = HexValue(text[2 * i]);
        const int lo = HexValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            throw ConfigError(
                fmt::format("{}: \"{}\" holds a character that is not a hex digit at position {}", origin,
                            key, hi < 0 ? 2 * i : 2 * i + 1));
        }
        // The first digit is the high half: "1f" gives (1 << 4) | 15 = 31.
        out[i] = static_cast<uint8_t>((hi << 4) | lo);
    }
    return out;
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing; the empty path then makes
    // SearchPaths leave this place out.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace

NetworkConfig NetworkConfig::Parse(std::string_view json, const std::string& origin) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        // Rethrown as ConfigError so that callers need not know the JSON library.
        throw ConfigError(fmt::format("{}: not valid JSON: {}", origin, e.what()));
    }
    // On an array or number, find would report every key as missing, so the wrong top level gets
    // its own message.
    if (!doc.is_object()) {
        throw ConfigError(fmt::format("{}: the top level must be a JSON object", origin));
    }
    NetworkConfig config;
    config.PacketKeyFiller = ReadHexKey<12>(doc, "PacketKeyFiller", origin);
    config.PacketIV = ReadHexKey<16>(doc, "PacketIV", origin);
    return config;
}

NetworkConfig NetworkConfig::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ConfigError(fmt::format("{}: cannot be opened", path.string()));
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

std::vector<std::filesystem::path> NetworkConfig::SearchPaths() {
    std::vector<std::filesystem::path> paths;
    // An empty variable counts as unset, here and in Locate.
    if (const char* env = std::getenv(kEnvVariable); env != nullptr && *env != '\0') {
        paths.emplace_back(env);
    }
    if (const auto dir = ExecutableDir(); !dir.empty()) {
        paths.push_back(dir / ".." / "config" / kFileName);
    }
#ifdef VC_CONFIG_DIR
    paths.push_back(std::filesystem::path(VC_CONFIG_DIR) / kFileName);
#endif
    return paths;
}

std::filesystem::path NetworkConfig::Locate(const std::filesystem::path& explicitPath) {
    // Passing ec keeps is_regular_file from throwing; a path that cannot be examined counts as not
    // found, as does a directory.
    std::error_code ec;
    if (!explicitPath.empty()) {
        if (!std::filesystem::is_regular_file(explicitPath, ec)) {
            throw ConfigError(fmt::format("network settings file {} does not exist", explicitPath.string()));
        }
        return explicitPath;
    }
    // A variable that names a missing file is a mistake worth stopping for,
    // not a reason to fall back to another file silently.
    if (const char* env = std::getenv(kEnvVariable); env != nullptr && *env != '\0') {
        if (!std::filesystem::is_regular_file(env, ec)) {
            throw ConfigError(fmt::format("{} names {}, which does not exist", kEnvVariable, env));
        }
        return env;
    }
    // Reached only with the variable unset or empty. Collects the rejected paths for the error
    // message.
    std::string tried;
    for (const auto& candidate : SearchPaths()) {
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
        tried += (tried.empty() ? "" : ", ") + candidate.string();
    }
    throw ConfigError(fmt::format("no network settings file found (tried: {}); set {} to its path",
                                  tried.empty() ? "nothing" : tried, kEnvVariable));
}

NetworkConfig NetworkConfig::Load(const std::filesystem::path& explicitPath) {
    return LoadFile(Locate(explicitPath));
}

}  // namespace vnet
