/*
 * Owns the registry of units other than the local player, from the queued server record to the
 * destroyed object. QueueUnit stores a record, Update spawns at most one per frame and then steps
 * the registered units and the local player. DestroyUnit takes a unit out and announces it. The
 * rest answers questions the units ask: ground height, body templates, NPC models and pooled
 * effects. Lookups go through handles, so an entry may name an object that no longer exists until
 * UpdateUnits drops it.
 */
#include "world/units/UnitController.h"

#include "world/looks/EquippedCapeBehaviour.h"

#include <fmt/format.h>

#include "boot/config/RemoteConfigController.h"
#include "boot/content/NewBundleLoader.h"
#include "core/items/ItemsController.h"
#include "core/pool/ObjectPoolingBehaviour.h"
#include "core/services/WorldEvents.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/assets/Asset.h"
#include "engine/world/Physics.h"
#include "world/WorldServices.h"
#include "world/units/MainPlayer.h"
#include "world/units/Npc.h"
#include "world/units/PlayerBase.h"
#include "world/units/UnitReceivers.h"

namespace game {

namespace {

// A missing field, a string or a fractional number does not match, and none of them throws.
bool FieldEquals(const nlohmann::json& fields, const char* name, int value) {
    auto it = fields.find(name);
    return it != fields.end() && it->is_number_integer() && it->get<int>() == value;
}

bool IsBody(const engine::TemplateAsset& body, int nation, int bClass, int race) {
    const nlohmann::json& f = body.Fields();
    return FieldEquals(f, "Nation", nation) && FieldEquals(f, "bClass", bClass) &&
           FieldEquals(f, "bRace", race);
}

bool IsBody(const nlohmann::json& entry, int nation, int bClass, int race) {
    if (!entry.is_object()) {
        return false;
    }
    // The body's values sit one level down, under "fields"; an entry without it is no match.
    auto fields = entry.find("fields");
    return fields != entry.end() && FieldEquals(*fields, "Nation", nation) &&
           FieldEquals(*fields, "bClass", bClass) && FieldEquals(*fields, "bRace", race);
}

}  // namespace

UnitController::UnitController() {
    UnitReceivers::Install(receivers_);
    // Leaving the world drops the queued records as well as the units, so none of them spawns
    // afterwards.
    leftWorld_ = Subscription(WorldEvents::OnLeftWorld(), [this] { DestroyAllUnits(); });
}
UnitController::~UnitController() = default;

void UnitController::Start() {
    LoadNpcModelNames();
    // The setting's value serves as both the bundle name and the asset name in the lookup below.
    const std::string pack = engine::Settings::Default().GetString(kItemPacksSetting, kDefaultItemPack);
    if (NewBundleLoader* loader = NewBundleLoader::instance()) {
        if (auto asset = loader->GetIn<engine::TextAsset>(pack, pack)) {
            try {
                CurrentItemPacks = std::make_unique<ItemPacks>(ItemPacks::FromJson(asset->Json()));
                if (ItemsController* items = ItemsController::instance()) {
                    items->LoadItemModel(*CurrentItemPacks);
                }
            } catch (const std::exception& e) {
                engine::Log::Error("item pack " + pack + ": " + e.what());
                // A pack that failed partway is dropped, so GetPlayerClassData returns null
                // instead of working from it.
                CurrentItemPacks.reset();
            }
        }
    }
    // Applied once with the values at hand, then again after each completed fetch.
    ApplyRemoteConfig();
    remoteConfigToken_ = RemoteConfigController::OnFetchCompleted().Add([] { ApplyRemoteConfig(); });
}

void UnitController::LoadNpcModelNames() {
    NewBundleLoader* loader = NewBundleLoader::instance();
    // A filled table is not read twice. If an earlier call found no table, a later one tries
    // again.
    if (!_npcSpidDatasNew.empty() || loader == nullptr) {
        return;
    }
    auto table = loader->GetIn<engine::TextAsset>("gameminidata", "npcDatas");
    if (!table) {
        return;
    }
    try {
        for (const auto& row : table->Json()) {
            // Rows without an integer id and a string model are skipped, and the rest of the table
            // still loads. If an id occurs twice, the later row wins.
            if (row.is_object() && row.contains("NpcID") && row["NpcID"].is_number_integer() &&
                row.contains("Model") && row["Model"].is_string()) {
                std::string model = row["Model"].get<std::string>();
                // Names are stored without the ending because GetNpcSpidModel adds it back:
                // "wolf.prefab" is 11 characters, less 7 leaves "wolf". A name that is nothing but
                // the ending is kept as it is.
                if (const std::string suffix = ".prefab";
                    model.size() > suffix.size() &&
                    model.compare(model.size() - suffix.size(), suffix.size(), suffix) == 0) {
                    model.resize(model.size() - suffix.size());
                }
                _npcSpidDatasNew[row["NpcID"].get<int>()] = std::move(model);
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("npcDatas: ") + e.what());
    }
}

// The callback sits in an event outside this object, so it has to be removed by its token.
void UnitController::OnDestroy() {
    if (remoteConfigToken_ != 0) {
        RemoteConfigController::OnFetchCompleted().Remove(remoteConfigToken_);
        remoteConfigToken_ = 0;
    }
}

// Writes to shared switches, among them those of PlayerBase and EquippedCapeBehaviour, so one call
// reaches all users of these values.
void UnitController::ApplyRemoteConfig() {
    const RemoteConfigValues& values = RemoteConfigController::Values();
    PlayerDeadFXEnabled = values.PlayerDeadFXEnabled;
    EnemyPlayerSpawnFxEnabled = values.EnemyPlayerSpawnFxEnabled;
    PlayerBase::UnitCountForLod2 = values.UnitCountForLod2;
    EquippedCapeBehaviour::EquippedCapeClothAnimationEnabled = values.EquippedCapeClothAnimationEnabled;
}

// The local player is kept out because UpdateUnits steps it separately; registered here, it would
// be stepped twice a frame.
void UnitController::Register(UnitBase* unit) {
    if (unit != nullptr && !unit->isMainPlayer()) {
        units_[unit->SocketID] = engine::Handle<UnitBase>(unit);
    }
}

// The local player is checked first since it has no registry entry. Null means either an unknown
// id or an entry whose object is gone.
UnitBase* UnitController::GetUnit(int32_t id, bool) const {
    if (MainPlayer* me = MainPlayer::Instance(); me != nullptr && me->SocketID == id) {
        return me;
    }
    auto it = units_.find(id);
    return it == units_.end() ? nullptr : it->second.get();
}

PlayerBase* UnitController::GetPlayer(int32_t id) const {
    return dynamic_cast<PlayerBase*>(GetUnit(id));
}

// Tells whether this very object holds the id, which can fail after a newer unit has taken the
// same id.
bool UnitController::HoldsUnit(int32_t id, const UnitBase* unit) const {
    auto it = units_.find(id);
    return it != units_.end() && unit != nullptr && it->second.get() == unit;
}

void UnitController::QueueUnit(int32_t kind, int32_t id, const vnet::PacketReader& rest) {
    // A newer record for the same id replaces the waiting one, so only the latest state is
    // spawned.
    infoPackets_.insert_or_assign(id, InfoPacket{kind, id, rest});
}

// True means the unit was still waiting to be spawned and now will not be.
bool UnitController::DropPending(int32_t id) {
    return infoPackets_.erase(id) != 0;
}

// Removes a unit by id, whether it is still queued or already in the world. With keepObject the
// registry forgets it and subscribers are told, but the object and its mark are left alone.
void UnitController::DestroyUnit(int32_t id, bool keepObject) {
    infoPackets_.erase(id);
    UnitBase* unit = GetUnit(id);
    if (unit == nullptr || unit->isMainPlayer()) {
        return;
    }
    // The entry goes before the event, so a subscriber that looks up the id no longer finds the
    // unit, though the pointer it receives still works.
    units_.erase(id);
    OnUnitDestroyed.Invoke(unit);
    if (keepObject) {
        return;
    }
    if (auto* player = dynamic_cast<PlayerBase*>(unit)) {
        // The mark comes from a pool and goes back there for the next player; it is destroyed only
        // when the pool is gone.
        if (PlayerTargetSelectBehaviour* mark = player->PlayerTargetObject.get()) {
            if (ObjectPoolingBehaviour* pool = PlayerTargetPooling.get()) {
                pool->ReturnPool(mark->gameObject());
            } else {
                engine::Destroy(&mark->gameObject());
            }
            player->PlayerTargetObject = nullptr;
        }
    }
    // Skips an object already on its way out, so it is not destroyed a second time.
    if (!unit->gameObject().destroyPending()) {
        engine::Destroy(&unit->gameObject());
    }
}

void UnitController::DestroyAllUnits() {
    infoPackets_.clear();
    // DestroyUnit erases from units_, which would break a loop running over that map, so the ids
    // are copied first.
    std::vector<int32_t> ids;
    ids.reserve(units_.size());
    for (const auto& [id, unit] : units_) {
        ids.push_back(id);
    }
    for (int32_t id : ids) {
        DestroyUnit(id, false);
    }
    // Entries whose object was already gone are not reported again.
    units_.clear();
}

void UnitController::Update() {
    // Spawning and stepping are guarded separately, so an unreadable record does not stop the
    // units from moving in that frame.
    try {
        SpawnOne();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("UnitController: a unit record could not be read: ") + e.what());
    }
    try {
        UpdateUnits();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("UnitController: ") + e.what());
    }
}

