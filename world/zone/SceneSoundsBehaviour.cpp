/*
 * Keeps background clips going: each PlaySound picks one and schedules the next call, until the
 * component is destroyed or the list is empty.
 */
#include "world/zone/SceneSoundsBehaviour.h"

#include <algorithm>

#include "core/sound/SoundController.h"
#include "engine/Random.h"

namespace game {

namespace {

// A clip without a length would be picked again every frame.
constexpr float kShortestReplaySeconds = 1.0f;

}  // namespace

void SceneSoundsBehaviour::PlaySound() {
    if (_clips.empty()) {
        return;
    }
    const engine::AudioClipPtr& clip =
        _clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_clips.size())))];
    if (SoundController* sound = SoundController::instance()) {
        sound->PlayBackgroudSounds(clip);
    }
    // A call from elsewhere replaces the pending replay, so two chains never run side by side.
    replay_.Kill(false);
    const float seconds = std::max(clip ? clip->length : 0.0f, kShortestReplaySeconds);
    replay_ = engine::Tweens::DelayedCall(
        *this, seconds, [this] { PlaySound(); }, true);
}

void SceneSoundsBehaviour::OnDestroy() {
    // The pending call captures `this`, so it must not outlive the component.
    replay_.Kill(false);
}

}  // namespace game
