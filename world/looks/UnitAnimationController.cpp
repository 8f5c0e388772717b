#include "world/looks/UnitAnimationController.h"

#include <array>

#include "engine/Random.h"

namespace game {

void UnitAnimationController::Awake() {
    if (!_animator) {
        _animator = GetComponent<engine::Animator>();
    }
}

void UnitAnimationController::SetAnimationState(UnitAnimationState state) {
    _animationState = state;
    if (engine::Animator* animator = _animator.get()) {
        animator->SetInt("State", static_cast<int>(state));
    }
    OnAnimationStateChanged.Invoke(state);
}

void UnitAnimationController::PlayAnimation(std::string_view clip) {
    _lastClip = std::string(clip);
    if (engine::Animator* animator = _animator.get(); animator != nullptr && animator->HasState(clip)) {
        animator->Play(clip);
    }
}

bool UnitAnimationController::IsInSkillClip() const {
    return _lastClip.rfind("Skill", 0) == 0;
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

void NpcAnimationController::PlayRandomAttackAnimation() {
    static constexpr std::array<const char*, 2> kAttacks{"Attack1", "Attack2"};
    PlayAnimation(kAttacks[static_cast<std::size_t>(engine::Random::Range(0, 2))]);
}

}  // namespace game

namespace game {

void PlayerAnimationController::HasWing(bool value) {
    _hasWing = value;
    if (engine::Animator* animator = _animator.get()) {
        animator->SetBool("HasWing", value);
    }
}

}  // namespace game
