// The local player's own info, field changes, money and points, and the death and respawn flow.
#include <gtest/gtest.h>

#include <string>

#include "core/testing/RecordedSystemLines.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/Log.h"
#include "engine/ui/controls/Button.h"
#include "net/PacketErrors.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"
#include "netclient/ReceiveTargets.h"
#include "world/tests/LocalPlayerFixture.h"

namespace game::testing {
namespace {

using F = vnet::FieldTypes;

// Feeds the local player the packets that describe it, namely its own info, single field changes
// and custom fields, and checks the stats, events, service calls and information lines that
// result. The LocalPlayerServices callbacks are replaced with lambdas that record or count.
// Packets are written by hand and read back by the code under test, so the order and width of the
// writes here must match its reads. What depends on time, such as the respawn prompt and the
// regular player update, is reached by advancing the clock.
TEST_F(LocalPlayerTest, OwnInfoFillsTheStatsItemsAndTimersInWireOrder) {
    std::vector<UserItemData> items;
    std::vector<bool> expLocks;
    std::vector<int16_t> genieTimes;
    int settled = 0;
    LocalPlayerServices::SetUserItems = [&](std::vector<UserItemData> list) { items = std::move(list); };
    LocalPlayerServices::ChangedExpLock = [&](bool on) { expLocks.push_back(on); };
    LocalPlayerServices::UpdateGenieTime = [&](int16_t t) { genieTimes.push_back(t); };
    me->MyInfoSettet.Add([&] { ++settled; });

    MyInfoRecord record;
    record.info.name = "Hero";
    record.info.position = {3, 0, 4};
    // Slot 6 is the right hand, slot 7 a bag slot that is not equipment.
    record.items = {0, 0, 0, 0, 0, 0, 110110000, 120110000};
    // Moves the clock on before the info arrives, so GameJoinTime has to be taken from it at that
    // moment to match below.
    Advance(1.0f);
    MyInfo(record);

    EXPECT_EQ(me->strName, "Hero");
    EXPECT_NEAR(me->transform().position().x, 3.0f, 1e-4f);
    // Listed in the order of the record's own ints, so a value read into the wrong stat is
    // reported with its index.
    const vnet::Int* ints[] = {
        &me->iLoyalty,   &me->iLoyaltyMonthly, &me->iMannerPoint,    &me->Attack,       &me->Defence,
        &me->FireDamage, &me->IceDamage,       &me->LightningDamage, &me->PoisonDamage, &me->FireResist,
        &me->IceResist,  &me->LightningResist, &me->PoisonResist};
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(ints[i]->Value(), record.ints[i]) << "int " << i;
    }
    // The figures from here on that the test never sets are those a fresh MyInfoRecord carries.
    EXPECT_EQ(me->FreeStatPoints.Value(), 12);
    EXPECT_EQ(me->Stats[4].Value(), 25);
    EXPECT_EQ(me->BonusStats[0].Value(), 31);
    EXPECT_EQ(me->FreeSkillPoints.Value(), 4);
    EXPECT_EQ(me->SkillPoints[3].Value(), 44);
    EXPECT_EQ(me->iCurrentEXP.Value(), 5000);
    EXPECT_EQ(me->iMaxExp.Value(), 9000);
    // All eight entries are passed on, the six zeros too, so an item's place in the list equals
    // its slot.
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[7].SlotIndex, 7);
    EXPECT_EQ(items[7].ItemID, 120110000);
    // Both items reach the list, but only the one in slot 6 also counts as equipped.
    EXPECT_EQ(me->EquippedItems[6], 110110000);
    EXPECT_EQ(me->EquippedItems.count(7), 0u);
    EXPECT_EQ(expLocks, std::vector<bool>{true});
    EXPECT_EQ(genieTimes, std::vector<int16_t>{30});
    EXPECT_TRUE(me->ExpLock);
    EXPECT_EQ(settled, 1);
    EXPECT_NEAR(me->GameJoinTime, static_cast<float>(engine::Time::time()), 1e-3f);
    // An expiry of 0 is 1970: no magic bag, no VIP house.
    EXPECT_FALSE(me->HasMagicBag());
    EXPECT_FALSE(me->HasVipHouse());
}

