#include "core/ui/window/UIWindowRegistry.h"

#include "core/ui/window/UIWindow.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace game {

std::unordered_map<std::uint64_t, engine::Handle<UIWindow>>& UIWindowRegistry::Table() {
    static std::unordered_map<std::uint64_t, engine::Handle<UIWindow>> table;
    return table;
}

UIWindow* UIWindowRegistry::GetWindow(const engine::Component* component) {
    return component != nullptr ? GetWindow(&component->gameObject()) : nullptr;
}

UIWindow* UIWindowRegistry::GetWindow(const engine::GameObject* object) {
    if (object == nullptr)
        return nullptr;
    // Keyed by the object's generation-checked id: a later object in the same slot gets a key
    // of its own, and a destroyed window's handle reads as none.
    auto& table = Table();
    const std::uint64_t key = object->id().key();
    auto it = table.find(key);
    if (it == table.end())
        it = table.emplace(key, engine::Handle<UIWindow>(object->GetComponent<UIWindow>())).first;
    return it->second.get();
}

}  // namespace game
