// The shared pools: one per template, built from the editor's list, handing
// out active copies and taking them back through PoolDespawner.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/pool/ObjectData.h"
#include "core/singleton/Singleton.h"
#include "engine/Math.h"

namespace game {

enum class PoolInitAction {
    OnCreate = 0,
    OnFirstFrame = 1,
    // Never built automatically; the owner calls BuildPools.
    Manuel = 2,
};

class ObjectPooling : public Singleton<ObjectPooling> {
public:
    std::vector<ObjectData> _objectDatas;
    PoolInitAction _initAction = PoolInitAction::OnCreate;

    void BuildPools();
    bool poolsBuilt() const { return built_; }

    // The pool of a template; logs and answers null for a template without one
    // (also before the pools are built).
    ObjectData* FindObjectData(const PoolTemplate& objectPrefab);

    // Each returns an active copy, or null when the template has no pool.
    engine::GameObject* Spawn(const PoolTemplate& objectPrefab);
    engine::GameObject* Spawn(const PoolTemplate& objectPrefab, engine::Vector3 position);
    engine::GameObject* Spawn(const PoolTemplate& objectPrefab, engine::Vector3 position,
                              engine::Quaternion rotation);
    // Parented under `parent` keeping the world placement just set.
    engine::GameObject* Spawn(const PoolTemplate& objectPrefab, engine::Vector3 position,
                              engine::Quaternion rotation, engine::GameObject* parent);

    // Every copy handed out and still alive knows its pool; entries of
    // destroyed copies are purged as the table grows.
    static bool IsUnPooled(const engine::GameObject& copy);
    static std::size_t UnPooledCount();

protected:
    void InitializeInstance() override;
    void Start() override;

private:
    friend class PoolDespawner;
    struct Origin {
        engine::Handle<ObjectPooling> pooling;
        std::size_t index = 0;
    };
    static std::unordered_map<std::uint64_t, Origin>& UnPooledObjects();
    static void Record(engine::GameObject& copy, ObjectPooling& pooling, std::size_t index);
    static void Purge();

    engine::GameObject* Take(const PoolTemplate& objectPrefab);

    std::unordered_map<std::string, std::size_t> poolsByTemplate;
    bool built_ = false;
};

}  // namespace game
