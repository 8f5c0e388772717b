// The unit registry: every unit of the world by server id (the local player
// is not in it but is found by its own id).
#pragma once

#include <cstdint>
#include <map>

#include "engine/Handle.h"
#include "world/support/PacketInbox.h"
#include "world/units/PlayerBase.h"
#include "world/units/UnitBase.h"

namespace game {

class UnitController : public InboxController<UnitController> {
public:
    // Adds (or replaces) the unit under its SocketID.
    void Register(UnitBase* unit);
    // The unit with that id, the local player for its own id, or null. The
    // flag changes nothing.
    UnitBase* GetUnit(int32_t id, bool flag = false) const;
    PlayerBase* GetPlayer(int32_t id) const;
    // Destroys every registered unit (never the local player).
    void DestroyAllUnits();
    const std::map<int32_t, engine::Handle<UnitBase>>& Units() const { return units_; }

    void ReceivedOtherInfo(vnet::PacketReader& reader) { Keep(reader); }
    void ReceivedDestroyUnit(vnet::PacketReader& reader) { Keep(reader); }
    void ReceivedUnitDead(vnet::PacketReader& reader) { Keep(reader); }

private:
    std::map<int32_t, engine::Handle<UnitBase>> units_;
};

}  // namespace game