TEST_F(LocalPlayerTest, TheNamePlateIsAttachedOnceHoweverOftenTheOwnInfoComes) {
    int attached = 0;
    LocalPlayerServices::AttachNamePlate = [&](UnitBase& unit) {
        EXPECT_EQ(&unit, me);
        ++attached;
    };
    int settled = 0;
    me->MyInfoSettet.Add([&] { ++settled; });
    MyInfoRecord record;
    // The same name twice and then a new one: the plate is attached on the first pass, while the
    // info event is raised on all three.
    for (const char* name : {"Hero", "Hero", "Renamed"}) {
        record.info.name = name;
        MyInfo(record);
    }
    EXPECT_EQ(attached, 1);
    EXPECT_EQ(settled, 3);
    // The rename reaches the plate that is already there, without a second attach.
    EXPECT_EQ(me->NamePlateBehaviour.shownName, "Renamed");
}

TEST_F(LocalPlayerTest, AnItemCountTheBytesCannotHoldIsRefused) {
    bool itemsSet = false;
    LocalPlayerServices::SetUserItems = [&](std::vector<UserItemData>) { itemsSet = true; };
    // One item is written while the count claims more. Two is only one too many, so a fixed upper
    // limit would miss it: the count has to be held against the bytes that are left. A million
    // shows that a huge claim ends in the same error.
    for (int32_t count : {2, 1000000}) {
        MyInfoRecord record;
        record.items = {1};
        record.itemCount = count;
        EXPECT_THROW(MyInfo(record), vnet::ProtocolError) << count;
    }
    // A negative count is refused too (the writer puts any int on the wire).
    vnet::PacketWriter w(vnet::Packets::MYINFO);
    MyInfoRecord negative;
    negative.itemCount = 0;
    negative.Write(w);
    std::vector<uint8_t> bytes = w.ToArray();
    // Without items the count lies right before the record's last 11 bytes, and takes 4 itself. A
    // field added after the items would move it, and the 11 would have to change too.
    const std::size_t countAt = bytes.size() - 11 - 4;
    for (int i = 0; i < 4; ++i) {
        // Four bytes of 0xFF make -1 in either byte order.
        bytes[countAt + i] = 0xFF;
    }
    vnet::PacketReader r(bytes, true);
    EXPECT_THROW(me->ReceivedMyInfo(r), vnet::ProtocolError);
    // Covers all three refusals: the error comes before any item list is handed on.
    EXPECT_FALSE(itemsSet);
}

TEST_F(LocalPlayerTest, OwnPacketsBeforeTheLocalPlayerExistsAreDroppedUntouched) {
    auto* game = engine::GameObject::Create("game")->AddComponent<GameClientController>();
    engine::Destroy(&me->gameObject());
    Step();
    // With a player still registered the packets would be handled instead of dropped, so the test
    // stops here if the destroyed one remains.
    ASSERT_EQ(MainPlayer::Instance(), nullptr);
    // Capturing starts only now, so lines logged while the player was torn down do not count
    // toward the two expected below.
    engine::ScopedLogCapture log;
    vnet::PacketWriter info(vnet::Packets::MYINFO);
    MyInfoRecord{}.Write(info);
    auto r = Read(info);
    game->HandlePacket(r);
    EXPECT_TRUE(log.Contains("MainPlayer.ReceivedMyInfo"));
    vnet::PacketWriter coins(vnet::Packets::FIELD_CHANGED);
    coins.WriteInt(-1);
    coins.WriteInt(F::COIN);
    coins.WriteInt(5);
    auto c = Read(coins);
    game->HandlePacket(c);  // dropped at the edge with a line, never reaching a player
    EXPECT_GE(log.Lines().size(), 2u);
}

