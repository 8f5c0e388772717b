#include "core/prefs/PrefsBackend.h"

#include <map>
#include <variant>

namespace game::prefs {
namespace {

using Value = std::variant<std::int32_t, float, std::string>;

std::map<std::string, Value>& Store() {
    static std::map<std::string, Value> store;
    return store;
}

template <typename T>
T Read(const std::string& key, const T& defaultValue) {
    auto it = Store().find(key);
    if (it == Store().end())
        return defaultValue;
    if (const T* value = std::get_if<T>(&it->second))
        return *value;
    return defaultValue;
}

}  // namespace

bool Has(const std::string& key) {
    return Store().count(key) != 0;
}
std::int32_t ReadInt(const std::string& key, std::int32_t defaultValue) {
    return Read(key, defaultValue);
}
float ReadFloat(const std::string& key, float defaultValue) {
    return Read(key, defaultValue);
}
std::string ReadString(const std::string& key, const std::string& defaultValue) {
    return Read(key, defaultValue);
}
void WriteInt(const std::string& key, std::int32_t value) {
    Store()[key] = value;
}
void WriteFloat(const std::string& key, float value) {
    Store()[key] = value;
}
void WriteString(const std::string& key, const std::string& value) {
    Store()[key] = value;
}
void DeleteAll() {
    Store().clear();
}

}  // namespace game::prefs
