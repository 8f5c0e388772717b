/*
 * Turns one row of the skills table into a SkillData and answers a few questions about its aim.
 * FromJson walks the fields one after another through small readers that share one rule: a missing
 * or null key leaves the default in place, and a value of the wrong kind goes to Bad, which
 * throws. Effect records nest one level deeper, through ReadFX. The record is built in a local, so
 * a row that throws yields no half-filled skill.
 */
#include "combat/skills/SkillData.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace game {

namespace {

using nlohmann::json;

// Puts the field in front of the complaint, as in "NeedMana: out of range". ReadFX relies on that
// order to put the effect's name before it.
[[noreturn]] void Bad(const std::string& field, const char* what) {
    throw std::invalid_argument(field + ": " + what);
}

// The bounds come from the type of the field, so one reader serves both int32_t and uint8_t
// members.
template <class Int>
void ReadInt(const json& row, const char* key, Int& out) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) {
        return;
    }
    if (!it->is_number_integer()) {
        Bad(key, "expected a whole number");
    }
    // Read wide and compared before narrowing. For a uint8_t field, 300 throws here; cast directly
    // it would wrap to 44.
    const auto v = it->get<int64_t>();
    if (v < static_cast<int64_t>(std::numeric_limits<Int>::min()) ||
        v > static_cast<int64_t>(std::numeric_limits<Int>::max())) {
        Bad(key, "out of range");
    }
    out = static_cast<Int>(v);
}

void ReadFloat(const json& row, const char* key, float& out) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) {
        return;
    }
    // The finite check runs only once the value is known to be a number, since get<double> would
    // throw the library's own error on a text.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        Bad(key, "expected a number");
    }
    out = it->get<float>();
}

void ReadBool(const json& row, const char* key, bool& out) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) {
        return;
    }
    if (!it->is_boolean()) {
        Bad(key, "expected true or false");
    }
    out = it->get<bool>();
}

void ReadText(const json& row, const char* key, std::string& out) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) {
        return;
    }
    if (!it->is_string()) {
        Bad(key, "expected a text");
    }
    out = it->get<std::string>();
}

// An enumeration by its member's name or by its number.
template <class E, class ByName>
void ReadEnum(const json& row, const char* key, E& out, ByName byName) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) {
        return;
    }
    if (it->is_string()) {
        if (auto v = byName(it->get<std::string>())) {
            out = *v;
            return;
        }
        Bad(key, "unknown member");
    }
    // Null was dealt with above, so ReadInt either fills n or throws. The number is cast without a
    // look at the members; bounds are for the caller to check, as FromJson does for TargetType.
    int32_t n = 0;
    ReadInt(row, key, n);
    out = static_cast<E>(n);
}

void ReadFX(const json& row, const char* key, SkillFXData& fx) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) {
        return;
    }
    if (!it->is_object()) {
        Bad(key, "expected an effect record");
    }
    const json& r = *it;
    try {
        std::string clip;
        ReadText(r, "AudioClip", clip);
        // The clip is made at volume 1; AudioVolumeMultiplier is stored apart and applied when
        // PlaySound runs.
        if (!clip.empty()) {
            fx.AudioClip = engine::MakeAudioClip(clip, 1.0f);
        }
        ReadFloat(r, "AudioVolumeMultiplier", fx.AudioVolumeMultiplier);
        ReadText(r, "FX", fx.FX);
        ReadText(r, "OptimizedFX", fx.OptimizedFX);
        // Starts from the present value, so a row without the key passes the check and changes
        // nothing. The check comes before the cast, so the enumeration never holds a number
        // outside DEFAULT's valid range up to BothHand.
        int32_t point = static_cast<int32_t>(fx.spawnTransform);
        ReadInt(r, "spawnTransform", point);
        if (point < 0 || point > static_cast<int32_t>(FXTransformType::BothHand)) {
            Bad("spawnTransform", "out of range");
        }
        fx.spawnTransform = static_cast<FXTransformType>(point);
        ReadBool(r, "HideFX", fx.HideFX);
        ReadBool(r, "UseOptimizeFX", fx.UseOptimizeFX);
        ReadBool(r, "DontPlaySound", fx.DontPlaySound);
        ReadBool(r, "IsFlyFX", fx.IsFlyFX);
    } catch (const std::invalid_argument& e) {
        // Adds the outer key, so a bad point in the target effect reads "TargetFX.spawnTransform:
        // out of range".
        throw std::invalid_argument(std::string(key) + "." + e.what());
    }
}

}  // namespace