TEST_F(LocalPlayerTest, FieldChangesReadTheirWidthAndSetTheirStat) {
    // One row holds a field, the bytes of its value and the check for its stat. The check is a
    // function because it must run after the packet was handled, not when the table is built.
    struct Case {
        int32_t field;
        std::function<void(vnet::PacketWriter&)> value;
        std::function<bool()> applied;
    };
    // Some values are picked to catch a wrong read. 1 << 40 does not fit in 32 bits, so an
    // experience value read as an int would be cut. HasCoins only answers whether there is enough,
    // so the exact sum is pinned from both sides: 1500 is enough and 1501 is not.
    const Case cases[] = {
        {F::LOYALTY, [](auto& w) { w.WriteInt(11); }, [&] { return me->iLoyalty.Value() == 11; }},
        {F::LOYALTY_MONTHLY, [](auto& w) { w.WriteInt(12); },
         [&] { return me->iLoyaltyMonthly.Value() == 12; }},
        {F::MOVE_SPEED, [](auto& w) { w.WriteFloat(6.5f); }, [&] { return me->MoveSpeed.Value() == 6.5f; }},
        {F::CURRENT_EXP, [](auto& w) { w.WriteLong(1LL << 40); },
         [&] { return me->iCurrentEXP.Value() == 1LL << 40; }},
        {F::MAX_EXP, [](auto& w) { w.WriteLong(77); }, [&] { return me->iMaxExp.Value() == 77; }},
        {F::CURRENT_HEALTH, [](auto& w) { w.WriteInt(90); },
         [&] { return me->iCurrentHealth.Value() == 90; }},
        {F::MAX_HEALTH, [](auto& w) { w.WriteInt(120); }, [&] { return me->iMaxHealth.Value() == 120; }},
        {F::CURRENT_MANA, [](auto& w) { w.WriteInt(40); }, [&] { return me->iCurrentMana.Value() == 40; }},
        {F::MAX_MANA, [](auto& w) { w.WriteInt(60); }, [&] { return me->iMaxMana.Value() == 60; }},
        {F::ATTACK, [](auto& w) { w.WriteInt(300); }, [&] { return me->Attack.Value() == 300; }},
        {F::DEFENCE, [](auto& w) { w.WriteInt(200); }, [&] { return me->Defence.Value() == 200; }},
        {F::ELEMENTAL_DAGAMES,
         [](auto& w) {
             // Four ints in a row, checked at the first and the last: a read shifted by one would
             // show at either end.
             for (int v : {1, 2, 3, 4})
                 w.WriteInt(v);
         },
         [&] { return me->FireDamage.Value() == 1 && me->PoisonDamage.Value() == 4; }},
        {F::ELEMENTAL_RESISTANCES,
         [](auto& w) {
             for (int v : {5, 6, 7, 8})
                 w.WriteInt(v);
         },
         [&] { return me->FireResist.Value() == 5 && me->PoisonResist.Value() == 8; }},
        {F::STAT_POINTS,
         [](auto& w) {
             // The free points come as a short, then five stats as bytes and five bonuses as
             // shorts. The stats are 50 to 54 and the bonuses 60 to 64, so Stats[2] is 52 and
             // BonusStats[4] is 64.
             w.WriteShort(3);
             for (int i = 0; i < 5; ++i)
                 w.WriteByte(static_cast<uint8_t>(50 + i));
             for (int i = 0; i < 5; ++i)
                 w.WriteShort(static_cast<int16_t>(60 + i));
         },
         [&] {
             return me->FreeStatPoints.Value() == 3 && me->Stats[2].Value() == 52 &&
                    me->BonusStats[4].Value() == 64;
         }},
        {F::MANNER, [](auto& w) { w.WriteInt(9); }, [&] { return me->iMannerPoint.Value() == 9; }},
        {F::LEVEL, [](auto& w) { w.WriteByte(33); }, [&] { return me->bLevel.Value() == 33; }},
        {F::COIN, [](auto& w) { w.WriteInt(1500); },
         [&] { return me->HasCoins(1500) && !me->HasCoins(1501); }},
        {F::ACCOUNT_CASH, [](auto& w) { w.WriteInt(250); }, [&] { return me->iCashAmount.Value() == 250; }},
        {F::LOCK_EXP, [](auto& w) { w.WriteBool(true); }, [&] { return me->ExpLock; }},
    };
    for (const Case& c : cases) {
        vnet::PacketWriter w(vnet::Packets::FIELD_CHANGED);
        w.WriteInt(-1);
        w.WriteInt(c.field);
        c.value(w);
        w.WriteInt(0x5A5A5A5A);  // whatever follows the value stays unread
        auto r = Read(w);
        UnitReceivers::ReceivedFieldChanged(r);
        EXPECT_TRUE(c.applied()) << vnet::FieldTypes::NameOf(c.field);
        // Exactly the 4 marker bytes must be left. Reading a value too wide would leave fewer, too
        // narrow would leave more, and either would pass unnoticed if only the stat were checked.
        EXPECT_EQ(r.Remaining(), 4u) << vnet::FieldTypes::NameOf(c.field);
    }
    // The local player's own id works like -1; fields without a value read nothing.
    for (int32_t field : {F::CURRENT_WEIGHT, F::MAX_WEIGHT, F::STAMD, 99}) {
        vnet::PacketWriter w(vnet::Packets::FIELD_CHANGED);
        w.WriteInt(7);
        w.WriteInt(field);
        w.WriteInt(1234);
        auto r = Read(w);
        UnitReceivers::ReceivedFieldChanged(r);
        EXPECT_EQ(r.Remaining(), 4u) << field;
    }
    FieldChanged([](vnet::PacketWriter& w) {
        w.WriteInt(F::SCALE);
        w.WriteFloat(2.0f);
    });
    // Unlike the stats above, the scale is checked after a second of frames and not right after
    // the packet.
    Advance(1.0f);
    EXPECT_NEAR(me->transform().localScale().x, 2.0f, 1e-4f);
}

