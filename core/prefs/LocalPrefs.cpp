/*
 * Keeps the game's small lasting values by passing typed getters and setters on to the prefs
 * functions. The getters go through GetInt, GetFloat or GetString, which write a missing default
 * before reading, so even a read can change the store. The block list is one string joined with
 * '|' and parsed into a shared cache, which StoreBlockList and DeleteAll mark stale after changing
 * the store. The password alone goes to the credential store, whose exceptions are logged here and
 * not passed on to the caller.
 */
#include "core/prefs/LocalPrefs.h"

#include <openssl/rand.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "core/prefs/PrefsBackend.h"
#include "core/prefs/SettingsDefaults.h"
#include "core/services/InfoBar.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/ui/text/RichText.h"
#include "platform/CredentialStore.h"

namespace game {
namespace {

struct BlockListCache {
    std::vector<std::string> names;
    bool loaded = false;
    // The settings file the names were read from: another one (a new data folder) is read afresh.
    std::filesystem::path source;
};

// A function-local static, built on first use and shared by the static block list methods.
BlockListCache& BlockList() {
    static BlockListCache cache;
    return cache;
}

std::string NewDeviceId() {
    unsigned char bytes[16];
    // RAND_bytes reports success with 1. On any other result all 16 bytes are drawn again from
    // random_device, each keeping the low eight bits of its draw.
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        std::random_device device;
        for (auto& b : bytes)
            b = static_cast<unsigned char>(device());
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // random GUID, version 4
    // Sets the top two bits to 10, the GUID variant, and keeps the other six: 0xFF becomes 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        // High digit first, so 0x4B adds "4b" and 16 bytes give 32 digits without dashes.
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    return id;
}

// Puts '|' between names only, never at the ends, which is the form GetBlockedUsers splits again;
// an empty list gives an empty string.
std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            joined += '|';
        joined += names[i];
    }
    return joined;
}

}  // namespace

LocalPrefs& LocalPrefs::Instance() {
    static LocalPrefs instance;
    return instance;
}

bool LocalPrefs::GetRememberMe() {
    // With nothing stored yet the answer is true, and that 1 is written as the setting.
    return GetInt(RememberMeKey, 1) > 0;
}
void LocalPrefs::SetRememberMe(bool remember) {
    SetInt(RememberMeKey, remember ? 1 : 0);
}
std::string LocalPrefs::GetAccountId() {
    return GetString(AccountIdKey, "");
}
void LocalPrefs::SetAccountId(const std::string& account) {
    SetString(AccountIdKey, account);
}
std::string LocalPrefs::GetLastCharacterName() {
    return GetString(LastCharacterNameKey, "");
}
void LocalPrefs::SetLastCharacterName(const std::string& name) {
    SetString(LastCharacterNameKey, name);
}
std::int32_t LocalPrefs::GetLastServerId() {
    // -1 is the value returned, and stored, before any server has been chosen.
    return GetInt(LastServerIdKey, -1);
}
void LocalPrefs::SetLastServerId(std::int32_t id) {
    SetInt(LastServerIdKey, id);
}

std::string LocalPrefs::GetDeviceId() {
    // Only the identifier made on the very first read is ever stored. An empty or non-text entry
    // (a damaged settings file) would send logins without an identifier, so it is replaced.
    if (prefs::Has(DeviceIdKey)) {
        std::string stored = prefs::ReadString(DeviceIdKey, "");
        if (!stored.empty())
            return stored;
        engine::Log::Warning("Stored device identifier is unusable; making a new one");
        stored = NewDeviceId();
        prefs::WriteString(DeviceIdKey, stored);
        return stored;
    }
    // Reached only when the key is absent, so GetString stores the fresh identifier and then reads
    // it back.
    return GetString(DeviceIdKey, NewDeviceId());
}

std::string LocalPrefs::GetAccountPassword() {
    try {
        return platform::CredentialStore::Current().Read(AccountPasswordKey).value_or("");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Remembered password cannot be read: ") + e.what());
        return "";
    }
}

void LocalPrefs::SetAccountPassword(const std::string& password) {
    try {
        auto& store = platform::CredentialStore::Current();
        if (password.empty()) {
            // Forgetting removes the entry instead of writing an empty password over it.
            store.Remove(AccountPasswordKey);
        } else {
            store.Write(AccountPasswordKey, password);
        }
    } catch (const std::exception& e) {
        // The login itself succeeded; only the convenience of remembering is lost.
        engine::Log::Error(std::string("Remembered password cannot be stored: ") + e.what());
    }
}

