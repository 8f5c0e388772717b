/*
 * Keeps the inactive copies of one template in a queue of handles. Prefill builds them ahead, Take
 * hands out the oldest live one or builds another, and Return puts a copy back at the end. Both
 * building paths go through MakeCopy, which learns the root placement that Take later restores.
 */
#include "core/pool/ObjectData.h"

#include <algorithm>

#include "engine/Log.h"

namespace game {

engine::GameObject* ObjectData::MakeCopy(engine::GameObject* parent) {
    if (!ObjectPrefab)
        return nullptr;
    engine::GameObject* copy = ObjectPrefab.build(nullptr);
    if (copy == nullptr) {
        engine::Log::Error("pool template [" + ObjectPrefab.name + "] built nothing");
        return nullptr;
    }
    engine::Transform& t = copy->transform();
    // Must be read before the copy is moved to the origin below, or the template's own placement
    // would be lost.
    if (!templatePlacement_)
        templatePlacement_ = Placement{t.position(), t.rotation(), t.localScale()};
    t.SetPosition(engine::Vector3::zero());
    t.SetRotation(engine::Quaternion::identity());
    if (parent != nullptr)
        copy->SetParent(parent, true);
    return copy;
}

void ObjectData::Prefill() {
    _pooledObjects.clear();
    for (int i = 0; i < Count; ++i) {
        engine::GameObject* copy = MakeCopy(Parent.get());
        // A template that cannot build ends the prefill at once instead of failing Count times.
        if (copy == nullptr)
            return;
        copy->SetActive(false);
        _pooledObjects.emplace_back(copy);
    }
}

engine::GameObject* ObjectData::Take() {
    engine::GameObject* copy = nullptr;
    // Stored copies can be destroyed behind the pool's back (their parent
    // went with a scene); those are dropped, never handed out.
    while (!_pooledObjects.empty() && copy == nullptr) {
        copy = _pooledObjects.front().get();
        _pooledObjects.erase(_pooledObjects.begin());
        // An object marked for destruction can still resolve through its handle, so it is rejected
        // separately.
        if (copy != nullptr && copy->destroyPending())
            copy = nullptr;
    }
    if (copy == nullptr)
        copy = MakeCopy(nullptr);
    if (copy == nullptr)
        return nullptr;
    // Undoes what the last user or MakeCopy did to position, rotation and scale. The parent is not
    // touched.
    if (templatePlacement_) {
        engine::Transform& t = copy->transform();
        t.SetPosition(templatePlacement_->position);
        t.SetRotation(templatePlacement_->rotation);
        t.SetLocalScale(templatePlacement_->scale);
    }
    copy->SetActive(true);
    return copy;
}

void ObjectData::Return(engine::GameObject& copy) {
    // Dead handles go first, then the search prevents a copy stored twice from being handed to two
    // users. Active state and parent stay as they are.
    std::erase_if(_pooledObjects, [](const auto& h) { return !h; });
    const bool stored = std::any_of(_pooledObjects.begin(), _pooledObjects.end(),
                                    [&](const auto& h) { return h.get() == &copy; });
    if (!stored)
        _pooledObjects.emplace_back(&copy);
}

std::vector<engine::GameObject*> ObjectData::pooledObjects() const {
    std::vector<engine::GameObject*> out;
    for (const auto& h : _pooledObjects) {
        if (h)
            out.push_back(h.get());
    }
    return out;
}

}  // namespace game
