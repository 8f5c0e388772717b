/*
 * Keeps process-wide audio state and turns source actions into AudioEvents. Plays, stops, pauses
 * and one-shots go through Audio::Emit, which stores the event and then hands it to the player
 * hook if one is set. No sound is mixed here: a source only counts time in Update to know when its
 * clip or one-shots are over. Events carry the source's own volume; the master volume is not
 * multiplied in.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {
namespace {

struct AudioState {
    float masterVolume = 1.0f;
    bool paused = false;
    std::vector<AudioEvent> recorded;
    std::function<void(const AudioEvent&)> player;
};

AudioState& State() {
    static AudioState s;
    return s;
}

// Recording is for tests; cap it so a long headless run does not grow without bound.
constexpr std::size_t kMaxRecorded = 4096;

}  // namespace

AudioClipPtr MakeAudioClip(std::string name, float lengthSeconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = std::max(0.0f, lengthSeconds);
    return clip;
}

float Audio::masterVolume() {
    return State().masterVolume;
}
void Audio::SetMasterVolume(float volume) {
    State().masterVolume = Mathf::Clamp01(volume);
}
bool Audio::paused() {
    return State().paused;
}
void Audio::SetPaused(bool paused) {
    State().paused = paused;
}

const std::vector<AudioEvent>& Audio::Recorded() {
    return State().recorded;
}
void Audio::ClearRecorded() {
    State().recorded.clear();
}
void Audio::SetPlayer(std::function<void(const AudioEvent&)> player) {
    State().player = std::move(player);
}

// The player hook stays installed, so a presenter goes on receiving events after a reset.
void Audio::Reset() {
    auto& s = State();
    s.masterVolume = 1.0f;
    s.paused = false;
    s.recorded.clear();
}

void Audio::Emit(AudioEvent event) {
    auto& s = State();
    // At 4096 events the oldest 2048 are dropped before the new one goes in, leaving 2049, so the
    // list is not shifted on each event.
    if (s.recorded.size() >= kMaxRecorded) {
        s.recorded.erase(s.recorded.begin(), s.recorded.begin() + kMaxRecorded / 2);
    }
    s.recorded.push_back(event);
    if (s.player) {
        s.player(s.recorded.back());
    }
}

void Audio::PlayClipAtPoint(const AudioClipPtr& clip, Vector3 position, float volume) {
    if (!clip) {
        return;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform().SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->spatial = true;
    // The playing state is set by hand instead of through Play(), so listeners get one PlayAtPoint
    // event and no Play event. Update destroys the object once the clip ends.
    source->destroyWhenDone_ = true;
    source->playing_ = true;
    source->time_ = 0.0f;
    Emit({AudioEventKind::PlayAtPoint, clip, volume, false, false, true, position, source->id()});
}

void AudioSource::Awake() {
    if (playOnAwake && clip) {
        Play();
    }
}

// Restarts from 0 even in mid-clip. With no clip the source ends up stopped, without an event.
void AudioSource::Play() {
    playing_ = clip != nullptr;
    paused_ = false;
    time_ = 0.0f;
    if (clip) {
        Audio::Emit({AudioEventKind::Play, clip, volume, loop, mute, spatial, transform().position(), id()});
    }
}

void AudioSource::Stop() {
    // A one-shot does not set playing_, so remaining_ is checked too; an idle source emits
    // nothing.
    if (playing_ || remaining_ > 0.0f) {
        Audio::Emit({AudioEventKind::Stop, clip, volume, loop, mute, spatial, transform().position(), id()});
    }
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    remaining_ = 0.0f;
}

void AudioSource::Pause() {
    if (playing_ && !paused_) {
        paused_ = true;
        Audio::Emit({AudioEventKind::Pause, clip, volume, loop, mute, spatial, transform().position(), id()});
    }
}

void AudioSource::UnPause() {
    if (playing_ && paused_) {
        paused_ = false;
        Audio::Emit(
            {AudioEventKind::UnPause, clip, volume, loop, mute, spatial, transform().position(), id()});
    }
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) {
        return;
    }
    // Overlapping one-shots share one countdown: with 3 s left, a 1 s clip keeps 3 and a 5 s clip
    // raises it to 5.
    remaining_ = std::max(remaining_, oneShot->length);
    Audio::Emit({AudioEventKind::PlayOneShot, oneShot, volume * volumeScale, false, mute, spatial,
                 transform().position(), id()});
}

void AudioSource::Update() {
    if (Audio::paused()) {
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    remaining_ = std::max(0.0f, remaining_ - dt);
    if (playing_ && !paused_ && clip) {
        time_ += dt;
        if (time_ >= clip->length) {
            // fmod keeps the overshoot: a 2 s loop at 2.1 s goes on from 0.1 s. A zero-length clip
            // ends instead, as fmod by 0 gives NaN.
            if (loop && clip->length > 0.0f) {
                time_ = std::fmod(time_, clip->length);
            } else {
                playing_ = false;
                time_ = 0.0f;
            }
        }
    }
    if (destroyWhenDone_ && !playing_ && remaining_ <= 0.0f) {
        Destroy(&gameObject());
    }
}

}  // namespace engine