TEST_F(LocalPlayerTest, UnspentSkillPointsClearTheBarOfUnavailableSkills) {
    struct Case {
        uint8_t level;
        uint8_t freePoints;
        bool clears;
    };
    // The limits fit two points for each level above 9: level 10 has 2 and level 30 has (30 - 9) *
    // 2 = 42. The bar is cleared when that many are unspent, and one fewer is enough to keep it.
    // Level 9 has earned none, so 0 unspent points there must not count as all of them.
    const Case cases[] = {{10, 2, true}, {10, 1, false}, {9, 0, false}, {30, 42, true}, {30, 41, false}};
    for (const Case& c : cases) {
        int clears = 0;
        // Set anew in each round because it captures that round's own counter, which is gone when
        // the round ends.
        LocalPlayerServices::RemoveAllSkillIfNotAvailable = [&] { ++clears; };
        // The level has to be in place before the points arrive, since the limit depends on it.
        me->bLevel = c.level;
        FieldChanged([&](vnet::PacketWriter& w) {
            w.WriteInt(F::SKILL_POINTS);
            w.WriteByte(c.freePoints);
            for (int i = 0; i < 4; ++i) {
                w.WriteByte(1);
            }
        });
        EXPECT_EQ(clears, c.clears ? 1 : 0) << int(c.level) << " " << int(c.freePoints);
    }
}

TEST_F(LocalPlayerTest, DeathPromptsForRespawnUntilTheHealthComesBack) {
    int toggledOff = 0;
    int cancels = 0;
    LocalPlayerServices::SwitchOffToggle = [&](int32_t skill) {
        EXPECT_EQ(skill, MainPlayer::kToggleSkillOnDeath);
        ++toggledOff;
    };
    LocalPlayerServices::CancelIfCasting = [&](bool notify) {
        EXPECT_TRUE(notify);
        ++cancels;
    };
    // Writing the stat is enough to die, with no packet involved: the death steps hang on the
    // value changing.
    me->iCurrentHealth = 0;
    me->iCurrentHealth = 0;  // unchanged: no second death
    EXPECT_EQ(toggledOff, 1);
    EXPECT_EQ(cancels, 1);
    Advance(1.0f);
    EXPECT_FALSE(me->respawnBox) << "the prompt waits 1.5 s";
    // Two seconds after the death now, past the 1.5 second wait.
    Advance(1.0f);
    ASSERT_TRUE(me->respawnBox);
    // Used only up to the click; the player lets go of the box once it is confirmed.
    UIMessageBox* box = me->respawnBox.get();
    ASSERT_TRUE(box->_btnConfirm);
    box->_btnConfirm->onClick.Invoke();
    Step();
    EXPECT_EQ(Sent(vnet::Packets::RESPAWN).size(), 1u);
    EXPECT_EQ(Sent(vnet::Packets::RESPAWN)[0].bytes.size(), 2u) << "an empty payload";
    EXPECT_FALSE(me->respawnBox);
    // Confirming only sends the request. The health is still 0, so after the three second wait the
    // prompt has to return.
    Advance(3.5f);
    ASSERT_TRUE(me->respawnBox) << "still dead three seconds later: asked again";

    // Any health above 0 ends the death, and the open prompt goes without a click.
    me->iCurrentHealth = 1;
    Step();
    EXPECT_FALSE(me->respawnBox);
}