void UnitController::UpdateUnits() {
    // Counts the entries before gone ones are dropped, and leaves out the local player.
    UnitCount = static_cast<int>(units_.size());
    for (const auto& [id, handle] : units_) {
        UnitBase* unit = handle.get();
        if (unit == nullptr) {
            // Erasing here would invalidate the loop's iterator, so gone ids are collected and
            // removed after it.
            _removedUnitIds.push_back(id);
        } else {
            unit->UpdateManuel();
        }
    }
    if (MainPlayer* me = MainPlayer::Instance(); me != nullptr && me->gameObject().activeInHierarchy()) {
        me->UpdateManuel();
    }
    if (!_removedUnitIds.empty()) {
        for (int32_t id : _removedUnitIds) {
            // Only when the entry still names the gone object (a new unit may have taken the id).
            if (auto it = units_.find(id); it != units_.end() && !it->second) {
                units_.erase(it);
            }
        }
        _removedUnitIds.clear();
    }
}

void UnitController::SpawnOne() {
    if (infoPackets_.empty()) {
        return;
    }
    auto first = infoPackets_.begin();
    // The record leaves the queue before it is read. If reading throws, it is lost rather than
    // tried again every frame.
    InfoPacket record = std::move(first->second);
    infoPackets_.erase(first);
    Spawn(record);
}

