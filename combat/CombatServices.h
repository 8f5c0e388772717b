// What the combat side asks of the subsystems above it (the bag window, the friends list, the
// party list's selection). Each slot is installed by the owning controller when it starts and
// cleared when it stops; an empty slot means the feature is not there, and combat carries on
// without it (an empty bag, no friend and no party member selected). The bag's records themselves
// come through the inventory service the bag installs, so counts and equips have one road only.
#pragma once

#include <cstdint>
#include <functional>

#include "core/services/InventoryService.h"

namespace game {

struct CombatServices {
    // The inventory window is open.
    static inline std::function<bool()> InventoryOpen;
    // The socket id of the friend last picked in the friends list, or -1.
    static inline std::function<int32_t()> LastSelectedFriendSocketID;
    // The party list's selected member, or -1.
    static inline std::function<int32_t()> CurrentSelectedPartyPlayer;
    // The party window is open.
    static inline std::function<bool()> PartyWindowOpen;
    // Hides the party panel while a window covers its place (true), shows it again (false).
    static inline std::function<void(bool covered)> CoverPartyPanel;
    // Whether the party panel shows the skill's buff on that member.
    static inline std::function<bool(int32_t socketId, int32_t skillId)> PartyMemberHasBuff;

    // How many of the item the bag holds in its first slot with it (0 without a bag).
    static int32_t ItemCount(int32_t itemId) {
        InventoryService* bag = InventoryService::Get();
        return bag != nullptr ? bag->FirstItemCount(itemId) : 0;
    }
    // The bag slot holding the item, or -1.
    static int32_t ItemSlotByID(int32_t itemId) {
        InventoryService* bag = InventoryService::Get();
        const UserItemData* record = bag != nullptr ? bag->FindItemSlotByID(itemId) : nullptr;
        return record != nullptr ? record->SlotIndex : -1;
    }
    // Asks the server to wear the item of that bag slot.
    static void EquipItem(int32_t bagSlot) {
        if (InventoryService* bag = InventoryService::Get()) {
            bag->EquipFromSlot(bagSlot);
        }
    }
    static bool IsInventoryOpen() { return InventoryOpen && InventoryOpen(); }

    static void Clear() {
        InventoryOpen = nullptr;
        LastSelectedFriendSocketID = nullptr;
        CurrentSelectedPartyPlayer = nullptr;
        PartyWindowOpen = nullptr;
        PartyMemberHasBuff = nullptr;
    }
};

}  // namespace game
