// The patch manifest ("version.json" and the remote manifest): the content
// files with their opaque hash texts and sizes. JSON names are the field names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

struct ChunkFileData {
    std::string FileName;
    std::int32_t ChunkIndex = 0;
    std::int32_t ChunkSize = 0;
    std::string ChunkHash;
};

struct VersionDatas {
    std::string FileName;
    std::string Hash;
    // 64 bits: content files can pass 2 GiB; a size that does not fit is refused.
    std::int64_t FileSize = 0;
    bool IsChunked = false;
    std::vector<ChunkFileData> ChunkedFiles;
};

struct VersionControlData {
    std::int32_t CurrentVersion = 1;
    std::vector<game::VersionDatas> VersionDatas;
};

class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Missing fields take their defaults; fields of the wrong type, and numbers that
// do not fit their field (never truncated), are a ManifestError.
void from_json(const nlohmann::json& j, ChunkFileData& v);
void to_json(nlohmann::json& j, const ChunkFileData& v);
void from_json(const nlohmann::json& j, VersionDatas& v);
void to_json(nlohmann::json& j, const VersionDatas& v);
void from_json(const nlohmann::json& j, VersionControlData& v);
void to_json(nlohmann::json& j, const VersionControlData& v);

VersionControlData ParseManifest(const std::string& text);
std::string ManifestToJson(const VersionControlData& manifest);

// Reads a manifest file; ManifestError when it is missing or malformed.
VersionControlData ReadManifestFile(const std::filesystem::path& path);
// Writes through "<path>.tmp", flushed to the disk before the rename and the
// folder after it, so neither a crash nor a power cut leaves half a manifest.
void WriteManifestFile(const std::filesystem::path& path, const VersionControlData& manifest);

}  // namespace game
