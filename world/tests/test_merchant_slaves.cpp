// Hired merchants from SLAVE: made on the ground where the server puts them,
// re-stocked and removed by id, and the one nearest the local player handed
// to the merchant plate (closed at 12 units and beyond).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/data/Subscription.h"
#include "engine/Log.h"
#include "net/PacketErrors.h"
#include "net/SubOpcodes.h"
#include "world/merchant/SlaveController.h"
#include "world/tests/WorldFixture.h"

namespace game::testing {
namespace {

using vnet::SLAVE_OPCODES;
using Goods = std::array<MerchantItemData, CSlave::kSlotCount>;

// Feeds hand-written SLAVE packets to the controller and checks the stalls it makes, re-stocks and
// removes, the events it raises and the calls it makes to the merchant plate. A payload goes
// through `Receive`, which also keeps the number of unread bytes, so a test can tell how far the
// controller read. Plate calls and events are recorded as lists of stall ids. The plate is chosen
// during `Step`, not on receipt, and needs an active local player. Goods made here fill slot 3
// alone, with different values in most fields, so a mixed-up slot or field shows.
Goods OneItem(int32_t itemId, int32_t count, int32_t price) {
    Goods goods{};
    goods[3] = MerchantItemData{itemId, count, 7, price, 0, 0, 0, false, 99};
    return goods;
}

class SlaveTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Registered before the controller exists, so the template is there when the first stall
        // is made.
        CSlave::RegisterTemplate();
        slaves = engine::GameObject::Create("slaves")->AddComponent<SlaveController>();
        // A null stall is recorded as -1, so such a call would show in the list instead of
        // crashing the test.
        WorldServices::SetMerchantData = [this](CSlave* slave) {
            shown.push_back(slave ? slave->SlaveID : -1);
        };
        WorldServices::CloseMerchant = [this] { ++closes; };
        // The id is copied while the event runs, since the stall itself may be gone by the time a
        // test looks. Held as members, the subscriptions end with the fixture.
        destroyed = Subscription(SlaveController::OnSlaveDestroyed(),
                                 [this](CSlave* slave) { destroyedIds.push_back(slave->SlaveID); });
        updated = Subscription(SlaveController::OnSlaveMerchantUpdated(),
                               [this](CSlave* slave) { updatedIds.push_back(slave->SlaveID); });
    }

    // Writes the fields in the order the controller reads them: sub-opcode, id, owner, position,
    // facing, then one record for each slot. A change of this order on one side only would shift
    // every field after it.
    static vnet::PacketWriter InfoPayload(int32_t id, const std::string& owner, engine::Vector3 at,
                                          float facing, const Goods& goods = {}) {
        vnet::PacketWriter w(vnet::Packets::SLAVE);
        w.WriteObject(SLAVE_OPCODES::SLAVE_INFO);
        w.WriteInt(id);
        w.WriteString(owner);
        w.WriteFloat(at.x);
        w.WriteFloat(at.y);
        w.WriteFloat(at.z);
        w.WriteFloat(facing);
        for (const MerchantItemData& record : goods) {
            record.Write(w, false);
        }
        return w;
    }
    void Receive(const vnet::PacketWriter& w) {
        vnet::PacketReader r = Read(w);
        slaves->ReceivedSlavePackets(r);
        // Set only after a normal return; when the controller throws, the value of the previous
        // packet stays.
        remaining = r.Remaining();
    }
    // The local player as the game-start reply leaves it: in the world and shown.
    MainPlayer* InWorld(engine::Vector3 at) {
        MainPlayer* me = AddLocalPlayer(1, at);
        Step();
        me->gameObject().SetActive(true);
        return me;
    }
    // Returns what the controller holds under the id afterwards, which is null if no stall was
    // made.
    CSlave* Info(int32_t id, engine::Vector3 at, const Goods& goods = {}) {
        Receive(InfoPayload(id, "Owner" + std::to_string(id), at, 0.0f, goods));
        return slaves->GetSlave(id);
    }

    SlaveController* slaves = nullptr;
    std::vector<int32_t> shown;
    int closes = 0;
    Subscription destroyed;
    Subscription updated;
    std::vector<int32_t> destroyedIds;
    std::vector<int32_t> updatedIds;
    std::size_t remaining = 0;
};

