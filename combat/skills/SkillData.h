// One skill as the makers authored it: costs, times, range and aim, its cooldown group, the
// weapon it needs, its five effects, and the small predicates the use checks rely on. Read from
// the rows of the "skills" content bundle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "combat/skills/SkillFXData.h"
#include "combat/skills/SkillTypes.h"
#include "engine/ui/Sprite.h"

namespace game {

struct SkillData {
    static constexpr int32_t kBlinkAction = 101;

    int32_t SkillID = 0;
    std::string Name;
    std::string Description;
    engine::ui::SpritePtr Icon;
    // The sprite's name in the skill icons.
    std::string IconName;
    float ReCastTime = 0.0f;
    float CastTime = 0.0f;
    int32_t NeedMana = 0;
    int32_t NeedLevel = 0;
    float Radius = 0.0f;
    float EffectRadius = 0.0f;
    float Range = 0.0f;
    game::TargetType TargetType = TargetType::Enemy;
    uint8_t SpecialType = 0;
    float SpecialTypeCooldown = 0.0f;
    uint8_t CastingType = 1;
    uint8_t ClassID = 0;
    uint8_t CategoryID = 0;
    bool IsToggle = false;
    bool IsFlying = false;
    float FlySpeed = 25.0f;
    uint8_t ProjectileCount = 1;
    bool IsPassive = false;
    bool IsActive = true;
    int32_t NeedUnlockID = 0;
    int32_t SpecialActionType = 0;
    int32_t NeedItemID = 0;
    bool ShowTargetFxOnlyTarget = false;
    SkillFXData TargetFX;
    SkillFXData CasterFX;
    SkillFXData FlyFX;
    SkillFXData CasterHandTrailFX;
    SkillFXData TargetSuccessEffecting;
    std::string AnimationName;
    bool CheckCollider = false;
    ItemGroupTypes ItemGroupType = ItemGroupTypes::NONE;
    bool CanUseWhileDead = false;
    game::SkillGenieState SkillGenieState = SkillGenieState::NONE;
    int32_t skillBuffType = static_cast<int32_t>(BuffTypes::NONE);
    bool SkillRemovableFromSkillBar = false;

    bool IsScroll() const {
        return TargetType == TargetType::SelfOrFriend && SkillID >= 400001 && SkillID <= 599999;
    }
    bool IsAreaTarget() const;
    bool IsAllPartyTarget() const;
    bool IsBlink() const { return SpecialActionType == kBlinkAction; }
    void SetAllFXHidden(bool hidden);
    void SetHandTrailHidden(bool hidden) { CasterHandTrailFX.HideFX = hidden; }

    // A record from one table row; fields the row leaves out keep their defaults. Throws
    // std::invalid_argument naming the field when a value has the wrong type or is out of range.
    static SkillData FromJson(const nlohmann::json& row);
};

using SkillDataPtr = std::shared_ptr<SkillData>;

}  // namespace game
