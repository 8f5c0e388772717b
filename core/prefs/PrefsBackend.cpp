/*
 * Forwards each call to engine::Settings::Default(), asked for anew every time, so nothing is
 * cached and no reference is held here. Storing a missing default is left to LocalPrefs, which
 * checks Has before it reads.
 */
#include "core/prefs/PrefsBackend.h"

#include "engine/Settings.h"

namespace game::prefs {

bool Has(const std::string& key) {
    return engine::Settings::Default().HasKey(key);
}
std::int32_t ReadInt(const std::string& key, std::int32_t defaultValue) {
    return engine::Settings::Default().GetInt(key, defaultValue);
}
float ReadFloat(const std::string& key, float defaultValue) {
    return engine::Settings::Default().GetFloat(key, defaultValue);
}
std::string ReadString(const std::string& key, const std::string& defaultValue) {
    return engine::Settings::Default().GetString(key, defaultValue);
}
void WriteInt(const std::string& key, std::int32_t value) {
    engine::Settings::Default().SetInt(key, value);
}
void WriteFloat(const std::string& key, float value) {
    engine::Settings::Default().SetFloat(key, value);
}
void WriteString(const std::string& key, const std::string& value) {
    engine::Settings::Default().SetString(key, value);
}
void DeleteKey(const std::string& key) {
    engine::Settings::Default().DeleteKey(key);
}
// Empties the plain settings only; LocalPrefs::DeleteAll clears the credential store and marks the
// block list cache stale itself.
void DeleteAll() {
    engine::Settings::Default().DeleteAll();
}

}  // namespace game::prefs
