// The loader screen's background sound: one 3D source placed at the main
// camera, silent when the start screen's sound is muted.
#pragma once

#include <functional>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace game {

class UIAnimatedLoaderBGController : public engine::Component {
public:
    engine::AudioClipPtr _audioClip;
    engine::Handle<engine::AudioSource> AudioSource;

    // Whether the start screen's sound is muted; installed by the start screen
    // (which is built above this library). Unset reads as not muted.
    static std::function<bool()>& StartScreenMuted();

protected:
    void Start() override;
};

}  // namespace game