TEST_F(SlaveTest, InfoStandsTheStallOnTheGroundWithItsOwnerFacingAndGoods) {
    Receive(InfoPayload(5, "Mira", {4.0f, 30.0f, -2.0f}, 90.0f, OneItem(389010000, 20, 150)));
    CSlave* slave = slaves->GetSlave(5);
    ASSERT_NE(slave, nullptr);
    // Nothing left over means the whole record was read, down to the last slot.
    EXPECT_EQ(remaining, 0u);
    EXPECT_EQ(slave->SlaveID, 5);
    EXPECT_EQ(slave->strUserName, "Mira");
    EXPECT_EQ(slave->UserSocketID, -1);
    // The height sent is not used: the stall stands on the ground below the point.
    EXPECT_NEAR(slave->transform().position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(slave->transform().position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(slave->transform().rotation().eulerAngles().y, 90.0f, 1e-2f);
    EXPECT_EQ(slave->merchantItemDatas[3].ItemID, 389010000);
    EXPECT_EQ(slave->merchantItemDatas[3].ItemCount, 20);
    EXPECT_EQ(slave->merchantItemDatas[3].ItemPrice, 150);
    EXPECT_EQ(slave->merchantItemDatas[3].Serial, 99u);
    // The slots left empty by the sender stay empty in the stall.
    EXPECT_EQ(slave->merchantItemDatas[0].ItemID, 0);
    ASSERT_TRUE(slave->MerchantNamePlateTransform);
}

TEST_F(SlaveTest, ASecondInfoForAnIdReplacesTheStallAndAnnouncesTheOldOnesEnd) {
    CSlave* first = Info(5, {1.0f, 0.0f, 1.0f});
    CSlave* second = Info(5, {2.0f, 0.0f, 2.0f});
    ASSERT_NE(second, nullptr);
    // The pointers are only compared, never followed: the first stall has been given up by now.
    EXPECT_NE(first, second);
    EXPECT_EQ(destroyedIds, (std::vector<int32_t>{5}));
    // Destroyed objects leave the world during a step, so the search for the one remaining stall
    // comes after it.
    Step();
    EXPECT_EQ(slaves->Slaves().size(), 1u);
    EXPECT_EQ(engine::FindFirstObjectOfType<CSlave>(), second);
}

// A bad record must not cost the player the stall already standing there. Both cases reuse id 5,
// so replacing the old stall before the new record is fully read and checked would show.
TEST_F(SlaveTest, AStallRecordCutShortOrWithoutAPlaceChangesNothing) {
    CSlave* standing = Info(5, {1.0f, 0.0f, 1.0f});
    vnet::PacketWriter whole = InfoPayload(5, "Mira", {3.0f, 0.0f, 3.0f}, 0.0f);
    std::vector<uint8_t> bytes = whole.ToArray();
    // A goods record takes 24 bytes, so dropping 10 cuts into the last one: id, owner and place
    // are all readable before the data runs out.
    bytes.resize(bytes.size() - 10);
    vnet::PacketReader cut(bytes, true);
    EXPECT_THROW(slaves->ReceivedSlavePackets(cut), vnet::EndOfData);
    EXPECT_EQ(slaves->GetSlave(5), standing);
    EXPECT_TRUE(destroyedIds.empty());

    engine::ScopedLogCapture log;
    // One coordinate that is not a number is enough to refuse the place, and the refusal is
    // logged.
    Receive(InfoPayload(5, "Mira", {std::nanf(""), 0.0f, 0.0f}, 0.0f));
    EXPECT_EQ(slaves->GetSlave(5), standing);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "stall 5 has no usable position"));
}

TEST_F(SlaveTest, RemoveAndUpdateOfAnUnknownIdReadNothingMore) {
    vnet::PacketWriter remove(vnet::Packets::SLAVE);
    remove.WriteObject(SLAVE_OPCODES::SLAVE_REMOVE);
    remove.WriteInt(8);
    Receive(remove);
    EXPECT_TRUE(destroyedIds.empty());

    vnet::PacketWriter update(vnet::Packets::SLAVE);
    update.WriteObject(SLAVE_OPCODES::SLAVE_MERCHANT_UPDATE);
    update.WriteInt(8);
    for (const MerchantItemData& record : OneItem(1, 1, 1)) {
        record.Write(update, false);
    }
    Receive(update);
    // Only the sub-opcode and the id were taken; the goods, 24 bytes for each slot, stay unread.
    EXPECT_EQ(remaining, 24u * CSlave::kSlotCount);
    EXPECT_TRUE(updatedIds.empty());

    vnet::PacketWriter other(vnet::Packets::SLAVE);
    // A sub-opcode the controller does not handle: it stops right after it, and the 4 bytes left
    // are the id.
    other.WriteInt(3);
    other.WriteInt(8);
    Receive(other);
    EXPECT_EQ(remaining, 4u);
}

