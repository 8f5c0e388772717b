// The content-pack library "Dlc.json": the packs the player added, in the
// order they were added, and whether each is switched on.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct DLCModData {
    std::string ModName;
    std::string ModFileName;
    bool IsActive = false;
    bool operator==(const DLCModData&) const = default;
};

struct DLCModMain {
    std::vector<DLCModData> AllDLCDatas;

    // The pack with this file name, or null.
    DLCModData* Find(const std::string& modFileName);
};

// Missing members keep their defaults; a member of the wrong type throws nlohmann's type error.
void from_json(const nlohmann::json& j, DLCModData& v);
void to_json(nlohmann::json& j, const DLCModData& v);
void from_json(const nlohmann::json& j, DLCModMain& v);
void to_json(nlohmann::json& j, const DLCModMain& v);

// Throws std::runtime_error when the text is not a library.
DLCModMain ParseDLCModMain(const std::string& text);
// Written through "<path>.tmp" and a rename; throws std::runtime_error when it cannot be.
void WriteDLCModMain(const std::filesystem::path& path, const DLCModMain& main);

}  // namespace game
