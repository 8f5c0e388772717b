// A loaded scene: a name and its root objects. Scenes are made by the SceneManager from
// registered builders; objects marked to survive scene loads live in a scene of their own.
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class GameObject;

class Scene : public Object {
public:
    Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    // The scene that holds survive-scene-load objects; never unloaded by a scene load.
    bool isPersistent() const { return persistent_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    std::size_t rootCount() const { return roots_.size(); }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;

    void AddRoot(GameObject* object) { roots_.push_back(object); }
    void RemoveRoot(GameObject* object) { std::erase(roots_, object); }

    std::string name_;
    bool persistent_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
