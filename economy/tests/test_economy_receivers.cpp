// The trade, storage and reward screens as the game connection reaches them.
#include <gtest/gtest.h>

#include "core/services/WorldEvents.h"
#include "economy/EconomyReceivers.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "netclient/GameClientController.h"
#include "world/tests/ReceiverFixture.h"

namespace game {
namespace {

using vnet::Packets;

// Adds nothing of its own; Add, Handle and game, used by the tests below, come from the shared
// fixture.
class EconomyReceiverTest : public testing::ReceiverTest {};

TEST_F(EconomyReceiverTest, EachScreenKeepsWhatItReceives) {
    // The controllers convert to PacketInbox pointers, so one loop can check them all. Every
    // screen is installed before the first packet goes out, so a packet misrouted to an inbox
    // further down the table makes that inbox's size check fail.
    const std::pair<uint16_t, const PacketInbox*> rows[] = {
        {Packets::WAREHOUSE, Add<UIWarehouseController>("warehouse")},
        {Packets::VIP_BAG, Add<UIVipStorageController>("vip")},
        {Packets::CLAN_WAREHOUSE, Add<UIClanWarehouseController>("clanwh")},
        {Packets::TRADE, Add<UITradeController>("trade")},
        {Packets::MERCHANT_SELL, Add<UIMerchantController>("merchant")},
        {Packets::NPC_TRADING, Add<UITransactionController>("npctrade")},
        {Packets::PUS, Add<UIPowerUpStoreController>("pus")},
        {Packets::PUS_V2, Add<UIPowerUpStoreV2Controller>("pus2")},
        {Packets::LEVEL_GIFTS, Add<UILevelGiftController>("levelgifts")},
        {Packets::GAMBLE, Add<UIGambleEventController>("gamble")},
        {Packets::REFUNDABLE_ITEMS, Add<UIRefundItemController>("refund")},
        {Packets::SPECIAL_GIFT, Add<UISpecialGiftController>("special")},
        {Packets::DAILY_GIFTS, Add<UIDailyGiftsController>("daily")},
    };
    for (const auto& [opcode, inbox] : rows) {
        // Two 32-bit integers make the 8 bytes expected in rest, which shows that the opcode is
        // not counted in it.
        Handle(opcode, int32_t{2}, int32_t{9});
        // Must be an ASSERT: the next lines index the first entry, which an empty inbox does not
        // have.
        ASSERT_EQ(inbox->Kept().size(), 1u) << opcode;
        EXPECT_EQ(inbox->Kept()[0].opcode, opcode);
        EXPECT_EQ(inbox->Kept()[0].rest.size(), 8u);
    }
}

TEST_F(EconomyReceiverTest, PremiumKeepsItsTwoOpcodesApart) {
    auto* premium = Add<UIPremiumController>("premium");
    Handle(Packets::PREMIUM, int32_t{1});
    Handle(Packets::BONUS_INFO, int32_t{2});
    // One entry on each side proves the split; a shared inbox would hold two.
    EXPECT_EQ(premium->Kept().size(), 1u);
    EXPECT_EQ(premium->bonusInfo.Kept().size(), 1u);
}

TEST_F(EconomyReceiverTest, LeavingTheWorldClearsTheLevelGifts) {
    auto* gifts = Add<UILevelGiftController>("levelgifts");
    Handle(Packets::LEVEL_GIFTS, int32_t{1});
    // Going back to the login server counts as leaving the world, which triggers the clearing.
    game->GoToLoginServer();
    EXPECT_EQ(gifts->clears, 1);
    EXPECT_TRUE(gifts->Kept().empty());
}

TEST_F(EconomyReceiverTest, WithoutTheScreenThePayloadIsDroppedWithALine) {
    // The capture has to exist before the packet is handled, or the line would be missed.
    engine::ScopedLogCapture log;
    Handle(Packets::TRADE, int32_t{1});
    EXPECT_TRUE(log.Contains("UITradeController.ReceivedTradePackets is not installed; TRADE (110) dropped"));
}

}  // namespace
}  // namespace game
