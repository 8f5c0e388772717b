#include "core/pool/PoolDespawner.h"

#include "core/pool/ObjectPooling.h"

#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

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

// Delayed despawns are keyed apart from the object's own tweens, so that
// stopping those (which every despawn does) never cancels a pending one, yet
// they die with the object.
const char kDelayedDespawnKey = 0;

// Pending delayed despawns per copy, so handing the copy out again can cancel
// them: a despawn asked for one use must not end the next one.
std::unordered_map<std::uint64_t, std::vector<engine::TweenRef>>& Pending() {
    static std::unordered_map<std::uint64_t, std::vector<engine::TweenRef>> pending;
    return pending;
}

void PrunePending() {
    auto& pending = Pending();
    for (auto it = pending.begin(); it != pending.end();) {
        std::erase_if(it->second, [](const engine::TweenRef& t) { return !t.IsActive(); });
        it = it->second.empty() ? pending.erase(it) : std::next(it);
    }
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
    engine::TweenTarget owner = engine::TweenTarget::Key(&kDelayedDespawnKey);
    owner.owner = object.id();
    engine::Handle<engine::GameObject> handle(&object);
    engine::TweenRef call = engine::Tweens::DelayedCall(
        owner, delay,
        [handle] {
            if (engine::GameObject* target = handle.get())
                PoolDespawner::Despawn(*target);
        },
        true);
    if (Pending().size() >= 64)
        PrunePending();
    Pending()[object.id().key()].push_back(call);
}

void PoolDespawner::CancelPending(const engine::GameObject& object) {
    auto it = Pending().find(object.id().key());
    if (it == Pending().end())
        return;
    std::vector<engine::TweenRef> calls = std::move(it->second);
    Pending().erase(it);
    for (engine::TweenRef& call : calls)
        call.Kill(false);
}

}  // namespace game
