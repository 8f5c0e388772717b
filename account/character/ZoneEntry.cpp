/*
 * Hands out the installed zone loader or, when none is set, a shared fallback that logs an error
 * and drops the callback uncalled.
 */
#include "account/character/ZoneEntry.h"

#include "engine/Log.h"

namespace game {

namespace {

class NoZoneEntry : public ZoneEntry {
public:
    void LoadScene(int32_t zoneId, std::function<void()>) override {
        engine::Log::Error("No zone loader for zone " + std::to_string(zoneId));
    }
    void Cancel() override {}
};

}  // namespace

ZoneEntry& ZoneEntry::Get() {
    static NoZoneEntry none;
    return current_ != nullptr ? *current_ : none;
}

}  // namespace game
