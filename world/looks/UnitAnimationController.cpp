/*
 * Keeps a unit's animation state and mirrors it into animator parameters, so the values can still
 * be read when no animator is set. For players, weapon and target events from the owner choose the
 * weapon layer and the "HasTarget" flag, while Update advances the layer cross-fade and follows
 * the animator into and out of cast states. Strike events pass through the layer weight and weapon
 * rules before they become a hit on the owner's target. SetPlayer ties a body to its owner and
 * must run before strikes or weapon changes have any effect.
 */
#include "world/looks/UnitAnimationController.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "core/items/ItemData.h"
#include "core/sound/SoundController.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "world/units/MainPlayer.h"
#include "world/units/PlayerBase.h"

namespace game {

void UnitAnimationController::Awake() {
    if (!_animator) {
        _animator = GetComponent<engine::Animator>();
    }
}

// The state is stored before the event is raised, so a listener that reads CurrentState already
// gets the new value.
void UnitAnimationController::SetAnimationState(UnitAnimationState state) {
    _animationState = state;
    if (engine::Animator* animator = _animator.get()) {
        animator->SetInt("State", static_cast<int>(state));
    }
    OnAnimationStateChanged.Invoke(state);
}

void UnitAnimationController::PlayAnimation(std::string_view clip) {
    // Recorded even when the animator is missing or has no such state, so LastPlayedClip tells
    // what was asked for, not what is playing.
    _lastClip = std::string(clip);
    if (engine::Animator* animator = _animator.get(); animator != nullptr && animator->HasState(clip)) {
        animator->Play(clip);
    }
}

bool UnitAnimationController::IsInSkillAnimation() const {
    const engine::Animator* animator = _animator.get();
    return animator != nullptr && IsSkillClipName(animator->currentStateName());
}

// Only "skill_" is matched on the lowered copy; the other words are searched in the original.
// "Skill_3" and "bow_shot" match, "Bow_shot" does not.
bool UnitAnimationController::IsSkillClipName(std::string_view clip) {
    std::string lower(clip);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("skill_") != std::string::npos || clip.find("bow") != std::string_view::npos ||
           clip.find("magic") != std::string_view::npos || clip.find("quarrel") != std::string_view::npos;
}

void UnitAnimationController::SetTrigger(std::string_view name) {
    if (engine::Animator* animator = _animator.get()) {
        animator->SetTrigger(name);
    }
}

void UnitAnimationController::SetSitDownUpState(bool sitDown) {
    _sitDown = sitDown;
    if (engine::Animator* animator = _animator.get()) {
        animator->SetBool("Sitdown", sitDown);
    }
}

void UnitAnimationController::UpdateSpeedMultiplier(float multiplier) {
    _speedMultiplier = multiplier;
    if (engine::Animator* animator = _animator.get()) {
        animator->SetFloat("MoveSpeedMultiplier", multiplier);
    }
}

// The draw is a position in AttackIndexes, not the clip number: position 1 holds 2 and plays
// "attack2". The upper bound of Range is exclusive, so the array size is a valid limit.
void NpcAnimationController::PlayRandomAttackAnimation() {
    const int index = AttackIndexes[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(AttackIndexes.size())))];
    PlayAnimation("attack" + std::to_string(index));
}

void NpcAnimationController::PlayTalk() {
    PlayAnimation("talk" + std::to_string(engine::Random::Range(0, kTalkStates)));
}

// Runs on entering the state and again on each update, so a cast time that changes midway is
// picked up. A 2 second state with a 0.5 second cast runs at speed 4.
void CastAnimation::Stretch(engine::Animator& animator, const engine::AnimatorState& state) const {
    const game::PlayerBase* owner = PlayerBase.get();
    if (owner == nullptr || state.length == 1.0f) {
        return;
    }
    // A cast time of zero or less has nothing to stretch to: the clip keeps its own pace.
    const float cast = owner->SkillCastTime;
    if (!(cast > 0.0f) || cast == state.length) {
        return;
    }
    animator.speed = state.length / cast;
}

}  // namespace game

