// A unit of the world (player or NPC) as far as the packet handlers reach
// it: its server id, name, stats, name plate and where it moves.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "net/PacketReader.h"
#include "net/Vectors.h"
#include "world/units/UnitStats.h"

namespace game {

// The name and clan line shown above a unit.
struct NamePlate {
    std::string shownName;
    std::string clanName;
    engine::Color clanColor;

    void ChangeName(const std::string& name) { shownName = name; }
    void SetClanName(const std::string& name, engine::Color color) {
        clanName = name;
        clanColor = color;
    }
};

class UnitBase : public engine::Component {
public:
    int32_t SocketID = 0;
    std::string strName;
    UnitStats stats;
    vnet::Int& iMaxHealth = stats.iMaxHealth;
    vnet::Int& iCurrentHealth = stats.iCurrentHealth;
    vnet::Vector3 _targetPosition{};
    NamePlate NamePlateBehaviour;
    bool dead = false;
    engine::Handle<UnitBase> lookTarget;

    virtual bool IsPlayer() const { return false; }
    virtual bool IsNPC() const { return false; }
    bool IsDead() const { return dead; }
    virtual bool isMainPlayer() const { return false; }

    void LookTarget(UnitBase* target) { lookTarget = engine::Handle<UnitBase>(target); }

    // FIELD_CHANGED for a unit other than the local player, after the unit id.
    void ReceivedUnitStats(vnet::PacketReader& reader) { stats.ApplyFieldChange(reader); }
};

}  // namespace game
