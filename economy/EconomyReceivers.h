// The trade, shop, storage and reward screens the game connection hands
// packets to. For now they keep what arrives; each installs its receivers
// when it starts.
#pragma once

#include "core/services/WorldEvents.h"
#include "world/support/PacketInbox.h"

namespace game {

// The class passes itself to InboxController so that Receive can take a pointer to one of its own
// member functions, the pattern the other screens here repeat. The constructor binds a
// ReceiveTarget to a handler, and the handler hands the unread payload to Keep. A packet with two
// 32-bit integers therefore becomes one kept entry holding the opcode and 8 remaining bytes.
class UIClanWarehouseController : public InboxController<UIClanWarehouseController> {
public:
    UIClanWarehouseController() {
        // Binding in the constructor makes the target available as soon as the component exists.
        // Target and method are named separately here, so renaming the handler means checking that
        // the pair still belongs together.
        Receive(ReceiveTarget::UIClanWarehouseController_ReceivedWarehousePackets,
                &UIClanWarehouseController::ReceivedWarehousePackets);
    }

    // No field is decoded here: the reader goes to the inbox as it arrived, so a change in the
    // packet's layout does not touch this class.
    void ReceivedWarehousePackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UIDailyGiftsController : public InboxController<UIDailyGiftsController> {
public:
    UIDailyGiftsController() {
        // One target leads to one handler, so everything kept in this inbox came in as a daily
        // gift.
        Receive(ReceiveTarget::UIDailyGiftsController_ReceivedDailyGift,
                &UIDailyGiftsController::ReceivedDailyGift);
    }

    void ReceivedDailyGift(vnet::PacketReader& reader) { Keep(reader); }
};

class UIGambleEventController : public InboxController<UIGambleEventController> {
public:
    UIGambleEventController() {
        Receive(ReceiveTarget::UIGambleEventController_ReceivedPackets,
                &UIGambleEventController::ReceivedPackets);
    }

    // The name says nothing about the kind of packet; the target bound in the constructor decides
    // that only gamble payloads come here.
    void ReceivedPackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UIMerchantController : public InboxController<UIMerchantController> {
public:
    UIMerchantController() {
        Receive(ReceiveTarget::UIMerchantController_ReceivedMerchantPackets,
                &UIMerchantController::ReceivedMerchantPackets);
    }

    void ReceivedMerchantPackets(vnet::PacketReader& reader) { Keep(reader); }
};

// The two power-up store screens have separate targets and separate inboxes, so a payload of one
// version never mixes with those of the other.
class UIPowerUpStoreController : public InboxController<UIPowerUpStoreController> {
public:
    UIPowerUpStoreController() {
        Receive(ReceiveTarget::UIPowerUpStoreController_ReceivedPUSPackets,
                &UIPowerUpStoreController::ReceivedPUSPackets);
    }

    void ReceivedPUSPackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UIPowerUpStoreV2Controller : public InboxController<UIPowerUpStoreV2Controller> {
public:
    UIPowerUpStoreV2Controller() {
        Receive(ReceiveTarget::UIPowerUpStoreV2Controller_ReceivedPusV2,
                &UIPowerUpStoreV2Controller::ReceivedPusV2);
    }

    void ReceivedPusV2(vnet::PacketReader& reader) { Keep(reader); }
};

class UIRefundItemController : public InboxController<UIRefundItemController> {
public:
    // Until this constructor has run, refund payloads have no receiver, and a payload without a
    // receiver is dropped with a log line, not held back for later.
    UIRefundItemController() {
        Receive(ReceiveTarget::UIRefundItemController_ReceivedRefundItemPackets,
                &UIRefundItemController::ReceivedRefundItemPackets);
    }

    void ReceivedRefundItemPackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UISpecialGiftController : public InboxController<UISpecialGiftController> {
public:
    UISpecialGiftController() {
        Receive(ReceiveTarget::UISpecialGiftController_ReceivedSpecialGiftPackets,
                &UISpecialGiftController::ReceivedSpecialGiftPackets);
    }

    void ReceivedSpecialGiftPackets(vnet::PacketReader& reader) { Keep(reader); }
};

// Kept apart from UITransactionController: this one takes the TRADE opcode, the other takes
// NPC_TRADING.
class UITradeController : public InboxController<UITradeController> {
public:
    UITradeController() {
        Receive(ReceiveTarget::UITradeController_ReceivedTradePackets,
                &UITradeController::ReceivedTradePackets);
    }

    void ReceivedTradePackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UITransactionController : public InboxController<UITransactionController> {
public:
    UITransactionController() {
        Receive(ReceiveTarget::UITransactionController_ReceivedTransactionPackets,
                &UITransactionController::ReceivedTransactionPackets);
    }

    void ReceivedTransactionPackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UIVipStorageController : public InboxController<UIVipStorageController> {
public:
    UIVipStorageController() {
        Receive(ReceiveTarget::UIVipStorageController_ReceivedVipStoragePackets,
                &UIVipStorageController::ReceivedVipStoragePackets);
    }

    void ReceivedVipStoragePackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UIWarehouseController : public InboxController<UIWarehouseController> {
public:
    UIWarehouseController() {
        // The handler has the same name as the one in UIClanWarehouseController, so the class
        // prefix in the target is what keeps the two kinds of warehouse apart.
        Receive(ReceiveTarget::UIWarehouseController_ReceivedWarehousePackets,
                &UIWarehouseController::ReceivedWarehousePackets);
    }

    void ReceivedWarehousePackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UILevelGiftController : public InboxController<UILevelGiftController> {
public:
    UILevelGiftController() {
        Receive(ReceiveTarget::UILevelGiftController_ReceivedLevelGiftPackets,
                &UILevelGiftController::ReceivedLevelGiftPackets);
        // Level gifts belong to one stay in the world, so leaving it empties the inbox and a later
        // stay starts without old entries. The lambda holds a bare this, so the subscription must
        // not outlive the controller.
        Listen(WorldEvents::OnLeftWorld(), [this] { ClearAll(); });
    }

    // Counts the runs of ClearAll, including runs that found nothing to remove, which lets a
    // caller tell a cleared inbox from one that was never filled.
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
    UIPremiumController() {
        // Two targets are bound on one screen, each with its own handler, because the two payloads
        // go to different inboxes.
        Receive(ReceiveTarget::UIPremiumController_ReceivedPremiumPackets,
                &UIPremiumController::ReceivedPremiumPackets);
        Receive(ReceiveTarget::UIPremiumController_ReceivedBonusInfoPackets,
                &UIPremiumController::ReceivedBonusInfoPackets);
    }

    // A second inbox beside the inherited one. Kept() on the controller shows premium payloads
    // only; bonus payloads have to be read through this member.
    PacketInbox bonusInfo;
    void ReceivedPremiumPackets(vnet::PacketReader& reader) { Keep(reader); }
    void ReceivedBonusInfoPackets(vnet::PacketReader& reader) { bonusInfo.Keep(reader); }
};

}  // namespace game
