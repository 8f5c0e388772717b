// Puts a finished file under its final name so that a power cut leaves either
// the old file or the whole new one there, never an empty or half file: the
// data reaches the disk before the rename, and the rename after it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

class DurableFile {
public:
    // Flushes the file's data to the disk.
    static std::error_code Sync(const std::filesystem::path& file);
    // Flushes the folder's entries (names made or moved in it) to the disk.
    static std::error_code SyncFolder(const std::filesystem::path& folder);
    // Sync(source), rename over destination, SyncFolder of its folder. Nothing
    // is renamed when the data could not be flushed; a failed folder flush
    // does not undo the rename.
    static std::error_code Replace(const std::filesystem::path& source,
                                   const std::filesystem::path& destination);

    // Test hook: sees every step ("sync", "rename", "sync folder") with its path, in order.
    using Observer = std::function<void(std::string_view step, const std::filesystem::path& path)>;
    static Observer SetObserver(Observer observer);
};

}  // namespace engine
