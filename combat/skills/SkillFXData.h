// One effect of a skill (on the target, on the caster, in flight, on the hands, for the extra
// success notice): which template is made where on a unit, whether it is made at all (hidden,
// too far from the local player) and when its sound plays.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "world/looks/UnitFXTransformBehaviour.h"

namespace game {

class UnitBase;

struct SkillFXData {
    // Where effect sounds go (the sound service; a test may listen instead).
    static inline std::function<void(engine::Vector3, const engine::AudioClipPtr&, float)> SoundOut;

    static constexpr float kViewRange = 30.0f;
    static constexpr float kAutoDestroySeconds = 3.0f;
    static constexpr float kHandAutoDestroySeconds = 2.0f;

    // None means silent.
    engine::AudioClipPtr AudioClip;
    float AudioVolumeMultiplier = 0.0f;
    // Template names.
    std::string FX;
    std::string OptimizedFX;
    FXTransformType spawnTransform = FXTransformType::DEFAULT;
    bool HideFX = false;
    bool UseOptimizeFX = false;
    bool DontPlaySound = false;
    bool IsFlyFX = false;

    const std::string& GetTemplate() const { return UseOptimizeFX ? OptimizedFX : FX; }
    bool IsInViewRange(engine::Vector3 position) const;
    void PlaySound(engine::Vector3 position) const;

    engine::GameObject* SpawnOnUnit(UnitBase* caster, UnitBase* target, bool autoDestroy) const;
    engine::GameObject* SpawnAtPosition(UnitBase* caster, engine::Vector3 position, bool autoDestroy) const;
    engine::GameObject* SpawnOnTransform(UnitBase* caster, engine::GameObject& parent) const;
    std::array<engine::GameObject*, 2> SpawnOnHands(UnitBase* caster, UnitBase* target,
                                                    bool autoDestroy) const;
};

}  // namespace game
