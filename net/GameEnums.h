// Game-rule enumerations shared by client and servers; 32-bit integers on
// the wire wherever a feature sends them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "net/SubOpcodes.h"

namespace vnet {

// Expands LIST three times, so the enum members, the NameOf cases and the Members table come from
// the same rows and cannot drift apart. The fixed int32_t base lets the enum hold any number read
// from the wire, listed or not; NameOf returns an empty view for an unlisted one. Members ignores
// the value of its argument and uses only the type to pick the overload, as in
// Members(TargetType{}). Its table is static, so the returned span stays valid after the call. Use
// the macro at namespace scope, since it defines functions.
#define VNET_DEFINE_GAME_ENUM(NAME, LIST)                                    \
    enum class NAME : int32_t { LIST(VNET_ENUM_MEMBER) };                    \
    constexpr std::string_view NameOf(NAME v) {                              \
        switch (static_cast<int32_t>(v)) { LIST(VNET_ENUM_CASE) }            \
        return {};                                                           \
    }                                                                        \
    inline std::span<const SubOpcodeName> Members(NAME) {                    \
        static constexpr SubOpcodeName kEntries[] = {LIST(VNET_ENUM_ENTRY)}; \
        return kEntries;                                                     \
    }

// clang-format off
#define VNET_TARGETTYPE_LIST(X) \
    X(Enemy, 0) \
    X(Self, 1) \
    X(Friend, 2) \
    X(SelfOrFriend, 3) \
    X(EnemyArea, 4) \
    X(FriendArea, 5) \
    X(PartyFriendsArea, 6) \
    X(ClanFriendsArea, 7) \
    X(ClanFriendsEveryWhereSameZone, 8) \
    X(ClanFriendsEveryWhereAnyZone, 9) \
    X(PartyFriend, 10) \
    X(PartyFriendOrSelf, 11) \
    X(AllPartyFriends, 12) \
    X(AllPartyFriendsOrSelf, 13) \
    X(TargetEnemyArea, 14) \
    X(TargetFriendArea, 15)
// Each row states its number, so rows can be reordered without changing the wire value, while
// renumbering one breaks peers built with the old list. A new entry needs just one row, with a
// trailing backslash unless it is last. NameOf(static_cast<TargetType>(16)) matches no row here
// and gives an empty view.
VNET_DEFINE_GAME_ENUM(TargetType, VNET_TARGETTYPE_LIST)

#define VNET_BUFFTYPES_LIST(X) \
    X(NONE, -1) \
    X(HP_BONUS, 0) \
    X(AC_BONUS, 1) \
    X(ATTACK_PERCENT, 2) \
    X(MOVE_SPEED_BONUS, 3) \
    X(STAT_BONUS, 4) \
    X(RESIST_BONUS, 5) \
    X(LOYALTY_BONUS, 6) \
    X(EXP_BONUS, 7) \
    X(DROP_BONUS, 8) \
    X(OSSEL_BONUS, 9) \
    X(ANCIENT_ATTACK, 10) \
    X(ANCIENT_DEFANCE, 11) \
    X(SPECIAL_POT, 12) \
    X(TRANSFORM, 13) \
    X(LUPIN_EYES, 14) \
    X(STEALTH, 15) \
    X(CANCELLABLE_STEALTH, 16) \
    X(STAT_BONUS2, 17) \
    X(RESIST_BONUS2, 18) \
    X(BLIND, 19) \
    X(NPC_SLEEP, 20) \
    X(CRITICAL, 21) \
    X(DAMAGE_REDUCTION_FROM_TARGET, 22) \
    X(DAMAGE_INCREASE, 23) \
    X(BERSERKER, 24) \
    X(BERSERKER_HP_GAIN, 25) \
    X(ANTI_DEBUFF, 26) \
    X(REFLECT_DEBUFF, 27) \
    X(DAMAGE_DECREASE_FROM_MAGIC, 28) \
    X(REFLECT_DAMAGE_TO_PARTY_MEMBERS, 29) \
    X(REFLECT_DAMAGE_TO_CASTER, 30) \
    X(RESET_COOLDOWN, 31) \
    X(INCREASE_MAGIC_DAMAGE, 32) \
    X(MAGE_MASTER_23, 33) \
    X(BUFF_DURATION_MULTIPLIER, 34) \
    X(HP_RESTORE1, 101) \
    X(HP_RESTORE2, 102) \
    X(HP_RESTORE3, 103) \
    X(HP_RESTORE4, 104) \
    X(HP_RESTORE5, 105) \
    X(SCALE, 106) \
    X(MANA_ABSORB, 107)
VNET_DEFINE_GAME_ENUM(BuffTypes, VNET_BUFFTYPES_LIST)

#define VNET_ITEMGROUPTYPES_LIST(X) \
    X(NONE, 0) \
    X(OnlyDagger, 1) \
    X(OnlyWarriorItems, 2) \
    X(OnlyStaff, 3) \
    X(OnlyBow, 4)
VNET_DEFINE_GAME_ENUM(ItemGroupTypes, VNET_ITEMGROUPTYPES_LIST)

// clang-format on

}  // namespace vnet