// Builds a player for kind 1 and an NPC or monster for any other kind. A unit enters units_ and is
// announced only after its record was read and its model built, so subscribers of OnUnitSpawned
// get a finished unit.
void UnitController::Spawn(InfoPacket& record) {
    const int32_t id = record.socketId;
    if (MainPlayer* me = MainPlayer::Instance(); me != nullptr && me->SocketID == id) {
        // The local player is never a registry unit; its own info comes as MYINFO.
        return;
    }
    if (record.kind == 1) {
        engine::GameObject* object = engine::Templates::Instantiate(_playerPrefab, nullptr);
        auto* player = object != nullptr ? object->GetComponent<PlayerBase>() : nullptr;
        if (player == nullptr) {
            engine::Log::Error("UnitController: the player template \"" + _playerPrefab +
                               "\" makes no player");
            if (object != nullptr) {
                engine::Destroy(object);
            }
            return;
        }
        try {
            player->ReceivedPlayerInfo(record.reader, id);
        } catch (...) {
            // A half-read player is removed here, and the exception goes on to Update, which logs
            // it.
            engine::Destroy(object);
            throw;
        }
        player->UpdateSkins();
        units_[player->SocketID] = engine::Handle<UnitBase>(player);
        OnUnitSpawned.Invoke(player);
        if (WorldServices::SetUserClanData) {
            WorldServices::SetUserClanData(*player);
        }
        return;
    }
    // An older unit with this id is destroyed first, with its event, so that its object is not
    // left in the world without an entry.
    if (GetUnit(id) != nullptr) {
        DestroyUnit(id, false);
    }
    engine::GameObject* object = engine::Templates::Instantiate(_npcPrefab, nullptr);
    auto* npc = object != nullptr ? object->GetComponent<Npc>() : nullptr;
    if (npc == nullptr) {
        engine::Log::Error("UnitController: the NPC template \"" + _npcPrefab + "\" makes no NPC");
        if (object != nullptr) {
            engine::Destroy(object);
        }
        return;
    }
    // Set before ReadInfo, so the id is already in place while the record is read.
    npc->SocketID = id;
    try {
        npc->ReadInfo(record.reader);
    } catch (...) {
        engine::Destroy(object);
        throw;
    }
    npc->UpdateSkins();
    npc->SleepStateChanged(npc->IsSleeping);
    units_[id] = engine::Handle<UnitBase>(npc);
    OnUnitSpawned.Invoke(npc);
}

