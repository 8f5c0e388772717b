// Adapts the engine's scene manager to the loading routines' SceneLoadOperation.
#include "boot/content/VSceneManagement.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace game {

std::shared_ptr<SceneLoadOperation> VSceneManagement::BeginSceneLoad(const std::string& sceneName) {
    (void)sceneName;
    return nullptr;
}

}  // namespace game
