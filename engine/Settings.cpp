/*
 * Loads a JSON object with one section per kind into a single in-memory map, answers typed lookups
 * from that map and writes it back whole. The constructor loads; later changes go through Set or
 * the delete methods, which raise dirty_, and Save lowers it only after the new file has replaced
 * the old one. The destructor and FlushDefault save only when that flag is up, so a change made
 * without raising it would be lost at exit. Default, CloseDefault and FlushDefault share one slot
 * holding the process-wide store.
 */
#include "engine/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/DurableFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The slot is built on the first call and stays empty until Default() fills it. If it is still
// filled at normal program exit, destroying it runs ~Settings, which saves pending changes.
std::unique_ptr<Settings>& DefaultSlot() {
    static std::unique_ptr<Settings> slot;
    return slot;
}

// write() may take fewer bytes than asked, so the loop goes on from `off`: of 1000 bytes with 600
// taken, the next call offers the last 400. On false, errno still holds the cause for Save to log.
bool WriteAll(int fd, const std::string& data) {
    std::size_t off = 0;
    while (off < data.size()) {
        ssize_t n = ::write(fd, data.data() + off, data.size() - off);
        if (n < 0) {
            // A signal interrupted the call before any byte was written, so the same range is
            // tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        off += static_cast<std::size_t>(n);
    }
    return true;
}

// Moves an unreadable file aside without overwriting an earlier one.
fs::path MoveAside(const fs::path& file) {
    fs::path target = file;
    target += ".corrupt";
    std::error_code ec;
    // The plain name counts as the first copy, so numbering starts at 2: .corrupt, .corrupt-2,
    // .corrupt-3.
    for (int i = 2; fs::exists(target, ec) && i < 1000; ++i) {
        target = file;
        target += ".corrupt-" + std::to_string(i);
    }
    fs::rename(file, target, ec);
    if (ec) {
        Log::Error("Could not move unreadable settings file " + file.string() + " aside: " + ec.message());
    }
    return target;
}

}  // namespace

Settings::Settings(fs::path file) : file_(std::move(file)) {
    Load();
}

// A failed save here is only logged; the changes go with the object.
Settings::~Settings() {
    if (dirty_) {
        Save();
    }
}

Settings& Settings::Default() {
    auto& slot = DefaultSlot();
    if (!slot) {
        slot = std::make_unique<Settings>(Paths::DataFolder() / "settings.json");
    }
    return *slot;
}

// Destroying the store is what saves it. References obtained from Default() dangle afterwards, so
// callers must fetch the store again.
void Settings::CloseDefault() {
    DefaultSlot().reset();
}

void Settings::FlushDefault() {
    auto& slot = DefaultSlot();
    if (slot && slot->dirty()) {
        slot->Save();
    }
}

void Settings::Load() {
    values_.clear();
    std::error_code ec;
    fs::path tmp = file_;
    tmp += ".tmp";
    if (fs::exists(tmp, ec)) {
        // Left by a save that never reached its rename; the real file is still the good one.
        Log::Warning("Discarding unfinished settings save " + tmp.string());
        fs::remove(tmp, ec);
    }
    // A missing file is a normal first run: the store is empty and loadFailed_ stays false.
    if (!fs::exists(file_, ec)) {
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The last argument turns exceptions off, so bad JSON, an empty file included, comes back as a
    // discarded value.
    nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, false);
    // Valid JSON that is not an object, such as [1,2], is handled the same way, because the
    // sections are looked up by name.
    if (doc.is_discarded() || !doc.is_object()) {
        fs::path aside = MoveAside(file_);
        loadFailed_ = true;
        Log::Error("Settings file " + file_.string() + " is unreadable; starting empty (kept as " +
                   aside.string() + ")");
        return;
    }
    // Null for a section that is absent or not an object, which its loop then skips without
    // counting anything. The pointer leads into `doc`, which must outlive its use.
    auto section = [&](const char* name) -> const nlohmann::json* {
        auto it = doc.find(name);
        return it != doc.end() && it->is_object() ? &*it : nullptr;
    };
    int skipped = 0;
    // All sections fill the same map, so a key present in two of them keeps the one read last: in
    // "int" and "string" it ends as a string.
    if (const auto* ints = section("int")) {
        for (const auto& [key, v] : ints->items()) {
            // Read as 64 bits first so the range test sees the full number: 3000000000 is skipped
            // and counted instead of being wrapped into an int.
            if (v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN &&
                v.get<std::int64_t>() <= INT32_MAX) {
                values_[key] = static_cast<std::int32_t>(v.get<std::int64_t>());
            } else {
                ++skipped;
            }
        }
    }
    if (const auto* floats = section("float")) {
        for (const auto& [key, v] : floats->items()) {
            // Whole numbers are accepted too, so a hand-edited 1 in this section loads as 1.0f.
            if (v.is_number()) {
                values_[key] = static_cast<float>(v.get<double>());
            } else {
                ++skipped;
            }
        }
    }
    if (const auto* strings = section("string")) {
        for (const auto& [key, v] : strings->items()) {
            if (v.is_string()) {
                values_[key] = v.get<std::string>();
            } else {
                ++skipped;
            }
        }
    }
    // Skipping does not raise dirty_, so the entries stay in the file until some later save writes
    // it without them.
    if (skipped > 0) {
        Log::Warning("Settings file " + file_.string() + ": skipped " + std::to_string(skipped) +
                     " entries of the wrong type");
    }
}

