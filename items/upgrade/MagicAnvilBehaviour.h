// The anvil in the zone: it plays a burst of sparks when an upgrade succeeds and a puff of smoke
// when one fails. The item side puts it on the zone's anvil object (named kAnvilObjectName) when a
// scene loads.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class Scene;
}

namespace game {

class MagicAnvilBehaviour : public engine::Component {
public:
    static constexpr const char* kAnvilObjectName = "MagicAnvil";
    static constexpr const char* kSuccessFX = "fx_anvil_success";
    static constexpr const char* kFailFX = "fx_anvil_fail";
    static constexpr float kFXSeconds = 4.f;

    // The effect templates; their copies go under this object.
    std::string _successFXPrefab = kSuccessFX;
    std::string _failFXPrefab = kFailFX;

    void PlaySuccessFX() { Play(_successFXPrefab); }
    void PlayFailFX() { Play(_failFXPrefab); }

    // Registers the two effects' stand-in shapes.
    static void RegisterTemplates();
    // Puts the behaviour on every anvil object of the scene that lacks one.
    static void AttachToAnvils(engine::Scene& scene);

private:
    void Play(const std::string& effect);
};

}  // namespace game
