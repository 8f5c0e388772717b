/*
 * Walks the current engine's object trees depth first, parent before children, and offers each
 * object to a visitor, which answers false to end the whole walk. Both lookups are visitors over
 * that walk.
 */
#include "engine/Tags.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// Stops early once `visit` answers false.
template <typename F>
bool Walk(GameObject& object, F& visit) {
    // True here skips the object with its whole subtree but lets its siblings go on; false is kept
    // for a visitor that is finished.
    if (object.destroyPending() || !object.activeInHierarchy()) {
        return true;
    }
    if (!visit(object)) {
        return false;
    }
    for (GameObject* child : object.children()) {
        if (!Walk(*child, visit)) {
            return false;
        }
    }
    return true;
}

template <typename F>
void EachObject(F visit) {
    Engine* e = Engine::Current();
    if (e == nullptr) {
        return;
    }
    for (const auto& scene : e->loadedScenes()) {
        for (GameObject* root : scene->rootObjects()) {
            if (!Walk(*root, visit)) {
                return;
            }
        }
    }
    // Visited last, so a match in a loaded scene wins over a persistent one in
    // FindGameObjectWithTag.
    for (GameObject* root : e->persistentScene().rootObjects()) {
        if (!Walk(*root, visit)) {
            return;
        }
    }
}

}  // namespace

GameObject* FindGameObjectWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    EachObject([&](GameObject& o) {
        if (o.CompareTag(tag)) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    EachObject([&](GameObject& o) {
        if (o.CompareTag(tag)) {
            out.push_back(&o);
        }
        return true;
    });
    return out;
}

}  // namespace engine
