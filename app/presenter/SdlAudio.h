// Makes the engine's audio events audible through the default SDL audio device: every play and
// one-shot becomes a voice mixed in the device callback. Without a device everything is skipped
// silently (headless machines, CI).
#pragma once

#include <SDL.h>

#include <atomic>
#include <vector>

#include "engine/Audio.h"

namespace app {

class SdlAudio {
public:
    // Without `openDevice` nothing is played: voices are only mixed on request (tests).
    explicit SdlAudio(bool openDevice = true);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool available() const { return device_ != 0; }
    // Handles one engine audio event (the engine's player hook).
    void Handle(const engine::AudioEvent& e);
    // Voices sounding now (for tests).
    std::size_t voiceCount() const;

    // The engine's master volume (0 while paused); read on the audio thread, so set from the main
    // thread once per frame.
    void SetMasterVolume(float v) { master_.store(v); }

    // Mixes into `out` (interleaved stereo floats at the device rate); public for tests.
    void Mix(float* out, int frames);

private:
    struct Voice {
        engine::AudioClipPtr clip;
        double position = 0.0;  // in source frames
        float volume = 1.f;
        bool loop = false;
        bool paused = false;
        bool main = false;  // the source's own clip (not a one-shot over it)
        engine::ObjectId source;
    };
    static void Callback(void* self, Uint8* stream, int len);

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 48000;
    std::vector<Voice> voices_;
    std::atomic<float> master_{1.f};
};

}  // namespace app