namespace game {

// The order matters: the single kinds 52, 42, 32 and 22 lie inside the ranges tested further down
// and would otherwise get the one-handed layer. Kind 42 gives "TwoClub" while 45 falls through to
// "Club"; a kind that no rule covers gives "NoWeapon".
const char* PlayerAnimationController::LayerForKind(int kind) {
    auto in = [kind](int lo, int hi) { return kind >= lo && kind <= hi; };
    if (in(10, 19)) {
        return "Dagger";
    }
    if (kind == 52) {
        return "LongSpear";
    }
    if (kind == 42 || in(180, 189)) {
        return "TwoClub";
    }
    if (kind == 32) {
        return "TwoAxe";
    }
    if (kind == 22) {
        return "TwoSword";
    }
    if (in(110, 119)) {
        return "Staff";
    }
    if (in(60, 69)) {
        return "Shield";
    }
    if (in(50, 59)) {
        return "Spear";
    }
    if (in(40, 49)) {
        return "Club";
    }
    if (in(30, 39)) {
        return "Axe";
    }
    if (in(20, 29)) {
        return "Sword";
    }
    if (kind == 70) {
        return "Bow-Normal";
    }
    if (kind == 71) {
        return "CrossBow";
    }
    return "NoWeapon";
}

void PlayerAnimationController::SetPlayer(PlayerBase* owner) {
    // Has to come before _owner changes, since the tokens can only be removed from the owner they
    // were taken from.
    Unsubscribe();
    _owner = owner;
    for (auto& [state, cast] : CastAnimations) {
        cast.PlayerBase = owner;
    }
    if (owner != nullptr) {
        // The callbacks hold a handle instead of a raw pointer, so an event raised after this
        // controller is gone finds nothing to call.
        engine::Handle<PlayerAnimationController> self(this);
        weaponToken_ = owner->UnitArmorBehaviour.OnWeaponChanged.Add([self] {
            if (PlayerAnimationController* c = self.get()) {
                c->RightHandWeaponChanged();
            }
        });
        targetToken_ = owner->TargetSelected.Add([self](UnitBase* unit) {
            if (PlayerAnimationController* c = self.get()) {
                c->OnTargetSelected(unit);
            }
        });
        OnTargetSelected(owner->SelectedTarget());
    }
    // Events report only later changes, so the layer for what is already held is picked here, as
    // the target was above.
    RightHandWeaponChanged();
}

void PlayerAnimationController::Unsubscribe() {
    if (PlayerBase* owner = _owner.get()) {
        if (weaponToken_ != 0) {
            owner->UnitArmorBehaviour.OnWeaponChanged.Remove(weaponToken_);
        }
        if (targetToken_ != 0) {
            owner->TargetSelected.Remove(targetToken_);
        }
    }
    // Zero means "not subscribed", which makes a second call harmless.
    weaponToken_ = 0;
    targetToken_ = 0;
}

void PlayerAnimationController::OnTargetSelected(UnitBase* unit) {
    const MainPlayer* me = MainPlayer::Instance();
    // Hostility is judged from the local player's side, not the owner's; without a local player
    // there is no target to show.
    _hasTarget = unit != nullptr && me != nullptr && me->IsEnemy(unit);
    if (engine::Animator* animator = _animator.get()) {
        animator->SetBool("HasTarget", _hasTarget);
    }
}

void PlayerAnimationController::FollowCastState() {
    engine::Animator* animator = _animator.get();
    if (animator == nullptr) {
        return;
    }
    const std::string& now = animator->currentStateName();
    if (now != castState_) {
        if (auto left = CastAnimations.find(castState_); left != CastAnimations.end()) {
            // Leaving comes before entering: the exit puts the speed back to 1, and in the reverse
            // order it would wipe out the stretch of a cast state that follows directly on
            // another.
            left->second.OnStateExit(*animator);
        }
        castState_ = now;
        if (auto entered = CastAnimations.find(now); entered != CastAnimations.end()) {
            if (const engine::AnimatorState* state = animator->GetState(now)) {
                entered->second.OnStateEnter(*animator, *state);
            }
        }
        return;
    }
    if (auto inside = CastAnimations.find(now); inside != CastAnimations.end()) {
        if (const engine::AnimatorState* state = animator->GetState(now)) {
            inside->second.OnStateUpdate(*animator, *state);
        }
    }
}

void PlayerAnimationController::OnDestroy() {
    Unsubscribe();
}

void PlayerAnimationController::RightHandWeaponChanged() {
    ++rightHandChanges;
    PlayerBase* owner = _owner.get();
    if (owner == nullptr) {
        return;
    }
    const UnitArmorBehaviour& armor = owner->UnitArmorBehaviour;
    const ItemData* weapon = nullptr;
    // An item with ID 0 counts as an empty hand, so the left hand gets its turn.
    if (armor.RightHandWeaponData && armor.RightHandWeaponData->ID != 0) {
        weapon = armor.RightHandWeaponData.get();
    } else if (armor.LeftHandWeaponData && armor.LeftHandWeaponData->ID != 0) {
        weapon = armor.LeftHandWeaponData.get();
    }
    SwitchLayer(weapon != nullptr ? LayerForKind(weapon->Kind) : "NoWeapon");
}

// Halfway through a fade the incoming layer weighs 0.99 * 0.5 = 0.495 and the outgoing one 0.5.
float PlayerAnimationController::LayerWeight(const std::string& layer) const {
    if (layer == _currentLayer) {
        return kSettledWeight * _fade;
    }
    if (layer == _previousLayer && _fade < 1.0f) {
        return 1.0f - _fade;
    }
    return 0.0f;
}

void PlayerAnimationController::SwitchLayer(const std::string& layer) {
    const auto index =
        std::find_if(kLayers.begin(), kLayers.end(), [&](const char* l) { return layer == l; });
    // Unknown names are ignored, and asking for the current layer again does not restart its fade.
    if (index == kLayers.end() || layer == _currentLayer) {
        return;
    }
    // A running cross-fade ends where it was going before the next begins.
    _fade = 0.0f;
    // The layer that was fading in becomes the outgoing one at full weight, and the one before it
    // drops to 0 at once.
    _previousLayer = _currentLayer;
    _currentLayer = layer;
    if (engine::Animator* animator = _animator.get()) {
        animator->SetInt("CurrentLayer", static_cast<int>(index - kLayers.begin()));
    }
}

void PlayerAnimationController::Update() {
    if (_fade < 1.0f) {
        // A frame of 0.03 seconds adds 0.2, so a switch takes about five such frames; the cap
        // keeps the weights within range.
        _fade = std::min(1.0f, _fade + engine::Time::deltaTime() / kLayerFadeSeconds);
    }
    FollowCastState();
}

void PlayerAnimationController::Strike(const std::string& clip, float weight, bool first) {
    // Only the settled weapon layer strikes: the base layer (weight 1) and a layer still fading
    // in or out would play the same hit a second time.
    if (std::abs(weight - kSettledWeight) > 1e-4f) {
        return;
    }
    PlayerBase* owner = _owner.get();
    if (owner == nullptr) {
        return;
    }
    const std::uint64_t frame = engine::Time::frameCount();
    // strikePlayed_ keeps the initial values of the last-strike fields from being taken for a real
    // strike.
    if (strikePlayed_ && frame == lastStrikeFrame_ && clip == lastStrikeClip_ && first == lastStrikeFirst_) {
        return;
    }
    std::string lower = clip;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const bool ranged =
        _currentLayer == "Staff" || _currentLayer == "Bow-Normal" || _currentLayer == "CrossBow";
    // A punch clip strikes only with bare hands; on a weapon layer it is ignored.
    const bool punch = _currentLayer != "NoWeapon" && lower.find("punch") != std::string::npos;
    UnitBase* target = owner->SelectedTarget();
    if (ranged || punch || lower.find("magic") != std::string::npos || target == nullptr) {
        return;
    }
    // Recorded only once all the rules have passed, so a rejected strike never blocks a valid one
    // in the same frame.
    strikePlayed_ = true;
    lastStrikeFrame_ = frame;
    lastStrikeClip_ = clip;
    lastStrikeFirst_ = first;
    ++strikesPlayed;
    target->HitFX(owner->UnitArmorBehaviour.CurrentWeaponFX);
    if (owner->isMainPlayer()) {
        SoundController* sound = SoundController::instance();
        if (sound != nullptr) {
            // Clips whose name starts with "attack" use one of two blow sounds, chosen by which
            // strike event fired; others use the sound left in CurrentHitClip.
            const engine::AudioClipPtr clipSound =
                lower.rfind("attack", 0) == 0 ? (first ? sound->BlowClip : sound->BlowClip2) : CurrentHitClip;
            sound->PlayAudioClip(target->transform().position(), clipSound, 1.0f);
        }
    }
}

void PlayerAnimationController::HasWing(bool value) {
    _hasWing = value;
    if (engine::Animator* animator = _animator.get()) {
        animator->SetBool("HasWing", value);
    }
}

}  // namespace game
