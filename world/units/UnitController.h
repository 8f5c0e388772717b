// The unit registry of a zone: owns every world unit except the local player,
// makes units from the server's OTHER_INFO records (at most one per frame,
// so a crowded zone fills in over frames), keeps them by socket id, drives
// their per-frame step, destroys them and answers lookups by id (the local
// player too, though it is never stored). It also owns the ground snapping
// every moving unit uses, the body and NPC model lookups and the pooled
// world effects.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/Subscription.h"
#include "core/items/ItemPacks.h"
#include "core/singleton/Singleton.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"
#include "world/looks/UnitArmorBehaviour.h"
#include "world/units/ClassRaceType.h"

namespace game {

class UnitBase;
class PlayerBase;
class Npc;
class ObjectPoolingBehaviour;

// One pending unit record: kind 1 is a player, any other an NPC or monster.
// The reader is the record's own copy, positioned after the kind and the id.
struct InfoPacket {
    int32_t kind = 0;
    int32_t socketId = 0;
    vnet::PacketReader reader;
};

// The default armour set of one body.
struct RaceDefaultArmorDatas {
    std::vector<ItemModel> armors;
};

class UnitController : public Singleton<UnitController> {
public:
    static constexpr const char* kItemPacksSetting = "CurrentitemPacks";
    static constexpr const char* kDefaultItemPack = "defaultitempack";
    static constexpr const char* kFallbackNpcModel = "snake_purple";
    static constexpr const char* kNpcBundle = "npcbase";
    static constexpr float kGroundRayHeight = 1000.0f;
    static constexpr float kEffectSeconds = 2.0f;

    // Raised after a unit is registered, and after it is removed from the registry.
    static inline engine::Event<UnitBase*> OnUnitSpawned;
    static inline engine::Event<UnitBase*> OnUnitDestroyed;
    static inline bool PlayerDeadFXEnabled = true;
    static inline bool EnemyPlayerSpawnFxEnabled = true;

    int UnitCount = 0;
    // Templates of other players and of NPCs (scene data).
    std::string _playerPrefab = "OtherPlayer";
    std::string _npcPrefab = "NpcUnit";
    // NPC model id -> model name (scene data).
    std::map<int, std::string> _npcSpidDatasNew;
    std::vector<ItemModel> _npcDefaultModels;
    std::map<int, RaceDefaultArmorDatas> _raceDefaultArmors;
    engine::Handle<ObjectPoolingBehaviour> PlayerTargetPooling;
    std::string LevelUpFX;
    std::string MobDeadFX;
    engine::Handle<ObjectPoolingBehaviour> _playerDeadFxPooling;
    engine::Handle<ObjectPoolingBehaviour> _enemyPlayerSpawnFxPooling;
    std::unique_ptr<ItemPacks> CurrentItemPacks;
    // Ground layers for snapping and for the ground probe (scene data).
    int _zoneLayer = 0;
    int _zoneLayer2 = 0;

    UnitController();
    ~UnitController() override;

    const std::map<int32_t, engine::Handle<UnitBase>>& Units() const { return units_; }
    const std::map<int32_t, InfoPacket>& InfoPackets() const { return infoPackets_; }

    // Adds a unit made elsewhere under its SocketID (tests, tools); no event is raised.
    void Register(UnitBase* unit);
    // The unit with that id (the local player for its own id), or null. The flag changes nothing.
    UnitBase* GetUnit(int32_t id, bool flag = false) const;
    PlayerBase* GetPlayer(int32_t id) const;
    // The registry holds exactly this unit under the id.
    bool HoldsUnit(int32_t id, const UnitBase* unit) const;
    // Drops a pending record, removes the unit, raises OnUnitDestroyed and
    // (unless keepObject) destroys its object. Nothing for the local player.
    void DestroyUnit(int32_t id, bool keepObject);
    // Every unit and every pending record; never the local player.
    void DestroyAllUnits();
    // Queues a record (OTHER_INFO after its kind and id), replacing one pending for the id.
    void QueueUnit(int32_t kind, int32_t id, const vnet::PacketReader& rest);
    // Drops a pending record; true when there was one.
    bool DropPending(int32_t id);

    // The ground under p (its y is ignored); p itself where there is no ground.
    engine::Vector3 GetZonePosition(engine::Vector3 p) const;
    engine::Vector3 GetZonePositionNormal(engine::Vector3 p) const;
    // Ground below the point (probed straight down from above it).
    bool HasGround(engine::Vector3 p) const;

    PlayerBodyTemplate GetPlayerClassData(int nation, int bClass, int race) const;
    PlayerBodyTemplate GetPlayerTransformClassData(const std::string& key, int nation, int bClass,
                                                   int race) const;
    const RaceDefaultArmorDatas* GetRaceDefaultArmorDatas(int nation, int bClass, int race) const;
    ItemModel GetNpcSpidModel(int spid, bool isMonster) const;

    void PlayerDead(PlayerBase& player);
    void EnemyPlayerSpawned(PlayerBase& player);

    // Applies the remote configuration's switches of the registry and of players.
    static void ApplyRemoteConfig();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void InitializeInstance() override {}

private:
    // The NPC model names by model id, from the NPC table, unless the scene gave them.
    void LoadNpcModelNames();
    void SpawnOne();
    void Spawn(InfoPacket& record);
    void UpdateUnits();
    void PlayPooledEffect(ObjectPoolingBehaviour* pool, PlayerBase& player);

    std::map<int32_t, engine::Handle<UnitBase>> units_;
    std::map<int32_t, InfoPacket> infoPackets_;
    std::vector<int32_t> _removedUnitIds;
    std::size_t remoteConfigToken_ = 0;
    // The unit packets' receivers; leaving the world destroys every unit.
    ReceiverSet receivers_;
    Subscription leftWorld_;
};

}  // namespace game
