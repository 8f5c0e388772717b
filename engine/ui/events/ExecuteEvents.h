// Delivery of one UI event to the components of an object, and the search for the object that
// handles an event: the object itself or the nearest ancestor with an enabled handler.
#pragma once

#include <vector>

#include "engine/GameObject.h"

namespace engine::ui {

template <typename H>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->destroyPending() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) {
            return true;
        }
    }
    return false;
}

// Calls `f` on every enabled component of `object` implementing H; false when there was none.
template <typename H, typename F>
bool Execute(GameObject* object, F&& f) {
    if (!object || object->destroyPending() || !object->activeInHierarchy()) {
        return false;
    }
    std::vector<H*> handlers;
    for (const auto& c : object->components()) {
        if (!c->destroyPending() && c->isActiveAndEnabled()) {
            if (H* h = dynamic_cast<H*>(c.get())) {
                handlers.push_back(h);
            }
        }
    }
    for (H* h : handlers) {
        f(*h);
    }
    return !handlers.empty();
}

template <typename H>
GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        if (!o->destroyPending() && o->activeInHierarchy() && HasHandler<H>(*o)) {
            return o;
        }
    }
    return nullptr;
}

// Delivers to the handler found from `object` upwards; returns that object or null.
template <typename H, typename F>
GameObject* ExecuteHierarchy(GameObject* object, F&& f) {
    GameObject* target = GetEventHandler<H>(object);
    if (target) {
        Execute<H>(target, f);
    }
    return target;
}

}  // namespace engine::ui
