// What the combat side asks of the subsystems above it (the bag, the friends list, the party
// list's selection). Each slot is installed by the owning controller when it starts and cleared
// when it stops; an empty slot means the feature is not there, and combat carries on without it
// (an empty bag, no friend and no party member selected).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Event.h"

namespace game {

struct CombatServices {
    // How many of the item the bag holds in its first slot with it.
    static inline std::function<int32_t(int32_t itemId)> GetFirstItemCount;
    // The bag slot holding the item, or -1.
    static inline std::function<int32_t(int32_t itemId)> GetItemSlotByID;
    // Equips the item of that bag slot.
    static inline std::function<void(int32_t bagSlot)> EquipItem;
    // The inventory window is open.
    static inline std::function<bool()> InventoryOpen;
    // The bag's slots changed (item counts on the skill bar follow).
    static inline engine::Event<> OnInventorySlotItemUpdated;
    // The socket id of the friend last picked in the friends list, or -1.
    static inline std::function<int32_t()> LastSelectedFriendSocketID;
    // The party list's selected member, or -1.
    static inline std::function<int32_t()> CurrentSelectedPartyPlayer;
    // The party window is open.
    static inline std::function<bool()> PartyWindowOpen;

    static int32_t ItemCount(int32_t itemId) { return GetFirstItemCount ? GetFirstItemCount(itemId) : 0; }

    static void Clear() {
        GetFirstItemCount = nullptr;
        GetItemSlotByID = nullptr;
        EquipItem = nullptr;
        InventoryOpen = nullptr;
        LastSelectedFriendSocketID = nullptr;
        CurrentSelectedPartyPlayer = nullptr;
        PartyWindowOpen = nullptr;
    }
};

}  // namespace game