engine::Vector3 UnitController::GetZonePosition(engine::Vector3 p) const {
    engine::RaycastHit hit;
    // The ray starts at a fixed height and ignores p.y, so the result is the first surface met
    // from above at that x and z.
    const engine::Ray down{{p.x, kGroundRayHeight, p.z}, engine::Vector3::down()};
    if (engine::Physics::Raycast(down, hit, engine::kInfiniteDistance, _zoneLayer,
                                 engine::TriggerQuery::Ignore)) {
        return hit.point;
    }
    // Without ground below, the point stays where it is rather than jumping to the probe's height.
    return p;
}

engine::Vector3 UnitController::GetZonePositionNormal(engine::Vector3 p) const {
    engine::RaycastHit hit;
    const engine::Ray down{{p.x, kGroundRayHeight, p.z}, engine::Vector3::down()};
    if (engine::Physics::Raycast(down, hit, engine::kInfiniteDistance, _zoneLayer,
                                 engine::TriggerQuery::Ignore)) {
        return hit.normal;
    }
    // The zero vector tells the caller that there is no ground here.
    return {};
}

bool UnitController::HasGround(engine::Vector3 p) const {
    engine::RaycastHit hit;
    // Probed from above the point itself: the old forward offset along the world's z axis
    // tested ground two units away from the player.
    const engine::Ray down{{p.x, p.y + 12.0f, p.z}, engine::Vector3::down()};
    // The ray is limited to 100: for a point at height 20 it starts at 32 and finds ground down to
    // -68. It tests _zoneLayer2, not the layer used for snapping.
    return engine::Physics::Raycast(down, hit, 100.0f, _zoneLayer2, engine::TriggerQuery::Ignore);
}

// Returns the first body that matches all three values. With a pack loaded but no match, it logs
// the combination and falls back to the pack's default body; without a pack it returns null.
PlayerBodyTemplate UnitController::GetPlayerClassData(int nation, int bClass, int race) const {
    if (!CurrentItemPacks) {
        return nullptr;
    }
    for (const auto& body : CurrentItemPacks->PlayerClassDatasPrefabs) {
        if (body && IsBody(*body, nation, bClass, race)) {
            return body;
        }
    }
    engine::Log::Error(fmt::format("Error Race {0}_{1}_{2}", nation, bClass, race));
    return CurrentItemPacks->DefaultPlayerClassDatasPrefab;
}

