#include "boot/content/ContentFolder.h"

#include "engine/Paths.h"

namespace game {

std::filesystem::path ContentFolder::Get() {
    return engine::Paths::DataFolder();
}

void ContentFolder::Set(std::filesystem::path folder) {
    engine::Paths::SetDataFolder(folder);
}

std::optional<std::filesystem::path> ContentFolder::Resolve(std::string_view fileName) {
    // A drive-letter name would escape the folder on Windows builds.
    if (fileName.size() >= 2 && fileName[1] == ':') {
        return std::nullopt;
    }
    return engine::Paths::SafeJoin(Get(), fileName);
}

}  // namespace game
