/*
 * Caches one integer setting: Get reads the store only while _reload is set, and Set writes before
 * raising Changed, so a subscriber calling Get sees the new value.
 */
#include "core/prefs/CachedIntPref.h"

#include "core/prefs/PrefsBackend.h"

namespace game {

CachedIntPref::CachedIntPref(std::string key, std::int32_t defaultValue)
    : _key(std::move(key)), _default(defaultValue) {}

std::int32_t CachedIntPref::Get() {
    if (_reload) {
        _value = prefs::ReadInt(_key, _default);
        _reload = false;
    }
    return _value;
}

void CachedIntPref::Set(std::int32_t value) {
    _reload = true;
    _value = value;
    prefs::WriteInt(_key, value);
    if (Changed.HasSubscribers())
        Changed.Raise();
}

}  // namespace game