// The two whole-party types count as areas too; code that places an effect on the ground must rule
// them out with IsAllPartyTarget, as ReceivedEffecting does.
bool SkillData::IsAreaTarget() const {
    switch (TargetType) {
        case TargetType::EnemyArea:
        case TargetType::FriendArea:
        case TargetType::PartyFriendsArea:
        case TargetType::ClanFriendsArea:
        case TargetType::AllPartyFriends:
        case TargetType::AllPartyFriendsOrSelf:
        case TargetType::TargetEnemyArea:
        case TargetType::TargetFriendArea:
            return true;
        default:
            return false;
    }
}

bool SkillData::IsAllPartyTarget() const {
    return TargetType == TargetType::AllPartyFriends || TargetType == TargetType::AllPartyFriendsOrSelf;
}

// Reaches all five effects of the record, the hand trail included, so it overwrites what
// SetHandTrailHidden set before.
void SkillData::SetAllFXHidden(bool hidden) {
    for (SkillFXData* fx : {&TargetFX, &CasterFX, &FlyFX, &CasterHandTrailFX, &TargetSuccessEffecting}) {
        fx->HideFX = hidden;
    }
}

SkillData SkillData::FromJson(const json& row) {
    if (!row.is_object()) {
        throw std::invalid_argument("expected a skill record");
    }
    SkillData s;
    ReadInt(row, "SkillID", s.SkillID);
    ReadText(row, "Name", s.Name);
    ReadText(row, "Description", s.Description);
    // Only the sprite's name is taken from the row; the Icon pointer stays empty here.
    ReadText(row, "Icon", s.IconName);
    ReadFloat(row, "ReCastTime", s.ReCastTime);
    ReadFloat(row, "CastTime", s.CastTime);
    ReadInt(row, "NeedMana", s.NeedMana);
    ReadInt(row, "NeedLevel", s.NeedLevel);
    ReadFloat(row, "Radius", s.Radius);
    ReadFloat(row, "EffectRadius", s.EffectRadius);
    ReadFloat(row, "Range", s.Range);
    ReadEnum(row, "TargetType", s.TargetType,
             [](const std::string& n) { return TargetTypeFrom(std::string_view(n)); });
    // A name has been matched against the table, but a number arrives as a plain cast, so -1 would
    // get this far and is refused here.
    if (static_cast<int32_t>(s.TargetType) < 0 ||
        static_cast<int32_t>(s.TargetType) > static_cast<int32_t>(TargetType::TargetFriendArea)) {
        Bad("TargetType", "out of range");
    }
    ReadInt(row, "SpecialType", s.SpecialType);
    ReadFloat(row, "SpecialTypeCooldown", s.SpecialTypeCooldown);
    ReadInt(row, "CastingType", s.CastingType);
    ReadInt(row, "ClassID", s.ClassID);
    ReadInt(row, "CategoryID", s.CategoryID);
    ReadBool(row, "IsToggle", s.IsToggle);
    ReadBool(row, "IsFlying", s.IsFlying);
    ReadFloat(row, "FlySpeed", s.FlySpeed);
    ReadInt(row, "ProjectileCount", s.ProjectileCount);
    ReadBool(row, "IsPassive", s.IsPassive);
    ReadBool(row, "IsActive", s.IsActive);
    ReadInt(row, "NeedUnlockID", s.NeedUnlockID);
    ReadInt(row, "SpecialActionType", s.SpecialActionType);
    ReadInt(row, "NeedItemID", s.NeedItemID);
    ReadBool(row, "ShowTargetFxOnlyTarget", s.ShowTargetFxOnlyTarget);
    ReadFX(row, "TargetFX", s.TargetFX);
    ReadFX(row, "CasterFX", s.CasterFX);
    ReadFX(row, "FlyFX", s.FlyFX);
    ReadFX(row, "CasterHandTrailFX", s.CasterHandTrailFX);
    ReadFX(row, "TargetSuccessEffecting", s.TargetSuccessEffecting);
    ReadText(row, "AnimationName", s.AnimationName);
    ReadBool(row, "CheckCollider", s.CheckCollider);
    ReadEnum(row, "ItemGroupType", s.ItemGroupType,
             [](const std::string& n) { return ItemGroupTypesFrom(n); });
    ReadBool(row, "CanUseWhileDead", s.CanUseWhileDead);
    ReadEnum(row, "SkillGenieState", s.SkillGenieState,
             [](const std::string& n) { return SkillGenieStateFrom(n); });
    ReadInt(row, "skillBuffType", s.skillBuffType);
    ReadBool(row, "SkillRemovableFromSkillBar", s.SkillRemovableFromSkillBar);
    return s;
}

}  // namespace game
