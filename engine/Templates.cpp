/*
 * Keeps named builders in the current engine's state and runs them on newly created root objects.
 * The lookup by name ends in the overload that takes a builder, so both ways share the build scope
 * and the failure handling.
 */
#include "engine/Templates.h"

#include <map>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {
struct TemplateRegistry {
    std::map<std::string, TemplateBuilder, std::less<>> builders;
};

std::map<std::string, TemplateBuilder, std::less<>>& Registry() {
    // Looked up on each call rather than kept in a static, so the map follows whichever engine is
    // current.
    return Engine::Get().State<TemplateRegistry>().builders;
}
}  // namespace

void Templates::Register(std::string name, TemplateBuilder builder) {
    Registry()[std::move(name)] = std::move(builder);
}

void Templates::Unregister(std::string_view name) {
    auto it = Registry().find(name);
    if (it != Registry().end()) {
        Registry().erase(it);
    }
}

bool Templates::IsRegistered(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

GameObject* Templates::Instantiate(std::string_view name, GameObject* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("Template '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    TemplateBuilder builder = it->second;  // the builder may register templates itself
    return Instantiate(builder, parent, std::string(name));
}

GameObject* Templates::Instantiate(const TemplateBuilder& builder, GameObject* parent, std::string rootName) {
    Engine& engine = Engine::Get();
    // Must be opened before the root is created and stay open while the builder runs, since it
    // holds back Awake and OnEnable.
    Engine::BuildScope scope;
    GameObject* root = engine.CreateGameObject(std::move(rootName), parent);
    // An empty builder is allowed and yields a bare root object.
    if (builder) {
        try {
            builder(*root);
        } catch (const std::exception& e) {
            Log::Error("Template '" + root->name() + "' failed to build: " + e.what());
            engine.Destroy(root);
            return nullptr;
        }
    }
    return root;
}

}  // namespace engine
