// A trigger volume of the world that reacts when an object carrying a T component walks in or
// out: warp gates, talk zones, the anvil, jump pads, dropped chests. Subclasses act in
// TriggerEnter and TriggerExit; the scene may add its own listeners beside them.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/world/Collider.h"
#include "world/units/MainPlayer.h"

namespace game {

template <class T>
class InteractableBase : public engine::Component {
public:
    bool _triggerOneTime = false;
    bool _enableLog = false;
    bool _destroyOnTrigger = false;
    engine::Event<> _onTriggerEnter;
    engine::Event<> _onTriggerExit;
    bool triggered = false;

    virtual void TriggerEnter(T&) {}
    virtual void TriggerExit(T&) {}

    void OnTriggerEnter(engine::Collider& other) override {
        if (triggered || Dying(other)) {
            return;
        }
        T* t = other.gameObject().template GetComponent<T>();
        if (t == nullptr) {
            return;
        }
        Report("enter", other);
        if (_triggerOneTime) {
            triggered = true;
        }
        TriggerEnter(*t);
        _onTriggerEnter.Invoke();
        if (_destroyOnTrigger) {
            engine::Destroy(&gameObject());
        }
    }

    void OnTriggerExit(engine::Collider& other) override {
        // A volume or a visitor on its way out of the world leaves nothing to react to: its
        // overlap simply ends, and an exit now would act on half-destroyed objects.
        if (Dying(other)) {
            return;
        }
        T* t = other.gameObject().template GetComponent<T>();
        if (t == nullptr) {
            return;
        }
        Report("exit", other);
        TriggerExit(*t);
        _onTriggerExit.Invoke();
    }

private:
    bool Dying(const engine::Collider& other) const {
        return destroyPending() || gameObject().destroyPending() || other.destroyPending() ||
               other.gameObject().destroyPending();
    }
    void Report(const char* what, const engine::Collider& other) const {
        if (_enableLog) {
            engine::Log::Info(gameObject().name() + " " + what + " " + other.gameObject().name());
        }
    }
};

// Only the local player sets these off.
class MainPlayerInteractable : public InteractableBase<MainPlayer> {};

}  // namespace game
