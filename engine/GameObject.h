// A node of the world: a name, an active flag, a parent and children, a Transform, a layer,
// the scene it belongs to, and the components that give it behaviour. Objects are created and
// owned by the current Engine; refer to them across frames through Handle<GameObject>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Engine;
class Scene;

// What a subsystem derives from an object's component list and keeps beside the object (the UI
// keeps its drawables and layout parts here, so a frame need not search the list for them).
// The object drops it whenever a component is added, marked for destruction or removed. `kind`
// is an address the subsystem owns, so that it can tell its own digest without a cast.
class ComponentDigest {
public:
    explicit ComponentDigest(const void* kind) : kind(kind) {}
    virtual ~ComponentDigest() = default;
    const void* const kind;
};

class GameObject : public Object {
public:
    // Creates an active object under `parent`, or as a root of the scene being built / the active
    // scene when `parent` is null.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    // Enabled colliders of the object move to the new layer's queries.
    void SetLayer(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // The engine that owns the object.
    Engine& engine() const { return *engine_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    GameObject* root();
    const std::vector<GameObject*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    // Moves the object under `parent` (null: a root of its scene). Refuses cycles.
    // With worldPositionStays the world position and rotation are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject& ancestor) const;
    std::size_t siblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Descendant by a slash-separated path of names ("Panel/Button"), or null.
    GameObject* Find(std::string_view path) const;

    Scene* scene() const;
    // Survive-scene-load applies to the whole tree, so it is kept on the root object.
    bool surviveSceneLoad() const;
    void SetSurviveSceneLoad(bool survive);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->destroyPending()) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }

    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (!c->destroyPending()) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    out.push_back(t);
                }
            }
        }
    }

    // This object first, then its parents.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (includeInactive || o->activeInHierarchy()) {
                if (T* t = o->GetComponent<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }

    // This object first, then its descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (const GameObject* child : children_) {
            if (child->destroyPending()) {
                continue;
            }
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The digest kept beside the components, or null once they changed (see ComponentDigest).
    ComponentDigest* componentDigest() const { return digest_.get(); }
    void SetComponentDigest(std::unique_ptr<ComponentDigest> digest) const { digest_ = std::move(digest); }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    explicit GameObject(Engine& engine, std::string name);

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (destroyPending() || (!includeInactive && !activeInHierarchy())) {
            return;
        }
        GetComponents(out);
        for (const GameObject* child : children_) {
            child->CollectInChildren(out, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void RemoveFromParentList();
    void ComponentsChanged() { digest_.reset(); }

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool surviveSceneLoad_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::unique_ptr<ComponentDigest> digest_;
    std::size_t registryIndex_ = 0;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

// Marks the object's tree to survive Single scene loads.
inline void DontDestroyOnLoad(GameObject& object) {
    object.SetSurviveSceneLoad(true);
}

}  // namespace engine
