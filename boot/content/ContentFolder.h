// The persistent data folder that holds every content file, "version.json"
// and "Dlc.json". Names handed in (from manifests, servers, callers) are
// joined only when they stay inside the folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace game {

class ContentFolder {
public:
    // The engine's persistent data folder.
    static std::filesystem::path Get();
    // Overrides the engine's data folder (the app's data-folder option, tests);
    // an empty path restores the default.
    static void Set(std::filesystem::path folder);

    // Folder + "/" + name, or none when the name is empty, absolute, holds a
    // separator or is "." / "..".
    static std::optional<std::filesystem::path> Resolve(std::string_view fileName);
};

}  // namespace game
