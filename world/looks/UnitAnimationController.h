// The thin layer units drive their animator through: the unit state as the
// animator's "State" parameter, named clips, the sit-down switch, triggers
// and the speed factor. Players and NPCs have one each; the players' weapon
// layers and the NPCs' attack variants grow here with the appearance work.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/world/Animator.h"

namespace game {

enum class UnitAnimationState : int { IDLE = 0, RUN = 1, DEAD = 2, BASIC_ATTACK = 3 };

class UnitAnimationController : public engine::Component {
public:
    // The animator of the model; the controller works without one (it keeps its state).
    engine::Handle<engine::Animator> _animator;

    engine::Event<UnitAnimationState> OnAnimationStateChanged;

    UnitAnimationState CurrentState() const { return _animationState; }
    void SetAnimationState(UnitAnimationState state);
    // Plays the clip by its state name; the last name asked is kept for tests and the presenter.
    void PlayAnimation(std::string_view clip);
    const std::string& LastPlayedClip() const { return _lastClip; }
    // A clip of a skill is playing (the basic attack waits for it).
    bool IsInSkillClip() const;

    void SetTrigger(std::string_view name);
    bool SitDown() const { return _sitDown; }
    void SetSitDownUpState(bool sitDown);
    float SpeedMultiplier() const { return _speedMultiplier; }
    void UpdateSpeedMultiplier(float multiplier);

    void Awake() override;

protected:
    UnitAnimationState _animationState = UnitAnimationState::IDLE;
    std::string _lastClip;
    bool _sitDown = false;
    float _speedMultiplier = 1.0f;
};

class PlayerAnimationController : public UnitAnimationController {
public:
    int rightHandChanges = 0;
    // The weapon in the right hand changed; the layer choice follows it.
    void RightHandWeaponChanged() { ++rightHandChanges; }
    // A wing is worn and shown ("HasWing").
    void HasWing(bool value);
    bool Wing() const { return _hasWing; }

private:
    bool _hasWing = false;
};

class NpcAnimationController : public UnitAnimationController {
public:
    // Raised by the strike event of an attack clip.
    engine::Event<> OnBasicAttackHittet;
    void PlayRandomAttackAnimation();
    // The strike frame of an attack clip was reached.
    void StrikeEvent() { OnBasicAttackHittet.Invoke(); }
};

}  // namespace game
