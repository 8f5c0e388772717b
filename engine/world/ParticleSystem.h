// Particle effect stand-in: Play/Stop/Clear with duration and looping, cascading to child
// systems; headless it only keeps time so code and tests can ask whether it is playing.
#pragma once

#include "engine/Component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    float duration = 1.0f;  // seconds of one cycle
    bool loop = false;
    bool playOnAwake = true;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_; }
    double time() const { return time_; }

    void Awake() override;
    void Update() override;

private:
    bool playing_ = false;
    double time_ = 0.0;
};

}  // namespace engine