// The first caller's default becomes the stored value: GetInt("CameraZoom", 6) on an empty store
// writes 6, and a later call with default 8 still gets 6. After any such read HasKey is true for
// the key.
std::int32_t LocalPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    if (!prefs::Has(key))
        prefs::WriteInt(key, defaultValue);
    return prefs::ReadInt(key, defaultValue);
}

float LocalPrefs::GetFloat(const std::string& key, float defaultValue) {
    if (!prefs::Has(key))
        prefs::WriteFloat(key, defaultValue);
    return prefs::ReadFloat(key, defaultValue);
}

std::string LocalPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    if (!prefs::Has(key))
        prefs::WriteString(key, defaultValue);
    return prefs::ReadString(key, defaultValue);
}

// Shares the integer form with SetBool: a true default is stored as 1, and a stored 0 or negative
// number reads as false.
bool LocalPrefs::GetBool(const std::string& key, bool defaultValue) {
    return GetInt(key, defaultValue ? 1 : 0) > 0;
}

void LocalPrefs::SetInt(const std::string& key, std::int32_t value) {
    prefs::WriteInt(key, value);
}
void LocalPrefs::SetFloat(const std::string& key, float value) {
    prefs::WriteFloat(key, value);
}
void LocalPrefs::SetString(const std::string& key, const std::string& value) {
    prefs::WriteString(key, value);
}
void LocalPrefs::SetBool(const std::string& key, bool value) {
    prefs::WriteInt(key, value ? 1 : 0);
}
bool LocalPrefs::HasKey(const std::string& key) {
    return prefs::Has(key);
}

const std::vector<std::string>& LocalPrefs::GetBlockedUsers() {
    BlockListCache& cache = BlockList();
    const std::filesystem::path& source = engine::Settings::Default().file();
    // Both tests are needed: loaded is cleared by changes to the list, while the path comparison
    // catches a switch to another settings file, which clears no flag.
    if (cache.loaded && cache.source == source)
        return cache.names;
    cache.source = source;
    // Refilled in place, so references handed out earlier stay valid.
    cache.names.clear();
    std::string stored = GetString(BlockListKey, "");
    std::size_t start = 0;
    // For "Ann|Bo" the first bar is at 3, giving "Ann" and start 4; no further bar is found, so
    // bar becomes 6, giving "Bo", and start 7 ends the loop. An empty string makes one pass and
    // adds nothing, as do empty pieces between bars.
    while (start <= stored.size()) {
        std::size_t bar = stored.find('|', start);
        if (bar == std::string::npos)
            bar = stored.size();
        if (bar > start)
            cache.names.push_back(stored.substr(start, bar - start));
        start = bar + 1;
    }
    cache.loaded = true;
    return cache.names;
}

void LocalPrefs::StoreBlockList(const std::vector<std::string>& names) {
    SetString(BlockListKey, Join(names));
    // Cleared after the write, so the next GetBlockedUsers call parses the new string.
    BlockList().loaded = false;
}

void LocalPrefs::BlockUser(const std::string& name) {
    // Edits a copy; the cache takes the change only by rereading what StoreBlockList has written.
    std::vector<std::string> names = GetBlockedUsers();
    if (std::find(names.begin(), names.end(), name) != names.end())
        return;
    // The empty test must come first, because front() on an empty string is undefined.
    if (!name.empty() && name.front() == '[')
        return;
    names.push_back(name);
    StoreBlockList(names);
    // Names are other players' words: the bar shows them as typed.
    InfoBar::WriteText(engine::ui::EscapeRichText(name) + " Added To Block List");
}

void LocalPrefs::UnblockUser(const std::string& name) {
    std::vector<std::string> names = GetBlockedUsers();
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end())
        return;
    names.erase(it);
    StoreBlockList(names);
    InfoBar::WriteText(engine::ui::EscapeRichText(name) + " Removed From Block List");
}

bool LocalPrefs::IsBlocked(const std::string& name) {
    const auto& names = GetBlockedUsers();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Keys are deleted, not set to their defaults; the next get writes the default its caller passes.
// Keys made by VoiceVolumeKey are not in the table and so survive this reset.
void LocalPrefs::DeleteSettings() {
    for (const PrefDefault& entry : SettingsDefaults::All())
        prefs::DeleteKey(std::string(entry.key));
}

void LocalPrefs::DeleteAll() {
    prefs::DeleteAll();
    // Without this the old names would still be served from memory after the store was emptied.
    // The credential store comes last, so a failure there leaves the plain settings already
    // cleared.
    BlockList().loaded = false;
    try {
        platform::CredentialStore::Current().RemoveAll();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Remembered password cannot be deleted: ") + e.what());
    }
}

}  // namespace game
