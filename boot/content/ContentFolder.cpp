#include "boot/content/ContentFolder.h"

#include <cstdlib>

namespace game {

namespace {

std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::filesystem::path ContentFolder::Get() {
    if (!Override().empty()) {
        return Override();
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "vclient";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "vclient";
    }
    return std::filesystem::temp_directory_path() / "vclient";
}

void ContentFolder::Set(std::filesystem::path folder) {
    Override() = std::move(folder);
}

std::optional<std::filesystem::path> ContentFolder::Resolve(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of("/\\") != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos || (fileName.size() >= 2 && fileName[1] == ':')) {
        return std::nullopt;
    }
    return Get() / std::filesystem::path(std::string(fileName));
}

}  // namespace game
