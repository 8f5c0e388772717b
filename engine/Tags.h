// Finding objects by their tag ("MainPlayer", "MainCamera") in the loaded scenes and among the
// objects that survive scene loads, active objects only, in scene and hierarchy order.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

GameObject* FindGameObjectWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

}  // namespace engine
