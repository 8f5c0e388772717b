// Templates: named builder functions that make a fresh object tree (what content tools call a
// prefab). Instantiate creates the root under `parent`, runs the builder on it inside a build
// scope, and only then runs Awake/OnEnable, so the builder's field assignments are in place.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

using TemplateBuilder = std::function<void(GameObject& root)>;

class Templates {
public:
    // The current engine's templates (a fresh engine has none); registering a name again
    // replaces its builder.
    static void Register(std::string name, TemplateBuilder builder);
    static void Unregister(std::string_view name);
    static bool IsRegistered(std::string_view name);

    // Null (and a logged error) for an unknown name.
    static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
    static GameObject* Instantiate(const TemplateBuilder& builder, GameObject* parent = nullptr,
                                   std::string rootName = "GameObject");
};

}  // namespace engine
