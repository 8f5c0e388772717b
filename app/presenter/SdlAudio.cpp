/*
 * Turns audio events into a list of playing voices and mixes them into stereo float output. Handle
 * edits the list on the caller's thread while SDL calls Callback, and through it Mix, on its audio
 * thread, so voices_ is shared and guarded by the device lock. With no device open, events still
 * update the list but no callback plays it.
 */
#include "app/presenter/SdlAudio.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"

namespace app {
namespace {

constexpr std::size_t kMaxVoices = 64;

// Holds the SDL device lock for a scope, which keeps the callback from running meanwhile. Device 0
// means none was opened, so there is no callback to keep out.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID d) : d_(d) {
        if (d_)
            SDL_LockAudioDevice(d_);
    }
    ~DeviceLock() {
        if (d_)
            SDL_UnlockAudioDevice(d_);
    }

private:
    SDL_AudioDeviceID d_;
};

}  // namespace

SdlAudio::SdlAudio(bool openDevice) {
    if (!openDevice) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Info(std::string("presenter: no audio: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    // The final 0 allows no format changes, so SDL converts as needed and Mix can rely on stereo
    // floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        engine::Log::Info(std::string("presenter: no audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    rate_ = have.freq;
    // A device opens paused. It is started last, so the callback first runs with rate_ already
    // set.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_) {
        // Closing the device ends the callbacks before voices_ is destroyed.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::size_t SdlAudio::voiceCount() const {
    DeviceLock lock(device_);
    return voices_.size();
}

void SdlAudio::Handle(const engine::AudioEvent& e) {
    DeviceLock lock(device_);
    // An event without a source matches nothing, so sounds started without one cannot be stopped
    // or paused by event.
    auto ofSource = [&](const Voice& v) { return e.source && v.source == e.source; };
    switch (e.kind) {
        case engine::AudioEventKind::Play:
            // Playing again on a source replaces its unpaused voices that have the same loop flag,
            // then falls through to add the new one.
            std::erase_if(voices_,
                          [&](const Voice& v) { return ofSource(v) && v.loop == e.loop && !v.paused; });
            [[fallthrough]];
        case engine::AudioEventKind::PlayOneShot:
        case engine::AudioEventKind::PlayAtPoint:
            // The channel and frequency checks protect the arithmetic in Mix, which divides by the
            // channel count. At 64 voices a new sound is dropped and the old ones keep playing.
            if (e.clip && !e.clip->samples.empty() && e.clip->channels > 0 && e.clip->frequency > 0 &&
                !e.mute && voices_.size() < kMaxVoices) {
                voices_.push_back(Voice{e.clip, 0.0, e.volume, e.loop, false,
                                        e.kind == engine::AudioEventKind::Play, e.source});
            }
            break;
        case engine::AudioEventKind::Stop:
            std::erase_if(voices_, ofSource);
            break;
        case engine::AudioEventKind::Pause:
        case engine::AudioEventKind::UnPause:
            for (Voice& v : voices_) {
                if (ofSource(v)) {
                    v.paused = e.kind == engine::AudioEventKind::Pause;
                }
            }
            break;
    }
}

// Takes no lock itself; when called from Callback, SDL already holds the device lock.
void SdlAudio::Mix(float* out, int frames) {
    std::fill(out, out + frames * 2, 0.f);
    float master = master_.load();
    for (Voice& v : voices_) {
        if (v.paused) {
            continue;
        }
        const auto& clip = *v.clip;
        std::size_t clipFrames = clip.samples.size() / static_cast<std::size_t>(clip.channels);
        // Resamples by stepping through the clip: 22050 Hz on a 44100 Hz device gives 0.5, so each
        // clip frame is used twice, without interpolation.
        double step = static_cast<double>(clip.frequency) / rate_;
        for (int f = 0; f < frames; ++f) {
            auto at = static_cast<std::size_t>(v.position);
            if (at >= clipFrames) {
                if (!v.loop || clipFrames == 0) {
                    break;
                }
                // Subtracting the length rather than resetting to zero keeps the fraction, so a
                // 100-frame loop at 100.5 continues at 0.5.
                v.position -= static_cast<double>(clipFrames);
                at = static_cast<std::size_t>(v.position);
            }
            const float* s = &clip.samples[at * static_cast<std::size_t>(clip.channels)];
            float left = s[0];
            float right = clip.channels > 1 ? s[1] : s[0];
            out[2 * f] += left * v.volume * master;
            out[2 * f + 1] += right * v.volume * master;
            v.position += step;
        }
    }
    // Finished voices are removed after the mixing loop, so the list does not change while it is
    // walked. Looping ones stay until an event removes them.
    std::erase_if(voices_, [](const Voice& v) {
        std::size_t clipFrames = v.clip->samples.size() / static_cast<std::size_t>(v.clip->channels);
        return !v.loop && v.position >= static_cast<double>(clipFrames);
    });
    for (int i = 0; i < frames * 2; ++i) {
        // Voices simply add up, so 0.8 and 0.7 make 1.5, which is cut to 1.
        out[i] = std::clamp(out[i], -1.f, 1.f);
    }
}

void SdlAudio::Callback(void* self, Uint8* stream, int len) {
    auto* audio = static_cast<SdlAudio*>(self);
    // len is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    audio->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

}  // namespace app
