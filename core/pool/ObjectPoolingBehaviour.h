// A small pool of one template kept below its own object (markers, effects).
#pragma once

#include <vector>

#include "core/pool/PoolTemplate.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace game {

class ObjectPoolingBehaviour : public engine::Component {
public:
    PoolTemplate _prefab;
    int InitializeCount = 100;
    int InstantiateCount = 0;

    // An active copy: a stored one (oldest first) or a new one.
    engine::GameObject* GetObject();
    // Callers give each copy back once.
    void ReturnPool(engine::GameObject& object);

    std::size_t storedCount() const;

protected:
    void Awake() override;

private:
    engine::GameObject* MakeCopy();
    std::vector<engine::Handle<engine::GameObject>> pooledObjects;
};

}  // namespace game
