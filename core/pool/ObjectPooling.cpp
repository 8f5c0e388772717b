/*
 * Hands out copies from per-template pools and remembers which pool each copy came from.
 * BuildPools fills the pools and maps template names to indices in _objectDatas; until it has run,
 * from InitializeInstance, Start or the owner, lookups fail. Each Spawn goes through Take, which
 * records the copy's origin in a static table shared by all instances.
 */
#include "core/pool/ObjectPooling.h"

#include <algorithm>

#include "core/pool/PoolDespawner.h"
#include "engine/Log.h"

namespace game {

namespace {
// The table is swept of destroyed copies whenever it doubles past this size.
constexpr std::size_t kPurgeFloor = 64;
std::size_t purgeAt = kPurgeFloor;
}  // namespace

std::unordered_map<std::uint64_t, ObjectPooling::Origin>& ObjectPooling::UnPooledObjects() {
    static std::unordered_map<std::uint64_t, Origin> table;
    return table;
}

void ObjectPooling::Purge() {
    auto& table = UnPooledObjects();
    std::erase_if(table, [](const auto& entry) {
        // Splits the 64-bit key back into the two halves of the object id, low 32 bits first.
        const engine::ObjectId id{static_cast<std::uint32_t>(entry.first),
                                  static_cast<std::uint32_t>(entry.first >> 32)};
        return !engine::Object::IsAlive(id);
    });
    // The next sweep waits until the table doubles: 100 survivors give 200, while 10 give the
    // floor of 64.
    purgeAt = std::max(kPurgeFloor, table.size() * 2);
}

void ObjectPooling::Record(engine::GameObject& copy, ObjectPooling& pooling, std::size_t index) {
    auto& table = UnPooledObjects();
    if (table.size() >= purgeAt)
        Purge();
    // A copy taken again overwrites its earlier entry, so the table holds one origin per object.
    table[copy.id().key()] = Origin{engine::Handle<ObjectPooling>(&pooling), index};
}

bool ObjectPooling::IsUnPooled(const engine::GameObject& copy) {
    // Tests the key only; the entry of a destroyed copy still counts until the next purge.
    return UnPooledObjects().count(copy.id().key()) != 0;
}

std::size_t ObjectPooling::UnPooledCount() {
    Purge();
    return UnPooledObjects().size();
}

void ObjectPooling::InitializeInstance() {
    if (_initAction == PoolInitAction::OnCreate)
        BuildPools();
}

void ObjectPooling::Start() {
    if (_initAction == PoolInitAction::OnFirstFrame)
        BuildPools();
}

void ObjectPooling::BuildPools() {
    poolsByTemplate.clear();
    for (std::size_t i = 0; i < _objectDatas.size(); ++i) {
        ObjectData& data = _objectDatas[i];
        // Settled before Prefill, which creates the copies under Parent.
        if (!data.Parent || data.manuelSetParent())
            data.Parent = engine::Handle<engine::GameObject>(&gameObject());
        data.Prefill();
        // Names must be unique to reach every pool: if entries 0 and 1 share a name, lookups find
        // 1.
        poolsByTemplate[data.ObjectPrefab.name] = i;
    }
    built_ = true;
}

ObjectData* ObjectPooling::FindObjectData(const PoolTemplate& objectPrefab) {
    auto it = poolsByTemplate.find(objectPrefab.name);
    // The index check covers an _objectDatas list that was shortened after the pools were built.
    if (it == poolsByTemplate.end() || it->second >= _objectDatas.size()) {
        engine::Log::Error("prefab is haven't in objects data [" + objectPrefab.name + "]");
        return nullptr;
    }
    return &_objectDatas[it->second];
}

engine::GameObject* ObjectPooling::Take(const PoolTemplate& objectPrefab) {
    ObjectData* data = FindObjectData(objectPrefab);
    if (data == nullptr)
        return nullptr;
    engine::GameObject* copy = data->Take();
    if (copy != nullptr) {
        // A despawn still pending from earlier use must not take the copy away from its new user.
        PoolDespawner::CancelPending(*copy);
        // data points into _objectDatas, so subtracting the start of the vector gives the pool's
        // index.
        Record(*copy, *this, static_cast<std::size_t>(data - _objectDatas.data()));
    }
    return copy;
}

engine::GameObject* ObjectPooling::Spawn(const PoolTemplate& objectPrefab) {
    return Take(objectPrefab);
}

engine::GameObject* ObjectPooling::Spawn(const PoolTemplate& objectPrefab, engine::Vector3 position) {
    engine::GameObject* copy = Take(objectPrefab);
    // Replaces only the position; rotation and scale stay as Take restored them from the template.
    if (copy != nullptr)
        copy->transform().SetPosition(position);
    return copy;
}

engine::GameObject* ObjectPooling::Spawn(const PoolTemplate& objectPrefab, engine::Vector3 position,
                                         engine::Quaternion rotation) {
    engine::GameObject* copy = Take(objectPrefab);
    if (copy != nullptr) {
        copy->transform().SetPosition(position);
        copy->transform().SetRotation(rotation);
    }
    return copy;
}

engine::GameObject* ObjectPooling::Spawn(const PoolTemplate& objectPrefab, engine::Vector3 position,
                                         engine::Quaternion rotation, engine::GameObject* parent) {
    engine::GameObject* copy = Spawn(objectPrefab, position, rotation);
    if (copy != nullptr)
        copy->SetParent(parent, true);
    return copy;
}

}  // namespace game
