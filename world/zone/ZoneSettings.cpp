/*
 * Reads a zone's rules from a packet into static fields through one ordered table of pointers,
 * which the reset walks too.
 */
#include "world/zone/ZoneSettings.h"

#include <array>

namespace game {

namespace {

constexpr std::size_t kRuleCount = 13;

// The order here is the packet's order, so moving an entry reassigns the bytes. The list must hold
// kRuleCount entries: a shorter one leaves null pointers that the loops dereference.
std::array<bool*, kRuleCount> Rules() {
    using Z = ZoneSettings;
    return {&Z::CanTown,
            &Z::CanTalkOtherNation,
            &Z::CanAttackOtherNation,
            &Z::CanAttackSameNation,
            &Z::CanAttackOtherNationNPC,
            &Z::CanAttackSameNationNPC,
            &Z::CanMerchant,
            &Z::CanTradeOtherNation,
            &Z::CanTradeSameNation,
            &Z::RankableZone,
            &Z::IsClanWarArea,
            &Z::MapGenieActive,
            &Z::ComboHelperActive};
}

}  // namespace

void ZoneSettings::ReceivedZoneSettings(vnet::PacketReader& reader) {
    std::string name = reader.ReadString();
    std::array<bool, kRuleCount> values{};
    for (bool& value : values) {
        value = reader.ReadBool();
    }
    StrName = std::move(name);
    const auto rules = Rules();
    for (std::size_t i = 0; i < kRuleCount; ++i) {
        *rules[i] = values[i];
    }
    OnZoneSettingsChanged.Invoke();
}

// Clears the name as well, and does not raise OnZoneSettingsChanged.
void ZoneSettings::Reset() {
    StrName.clear();
    for (bool* rule : Rules()) {
        *rule = false;
    }
}

}  // namespace game
