// A fresh folder under the system temp directory, removed with its contents at the end of a test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform::testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vc-platform-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data()))
            _path = made;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

    // True when any file below the folder holds the bytes.
    bool AnyFileContains(const std::string& needle) const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(_path)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (bytes.find(needle) != std::string::npos)
                return true;
        }
        return false;
    }

private:
    std::filesystem::path _path;
};

}  // namespace platform::testing
