// Base of every controller that exists once and is reached from anywhere
// through its own type: T::instance() finds it on demand (inactive objects
// included), and a second copy removes itself after running its setup.
//
// Every copy registers itself when it is created and leaves the register
// when it is freed, so filling an empty slot looks at the live copies of T
// only, never through the scenes.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Handle.h"

namespace game {

template <typename T>
class Singleton : public engine::Component {
public:
    // The slot, filled with the oldest live copy when it is empty (there may be none).
    static T* instance() {
        if (!slot_) {
            for (Singleton* copy : Copies()) {
                if (!copy->destroyPending()) {
                    slot_ = engine::Handle<T>(static_cast<T*>(copy));
                    break;
                }
            }
        }
        return slot_.get();
    }

    // The slot as it is, without searching; empty once the instance has been destroyed.
    static T* instanceSafely() { return slot_.get(); }

protected:
    Singleton() { Copies().push_back(this); }
    ~Singleton() override { std::erase(Copies(), this); }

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
    static std::vector<Singleton*>& Copies() {
        static std::vector<Singleton*> copies;
        return copies;
    }

    static inline engine::Handle<T> slot_;
};

}  // namespace game
