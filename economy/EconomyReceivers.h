// The trade, shop, storage and reward screens the game connection hands
// packets to. For now they keep what arrives.
#pragma once

#include "world/support/PacketInbox.h"

namespace game {

class UIClanWarehouseController : public InboxController<UIClanWarehouseController> {
public:
    void ReceivedWarehousePackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UIDailyGiftsController : public InboxController<UIDailyGiftsController> {
public:
    void ReceivedDailyGift(vnet::PacketReader& reader) { Keep(reader); }
};

class UIGambleEventController : public InboxController<UIGambleEventController> {
public:
    void ReceivedPackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UIMerchantController : public InboxController<UIMerchantController> {
public:
    void ReceivedMerchantPackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UIPowerUpStoreController : public InboxController<UIPowerUpStoreController> {
public:
    void ReceivedPUSPackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UIPowerUpStoreV2Controller : public InboxController<UIPowerUpStoreV2Controller> {
public:
    void ReceivedPusV2(vnet::PacketReader& reader) { Keep(reader); }
};

class UIRefundItemController : public InboxController<UIRefundItemController> {
public:
    void ReceivedRefundItemPackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UISpecialGiftController : public InboxController<UISpecialGiftController> {
public:
    void ReceivedSpecialGiftPackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UITradeController : public InboxController<UITradeController> {
public:
    void ReceivedTradePackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UITransactionController : public InboxController<UITransactionController> {
public:
    void ReceivedTransactionPackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UIVipStorageController : public InboxController<UIVipStorageController> {
public:
    void ReceivedVipStoragePackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UIWarehouseController : public InboxController<UIWarehouseController> {
public:
    void ReceivedWarehousePackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UILevelGiftController : public InboxController<UILevelGiftController> {
public:
    int clears = 0;
    void ReceivedLevelGiftPackets(vnet::PacketReader& reader) { Keep(reader); }
    // Destroys every level-gift line.
    void ClearAll() {
        ClearKept();
        ++clears;
    }
};

class UIPremiumController : public InboxController<UIPremiumController> {
public:
    PacketInbox bonusInfo;
    void ReceivedPremiumPackets(vnet::PacketReader& reader) { Keep(reader); }
    void ReceivedBonusInfoPackets(vnet::PacketReader& reader) { bonusInfo.Keep(reader); }
};

}  // namespace game
