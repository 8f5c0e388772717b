/*
 * Sends short clips through PlayAudioClip, which checks the other-sounds source's mute and chooses
 * between flat and positioned playback. Walk, hit and item sounds pass the zero vector and so play
 * flat; warp sounds pass the local player's position from a static provider. The background clip
 * bypasses this path on its own looping source.
 */
#include "core/sound/SoundController.h"

#include "engine/GameObject.h"
#include "engine/Random.h"

namespace game {

engine::AudioClipPtr ZoneSoundDatas::RandomClip() const {
    // Tested first because an empty list has no valid index to draw; with 3 clips the index must
    // be 0 to 2.
    if (AudioClipList.empty())
        return nullptr;
    return AudioClipList[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(AudioClipList.size())))];
}

// The provider is static, so it can be installed before a controller exists; a later call replaces
// it.
void SoundController::SetLocalPlayerPosition(std::function<std::optional<engine::Vector3>()> provider) {
    _localPlayerPosition = std::move(provider);
}

void SoundController::InitializeInstance() {
    // A layout without sources still gets working ones, on children of the controller.
    if (!_backgroundAudioSource) {
        auto* child = engine::GameObject::Create("BackgroundAudioSource", &gameObject());
        _backgroundAudioSource = child->AddComponent<engine::AudioSource>();
    }
    if (!_otherSoundsAudioSource) {
        auto* child = engine::GameObject::Create("OtherSoundsAudioSource", &gameObject());
        _otherSoundsAudioSource = child->AddComponent<engine::AudioSource>();
    }
    // Both calls act on the whole engine's audio, and this setup runs for a duplicate controller
    // too. Stored options such as MuteAll must be applied afterwards, since an earlier pause is
    // lifted here.
    engine::Audio::SetMasterVolume(1.0f);
    engine::Audio::SetPaused(false);
    _backgroundAudioSource->mute = false;
}

void SoundController::PlayBackgroudSounds(const engine::AudioClipPtr& clip) {
    engine::AudioSource* source = _backgroundAudioSource.get();
    if (source == nullptr)
        return;
    source->loop = true;
    if (!clip) {
        source->Stop();
        source->clip = nullptr;
        return;
    }
    source->clip = clip;
    source->Play();
}

void SoundController::SetBackgroundVolume(float volume) {
    if (auto* source = _backgroundAudioSource.get())
        source->volume = volume;
}

void SoundController::ToggleMuteBackground(bool mute) {
    if (auto* source = _backgroundAudioSource.get())
        source->mute = mute;
}

void SoundController::SetOtherSoundsVolume(float volume) {
    if (auto* source = _otherSoundsAudioSource.get())
        source->volume = volume;
}

void SoundController::ToggleMuteOtherSounds(bool mute) {
    if (auto* source = _otherSoundsAudioSource.get())
        source->mute = mute;
}

// Leaves the mute flags of both sources as they are, so lifting the pause brings back each
// source's own state.
void SoundController::PauseAllSounds(bool pause) {
    engine::Audio::SetPaused(pause);
}

void SoundController::PlayAudioClip(engine::Vector3 position, const engine::AudioClipPtr& clip,
                                    float volume) {
    engine::AudioSource* other = _otherSoundsAudioSource.get();
    // The other-sounds source doubles as the switch for positioned clips, so without it those are
    // silent too.
    if (other == nullptr || other->mute || !clip)
        return;
    // The limit is on the squared length, so it means a distance of 0.00001: (0, 0, 0.001) squares
    // to 0.000001 and plays at its point. In the flat case the volume argument is not used.
    if (position.sqrMagnitude() < 1e-10f) {
        other->PlayOneShot(clip);
        return;
    }
    engine::Audio::PlayClipAtPoint(clip, position, volume);
}

// MuteWalkSound silences steps alone; muting the other-sounds source silences them as well.
void SoundController::PlayWalkSound(engine::Vector3) {
    if (MuteWalkSound)
        return;
    PlayAudioClip(engine::Vector3{}, _walkClip, 1.0f);
}

void SoundController::PlayHitSound(engine::Vector3) {
    PlayAudioClip(engine::Vector3{}, _hitClip, 1.0f);
}

void SoundController::PlayItemClips(ItemSound sound) {
    switch (sound) {
        case ItemSound::ITEM_MOVE:
            PlayAudioClip(engine::Vector3{}, _itemMoveAudioClip, 1.0f);
            break;
        case ItemSound::ITEM_RELEASE:
            PlayAudioClip(engine::Vector3{}, _itemReleaseAudioClip, 1.0f);
            break;
        case ItemSound::ITEM_EQUIP:
            PlayAudioClip(engine::Vector3{}, _itemEquipAudioClip, 1.0f);
            break;
        case ItemSound::ITEM_UNEQUIP:
            PlayAudioClip(engine::Vector3{}, _itemUnEquipAudioClip, 1.0f);
            break;
        default:
            break;
    }
}

std::optional<engine::Vector3> SoundController::LocalPlayerPosition() const {
    return _localPlayerPosition ? _localPlayerPosition() : std::nullopt;
}

void SoundController::PlayWarpStart() {
    // No provider and no player both arrive as an empty optional, which becomes the zero vector
    // and so flat playback.
    PlayAudioClip(LocalPlayerPosition().value_or(engine::Vector3{}), _warpStart, 1.0f);
}

void SoundController::PlayWarpEnd() {
    PlayAudioClip(LocalPlayerPosition().value_or(engine::Vector3{}), _warpEnd, 1.0f);
}

void SoundController::SetZoneSounds(std::int32_t zoneId) {
    // Runs whatever the zone, even one without an entry in _zoneSounds.
    if (zoneSoundTween)
        zoneSoundTween.Kill();
    // The zone's entry is looked up but not played: per-zone ambience is not part of this build.
    for (const ZoneSoundDatas& zone : _zoneSounds) {
        if (zone.ZoneID == zoneId)
            break;
    }
}

}  // namespace game
