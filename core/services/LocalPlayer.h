// The local player as the screens below the world reach it: who the player
// is and where character select sends it. The world's local player installs
// itself when it wakes and removes itself when it goes; without one the
// screens treat the player as absent.
#pragma once

#include <cstdint>

#include "core/singleton/ServiceSlot.h"

namespace game {

class LocalPlayerInfo {
public:
    virtual ~LocalPlayerInfo() = default;
    virtual uint8_t Nation() const = 0;
    virtual uint8_t Class() const = 0;
    // The zone the character select's reply named, for the world to enter.
    virtual void SetZoneID(int32_t zoneId) = 0;
};

class LocalPlayer : public ServiceSlot<LocalPlayerInfo> {};

}  // namespace game
