// Stored settings: a typed key-value store (32-bit ints, floats, strings) kept in a JSON file
// under the user's data folder. Saves are atomic (write <file>.tmp, fsync, rename over), so a
// crash mid-save leaves the previous file; a file that cannot be read is reported, moved aside
// as <file>.corrupt and the store starts empty. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Settings {
public:
    enum class Kind { Int, Float, String };
    using Value = std::variant<std::int32_t, float, std::string>;

    // Loads `file` if it exists.
    explicit Settings(std::filesystem::path file);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The store at <data folder>/settings.json, opened on first use.
    static Settings& Default();
    // Saves (if changed) and closes the default store, so the next Default() reopens it
    // (after the data folder changed, or between tests).
    static void CloseDefault();
    // Saves the default store if it is open and changed.
    static void FlushDefault();

    bool HasKey(std::string_view key) const;
    std::optional<Kind> KindOf(std::string_view key) const;
    // A missing key, or one holding another kind, reads as `fallback`; nothing is written.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // A key holds one kind: setting another kind replaces the value.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    // Writes the file atomically; returns false (and logs) when it could not.
    bool Save();
    bool dirty() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }
    // Set when the last load found a file it could not read (the file was moved aside).
    bool loadFailed() const { return loadFailed_; }

private:
    void Load();
    void Set(std::string_view key, Value value);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool loadFailed_ = false;
};

}  // namespace engine
