// How character select has a zone scene loaded behind the loading screen and
// how it calls that load off when the game connection goes away before the
// scene is up. The zone scene controller serves by default; tests and tools
// may install another.
#pragma once

#include <cstdint>
#include <functional>

namespace game {

class ZoneEntry {
public:
    virtual ~ZoneEntry() = default;

    // The installed loader, else the zone scene controller's.
    static ZoneEntry& Get();
    static void Set(ZoneEntry* entry) { current_ = entry; }

    // Loads the zone; `onLoaded` runs once the scene is up (never after Cancel).
    virtual void LoadScene(int32_t zoneId, std::function<void()> onLoaded) = 0;
    // Drops the pending load's action; nothing when none is pending.
    virtual void Cancel() = 0;

private:
    static inline ZoneEntry* current_ = nullptr;
};

}  // namespace game
