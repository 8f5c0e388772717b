// A small zone for unit tests: a flat ground box whose top is at y = 0, the
// unit registry made from its template, the local player, and writers of the
// unit records as the game server sends them.
#pragma once

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/testing/FramePump.h"
#include "engine/world/Collider.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "world/WorldServices.h"
#include "world/interact/InteractTemplates.h"
#include "world/units/MainPlayer.h"
#include "world/units/Npc.h"
#include "world/units/UnitController.h"
#include "world/units/UnitReceivers.h"
#include "world/units/UnitTemplates.h"
#include "world/zone/WorldLayers.h"
#include "world/zone/ZoneSettings.h"

namespace game::testing {

// The player info record after the socket id.
struct PlayerInfo {
    // The defaults describe a plain player with no clan, gear or special state, so a test sets
    // only the fields it is about.
    std::string name = "Other";
    uint8_t nation = 1;
    uint8_t race = 1;
    uint8_t bClass = 1;
    uint8_t level = 10;
    vnet::Vector3 position{0, 0, 0};
    vnet::Vector3 target{0, 0, 0};
    float moveSpeed = 5.0f;
    int32_t hp = 100;
    int32_t maxHp = 100;
    int32_t mp = 50;
    int32_t maxMp = 50;
    bool inClan = false;
    int32_t clanId = 0;
    // Sent only when inClan is true, as is clanId; setting either alone changes nothing in the
    // packet.
    std::string clanName;
    bool seekingParty = false;
    // Pairs of slot and item id.
    std::vector<std::pair<uint8_t, int32_t>> equipped;
    bool stealth = false;
    bool chicken = false;
    bool specialClan = false;
    std::string specialClanName;
    int16_t rank = 0;
    int16_t rank2 = 0;
    bool partyLeader = false;
    std::string title;
    int32_t titleColor = 0;
    bool hideArmor = false;
    bool hideHelmet = false;
    bool genie = false;
    float scale = 1.0f;
    uint8_t sitting = 0;
    int32_t team = 0;

    // Writes the fields in packet order. Two blocks are optional and each is announced by the flag
    // before it, so the record's length depends on inClan and specialClan as well as on the
    // strings and gear.
    void Write(vnet::PacketWriter& w) const {
        w.WriteString(name);
        w.WriteByte(nation);
        w.WriteByte(race);
        w.WriteByte(bClass);
        w.WriteByte(level);
        w.WriteInt(0);
        w.WriteVector3(position);
        w.WriteVector3(target);
        w.WriteFloat(moveSpeed);
        w.WriteInt(hp);
        w.WriteInt(maxHp);
        w.WriteInt(mp);
        w.WriteInt(maxMp);
        w.WriteBool(inClan);
        // A player without a clan has no clan fields at all, not zeros; writing them anyway would
        // push every later field out of place.
        if (inClan) {
            w.WriteInt(clanId);
            w.WriteString(clanName);
            for (int i = 0; i < 5; ++i) {
                w.WriteInt(0);  // grade, cape, cape frame, cape colour, symbol
            }
            w.WriteBool(false);
            w.WriteByte(0);
        }
        w.WriteBool(seekingParty);
        // The count is one byte, so keep equipped to 255 entries: 256 would be announced as 0 with
        // all the pairs still following.
        w.WriteByte(static_cast<uint8_t>(equipped.size()));
        for (const auto& [slot, item] : equipped) {
            w.WriteByte(slot);
            w.WriteInt(item);
        }
        w.WriteBool(stealth);
        w.WriteBool(chicken);
        w.WriteBool(specialClan);
        // The name follows only a true flag, by the same rule as the clan block.
        if (specialClan) {
            w.WriteString(specialClanName);
        }
        w.WriteShort(rank);
        w.WriteShort(rank2);
        w.WriteBool(partyLeader);
        w.WriteString(title);
        w.WriteInt(titleColor);
        w.WriteBool(hideArmor);
        w.WriteBool(hideHelmet);
        w.WriteBool(genie);
        w.WriteFloat(scale);
        w.WriteByte(sitting);
        w.WriteInt(team);
    }
};

// The NPC info record after the kind and socket id.
struct NpcInfo {
    std::string name = "Wolf";
    int32_t spid = 2001;
    vnet::Vector3 position{0, 0, 0};
    vnet::Vector3 target{0, 0, 0};
    int32_t facing = 0;
    float moveSpeed = 3.0f;
    uint8_t nation = 0;
    int32_t hp = 100;
    int32_t maxHp = 100;
    vnet::Vector3 scale{1, 1, 1};
    int32_t type = 0;
    bool targetable = true;
    bool sleeping = false;
    int32_t ownerClan = -1;
    int32_t proto = 0;
    uint8_t level = 3;

