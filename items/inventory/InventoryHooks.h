// What the bag asks of the features above it and of the item windows that come with their own
// panels (refund, cross exchange, dismember, item exchange, merchant search, the party panel it
// covers). Each slot is installed by the owning controller when it starts and cleared when it
// stops; the bag's button for a missing feature stays disabled.
#pragma once

#include <cstdint>
#include <functional>

namespace game {

struct InventoryHooks {
    static inline std::function<void()> OpenRefund;
    static inline std::function<void()> OpenCrossExchange;
    static inline std::function<void()> OpenDismember;
    static inline std::function<void()> OpenItemSearch;
    // The item exchange: whether an item has an exchange, and the request for a bag slot.
    static inline std::function<bool(std::int32_t itemId)> IsExchangableItem;
    static inline std::function<void(std::int32_t slot)> ReqExchange;
    // The party panel is hidden while the bag covers it.
    static inline std::function<void(bool covered)> CoverPartyPanel;

    static void Clear() {
        OpenRefund = nullptr;
        OpenCrossExchange = nullptr;
        OpenDismember = nullptr;
        OpenItemSearch = nullptr;
        IsExchangableItem = nullptr;
        ReqExchange = nullptr;
        CoverPartyPanel = nullptr;
    }
};

}  // namespace game
