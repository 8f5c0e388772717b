/*
 * Passes a component's requests on to its GameObject's engine: enabling goes to Engine::Sync,
 * coroutines to the scheduler under this component's id.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // The new flag is stored first so that Sync sees it; a component not yet attached only keeps
    // the flag.
    enabled_ = enabled;
    if (gameObject_) {
        gameObject_->engine_->Sync(*gameObject_);
    }
}

CoroutineId Component::StartCoroutine(Coroutine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending()) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive");
        // The refused routine was passed by value, so its frame is freed here without its body
        // having run.
        return {};
    }
    return gameObject_->engine_->coroutines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineId id) {
    if (gameObject_) {
        gameObject_->engine_->coroutines().Stop(id);
    }
}

void Component::StopAllCoroutines() {
    if (gameObject_) {
        gameObject_->engine_->coroutines().StopAllOf(id());
    }
}

}  // namespace engine
