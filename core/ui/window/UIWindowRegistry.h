// Finds the window on a controller's own object. The answer for an object is looked up once and
// remembered (none included); answers for destroyed objects or windows read as none.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/Handle.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class UIWindow;

class UIWindowRegistry {
public:
    static UIWindow* GetWindow(const engine::Component* component);
    static UIWindow* GetWindow(const engine::GameObject* object);

private:
    static std::unordered_map<std::uint64_t, engine::Handle<UIWindow>>& Table();
};

}  // namespace game
