// The client's view of every cooldown: one record per skill (or per item on a skill button) and
// one end time per shared cooldown group. Skill use starts them, the server's replies end or reset
// them, and the skill bar reads them each frame; nothing here runs on a timer, every question
// compares with the game clock.
#pragma once

#include <cstdint>
#include <map>

#include "core/singleton/Singleton.h"

namespace game {

struct SkillData;

struct SkillCooldownData {
    float StartTime = 0.0f;
    float EndTime = 0.0f;
    float Duration = 0.0f;
    bool ToggleActive = false;

    float RemainingTime() const;
    // Remaining over the full length; a record made without a length reads as a full fill
    // while it runs instead of dividing by zero.
    float FillAmount() const;
};

class SkillCooldownController : public Singleton<SkillCooldownController> {
public:
    SkillCooldownData& GetUserSkillCooldownData(const SkillData& skill);
    SkillCooldownData& GetUserSkillCooldownData(int32_t id, float duration);
    void StartCooldown(const SkillData& skill);
    void StartCooldown(int32_t id, float seconds);
    bool IsInCooldown(const SkillData& skill) const;
    bool IsInSpecialTypeCooldown(const SkillData& skill) const;
    float FillAmountSpecialTypeCooldown(const SkillData& skill) const;
    float RemainingTimeSpecialTypeCooldown(const SkillData& skill) const;
    float EndTimeSpecialTypeCooldown(const SkillData& skill) const;
    void ResetCooldown(int32_t id);
    void CooldownCancel(const SkillData& skill);
    void ResetAllSkillCooldown();

    // The record of an id, or null when none was made yet.
    const SkillCooldownData* Find(int32_t id) const;

protected:
    void InitializeInstance() override {}

private:
    std::map<int32_t, SkillCooldownData> _cooldowns;
    std::map<uint8_t, float> _specialTypeEndTimes;
};

}  // namespace game
