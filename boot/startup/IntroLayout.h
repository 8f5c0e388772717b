// The intro scene: the video player with the intro clip, the spinner, the
// required-files checker and the scene's marker component.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace game {

struct IntroClipInfo {
    std::string name = "intro";
    float lengthSeconds = 3.0f;
};

// Builds the intro's objects into the scene being loaded (a scene builder).
void BuildIntroScene(engine::Scene& scene, const IntroClipInfo& clip = {});

}  // namespace game
