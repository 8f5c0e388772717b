/*
 * Makes the objects and sounds of one skill effect. Each spawn method first rules out hidden
 * effects, then has Make build the template under a unit's attach point, under a given object or
 * free in the world, and finally resets its placement. A null result is normal and means nothing
 * was made, so callers must check it. Sounds are tied to the local player: the spawn methods play
 * them only when that player takes part.
 */
#include "combat/skills/SkillFXData.h"

#include "core/sound/SoundController.h"
#include "engine/Engine.h"
#include "engine/Templates.h"
#include "world/units/MainPlayer.h"
#include "world/units/Npc.h"

namespace game {

namespace {

// Without the null check, a missing unit would count as local while there is no main player,
// because two nulls compare equal.
bool IsLocal(const UnitBase* unit) {
    return unit != nullptr && unit == MainPlayer::Instance();
}

// A record may name a template that was never registered; that gives null here, as an empty name
// does.
engine::GameObject* Make(const std::string& name, engine::GameObject* parent) {
    if (name.empty() || !engine::Templates::IsRegistered(name)) {
        return nullptr;
    }
    return engine::Templates::Instantiate(name, parent);
}

// A unit without attach points gets the effect on its own object instead.
engine::GameObject& PointOf(UnitBase& unit, FXTransformType type) {
    if (UnitFXTransformBehaviour* points = unit._fxTransformBehaviour.get()) {
        return points->GetTransform(type);
    }
    return unit.gameObject();
}

}  // namespace

// Flying effects pass at any distance. For the rest the limit is exclusive, so exactly 30 is out
// of view, and with no local player nothing is in view.
bool SkillFXData::IsInViewRange(engine::Vector3 position) const {
    if (IsFlyFX) {
        return true;
    }
    const MainPlayer* me = MainPlayer::Instance();
    return me != nullptr && me->Distance(position) < kViewRange;
}

void SkillFXData::PlaySound(engine::Vector3) const {
    if (!AudioClip || DontPlaySound) {
        return;
    }
    // Zero is the default of a record that gives no multiplier, so it stands for full volume, not
    // for silence.
    const float volume = AudioVolumeMultiplier == 0.0f ? 1.0f : AudioVolumeMultiplier;
    const MainPlayer* me = MainPlayer::Instance();
    // The sound is placed at the local player, whatever position the caller passes.
    const engine::Vector3 at = me != nullptr ? me->transform().position() : engine::Vector3{};
    if (SoundOut) {
        SoundOut(at, AudioClip, volume);
    } else if (SoundController* sound = SoundController::instance()) {
        sound->PlayAudioClip(at, AudioClip, volume);
    }
}

engine::GameObject* SkillFXData::SpawnOnUnit(UnitBase* caster, UnitBase* target, bool autoDestroy) const {
    if (HideFX) {
        return nullptr;
    }
    // Comes before the template and distance checks, so an effect that has a clip but no template
    // is still heard.
    if (IsLocal(caster) || IsLocal(target)) {
        PlaySound({});
    }
    if (target == nullptr || GetTemplate().empty()) {
        return nullptr;
    }
    // The local player's own casts show on a target at any distance; a cast by another unit on a
    // target 45 away is dropped.
    if (!IsInViewRange(target->transform().position()) && !IsLocal(caster)) {
        return nullptr;
    }
    engine::GameObject* fx = Make(GetTemplate(), &PointOf(*target, spawnTransform));
    if (fx == nullptr) {
        return nullptr;
    }
    fx->transform().SetLocalPosition({});
    fx->transform().SetLocalRotation(engine::Quaternion::identity());
    float scale = 1.0f;
    // Reached only when an effect was made, so a hidden or distant hit leaves the NPC's shader
    // alone too.
    if (auto* npc = dynamic_cast<Npc*>(target)) {
        npc->PlayHitShaderFX();
        scale = npc->FXScaleMultiplier();
    }
    fx->transform().SetLocalScale({scale, scale, scale});
    if (autoDestroy) {
        engine::Destroy(fx, kAutoDestroySeconds);
    }
    return fx;
}

// Has no distance check, and the sound plays only once the object exists, unlike in SpawnOnUnit.
engine::GameObject* SkillFXData::SpawnAtPosition(UnitBase* caster, engine::Vector3 position,
                                                 bool autoDestroy) const {
    if (HideFX || GetTemplate().empty()) {
        return nullptr;
    }
    engine::GameObject* fx = Make(GetTemplate(), nullptr);
    if (fx == nullptr) {
        return nullptr;
    }
    fx->transform().SetPosition(position);
    fx->transform().SetRotation(engine::Quaternion::identity());
    fx->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (autoDestroy) {
        engine::Destroy(fx, kAutoDestroySeconds);
    }
    if (IsLocal(caster)) {
        PlaySound(position);
    }
    return fx;
}

// Sets no lifetime: the caller must destroy the object, as SpawnOnHands does with its own timer.
engine::GameObject* SkillFXData::SpawnOnTransform(UnitBase* caster, engine::GameObject& parent) const {
    if (HideFX || !IsInViewRange(parent.transform().position())) {
        return nullptr;
    }
    engine::GameObject* fx = Make(GetTemplate(), &parent);
    if (fx == nullptr) {
        return nullptr;
    }
    fx->transform().SetLocalPosition({});
    fx->transform().SetLocalRotation(engine::Quaternion::identity());
    fx->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (IsLocal(caster)) {
        PlaySound(parent.transform().position());
    }
    return fx;
}

std::array<engine::GameObject*, 2> SkillFXData::SpawnOnHands(UnitBase* caster, UnitBase* target,
                                                             bool autoDestroy) const {
    std::array<engine::GameObject*, 2> out{nullptr, nullptr};
    if (HideFX || GetTemplate().empty() || target == nullptr ||
        !IsInViewRange(target->transform().position())) {
        return out;
    }
    // Right hand first, then left; either entry can be null on its own.
    out[0] = SpawnOnTransform(caster, PointOf(*target, FXTransformType::RightHand));
    out[1] = SpawnOnTransform(caster, PointOf(*target, FXTransformType::LeftHand));
    for (engine::GameObject* fx : out) {
        if (fx != nullptr && autoDestroy) {
            engine::Destroy(fx, kHandAutoDestroySeconds);
        }
    }
    if (IsLocal(caster) || IsLocal(target)) {
        PlaySound({});
    }
    return out;
}

}  // namespace game