TEST_F(LocalPlayerTest, InformationLinesForManaAndWarPoints) {
    RecordedInfoBar bar;
    // The first line expected below says 50 recovered, so the mana counts up from 0 here. Going
    // from 50 to 30 then gives 20 used, and writing 30 again changes nothing and adds no line.
    me->iCurrentMana = 50;
    me->iCurrentMana = 30;
    me->iCurrentMana = 30;
    me->IsInGame = false;
    me->iCurrentMana = 10;  // not in the game: no line
    me->IsInGame = true;
    // The 3 written last is the bonus. It shows as (+3) on the lines for a gain and is left out of
    // those for a loss.
    auto loyalty = [&](int32_t amount) {
        vnet::PacketWriter w(vnet::Packets::CUSTOM_FIELDS);
        w.WriteInt(static_cast<int32_t>(vnet::CUSTOM_FIELDS_OPCODES::LOYALTY_CHANGE));
        w.WriteInt(amount);
        w.WriteBool(true);
        w.WriteInt(3);
        auto r = Read(w);
        me->ReceiveCustomFieldChanged(r);
    };
    loyalty(-5);
    loyalty(0);
    loyalty(20);
    // The whole list is compared in order, so a surplus line fails too. Each war point change
    // other than 0 gives two lines, one for war points and one for seasonal points, and the change
    // of 0 gives none.
    EXPECT_EQ(bar.Lines(), (std::vector<std::string>{
                               "<color=#6565ff>50 SP Recovered</color>",
                               "<color=#FF0000FF>20 SP Used</color>",
                               "<color=#A09BF3>You have lost 5 war points.</color>",
                               "<color=#A09BF3>You have lost 5 seasonal points.</color>",
                               "<color=#A09BF3>Earned 20 war points. (+3)</color>",
                               "<color=#A09BF3>Received 20 seasonal points. (+3)</color>",
                           }));
}

TEST_F(LocalPlayerTest, ExpiriesRaiseTheirEventAndPlayerUpdatesGoEveryTenSeconds) {
    int changes = 0;
    int timers = 0;
    me->OnVipMagicBagTimeChanged.Add([&] { ++changes; });
    LocalPlayerServices::UpdateMagicBagTimer = [&] { ++timers; };
    vnet::PacketWriter w(vnet::Packets::CUSTOM_FIELDS);
    w.WriteInt(static_cast<int32_t>(vnet::CUSTOM_FIELDS_OPCODES::MAGICBAG_VIP_EXPIRETIME));
    // The magic bag's expiry comes first and the house's second, as the two checks at the end
    // show. The value must lie ahead of the present and still fit a signed 32-bit int, which ends
    // at 2147483647.
    w.WriteInt(2000000000);  // 2033
    w.WriteInt(0);
    auto r = Read(w);
    me->ReceiveCustomFieldChanged(r);
    // The event is raised once for each of the two expiries, but the timer is refreshed once for
    // the whole packet.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(timers, 1);
    EXPECT_TRUE(me->HasMagicBag());
    EXPECT_FALSE(me->HasVipHouse());

    // Makes an update due on the next frame whatever the setup left, so the count below does not
    // depend on earlier frames.
    me->nextPlayerUpdateTime = 0.0f;
    sent.clear();
    Advance(25.0f, 0.1f);
    EXPECT_EQ(Sent(vnet::Packets::PLAYER_UPDATE).size(), 3u);  // at once, at 10 s and at 20 s
}

}  // namespace
}  // namespace game::testing