    // Unlike the player record this one has no optional blocks, so only the name's length changes
    // its size.
    void Write(vnet::PacketWriter& w) const {
        w.WriteString(name);
        w.WriteInt(spid);
        w.WriteInt(0);
        w.WriteVector3(position);
        w.WriteVector3(target);
        w.WriteInt(facing);
        w.WriteFloat(moveSpeed);
        w.WriteByte(nation);
        w.WriteInt(hp);
        w.WriteInt(maxHp);
        w.WriteVector3(scale);
        w.WriteInt(type);
        w.WriteBool(targetable);
        w.WriteBool(sleeping);
        w.WriteInt(ownerClan);
        w.WriteInt(proto);
        w.WriteByte(level);
    }
};

// A reader positioned after the opcode, as the dispatch hands it on.
inline vnet::PacketReader Read(const vnet::PacketWriter& w) {
    return vnet::PacketReader(w.ToArray(), true);
}

// The item pack of the packed content, so bodies come from the same list the client loads.
inline nlohmann::json ContentItemPack() {
    // VC_SOURCE_DIR has to come from the build. If the file cannot be opened, the parse below
    // throws instead of giving an empty document.
    std::ifstream in(std::string(VC_SOURCE_DIR) + "/content/bundles.json");
    const nlohmann::json bundles = nlohmann::json::parse(in);
    for (const auto& bundle : bundles.at("bundles")) {
        // The first bundle with the default key wins, and its first asset holds the pack; a
        // missing key on the way makes at() throw.
        if (bundle.at("key") == UnitController::kDefaultItemPack) {
            return bundle.at("assets").at(0).at("json");
        }
    }
    throw std::runtime_error("the content has no default item pack");
}

// Gives each test its own engine, ground and unit registry. A derived SetUp must call this one
// first, since the templates, the registry and the cleared static state it relies on are prepared
// here.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Hooks, zone settings and unit listeners are static and outlive a test, so they are reset
        // before any new object can meet leftovers.
        WorldServices::Clear();
        ZoneSettings::Reset();
        UnitReceivers::PartyLeaderTargetPlayer.reset();
        UnitController::OnUnitSpawned.Clear();
        UnitController::OnUnitDestroyed.Clear();
        // Registration has to precede the Instantiate call below, which finds its template by
        // name.
        UnitTemplates::Register();
        InteractTemplates::Register();
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(WorldLayers::Ground);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        // With height 2 and centre -1 the box spans y from -2 to 0, which puts the walking surface
        // at 0. It reaches 1000 units from the origin along x and z.
        box->size = {2000.0f, 2.0f, 2000.0f};
        box->center = {0.0f, -1.0f, 0.0f};
        units =
            engine::Templates::Instantiate(UnitTemplates::kUnitController)->GetComponent<UnitController>();
        // Item pack and fallback model are set before the first step, so no frame runs without
        // them.
        units->CurrentItemPacks = std::make_unique<ItemPacks>(ItemPacks::FromJson(ContentItemPack()));
        // Without the content bundles every NPC takes the fallback model.
        units->_npcDefaultModels = {std::make_shared<engine::TemplateAsset>(UnitController::kFallbackNpcModel,
                                                                            nlohmann::json::object())};
        Step();
    }

    // Steps no frame, unlike SpawnPlayer and SpawnNpc, so the caller has to step before expecting
    // per-frame work.
    MainPlayer* AddLocalPlayer(int32_t id = 1, engine::Vector3 at = {}) {
        auto* me = engine::GameObject::Create("me")->AddComponent<MainPlayer>();
        me->SocketID = id;
        me->transform().SetPosition(at);
        me->iCurrentHealth = 100;
        return me;
    }

    // The two overloads take their arguments in different orders: kind comes first for a player,
    // but last, with a default of 2, for an NPC.
    void OtherInfo(int32_t kind, int32_t id, const PlayerInfo& info) {
        vnet::PacketWriter w(vnet::Packets::OTHER_INFO);
        w.WriteInt(kind);
        w.WriteInt(id);
        info.Write(w);
        auto r = Read(w);
        UnitReceivers::ReceivedOtherInfo(r);
    }
    void OtherInfo(int32_t id, const NpcInfo& info, int32_t kind = 2) {
        vnet::PacketWriter w(vnet::Packets::OTHER_INFO);
        w.WriteInt(kind);
        w.WriteInt(id);
        info.Write(w);
        auto r = Read(w);
        UnitReceivers::ReceivedOtherInfo(r);
    }
    // Queues the record and steps the one frame that spawns it.
    PlayerBase* SpawnPlayer(int32_t id, const PlayerInfo& info = {}) {
        OtherInfo(1, id, info);
        Step();
        return units->GetPlayer(id);
    }
    // Returns null when no unit has this id after the step, or when the unit is not an Npc.
    Npc* SpawnNpc(int32_t id, const NpcInfo& info = {}) {
        OtherInfo(id, info);
        Step();
        return dynamic_cast<Npc*>(units->GetUnit(id));
    }

    // Runs exactly one frame. Advance runs as many as its time needs, so use it for motion and
    // timers.
    void Step(float dt = 0.02f) { engine.Step(dt); }
    void Advance(float seconds, float dt = 0.05f) { engine::testing::Advance(engine, seconds, dt); }

    // Owns the objects of the test; units and the pointers the helpers return are only borrowed
    // from it.
    engine::Engine engine;
    UnitController* units = nullptr;
};

}  // namespace game::testing
