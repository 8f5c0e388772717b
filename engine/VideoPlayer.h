// Video playback stand-in: headless it "plays" for the clip's length on unscaled time and then
// raises loopPointReached (and stops unless looping). A presenter may show the frames.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

struct VideoClip {
    std::string name;
    float length = 0.0f;  // seconds
};

class VideoPlayer : public Component {
public:
    VideoClip clip;
    bool isLooping = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause() { paused_ = true; }
    bool isPlaying() const { return playing_ && !paused_; }
    double time() const { return time_; }

    Event<VideoPlayer&> started;
    Event<VideoPlayer&> loopPointReached;

    void Awake() override;
    void Update() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
};

}  // namespace engine
