/*
 * Hands out copies of one template and takes them back, holding the idle ones inactive in
 * pooledObjects. Awake fills that list up front, GetObject takes from its front and builds a new
 * copy only when no stored one is usable, and ReturnPool appends at the back, so the copy idle
 * longest goes out first. A copy in use is not tracked here until it is returned.
 */
#include "core/pool/ObjectPoolingBehaviour.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace game {

engine::GameObject* ObjectPoolingBehaviour::MakeCopy() {
    if (!_prefab)
        return nullptr;
    engine::GameObject* copy = _prefab.build(&gameObject());
    if (copy == nullptr) {
        engine::Log::Error("pool template [" + _prefab.name + "] built nothing");
        return nullptr;
    }
    // Counts successful builds only; reusing a stored copy leaves it unchanged.
    ++InstantiateCount;
    return copy;
}

void ObjectPoolingBehaviour::Awake() {
    // The first failed build ends the filling, so a missing template costs one attempt, not
    // InitializeCount of them.
    for (int i = 0; i < InitializeCount; ++i) {
        engine::GameObject* copy = MakeCopy();
        if (copy == nullptr)
            return;
        copy->SetActive(false);
        pooledObjects.emplace_back(copy);
    }
}

engine::GameObject* ObjectPoolingBehaviour::GetObject() {
    engine::GameObject* copy = nullptr;
    // Copies destroyed by their holders are dropped, never handed out again.
    while (!pooledObjects.empty() && copy == nullptr) {
        copy = pooledObjects.front().get();
        pooledObjects.erase(pooledObjects.begin());
        if (copy != nullptr && copy->destroyPending())
            copy = nullptr;
    }
    if (copy == nullptr)
        copy = MakeCopy();
    if (copy != nullptr)
        copy->SetActive(true);
    return copy;
}

void ObjectPoolingBehaviour::ReturnPool(engine::GameObject& object) {
    object.SetActive(false);
    object.SetParent(&gameObject(), true);
    pooledObjects.emplace_back(&object);
}

std::size_t ObjectPoolingBehaviour::storedCount() const {
    return static_cast<std::size_t>(std::count_if(pooledObjects.begin(), pooledObjects.end(),
                                                  [](const auto& h) { return static_cast<bool>(h); }));
}

}  // namespace game
