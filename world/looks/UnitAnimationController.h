// The thin layer units drive their animator through: the unit state as the
// animator's "State" parameter, named clips, the sit-down switch, triggers
// and the speed factor. Players and NPCs have one each; a player's body picks
// the weapon layer of what it holds and turns strike events into hits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/world/Animator.h"

namespace game {

class PlayerBase;
class UnitBase;

// Stretches a cast state of the animator to the owner's cast time: while the state plays the
// animator runs at (state length / cast time), and back at 1 when it ends. A state exactly one
// second long is authored to be left as it is.
class CastAnimation {
public:
    engine::Handle<game::PlayerBase> PlayerBase;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorState& state) {
        Stretch(animator, state);
    }
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorState& state) {
        Stretch(animator, state);
    }
    void OnStateExit(engine::Animator& animator) { animator.speed = 1.0f; }

private:
    void Stretch(engine::Animator& animator, const engine::AnimatorState& state) const;
};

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
    // The state playing is a skill's clip (a skill with an animation and the basic attack wait
    // for it to end).
    bool IsInSkillAnimation() const;
    // A skill clip's name: "skill_" in any case, or "bow", "magic" or "quarrel" as written.
    static bool IsSkillClipName(std::string_view clip);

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
    // The animator's weapon layers, in their index order ("CurrentLayer").
    static constexpr std::array<const char*, 15> kLayers{
        "Base Layer", "NoWeapon",   "Dagger",   "Spear", "LongSpear", "TwoClub", "TwoAxe", "Axe",
        "Club",       "Bow-Normal", "CrossBow", "Sword", "TwoSword",  "Staff",   "Shield"};
    static constexpr float kLayerFadeSeconds = 0.15f;
    // The weight a weapon layer settles at; strikes count only from a settled layer.
    static constexpr float kSettledWeight = 0.99f;

    int rightHandChanges = 0;

    // The layer an item kind is held with (the first rule that matches).
    static const char* LayerForKind(int kind);

    // The player this body belongs to; its hand changes pick the layer from then on.
    void SetPlayer(PlayerBase* owner);
    // The weapon in the right hand (else the left) changed: switch to its layer.
    void RightHandWeaponChanged();
    const std::string& CurrentLayer() const { return _currentLayer; }
    float LayerWeight(const std::string& layer) const;
    // Cross-fades to `layer`; a running cross-fade is completed first, the current layer is kept.
    void SwitchLayer(const std::string& layer);

    // A strike event of an attack clip played on a layer of `weight`: the hit on the owner's target
    // (and for the local player its sound), unless the rules for the weapon and clip say otherwise.
    void Strike(const std::string& clip, float weight, bool first);
    int strikesPlayed = 0;
    // The sound of the local player's last magic hit, set by skill use.
    engine::AudioClipPtr CurrentHitClip;

    // The animator's cast states and what stretches each; the owner is handed to them with the player.
    std::map<std::string, CastAnimation, std::less<>> CastAnimations;
    // The owner selected `unit`: "HasTarget" tells whether the local player fights it.
    void OnTargetSelected(UnitBase* unit);
    bool HasTarget() const { return _hasTarget; }

    // A wing is worn and shown ("HasWing").
    void HasWing(bool value);
    bool Wing() const { return _hasWing; }

    void Update() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    engine::Handle<PlayerBase> _owner;
    void FollowCastState();

    std::size_t weaponToken_ = 0;
    std::size_t targetToken_ = 0;
    std::string castState_;
    // The last strike that played (frame, clip, which event): a strike reaching us twice in one
    // frame (two layers holding the same clip at the settled weight) plays once.
    std::uint64_t lastStrikeFrame_ = 0;
    std::string lastStrikeClip_;
    bool lastStrikeFirst_ = false;
    bool strikePlayed_ = false;
    bool _hasTarget = false;
    std::string _currentLayer = "NoWeapon";
    std::string _previousLayer;
    float _fade = 1.0f;  // 0..1 through the running cross-fade; 1 when settled
    bool _hasWing = false;
};

class NpcAnimationController : public UnitAnimationController {
public:
    // Raised by the strike event of an attack clip.
    engine::Event<> OnBasicAttackHittet;
    // Indexes of the "attack{n}" states drawn from; the models have no use for attack1.
    static constexpr std::array<int, 3> AttackIndexes{0, 2, 3};
    static constexpr int kTalkStates = 4;
    // One of the attack states, drawn uniformly from AttackIndexes.
    void PlayRandomAttackAnimation();
    // One of "talk0" to "talk3", drawn uniformly.
    void PlayTalk();
    // The strike frame of an attack clip was reached.
    void StrikeEvent() { OnBasicAttackHittet.Invoke(); }
};

}  // namespace game
