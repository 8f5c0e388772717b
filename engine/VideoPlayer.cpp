/*
 * Keeps a playback clock behind two flags; Update advances it only while playing and not paused.
 */
#include "engine/VideoPlayer.h"

#include "engine/Time.h"

namespace engine {

void VideoPlayer::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void VideoPlayer::Play() {
    // Resuming keeps time_ and does not raise started; calling Play while already running restarts
    // from zero.
    if (playing_ && paused_) {
        paused_ = false;
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0.0;
    started.Invoke(*this);
}

void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
}

void VideoPlayer::Update() {
    if (!playing_ || paused_) {
        return;
    }
    time_ += Time::unscaledDeltaTime();
    if (time_ + 1e-6 >= clip.length) {
        if (isLooping) {
            time_ = 0.0;
        } else {
            playing_ = false;
        }
        // The flags and clock are settled first, so a handler that calls Play keeps its restart.
        loopPointReached.Invoke(*this);
    }
}

}  // namespace engine
