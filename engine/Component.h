// Behaviour attached to a GameObject. The engine calls the hooks below in a fixed order:
// Awake on the object's first activation, OnEnable/OnDisable as the component starts and stops
// running, Start before its first Update, then Update/FixedUpdate/LateUpdate every frame while
// running, and OnDestroy when it is freed at the end of the frame in which Destroy was called.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and OnEnable has run.
    bool isActiveAndEnabled() const { return running_; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Runs the coroutine right away up to its first suspension; it then lives as long as this
    // component's object stays active and the component is not destroyed. Starting on an inactive
    // object is refused (logged) and returns an empty id.
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    std::size_t updateIndex_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool running_ = false;
    bool started_ = false;
    bool syncing_ = false;
    bool resyncNeeded_ = false;
};

}  // namespace engine

#include "engine/GameObject.h"
