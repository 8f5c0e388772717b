/*
 * Translates the names used in the skill table into enumeration members. Each public function
 * hands its own constant table to ByName, and an unknown name comes back as an empty optional.
 * Nothing throws here; ReadEnum in the skill reader turns the empty result into an error.
 */
#include "combat/skills/SkillTypes.h"

#include <array>
#include <utility>

namespace game {

namespace {

// Walks the table in order and wants an exact match, so "enemy" does not find "Enemy". With at
// most 16 entries a plain scan is enough.
template <class E, std::size_t N>
std::optional<E> ByName(const std::array<std::pair<std::string_view, E>, N>& names, std::string_view name) {
    for (const auto& [n, v] : names) {
        if (n == name) {
            return v;
        }
    }
    return std::nullopt;
}

// The array size must be changed together with the entries: one entry too many does not compile,
// and one too few leaves a blank pair at the end.
constexpr std::array<std::pair<std::string_view, TargetType>, 16> kTargetTypes{{
    {"Enemy", TargetType::Enemy},
    {"Self", TargetType::Self},
    {"Friend", TargetType::Friend},
    {"SelfOrFriend", TargetType::SelfOrFriend},
    {"EnemyArea", TargetType::EnemyArea},
    {"FriendArea", TargetType::FriendArea},
    {"PartyFriendsArea", TargetType::PartyFriendsArea},
    {"ClanFriendsArea", TargetType::ClanFriendsArea},
    {"ClanFriendsEveryWhereSameZone", TargetType::ClanFriendsEveryWhereSameZone},
    {"ClanFriendsEveryWhereAnyZone", TargetType::ClanFriendsEveryWhereAnyZone},
    {"PartyFriend", TargetType::PartyFriend},
    {"PartyFriendOrSelf", TargetType::PartyFriendOrSelf},
    {"AllPartyFriends", TargetType::AllPartyFriends},
    {"AllPartyFriendsOrSelf", TargetType::AllPartyFriendsOrSelf},
    {"TargetEnemyArea", TargetType::TargetEnemyArea},
    {"TargetFriendArea", TargetType::TargetFriendArea},
}};

constexpr std::array<std::pair<std::string_view, SkillGenieState>, 6> kGenieStates{{
    {"NONE", SkillGenieState::NONE},
    {"ATTACK", SkillGenieState::ATTACK},
    {"RECOVERY_HEAL", SkillGenieState::RECOVERY_HEAL},
    {"RECOVERY_BUFF", SkillGenieState::RECOVERY_BUFF},
    {"HP_POTION", SkillGenieState::HP_POTION},
    {"MANA_POTION", SkillGenieState::MANA_POTION},
}};

constexpr std::array<std::pair<std::string_view, ItemGroupTypes>, 5> kItemGroups{{
    {"NONE", ItemGroupTypes::NONE},
    {"OnlyDagger", ItemGroupTypes::OnlyDagger},
    {"OnlyWarriorItems", ItemGroupTypes::OnlyWarriorItems},
    {"OnlyStaff", ItemGroupTypes::OnlyStaff},
    {"OnlyBow", ItemGroupTypes::OnlyBow},
}};

}  // namespace

std::optional<TargetType> TargetTypeFrom(std::string_view name) {
    return ByName(kTargetTypes, name);
}

// Takes the wide type so the bounds are tested before the cast; -1 gives an empty result. The
// upper bound relies on TargetFriendArea having the highest value in the enumeration.
std::optional<TargetType> TargetTypeFrom(int64_t value) {
    if (value < 0 || value > static_cast<int64_t>(TargetType::TargetFriendArea)) {
        return std::nullopt;
    }
    return static_cast<TargetType>(value);
}

std::optional<SkillGenieState> SkillGenieStateFrom(std::string_view name) {
    return ByName(kGenieStates, name);
}

std::optional<ItemGroupTypes> ItemGroupTypesFrom(std::string_view name) {
    return ByName(kItemGroups, name);
}

}  // namespace game
