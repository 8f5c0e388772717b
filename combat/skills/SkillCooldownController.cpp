/*
 * Stores cooldowns as end times on the engine clock and compares them with Now() whenever asked,
 * so nothing has to tick or be removed when one runs out. One table holds each skill's own
 * cooldown by id, the other the cooldown shared by skills of the same SpecialType, where 0 means
 * no group. StartCooldown with a skill writes both, and IsInCooldown is true while either is
 * running.
 */
#include "combat/skills/SkillCooldownController.h"

#include "combat/skills/SkillData.h"
#include "engine/Time.h"

namespace game {

namespace {

float Now() {
    return static_cast<float>(engine::Time::time());
}

// The group's length: its own, else the skill's.
float GroupLength(const SkillData& skill) {
    return skill.SpecialTypeCooldown != 0.0f ? skill.SpecialTypeCooldown : skill.ReCastTime;
}

}  // namespace

float SkillCooldownData::RemainingTime() const {
    const float now = Now();
    return EndTime > now ? EndTime - now : 0.0f;
}

float SkillCooldownData::FillAmount() const {
    const float now = Now();
    if (EndTime <= now) {
        return 0.0f;
    }
    // Eight seconds started at 100 give (108 - 106) / 8 = 0.25 at time 106. A record without a
    // duration has nothing to divide by and reads as full until it ends.
    return Duration > 0.0f ? (EndTime - now) / Duration : 1.0f;
}

SkillCooldownData& SkillCooldownController::GetUserSkillCooldownData(const SkillData& skill) {
    return GetUserSkillCooldownData(skill.SkillID, skill.ReCastTime);
}

SkillCooldownData& SkillCooldownController::GetUserSkillCooldownData(int32_t id, float duration) {
    // The first call for an id settles Duration; later calls get the same record and their
    // duration is ignored.
    auto [it, made] = _cooldowns.try_emplace(id);
    if (made) {
        it->second.Duration = duration;
    }
    return it->second;
}

void SkillCooldownController::StartCooldown(const SkillData& skill) {
    SkillCooldownData& record = GetUserSkillCooldownData(skill);
    const float now = Now();
    record.StartTime = now;
    record.EndTime = now + skill.ReCastTime;
    if (skill.SpecialType != 0) {
        // With a ReCastTime of 12 and a SpecialTypeCooldown of 3, the skill itself is blocked for
        // 12 seconds and the others of its group for 3.
        _specialTypeEndTimes[skill.SpecialType] = now + GroupLength(skill);
    }
}

void SkillCooldownController::StartCooldown(int32_t id, float seconds) {
    // Only an id is known here, so no group cooldown starts.
    SkillCooldownData& record = GetUserSkillCooldownData(id, 0.0f);
    const float now = Now();
    record.StartTime = now;
    record.EndTime = now + seconds;
}

bool SkillCooldownController::IsInCooldown(const SkillData& skill) const {
    const SkillCooldownData* record = Find(skill.SkillID);
    return (record != nullptr && record->EndTime > Now()) || IsInSpecialTypeCooldown(skill);
}

bool SkillCooldownController::IsInSpecialTypeCooldown(const SkillData& skill) const {
    if (skill.SpecialType == 0) {
        return false;
    }
    auto it = _specialTypeEndTimes.find(skill.SpecialType);
    return it != _specialTypeEndTimes.end() && it->second > Now();
}

float SkillCooldownController::FillAmountSpecialTypeCooldown(const SkillData& skill) const {
    const float remaining = RemainingTimeSpecialTypeCooldown(skill);
    const float length = GroupLength(skill);
    if (remaining <= 0.0f) {
        return 0.0f;
    }
    return length > 0.0f ? remaining / length : 1.0f;
}

float SkillCooldownController::RemainingTimeSpecialTypeCooldown(const SkillData& skill) const {
    const float end = EndTimeSpecialTypeCooldown(skill);
    const float now = Now();
    return end > now ? end - now : 0.0f;
}

float SkillCooldownController::EndTimeSpecialTypeCooldown(const SkillData& skill) const {
    auto it = _specialTypeEndTimes.find(skill.SpecialType);
    // Zero stands for no group or a group not yet started, which RemainingTimeSpecialTypeCooldown
    // turns into no time left.
    return skill.SpecialType != 0 && it != _specialTypeEndTimes.end() ? it->second : 0.0f;
}

void SkillCooldownController::ResetCooldown(int32_t id) {
    // An id without a record gets one that has already ended. The group's end time is untouched,
    // so IsInCooldown can still be true afterwards.
    SkillCooldownData& record = GetUserSkillCooldownData(id, 0.0f);
    record.StartTime = 0.0f;
    record.EndTime = Now();
}

void SkillCooldownController::CooldownCancel(const SkillData& skill) {
    auto it = _cooldowns.find(skill.SkillID);
    // Without a running cooldown of its own the skill leaves the group alone, so one started by
    // another member goes on. Otherwise the group ends together with the skill.
    if (it == _cooldowns.end() || it->second.RemainingTime() <= 0.0f) {
        return;
    }
    const float now = Now();
    it->second.StartTime = now;
    it->second.EndTime = now;
    if (skill.SpecialType != 0) {
        _specialTypeEndTimes[skill.SpecialType] = now;
    }
}

void SkillCooldownController::ResetAllSkillCooldown() {
    for (auto& [id, record] : _cooldowns) {
        // Each id is already in the map, so ResetCooldown inserts nothing and the loop's iterators
        // stay valid.
        ResetCooldown(id);
    }
}

const SkillCooldownData* SkillCooldownController::Find(int32_t id) const {
    auto it = _cooldowns.find(id);
    return it != _cooldowns.end() ? &it->second : nullptr;
}

}  // namespace game
