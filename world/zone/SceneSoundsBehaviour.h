// The zone's ambient music: from the scene's start, one of its clips picked at random plays as the
// background, and when it has run its length another is picked, on real time.
#pragma once

#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Tween.h"

namespace game {

class SceneSoundsBehaviour : public engine::Component {
public:
    std::vector<engine::AudioClipPtr> _clips;

    void PlaySound();
    bool ReplayPending() const { return replay_.IsActive(); }

protected:
    void Start() override { PlaySound(); }
    void OnDestroy() override;

private:
    engine::TweenRef replay_;
};

}  // namespace game
