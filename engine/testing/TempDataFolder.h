// A fresh data folder for one test: stored settings and files of the test go
// there and vanish with it, so no test sees what another one stored.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Paths.h"
#include "engine/Settings.h"

namespace engine::testing {

class TempDataFolder {
public:
    explicit TempDataFolder(const std::string& prefix) {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
        Paths::SetDataFolder(path_);
    }
    ~TempDataFolder() {
        Settings::CloseDefault();
        Paths::ResetOverrides();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
