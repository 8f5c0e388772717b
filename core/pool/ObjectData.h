// One pool of ObjectPooling: the stored (inactive) copies of one template.
#pragma once

#include <optional>
#include <vector>

#include "core/pool/PoolTemplate.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace game {

class ObjectData {
public:
    // When set, stored copies go under the ObjectPooling object whatever Parent says.
    bool _manuelSetParent = false;
    engine::Handle<engine::GameObject> Parent;
    PoolTemplate ObjectPrefab;
    int Count = 0;

    bool manuelSetParent() const { return _manuelSetParent; }

    // Replaces the stored copies with Count fresh ones under Parent.
    void Prefill();
    // A stored copy (oldest first) or a new one, placed as the template places
    // its root, active. Null when the template cannot build.
    engine::GameObject* Take();
    // Stores a copy unless it is stored already.
    void Return(engine::GameObject& copy);

    // Stored copies still alive, in storing order.
    std::vector<engine::GameObject*> pooledObjects() const;

private:
    struct Placement {
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 scale;
    };

    // A copy at the world origin without rotation, under `parent`.
    engine::GameObject* MakeCopy(engine::GameObject* parent);

    std::vector<engine::Handle<engine::GameObject>> _pooledObjects;
    // How the template places its root, learnt from the first copy it builds.
    std::optional<Placement> templatePlacement_;
};

}  // namespace game
