#include "core/pool/PoolDespawner.h"

#include "core/pool/ObjectPooling.h"
#include "engine/Coroutine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"

namespace game {

namespace {

void KillTweensBelow(engine::GameObject& object) {
    engine::Tweens::KillTweensOf(engine::TweenTarget(object.transform()), false);
    engine::Tweens::KillTweensOf(engine::TweenTarget(object), false);
    for (engine::GameObject* child : object.children())
        KillTweensBelow(*child);
}

engine::Coroutine DespawnLater(engine::Handle<engine::GameObject> object, float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    if (engine::GameObject* target = object.get())
        PoolDespawner::Despawn(*target);
}

}  // namespace

void PoolDespawner::Despawn(engine::GameObject& object) {
    KillTweensBelow(object);
    ObjectPooling* pooling = ObjectPooling::instance();
    if (pooling != nullptr)
        object.SetParent(&pooling->gameObject(), true);
    object.SetActive(false);

    auto& table = ObjectPooling::UnPooledObjects();
    auto it = table.find(object.id().key());
    ObjectPooling* owner = it != table.end() ? it->second.pooling.get() : nullptr;
    if (owner == nullptr || it->second.index >= owner->_objectDatas.size()) {
        engine::Log::Error("Is Not Pool object. Check it. " + object.name());
        return;
    }
    owner->_objectDatas[it->second.index].Return(object);
}

void PoolDespawner::Despawn(engine::GameObject& object, float delay) {
    ObjectPooling* pooling = ObjectPooling::instance();
    if (pooling == nullptr || !pooling->isActiveAndEnabled()) {
        // Nothing can wait on our behalf; putting it back now beats leaking it.
        engine::Log::Warning("no active ObjectPooling to wait for the despawn of " + object.name() +
                             "; despawned at once");
        Despawn(object);
        return;
    }
    pooling->StartCoroutine(DespawnLater(engine::Handle<engine::GameObject>(&object), delay));
}

}  // namespace game
