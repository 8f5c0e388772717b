/*
 * Keeps an object's place in the tree, its layer, its active flag and its component list in step
 * with the rest of the engine. SetParent clears scene_ on an object that gains a parent, so the
 * scene of a tree is read from its root. SetActive, SetParent and Attach store the new state first
 * and call the engine's Sync last.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/world/Collider.h"
#include "engine/world/Physics.h"

namespace engine {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Engine::Get().CreateGameObject(std::move(name), parent);
}

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

// The new layer is stored before the colliders are reported, since LayerChanged is handed only the
// collider.
void GameObject::SetLayer(int layer) {
    if (layer == layer_) {
        return;
    }
    layer_ = layer;
    for (const auto& component : components_) {
        if (auto* collider = dynamic_cast<Collider*>(component.get())) {
            Physics::LayerChanged(*collider);
        }
    }
}

// Compares the object's own flag. Switching on a child of an inactive parent still stores and
// syncs, though activeInHierarchy stays false.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    engine_->Sync(*this);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) {
        o = o->parent_;
    }
    return o;
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_) {
        o = o->parent_;
    }
    return o->scene_;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

// Leaves parent_ and scene_ as they were, so the caller must set them next.
void GameObject::RemoveFromParentList() {
    if (parent_) {
        std::erase(parent_->children_, this);
    } else if (scene_) {
        scene_->RemoveRoot(this);
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // IsChildOf counts the object itself, so this refuses self-parenting too. A cycle would make
    // every walk up parent_ endless.
    if (parent && parent->IsChildOf(*this)) {
        Log::Warning("Refused to parent '" + name_ + "' under its own descendant '" + parent->name_ + "'");
        return;
    }
    // Pose and scene are read while the old parent is still linked, because both depend on that
    // chain.
    Vector3 worldPos = transform_.position();
    Quaternion worldRot = transform_.rotation();
    Scene* oldScene = scene();
    RemoveFromParentList();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        scene_ = nullptr;
    } else {
        // A detached grandchild becomes a root of the scene its old root was in; the target scene
        // serves only a tree that had none.
        scene_ = oldScene ? oldScene : &engine_->TargetScene();
        scene_->AddRoot(this);
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    engine_->Sync(*this);
}

// Returns 0 both for the first sibling and for an object found in no list.
std::size_t GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->rootObjects() : children_);
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<std::size_t>(it - list.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    std::vector<GameObject*>* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) {
        return;
    }
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) {
        return;
    }
    // The index counts positions after removal. In [A, B, C], moving A to 1 gives [B, A, C], and 5
    // is clamped to 2, giving [B, C, A].
    list->erase(it);
    index = std::min(index, list->size());
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), this);
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

// Empty parts are skipped, so "/Panel//Button" equals "Panel/Button", and a path with no names
// gives null. The first live child with a matching name is taken without backtracking to a later
// namesake.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        const GameObject* next = nullptr;
        for (const GameObject* child : current->children_) {
            if (child->name_ == part && !child->destroyPending()) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

bool GameObject::surviveSceneLoad() const {
    Scene* s = scene();
    return s && s->isPersistent();
}

void GameObject::SetSurviveSceneLoad(bool survive) {
    GameObject* top = root();
    Scene* current = top->scene_;
    Scene* wanted = survive ? &engine_->persistentScene() : &engine_->activeScene();
    // Turning survival off moves only a tree that is in the persistent scene or in none; one in
    // another scene stays there.
    if (current == wanted || (!survive && current && !current->isPersistent())) {
        return;
    }
    if (current) {
        current->RemoveRoot(top);
    }
    top->scene_ = wanted;
    wanted->AddRoot(top);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    // A component added to a dying object is marked too, so GetComponent skips it from the start.
    if (destroyPending()) {
        c.destroyPending_ = true;
    }
    components_.push_back(std::move(component));
    ComponentsChanged();
    engine_->Register(c);
    engine_->Sync(*this);
}

}  // namespace engine
