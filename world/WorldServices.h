// What the world asks of the subsystems above it (clan look, chat, party,
// the HUD's name displays, damage areas, the anvil's upgrade windows). Each slot is installed by the
// owning controller when it starts and cleared when it stops; an empty slot
// means the feature is not there and the world carries on without it.
#pragma once

#include <functional>
#include <string>

namespace game {

class CSlave;
class PlayerBase;

struct WorldServices {
    // The clan grade arm, cape and plate symbol of a player, from its clan fields.
    static inline std::function<void(PlayerBase&)> SetUserClanData;
    // The local player's name changed: the state bar and the character panel redraw it.
    static inline std::function<void()> UpdateCharacterName;
    // A line of the all-chat channel.
    static inline std::function<void(const std::string&)> WriteAllChat;
    // The party panel shows a member with that socket id.
    static inline std::function<bool(int socketId)> IsInParty;
    // Finds the damage area the player stands in (sets or clears its area fields).
    static inline std::function<void(PlayerBase&)> CheckDamageArea;
    // The merchant name plate shows a stall's goods over it, or closes (forgets its stall).
    static inline std::function<void(CSlave*)> SetMerchantData;
    static inline std::function<void()> CloseMerchant;
    // The magic anvil's "Open" button: the choice of upgrade windows.
    static inline std::function<void()> OpenUpgradeSelect;
    // Leaving an NPC's talk zone closes its trade window.
    static inline std::function<void()> CloseNpcTrade;
    // The player has arrived in a zone it warped to: the settings re-apply the camera's view.
    static inline std::function<void()> ZoneArrived;
    // A zone change hides the zone map.
    static inline std::function<void()> HideZoneMap;
    // Rebuilds a player on the full-body costume's body for that item id (0: none), or on its own.
    static inline std::function<void(PlayerBase&, int itemId)> EquipmentCospre;

    static void Clear() {
        SetUserClanData = nullptr;
        UpdateCharacterName = nullptr;
        WriteAllChat = nullptr;
        IsInParty = nullptr;
        CheckDamageArea = nullptr;
        SetMerchantData = nullptr;
        CloseMerchant = nullptr;
        OpenUpgradeSelect = nullptr;
        CloseNpcTrade = nullptr;
        ZoneArrived = nullptr;
        HideZoneMap = nullptr;
        EquipmentCospre = nullptr;
    }
};

}  // namespace game
