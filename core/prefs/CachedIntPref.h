// One integer setting kept in memory after its first read, with an event
// for those who follow its changes.
#pragma once

#include <cstdint>
#include <string>

#include "core/data/ObservableEvent.h"

namespace game {

class CachedIntPref {
public:
    CachedIntPref(std::string key, std::int32_t defaultValue);

    ObservableEvent<> Changed;

    // Reads the store once (a missing key gives the default and writes nothing).
    std::int32_t Get();
    // Stores the value and raises Changed; the next Get reads the store again.
    void Set(std::int32_t value);
    operator std::int32_t() { return Get(); }

private:
    std::string _key;
    std::int32_t _default;
    bool _reload = true;
    std::int32_t _value = 0;
};

}  // namespace game