bool Settings::Save() {
    // The section, not the look of the number, records the kind, so a float holding 1 does not
    // come back as an int.
    nlohmann::json doc = {{"int", nlohmann::json::object()},
                          {"float", nlohmann::json::object()},
                          {"string", nlohmann::json::object()}};
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            doc["int"][key] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            // JSON has no form for NaN or infinity. Such a value stays readable in memory but its
            // key is absent after a reload.
            if (std::isfinite(*f)) {
                doc["float"][key] = static_cast<double>(*f);
            }
        } else {
            doc["string"][key] = std::get<std::string>(value);
        }
    }
    // Invalid UTF-8 in a stored string must not lose the whole file.
    const std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::error_code ec;
    if (file_.has_parent_path()) {
        fs::create_directories(file_.parent_path(), ec);
    }
    // The temporary file sits beside the real one because a rename is atomic only within one file
    // system.
    fs::path tmp = file_;
    tmp += ".tmp";
    // Readable and writable by the owner only; the rename carries this mode over to the settings
    // file.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Could not save settings to " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    // A failed write skips fsync, which keeps the errno of the write.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Copied now because close() may change errno.
    int err = errno;
    ::close(fd);
    if (!ok) {
        Log::Error("Could not save settings to " + tmp.string() + ": " + std::strerror(err));
        fs::remove(tmp, ec);
        return false;
    }
    if (::rename(tmp.c_str(), file_.c_str()) != 0) {
        Log::Error("Could not replace settings file " + file_.string() + ": " + std::strerror(errno));
        fs::remove(tmp, ec);
        return false;
    }
    // Make the rename itself durable.
    DurableFile::SyncFolder(file_.parent_path());
    // Reached only on full success, so after a failed save a later flush or the destructor tries
    // again.
    dirty_ = false;
    return true;
}

bool Settings::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<Settings::Kind> Settings::KindOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    // Relies on Kind listing its values in the order of the alternatives in Value: index 1 is
    // float and Kind::Float. Change both together.
    return static_cast<Kind>(it->second.index());
}

std::int32_t Settings::GetInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Kinds are not converted: a key stored as int 3 gives GetFloat its fallback, not 3.0f.
        if (const auto* v = std::get_if<std::int32_t>(&it->second)) {
            return *v;
        }
    }
    return fallback;
}

float Settings::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* v = std::get_if<float>(&it->second)) {
            return *v;
        }
    }
    return fallback;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* v = std::get_if<std::string>(&it->second)) {
            return *v;
        }
    }
    return std::string(fallback);
}

void Settings::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Variants are equal only if the kind matches too, so int 1 replaced by float 1.0f counts
        // as a change, while storing the same value again causes no save.
        if (it->second == value) {
            return;
        }
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

void Settings::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void Settings::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Settings::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void Settings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void Settings::DeleteAll() {
    if (!values_.empty()) {
        values_.clear();
    }
    // Raised even when the map was already empty, so the next flush still writes a file with empty
    // sections.
    dirty_ = true;
}

// Copies in sorted order, so a caller may delete keys while going through the result.
std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        keys.push_back(key);
    }
    return keys;
}

}  // namespace engine
