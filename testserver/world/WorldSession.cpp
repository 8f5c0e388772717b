#include "testserver/world/WorldSession.h"

#include <algorithm>
#include <cmath>

#include "net/PacketWriter.h"
#include "net/Packets.h"

namespace testserver {

namespace {

using vnet::Packets;

constexpr int32_t kFieldCurrentHealth = 6;
constexpr int32_t kKindPlayer = 1;
constexpr int32_t kKindNpc = 2;

void WritePoint(vnet::PacketWriter& w, const Point& p) {
    w.WriteFloat(p[0]);
    w.WriteFloat(p[1]);
    w.WriteFloat(p[2]);
}

float GroundDistance(const Point& a, const Point& b) {
    const float dx = a[0] - b[0];
    const float dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

// The player info record after the socket id; a player without clan or title.
void WritePlayerRecord(vnet::PacketWriter& w, const std::string& name, uint8_t nation, uint8_t race,
                       uint8_t bClass, uint8_t level, const Point& position, float speed, int32_t hp,
                       int32_t maxHp, int32_t mp,
                       const std::vector<std::pair<uint8_t, int32_t>>& equipped = {}) {
    w.WriteString(name);
    w.WriteByte(nation);
    w.WriteByte(race);
    w.WriteByte(bClass);
    w.WriteByte(level);
    w.WriteInt(0);
    WritePoint(w, position);
    WritePoint(w, position);
    w.WriteFloat(speed);
    w.WriteInt(hp);
    w.WriteInt(maxHp);
    w.WriteInt(mp);
    w.WriteInt(mp);
    w.WriteBool(false);  // no clan
    w.WriteBool(false);  // not seeking a party
    w.WriteByte(static_cast<uint8_t>(equipped.size()));
    for (const auto& [slot, item] : equipped) {
        w.WriteByte(slot);
        w.WriteInt(item);
    }
    w.WriteBool(false);  // not in stealth
    w.WriteBool(false);  // no newcomer mark
    w.WriteBool(false);  // not in the special clan
    w.WriteShort(0);
    w.WriteShort(0);
    w.WriteBool(false);  // not a party leader
    w.WriteString("");
    w.WriteInt(static_cast<int32_t>(0xFFFFFFFFu));
    w.WriteBool(false);
    w.WriteBool(false);
    w.WriteBool(false);  // no companion
    w.WriteFloat(1.0f);
    w.WriteByte(0);  // standing
    w.WriteInt(0);   // no team
}

std::vector<uint8_t> Payload(vnet::PacketWriter& w) {
    return w.ToArray();
}

std::vector<uint8_t> HealthChange(int32_t id, int32_t hp) {
    vnet::PacketWriter w(Packets::FIELD_CHANGED);
    w.WriteInt(id);
    w.WriteInt(kFieldCurrentHealth);
    w.WriteInt(hp);
    return Payload(w);
}

std::vector<uint8_t> IdOnly(uint16_t opcode, int32_t id) {
    vnet::PacketWriter w(opcode);
    w.WriteInt(id);
    return Payload(w);
}

std::vector<uint8_t> TwoIds(uint16_t opcode, int32_t a, int32_t b) {
    vnet::PacketWriter w(opcode);
    w.WriteInt(a);
    w.WriteInt(b);
    return Payload(w);
}

}  // namespace

WorldSession::WorldSession(WorldScript script) : script_(std::move(script)) {
    for (const WorldUnit& unit : script_.units) {
        UnitState state;
        state.unit = unit;
        state.position = unit.position;
        state.goal = unit.position;
        state.hp = unit.hp;
        units_.push_back(std::move(state));
    }
    localPosition_ = script_.local.position;
    localHp_ = script_.local.hp;
}

bool WorldSession::Handles(uint16_t opcode) {
    switch (opcode) {
        case Packets::GAME_START:
        case Packets::MOVE:
        case Packets::BASIC_ATTACK:
        case Packets::SELECT_TARGET:
        case Packets::TARGET_INFO:
        case Packets::RESPAWN:
        case Packets::PLAYER_UPDATE:
            return true;
        default:
            return false;
    }
}

WorldSession::UnitState* WorldSession::Find(int32_t id) {
    auto it =
        std::find_if(units_.begin(), units_.end(), [id](const UnitState& u) { return u.unit.id == id; });
    return it == units_.end() ? nullptr : &*it;
}

const WorldSession::UnitState* WorldSession::Find(int32_t id) const {
    auto it =
        std::find_if(units_.begin(), units_.end(), [id](const UnitState& u) { return u.unit.id == id; });
    return it == units_.end() ? nullptr : &*it;
}

int32_t WorldSession::UnitHealth(int32_t id) const {
    const UnitState* u = Find(id);
    return u != nullptr ? u->hp : 0;
}

bool WorldSession::UnitPresent(int32_t id) const {
    const UnitState* u = Find(id);
    return u != nullptr && u->present;
}

std::vector<uint8_t> WorldSession::MyInfo(const WorldLocal& local, int32_t hp) {
    vnet::PacketWriter w(Packets::MYINFO);
    w.WriteInt(0);
    w.WriteInt(local.id);
    WritePlayerRecord(w, local.name, local.nation, local.race, local.bClass, local.level, local.position,
                      local.speed, hp, local.hp, local.mp);
    for (int i = 0; i < 13; ++i) {
        w.WriteInt(0);  // war points, manner, attack, defence, elemental values
    }
    w.WriteShort(0);  // free stat points
    for (int i = 0; i < 5; ++i) {
        w.WriteByte(10);
    }
    for (int i = 0; i < 5; ++i) {
        w.WriteShort(0);
    }
    w.WriteByte(0);  // free skill points
    for (int i = 0; i < 4; ++i) {
        w.WriteByte(0);
    }
    w.WriteLong(0);
    w.WriteLong(1000);
    w.WriteInt(0);  // no owned items
    w.WriteInt(0);  // magic bag expiry
    w.WriteInt(0);  // VIP house expiry
    w.WriteShort(0);
    w.WriteBool(false);
    return Payload(w);
}

std::vector<uint8_t> WorldSession::OtherInfo(const WorldUnit& unit, const Point& position, int32_t hp) {
    vnet::PacketWriter w(Packets::OTHER_INFO);
    if (unit.kind == WorldUnit::Kind::Player) {
        w.WriteInt(kKindPlayer);
        w.WriteInt(unit.id);
        WritePlayerRecord(w, unit.name, unit.nation, unit.race, unit.bClass, unit.level, position, unit.speed,
                          hp, unit.hp, 100, unit.equipped);
        return Payload(w);
    }
    w.WriteInt(kKindNpc);
    w.WriteInt(unit.id);
    w.WriteString(unit.name);
    w.WriteInt(unit.spid);
    w.WriteInt(0);
    WritePoint(w, position);
    WritePoint(w, position);
    w.WriteInt(unit.facing);
    w.WriteFloat(unit.speed);
    w.WriteByte(unit.nation);
    w.WriteInt(hp);
    w.WriteInt(unit.hp);
    WritePoint(w, {1.0f, 1.0f, 1.0f});
    w.WriteInt(unit.kind == WorldUnit::Kind::Monster ? 0 : unit.type);
    w.WriteBool(unit.targetable);
    w.WriteBool(false);  // awake
    w.WriteInt(-1);      // owned by no clan
    w.WriteInt(unit.spid);
    w.WriteByte(unit.level);
    return Payload(w);
}

std::vector<uint8_t> WorldSession::ZoneSettings(const WorldZone& zone) {
    vnet::PacketWriter w(Packets::ZONE_SETTIGS);
    w.WriteString(zone.name);
    for (bool rule : zone.rules) {
        w.WriteBool(rule);
    }
    return Payload(w);
}

void WorldSession::Enter(Out& out, int64_t nowMs) {
    entered_ = true;
    out.payloads.push_back(MyInfo(script_.local, localHp_));
    out.payloads.push_back(ZoneSettings(script_.zone));
    vnet::PacketWriter start(Packets::GAME_START);
    start.WriteInt(1);
    out.payloads.push_back(Payload(start));
    for (UnitState& u : units_) {
        u.nextMoveAt = nowMs + script_.moveEveryMs;
        out.payloads.push_back(OtherInfo(u.unit, u.position, u.hp));
    }
    out.lines.push_back("world: " + script_.local.name + " enters with " + std::to_string(units_.size()) +
                        " units");
}

void WorldSession::Select(int32_t targetId, Out& out) {
    // Another player of the world follows the selection, as a party member would.
    for (const UnitState& u : units_) {
        if (u.unit.kind == WorldUnit::Kind::Player && u.present) {
            out.payloads.push_back(TwoIds(Packets::SELECT_TARGET, u.unit.id, targetId));
            break;
        }
    }
    out.lines.push_back("world: selected " + std::to_string(targetId));
}

void WorldSession::Attack(int32_t targetId, Out& out, int64_t nowMs) {
    UnitState* target = Find(targetId);
    if (target == nullptr || !target->present || target->hp <= 0 ||
        target->unit.kind != WorldUnit::Kind::Monster) {
        out.lines.push_back("world: attack on " + std::to_string(targetId) + " ignored");
        return;
    }
    if (GroundDistance(localPosition_, target->position) > script_.reach) {
        out.lines.push_back("world: " + target->unit.name + " is out of reach");
        return;
    }
    if (!target->fighting) {
        // A monster under attack stops its round where it stands.
        target->fighting = true;
        vnet::PacketWriter stop(Packets::MOVE);
        stop.WriteInt(target->unit.id);
        stop.WriteBool(false);
        WritePoint(stop, target->position);
        WritePoint(stop, target->position);
        out.payloads.push_back(Payload(stop));
    }
    target->hp = std::max(0, target->hp - script_.damage);
    out.payloads.push_back(TwoIds(Packets::BASIC_ATTACK, script_.local.id, target->unit.id));
    out.payloads.push_back(HealthChange(target->unit.id, target->hp));
    out.lines.push_back("world: " + target->unit.name + " takes " + std::to_string(script_.damage) + ", " +
                        std::to_string(target->hp) + " left");
    if (target->hp == 0) {
        out.payloads.push_back(IdOnly(Packets::UNIT_DEAD, target->unit.id));
        out.lines.push_back("world: " + target->unit.name + " is dead");
        timed_.push_back({nowMs + script_.destroyAfterMs, target->unit.id, Timed::Kind::Destroy});
        if (script_.respawnAfterMs > 0) {
            timed_.push_back({nowMs + script_.respawnAfterMs, target->unit.id, Timed::Kind::Respawn});
        }
        return;
    }
    localHp_ = std::max(1, localHp_ - script_.counterDamage);
    out.payloads.push_back(TwoIds(Packets::BASIC_NPC_ATTACK, target->unit.id, script_.local.id));
    out.payloads.push_back(HealthChange(-1, localHp_));
}

WorldSession::Out WorldSession::OnClientPayload(uint16_t opcode, vnet::PacketReader& reader, int64_t nowMs) {
    Out out;
    switch (opcode) {
        case Packets::GAME_START:
            if (!entered_) {
                Enter(out, nowMs);
            }
            break;
        case Packets::MOVE: {
            reader.ReadBool();
            const vnet::Vector3 p = reader.ReadVector3();
            localPosition_ = {p.x, p.y, p.z};
            break;
        }
        case Packets::SELECT_TARGET:
            Select(reader.ReadInt(), out);
            break;
        case Packets::BASIC_ATTACK:
            Attack(reader.ReadInt(), out, nowMs);
            break;
        case Packets::RESPAWN:
            localHp_ = script_.local.hp;
            out.payloads.push_back(HealthChange(-1, localHp_));
            break;
        default:
            break;
    }
    return out;
}

WorldSession::Out WorldSession::Tick(int64_t nowMs) {
    Out out;
    if (!entered_) {
        return out;
    }
    for (UnitState& u : units_) {
        if (!u.present || u.hp <= 0 || u.fighting || u.unit.patrol.size() < 2 || nowMs < u.nextMoveAt) {
            continue;
        }
        u.position = u.goal;
        u.patrolIndex = (u.patrolIndex + 1) % u.unit.patrol.size();
        u.goal = u.unit.patrol[u.patrolIndex];
        u.nextMoveAt = nowMs + script_.moveEveryMs;
        vnet::PacketWriter w(Packets::MOVE);
        w.WriteInt(u.unit.id);
        w.WriteBool(true);
        WritePoint(w, u.position);
        WritePoint(w, u.goal);
        out.payloads.push_back(Payload(w));
    }
    std::vector<Timed> due;
    std::erase_if(timed_, [&](const Timed& t) {
        if (t.at <= nowMs) {
            due.push_back(t);
            return true;
        }
        return false;
    });
    for (const Timed& t : due) {
        UnitState* u = Find(t.id);
        if (u == nullptr) {
            continue;
        }
        if (t.kind == Timed::Kind::Destroy && u->present) {
            u->present = false;
            out.payloads.push_back(IdOnly(Packets::UNIT_DESTROY, u->unit.id));
            out.lines.push_back("world: " + u->unit.name + " removed");
        } else if (t.kind == Timed::Kind::Respawn) {
            u->present = true;
            u->fighting = false;
            u->hp = u->unit.hp;
            u->position = u->unit.position;
            u->goal = u->unit.position;
            u->patrolIndex = 0;
            u->nextMoveAt = nowMs + script_.moveEveryMs;
            out.payloads.push_back(OtherInfo(u->unit, u->position, u->hp));
            out.lines.push_back("world: " + u->unit.name + " returns");
        }
    }
    return out;
}

}  // namespace testserver
