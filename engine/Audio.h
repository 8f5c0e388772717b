// Audio: clips, the AudioSource component and one-shots at a point. Headless, every play, stop
// and one-shot is recorded (tests read Audio::Recorded()); a presenter can install a player hook
// that receives the same events and makes them audible.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    int frequency = 0;
    int channels = 0;
    std::vector<float> samples;  // optional, interleaved
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

AudioClipPtr MakeAudioClip(std::string name, float lengthSeconds);

enum class AudioEventKind { Play, PlayOneShot, PlayAtPoint, Stop, Pause, UnPause };

struct AudioEvent {
    AudioEventKind kind;
    AudioClipPtr clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    bool spatial = false;
    Vector3 position;
    ObjectId source;
};

class Audio {
public:
    static float masterVolume();
    static void SetMasterVolume(float volume);
    // Pauses or resumes the whole audio output; sources keep their state.
    static bool paused();
    static void SetPaused(bool paused);

    // Plays once at `position` through a temporary spatial source that removes itself when done.
    static void PlayClipAtPoint(const AudioClipPtr& clip, Vector3 position, float volume = 1.0f);

    static const std::vector<AudioEvent>& Recorded();
    static void ClearRecorded();
    static void SetPlayer(std::function<void(const AudioEvent&)> player);
    // Back to defaults: volume 1, not paused, nothing recorded (a fresh engine calls this).
    static void Reset();

    static void Emit(AudioEvent event);
};

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    bool spatial = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever the source plays, scaled by volumeScale.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    bool isPlaying() const { return playing_ && !paused_; }
    float time() const { return time_; }

    void Awake() override;
    void Update() override;

private:
    friend class Audio;
    bool playing_ = false;
    bool paused_ = false;
    bool destroyWhenDone_ = false;
    float time_ = 0.0f;
    float remaining_ = 0.0f;  // longest one-shot still sounding
};

}  // namespace engine
