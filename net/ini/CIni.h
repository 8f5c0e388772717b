// Typed settings in one INI file, as the server applications keep them. Every
// typed read that finds its key missing writes the caller's default back, so a
// first run leaves a file listing every setting that was asked for.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vnet {

// A stored value that the typed read cannot convert (only floats fail this way;
// integers read as -1).
class IniFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CIni {
public:
    // Read buffer of the profile calls, terminator included.
    static constexpr std::size_t kReadBufferSize = 255;
    static constexpr const char* kTextSentinel = "--123-4-6-777-111sd";
    static constexpr const char* kNumberSentinel = "5199511254";

    explicit CIni(std::string INIPath) : path(std::move(INIPath)) {}

    // False (and the file unchanged) when the file cannot be written.
    bool IniWriteValue(const std::string& Section, const std::string& Key, const std::string& Value) const;
    std::string IniReadValue(const std::string& Section, const std::string& Key,
                             const std::string& strTmp) const;

    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const;
    int32_t GetInt(const std::string& section, const std::string& key, int32_t defaultValue) const;
    int64_t GetLong(const std::string& section, const std::string& key, int32_t defaultValue) const;
    // Numbers are written and parsed in the C locale whatever the process locale.
    float GetFloat(const std::string& section, const std::string& key, float defaultValue) const;
    bool GetBool(const std::string& section, const std::string& key, bool defaultValue) const;

    bool SetInt(const std::string& section, const std::string& key, int32_t value) const;
    bool SetLong(const std::string& section, const std::string& key, int64_t value) const;
    bool SetULong(const std::string& section, const std::string& key, uint64_t value) const;
    bool SetString(const std::string& section, const std::string& key, const std::string& value) const;
    bool SetBool(const std::string& section, const std::string& key, bool value) const;

    // Profile-file calls with the results of their Windows namesakes: the key's
    // text (trimmed, one pair of enclosing quotes removed, cut to size - 1
    // characters) or def when the file, section or key is missing.
    static std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                               const std::string& def, std::size_t size,
                                               const std::string& filePath);
    // Replaces the key's value, or adds the key (and its section) at the end.
    // The file is replaced atomically; false when that fails.
    static bool WritePrivateProfileString(const std::string& section, const std::string& key,
                                          const std::string& val, const std::string& filePath);

    const std::string& Path() const { return path; }

private:
    std::string path;
};

// The name the server applications' settings code knows it by.
using INIFile = CIni;

}  // namespace vnet
