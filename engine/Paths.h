// Where the client keeps its files: persistent data, cache, logs and temporary files, each
// overridable (tests, the app's --data-dir) and created on first use. SafeJoin is the one way
// to turn a name that came from outside (a server, a file, a player) into a path.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class Paths {
public:
    // $XDG_DATA_HOME/vclient, else ~/.local/share/vclient.
    static std::filesystem::path DataFolder();
    // $XDG_CACHE_HOME/vclient, else ~/.cache/vclient.
    static std::filesystem::path CacheFolder();
    // <data>/logs unless overridden.
    static std::filesystem::path LogFolder();
    // <system temp>/vclient-<uid> unless overridden.
    static std::filesystem::path TempFolder();

    // An empty path removes the override.
    static void SetDataFolder(const std::filesystem::path& folder);
    static void SetCacheFolder(const std::filesystem::path& folder);
    static void SetLogFolder(const std::filesystem::path& folder);
    static void SetTempFolder(const std::filesystem::path& folder);
    static void ResetOverrides();

    // A single file or folder name that stays inside its folder: not empty, not "." or "..",
    // no '/' or '\\', no NUL.
    static bool IsSafeName(std::string_view name);
    // folder / name, or nothing when the name would leave the folder.
    static std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& folder,
                                                         std::string_view name);
    // folder / "a/b/c" where every '/'-separated part is a safe name; nothing otherwise.
    static std::optional<std::filesystem::path> SafeJoinRelative(const std::filesystem::path& folder,
                                                                 std::string_view relative);
};

}  // namespace engine
