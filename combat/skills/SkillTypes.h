// The enumerations skill records are written in: whom a skill aims at, its role for the
// auto-hunt companion, the weapon it needs and the buff it grants. Stored as 32-bit integers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class TargetType : int32_t {
    Enemy = 0,
    Self = 1,
    Friend = 2,
    SelfOrFriend = 3,
    EnemyArea = 4,
    FriendArea = 5,
    PartyFriendsArea = 6,
    ClanFriendsArea = 7,
    ClanFriendsEveryWhereSameZone = 8,
    ClanFriendsEveryWhereAnyZone = 9,
    PartyFriend = 10,
    PartyFriendOrSelf = 11,
    AllPartyFriends = 12,
    AllPartyFriendsOrSelf = 13,
    TargetEnemyArea = 14,
    TargetFriendArea = 15,
};

enum class SkillGenieState : int32_t {
    NONE = 0,
    ATTACK = 1,
    RECOVERY_HEAL = 2,
    RECOVERY_BUFF = 3,
    HP_POTION = 4,
    MANA_POTION = 5,
};

enum class ItemGroupTypes : int32_t {
    NONE = 0,
    OnlyDagger = 1,
    OnlyWarriorItems = 2,
    OnlyStaff = 3,
    OnlyBow = 4,
};

// Only the members the client reads by name; the others travel as their numbers.
enum class BuffTypes : int32_t {
    NONE = -1,
    HP_BONUS = 0,
    AC_BONUS = 1,
    ATTACK_PERCENT = 2,
    MOVE_SPEED_BONUS = 3,
    STEALTH = 15,
    CANCELLABLE_STEALTH = 16,
    RESET_COOLDOWN = 31,
    MANA_ABSORB = 107,
};

// A member by its name or its number, as tables write them; none for anything else.
std::optional<TargetType> TargetTypeFrom(std::string_view name);
std::optional<TargetType> TargetTypeFrom(int64_t value);
std::optional<SkillGenieState> SkillGenieStateFrom(std::string_view name);
std::optional<ItemGroupTypes> ItemGroupTypesFrom(std::string_view name);

// The weapon families on an item's kind.
constexpr bool IsDaggerKind(int kind) {
    return kind >= 10 && kind <= 19;
}
constexpr bool IsStaffKind(int kind) {
    return kind >= 110 && kind <= 119;
}
constexpr bool IsBowKind(int kind) {
    return kind >= 70 && kind <= 89;
}

}  // namespace game
