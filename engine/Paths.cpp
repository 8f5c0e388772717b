/*
 * Works out each folder the client writes to, from an override if one is set and otherwise from
 * the environment, and tries to create it before handing it back. The overrides are one
 * mutex-guarded record shared by all threads, in which an empty path means no override. Separately
 * from that state, names from outside are checked part by part before they are joined to a folder.
 */
#include "engine/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct Overrides {
    std::mutex mutex;
    fs::path data, cache, logs, temp;
};

Overrides& State() {
    static Overrides o;
    return o;
}

fs::path Home() {
    // An empty HOME counts as unset; the user database comes next, and the temp folder is the last
    // resort.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
        return pw->pw_dir;
    }
    return fs::temp_directory_path();
}

fs::path FromXdg(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // The XDG rules say relative values are invalid and must be ignored.
    if (value && *value && fs::path(value).is_absolute()) {
        return fs::path(value) / "vclient";
    }
    return Home() / fallback / "vclient";
}

// A failure is only logged and the path is returned regardless, so callers learn of it when they
// open a file there.
fs::path Ensure(fs::path folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Warning("Could not create folder " + folder.string() + ": " + ec.message());
    }
    return folder;
}

// The member pointer selects the field. Returning a copy lets the folder be created and logged
// about after the lock is released.
fs::path Read(fs::path Overrides::*field) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.*field;
}

void Write(fs::path Overrides::*field, const fs::path& value) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.*field = value;
}

}  // namespace

fs::path Paths::DataFolder() {
    fs::path p = Read(&Overrides::data);
    return Ensure(p.empty() ? FromXdg("XDG_DATA_HOME", ".local/share") : p);
}

fs::path Paths::CacheFolder() {
    fs::path p = Read(&Overrides::cache);
    return Ensure(p.empty() ? FromXdg("XDG_CACHE_HOME", ".cache") : p);
}

fs::path Paths::LogFolder() {
    fs::path p = Read(&Overrides::logs);
    // Goes through DataFolder(), so overriding the data folder moves the logs too unless they have
    // their own override.
    return Ensure(p.empty() ? DataFolder() / "logs" : p);
}

// The shared system temp folder is writable by everyone: our folder there must be a real
// directory that we own and nobody else can enter, or another user could plant files or links.
namespace {
fs::path PrivateTempFolder() {
    const fs::path base = fs::temp_directory_path();
    const fs::path wanted = base / ("vclient-" + std::to_string(getuid()));
    ::mkdir(wanted.c_str(), 0700);
    // The mkdir result is ignored because the folder usually exists already; this check decides
    // instead. lstat does not follow links, so a symbolic link fails S_ISDIR even when it points
    // to a directory.
    struct stat st {};
    if (::lstat(wanted.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()) {
        // An existing folder may carry group or other permissions; 077 masks exactly those bits.
        if ((st.st_mode & 077) != 0) {
            ::chmod(wanted.c_str(), 0700);
        }
        return wanted;
    }
    // Static, because mkdtemp makes a new folder on each call and the whole process should share
    // one.
    static const fs::path fallback = [&] {
        std::string pattern = (base / "vclient-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs this writable buffer.
        if (::mkdtemp(pattern.data())) {
            Log::Warning("Temporary folder " + wanted.string() + " is not ours; using " + pattern);
            return fs::path(pattern);
        }
        Log::Error("No private temporary folder could be made under " + base.string());
        return wanted;
    }();
    return fallback;
}
}  // namespace

fs::path Paths::TempFolder() {
    fs::path p = Read(&Overrides::temp);
    if (!p.empty()) {
        return Ensure(p);
    }
    return PrivateTempFolder();
}

void Paths::SetDataFolder(const fs::path& folder) {
    Write(&Overrides::data, folder);
}
void Paths::SetCacheFolder(const fs::path& folder) {
    Write(&Overrides::cache, folder);
}
void Paths::SetLogFolder(const fs::path& folder) {
    Write(&Overrides::logs, folder);
}
void Paths::SetTempFolder(const fs::path& folder) {
    Write(&Overrides::temp, folder);
}

void Paths::ResetOverrides() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.data.clear();
    s.cache.clear();
    s.logs.clear();
    s.temp.clear();
}

bool Paths::IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') {
            return false;
        }
    }
    return true;
}

std::optional<fs::path> Paths::SafeJoin(const fs::path& folder, std::string_view name) {
    if (!IsSafeName(name)) {
        return std::nullopt;
    }
    // Joining an absolute path would discard the folder altogether, so the check for '/' has to
    // come first.
    return folder / fs::path(std::string(name));
}

std::optional<fs::path> Paths::SafeJoinRelative(const fs::path& folder, std::string_view relative) {
    if (relative.empty()) {
        return std::nullopt;
    }
    fs::path result = folder;
    while (true) {
        auto slash = relative.find('/');
        std::string_view part = relative.substr(0, slash);
        // Empty parts fail as well, which rejects "/a", "a//b" and "a/"; "a/../b" fails at its
        // second part.
        if (!IsSafeName(part)) {
            return std::nullopt;
        }
        result /= fs::path(std::string(part));
        if (slash == std::string_view::npos) {
            break;
        }
        relative.remove_prefix(slash + 1);
    }
    return result;
}

}  // namespace engine
