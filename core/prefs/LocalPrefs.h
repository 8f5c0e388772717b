// The one place through which the game keeps small values between runs: the
// remembered account, last server and character, the device identifier, the
// private-message block list and the settings window's values. Reads store
// their default on first use; booleans are kept as 1 or 0 and read as "> 0".
// The remembered password lives in the platform's credential store, never in
// the plain settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class LocalPrefs {
public:
    static constexpr const char* RememberMeKey = "ToggleID";
    static constexpr const char* AccountIdKey = "AccountID";
    static constexpr const char* AccountPasswordKey = "AccountPW";
    static constexpr const char* LastCharacterNameKey = "LastSelectedCharacterName";
    static constexpr const char* DeviceIdKey = "GetDeviceID";
    static constexpr const char* LastServerIdKey = "LastSelectedServerID";
    static constexpr const char* BlockListKey = "PmBlockUserIDList";

    static LocalPrefs& Instance();

    bool GetRememberMe();
    void SetRememberMe(bool remember);
    std::string GetAccountId();
    void SetAccountId(const std::string& account);
    // "" when nothing is remembered or the protected store cannot be read.
    std::string GetAccountPassword();
    // "" forgets the remembered password.
    void SetAccountPassword(const std::string& password);
    std::string GetLastCharacterName();
    void SetLastCharacterName(const std::string& name);
    // 32 lower-case hexadecimal digits, made on the first read and kept until the store is reset.
    std::string GetDeviceId();
    std::int32_t GetLastServerId();
    void SetLastServerId(std::int32_t id);

    // Get-with-default: a missing key first receives the default, then the stored value is returned.
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetInt(const std::string& key, std::int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void SetBool(const std::string& key, bool value);
    static bool HasKey(const std::string& key);

    // The blocked players' names in stored order. The reference stays valid for the whole run and
    // always shows the current list.
    static const std::vector<std::string>& GetBlockedUsers();
    // Names already blocked or beginning with "[" are ignored without a notice.
    static void BlockUser(const std::string& name);
    static void UnblockUser(const std::string& name);
    static bool IsBlocked(const std::string& name);

    // Every stored value goes, the remembered password and device id included.
    static void DeleteAll();
    // The settings window's reset: only the keys of the settings table go, so the remembered
    // account, server, character, block list and device id stay.
    static void DeleteSettings();

private:
    LocalPrefs() = default;
    static void StoreBlockList(const std::vector<std::string>& names);
};

}  // namespace game