// The first transformation named key decides. If it has no fitting body the result is null, with
// no default and no search of later entries of the same name.
PlayerBodyTemplate UnitController::GetPlayerTransformClassData(const std::string& key, int nation, int bClass,
                                                               int race) const {
    if (!CurrentItemPacks || !CurrentItemPacks->PlayerTransformData.is_array()) {
        return nullptr;
    }
    for (const auto& transform : CurrentItemPacks->PlayerTransformData) {
        if (!transform.is_object() || transform.value("transformName", std::string()) != key) {
            continue;
        }
        auto bodies = transform.find("transformationDatas");
        if (bodies == transform.end() || !bodies->is_array()) {
            return nullptr;
        }
        for (const auto& body : *bodies) {
            if (IsBody(body, nation, bClass, race) && body.contains("name") && body["name"].is_string()) {
                // The whole entry goes into the template, so its "fields" remain available to the
                // user.
                return std::make_shared<engine::TemplateAsset>(body["name"].get<std::string>(), body);
            }
        }
        return nullptr;
    }
    return nullptr;
}

// The result points into _raceDefaultArmors, so it is valid only as long as that entry stays. Null
// means an unknown combination or one without armour data.
const RaceDefaultArmorDatas* UnitController::GetRaceDefaultArmorDatas(int nation, int bClass,
                                                                      int race) const {
    const std::optional<ClassRaceType> body = BodyOf(nation, bClass, race);
    if (!body) {
        return nullptr;
    }
    auto it = _raceDefaultArmors.find(static_cast<int>(*body));
    return it == _raceDefaultArmors.end() ? nullptr : &it->second;
}

// Falls back in steps: an unlisted id uses kFallbackNpcModel, and a name the bundle cannot supply
// uses the first default model. The result is null if there is no default either.
ItemModel UnitController::GetNpcSpidModel(int spid, bool) const {
    auto it = _npcSpidDatasNew.find(spid);
    const std::string name = it != _npcSpidDatasNew.end() ? it->second : std::string(kFallbackNpcModel);
    ItemModel model;
    if (NewBundleLoader* loader = NewBundleLoader::instance()) {
        model = loader->GetIn<engine::TemplateAsset>(kNpcBundle, name + ".prefab");
    }
    if (!model && !_npcDefaultModels.empty()) {
        model = _npcDefaultModels.front();
    }
    return model;
}

void UnitController::PlayPooledEffect(ObjectPoolingBehaviour* pool, PlayerBase& player) {
    if (pool == nullptr) {
        return;
    }
    engine::GameObject* fx = pool->GetObject();
    if (fx == nullptr) {
        return;
    }
    // The position is copied once, so the effect stays where the player stood even if the player
    // moves or is destroyed.
    fx->transform().SetPosition(player.transform().position());
    fx->transform().SetRotation(engine::Quaternion::identity());
    // The pool or the effect may be gone when the delay ends. Handles let the callback notice that
    // and skip the return.
    engine::Handle<ObjectPoolingBehaviour> owner(pool);
    engine::Handle<engine::GameObject> object(fx);
    engine::Tweens::DelayedCall(engine::TweenTarget(pool->gameObject()), kEffectSeconds, [owner, object] {
        if (ObjectPoolingBehaviour* p = owner.get(); p != nullptr && object) {
            p->ReturnPool(*object);
        }
    });
}

void UnitController::PlayerDead(PlayerBase& player) {
    if (PlayerDeadFXEnabled) {
        PlayPooledEffect(_playerDeadFxPooling.get(), player);
    }
}

void UnitController::EnemyPlayerSpawned(PlayerBase& player) {
    if (EnemyPlayerSpawnFxEnabled) {
        PlayPooledEffect(_enemyPlayerSpawnFxPooling.get(), player);
    }
}

}  // namespace game