TEST_F(SlaveTest, UpdateRestocksInPlaceAndRefreshesThePlateOnlyForTheShownStall) {
    InWorld({0.0f, 0.0f, 0.0f});
    Info(5, {2.0f, 0.0f, 0.0f});
    Info(6, {30.0f, 0.0f, 0.0f});
    Step();
    // Stall 5 at 2 units has the plate, while 6 at 30 is out of reach, so the updates below meet
    // one shown stall and one that is not.
    ASSERT_EQ(shown, (std::vector<int32_t>{5}));
    for (int32_t id : {5, 6}) {
        vnet::PacketWriter update(vnet::Packets::SLAVE);
        update.WriteObject(SLAVE_OPCODES::SLAVE_MERCHANT_UPDATE);
        update.WriteInt(id);
        for (const MerchantItemData& record : OneItem(160110000, 1, 900)) {
            record.Write(update, false);
        }
        Receive(update);
        EXPECT_EQ(remaining, 0u);
        EXPECT_EQ(slaves->GetSlave(id)->merchantItemDatas[3].ItemID, 160110000);
    }
    EXPECT_EQ(updatedIds, (std::vector<int32_t>{5, 6}));
    // Both updates raise the event, but only the one for stall 5 hands it to the plate a second
    // time.
    EXPECT_EQ(shown, (std::vector<int32_t>{5, 5}));
}

TEST_F(SlaveTest, ThePlateFollowsTheNearestStallWithinTwelveUnits) {
    struct Case {
        float distance;
        bool shown;
    };
    // The limit itself is outside: 11.9 shows, 12.0 does not.
    const Case cases[] = {{11.9f, true}, {12.0f, false}, {20.0f, false}};
    MainPlayer* me = InWorld({0.0f, 0.0f, 0.0f});
    int32_t id = 10;
    for (const Case& c : cases) {
        slaves->DestroyAllSlaves();
        // Cleared after the old stalls are gone, so nothing their removal sets off is counted for
        // the new case.
        shown.clear();
        closes = 0;
        Info(++id, {c.distance, 0.0f, 0.0f});
        Step();
        // The second step shows what repeats: the plate is handed over once for a stall that stays
        // nearest.
        Step();
        if (c.shown) {
            EXPECT_EQ(shown, (std::vector<int32_t>{id})) << c.distance;
            EXPECT_EQ(slaves->ShownSlave(), slaves->GetSlave(id));
            EXPECT_EQ(closes, 0);
        } else {
            EXPECT_TRUE(shown.empty()) << c.distance;
            // Closed again every frame while no stall is near.
            EXPECT_EQ(closes, 2) << c.distance;
            EXPECT_EQ(slaves->ShownSlave(), nullptr);
        }
    }

    // Two stalls at the same distance: the first met keeps the plate; a nearer one takes it.
    slaves->DestroyAllSlaves();
    shown.clear();
    Info(21, {5.0f, 0.0f, 0.0f});
    Info(22, {-5.0f, 0.0f, 0.0f});
    Step();
    Step();
    EXPECT_EQ(shown, (std::vector<int32_t>{21}));
    me->transform().SetPosition({-2.0f, 0.0f, 0.0f});
    Step();
    // From x = -2 the stall at 5 is 7 away and the one at -5 only 3, so the plate changes hands.
    EXPECT_EQ(shown, (std::vector<int32_t>{21, 22}));

    // Without an active local player nothing changes.
    me->gameObject().SetActive(false);
    // Both stalls are now beyond 12 units, where an active player would have the plate closed on
    // the next step. With the player inactive the count stays at 0.
    me->transform().SetPosition({40.0f, 0.0f, 0.0f});
    closes = 0;
    Step();
    EXPECT_EQ(closes, 0);
}

TEST_F(SlaveTest, RemoveAnnouncesAndDestroysOnlyThatStall) {
    Info(5, {1.0f, 0.0f, 1.0f});
    Info(6, {2.0f, 0.0f, 2.0f});
    vnet::PacketWriter remove(vnet::Packets::SLAVE);
    remove.WriteObject(SLAVE_OPCODES::SLAVE_REMOVE);
    remove.WriteInt(5);
    Receive(remove);
    Step();
    EXPECT_EQ(destroyedIds, (std::vector<int32_t>{5}));
    EXPECT_EQ(slaves->GetSlave(5), nullptr);
    ASSERT_NE(slaves->GetSlave(6), nullptr);
    slaves->DestroyAllSlaves();
    Step();
    // Clearing all stalls raises no event: the list still holds only the 5 from the packet,
    // although stall 6 is gone as well.
    EXPECT_EQ(destroyedIds, (std::vector<int32_t>{5}));
    EXPECT_EQ(engine::FindFirstObjectOfType<CSlave>(), nullptr);
}

}  // namespace
}  // namespace game::testing
