// The rules of the zone the player is in, as the server sends them on
// entering it: whether the nations may talk, fight and trade, whether the
// zone is ranked or a clan war area, and whether the auto-hunt panel and the
// combo follow-up are allowed. Every rule is false until the first packet
// and keeps its value until the next one.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "net/PacketReader.h"

namespace game {

class ZoneSettings {
public:
    // Raised after each ZONE_SETTIGS.
    static inline engine::Event<> OnZoneSettingsChanged;

    static inline std::string StrName;
    static inline bool CanTown = false;
    static inline bool CanTalkOtherNation = false;
    static inline bool CanAttackOtherNation = false;
    static inline bool CanAttackSameNation = false;
    static inline bool CanAttackOtherNationNPC = false;
    static inline bool CanAttackSameNationNPC = false;
    static inline bool CanMerchant = false;
    static inline bool CanTradeOtherNation = false;
    static inline bool CanTradeSameNation = false;
    static inline bool RankableZone = false;
    static inline bool IsClanWarArea = false;
    static inline bool MapGenieActive = false;
    static inline bool ComboHelperActive = false;

    // ZONE_SETTIGS: the name, then one byte per rule in declaration order.
    // The rules change only once the whole record has been read.
    static void ReceivedZoneSettings(vnet::PacketReader& reader);
    // Every rule back to false (a fresh start of the client).
    static void Reset();
    // Players of these nations may trade here.
    static bool CanTradeBetween(uint8_t nation, uint8_t otherNation) {
        return nation == otherNation ? CanTradeSameNation : CanTradeOtherNation;
    }
};

}  // namespace game
