// Base of every controller that exists once and is reached from anywhere
// through its own type: T::instance() finds it on demand (inactive objects
// included), and a second copy removes itself after running its setup.
#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Handle.h"

namespace game {

template <typename T>
class Singleton : public engine::Component {
public:
    // The slot, filled by a search of the loaded scenes when it is empty (the search may find nothing).
    static T* instance() {
        if (!slot_) {
            engine::Engine* engine = engine::Engine::Current();
            slot_ = engine ? engine->FindFirstObjectOfType<T>(true) : nullptr;
        }
        return slot_.get();
    }

    // The slot as it is, without searching; empty once the instance has been destroyed.
    static T* instanceSafely() { return slot_.get(); }

protected:
    static void SetInstance(T* value) { slot_ = engine::Handle<T>(value); }
    static void SetInstance(engine::Handle<T> value) { slot_ = value; }

    // The controller's own setup: wiring of buttons, events and lists. Runs once, at first activation,
    // for a duplicate too (which is then removed at the end of the frame).
    virtual void InitializeInstance() = 0;

    void Awake() final {
        T* found = instance();
        if (found != nullptr && found != static_cast<T*>(this)) {
            // Only this component goes; its object, siblings and children stay.
            engine::Destroy(this);
        } else {
            SetInstance(static_cast<T*>(this));
        }
        InitializeInstance();
    }

private:
    static inline engine::Handle<T> slot_;
};

}  // namespace game
