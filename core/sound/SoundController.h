// The game's sound output: a looping background source, a source for
// interface and effect sounds (its mute also silences sounds at a point),
// and the short clips that items, units and zone changes play.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Audio.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace game {

struct ZoneSoundDatas {
    std::int32_t ZoneID = 0;
    std::vector<engine::AudioClipPtr> AudioClipList;
    // One clip chosen uniformly, or null for an empty list.
    engine::AudioClipPtr RandomClip() const;
};

enum class ItemSound { ITEM_MOVE = 0, ITEM_RELEASE = 1, ITEM_EQUIP = 2, ITEM_UNEQUIP = 3 };

class SoundController : public Singleton<SoundController> {
public:
    // Content, set by the layout that places the controller.
    engine::Handle<engine::AudioSource> _backgroundAudioSource;
    engine::Handle<engine::AudioSource> _otherSoundsAudioSource;
    engine::AudioClipPtr _walkClip;
    engine::AudioClipPtr _hitClip;
    engine::AudioClipPtr _warpStart;
    engine::AudioClipPtr _warpEnd;
    engine::AudioClipPtr BlowClip;
    engine::AudioClipPtr BlowClip2;
    std::vector<ZoneSoundDatas> _zoneSounds;
    bool MuteWalkSound = false;
    engine::TweenRef zoneSoundTween;
    engine::AudioClipPtr _itemMoveAudioClip;
    engine::AudioClipPtr _itemReleaseAudioClip;
    engine::AudioClipPtr _itemEquipAudioClip;
    engine::AudioClipPtr _itemUnEquipAudioClip;

    // Where the local player stands, for the warp sounds; the world installs it. Without one, or
    // while there is no local player, warp sounds play flat.
    static void SetLocalPlayerPosition(std::function<std::optional<engine::Vector3>()> provider);

    // Null silences the background.
    void PlayBackgroudSounds(const engine::AudioClipPtr& clip);
    void SetBackgroundVolume(float volume);
    void ToggleMuteBackground(bool mute);
    void SetOtherSoundsVolume(float volume);
    void ToggleMuteOtherSounds(bool mute);
    void PauseAllSounds(bool pause);

    // At the origin the clip plays flat on the other-sounds source (at that source's volume);
    // elsewhere at that point with the given volume. Nothing while the other-sounds source is muted.
    void PlayAudioClip(engine::Vector3 position, const engine::AudioClipPtr& clip, float volume);
    void PlayWalkSound(engine::Vector3 position);
    void PlayHitSound(engine::Vector3 position);
    void PlayItemClips(ItemSound sound);
    void PlayWarpStart();
    void PlayWarpEnd();
    // Stops a pending zone ambience tween; zone clips are not started here.
    void SetZoneSounds(std::int32_t zoneId);

protected:
    void InitializeInstance() override;

private:
    std::optional<engine::Vector3> LocalPlayerPosition() const;
    static inline std::function<std::optional<engine::Vector3>()> _localPlayerPosition;
};

}  // namespace game
