// The panels about another player: the target detail panel follows the local player's selection,
// offers an invitation only where one is possible, and its equipment button waits for the answer
// (or a time-out); the equipment window fills its slots from a whole answer only.
#include <string>
#include <vector>

#include "core/services/WorldEvents.h"
#include "core/ui/window/UIWindow.h"
#include "engine/ui/controls/Button.h"
#include "hud/target/UIOtherCharacterInfoController.h"
#include "hud/target/UITargetDetailController.h"
#include "hud/tests/HudFixture.h"
#include "items/widgets/UIItemBasev2.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "world/units/Npc.h"
#include "world/units/PlayerBase.h"
#include "world/zone/ZoneSettings.h"

namespace game::testing {
namespace {

// The local player has id 1 and nation 1. The things to select are a player of the same nation (id
// 7), one of the other nation (id 8) and a monster. Id 7 is what the tests below read back out of
// the requests sent. OtherCharacterInfoTest builds on this fixture too.
class TargetDetailTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        me->SocketID = 1;
        me->bNation = 1;
        // Players of the other nation are enemies here.
        ZoneSettings::CanAttackOtherNation = true;
        WorldEvents::OnEnteredWorld().Raise();
        panel = UITargetDetailController::instance();
        // A fatal failure here ends SetUp and GoogleTest then skips the test body, so the tests
        // can use `panel` without checking it.
        ASSERT_NE(panel, nullptr);
        friendly = Player(7, "Aria", 1);
        enemy = Player(8, "Brom", 2);
        monster = engine::GameObject::Create("Bat")->AddComponent<Npc>();
        engine.Step(0.02f);
    }
    void TearDown() override {
        // ZoneSettings holds static values that outlive a test. Without the reset, the flags set
        // here and in ActionsWaitForAPlayerTarget would carry over into the next test of the same
        // process.
        ZoneSettings::Reset();
        HudTest::TearDown();
    }
    PlayerBase* Player(int32_t id, const char* name, uint8_t nation) {
        auto* player = engine::GameObject::Create(name)->AddComponent<PlayerBase>();
        player->SocketID = id;
        player->strName = name;
        player->bNation = nation;
        return player;
    }
    // Reads the button's own flag, whatever the state of its parents, while PanelShown is false as
    // soon as a parent is inactive. An empty handle counts as not shown.
    bool Shown(const engine::Handle<engine::ui::Button>& button) const {
        return button && button->gameObject().activeSelf();
    }
    bool PanelShown() const { return panel->gameObject().activeInHierarchy(); }
    // The server's answer to an equipment request: the name and 49 slots, `filled` of them worn.
    static std::vector<uint8_t> Equipment(const std::string& name, std::size_t records,
                                          const std::vector<std::pair<std::size_t, int32_t>>& filled) {
        vnet::PacketWriter w(vnet::Packets::TARGET_PLAYER_INVENTORY);
        w.WriteString(name);
        // No record count is written, so a short answer can be told only by its length. Slots that
        // are not listed go out as zeros: with {{6, 120110000}} record 6 carries that id, 1, 900
        // and the serial 4006, and the other records hold zeros.
        for (std::size_t i = 0; i < records; ++i) {
            int32_t id = 0;
            for (const auto& [slot, item] : filled) {
                if (slot == i) {
                    id = item;
                }
            }
            w.WriteInt(id);
            w.WriteShort(static_cast<int16_t>(id != 0 ? 1 : 0));
            w.WriteShort(static_cast<int16_t>(id != 0 ? 900 : 0));
            w.WriteByte(0);
            w.WriteInt(0);
            w.WriteULong(id != 0 ? 4000 + i : 0);
        }
        return w.ToArray();
    }
    // Hands the payload straight to the packet handler, with no server or waiting in between, so a
    // test can check the outcome on the next line.
    void Answer(const std::vector<uint8_t>& payload) {
        vnet::PacketReader reader(payload, true);
        game->HandlePacket(reader);
    }

    UITargetDetailController* panel = nullptr;
    PlayerBase* friendly = nullptr;
    PlayerBase* enemy = nullptr;
    Npc* monster = nullptr;
};

TEST_F(TargetDetailTest, ThePanelFollowsTheSelectionAndKeepsTheLastPlayer) {
    EXPECT_FALSE(PanelShown());
    me->SetSelectedTarget(friendly);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(panel->TargetPlayer(), friendly);
    EXPECT_TRUE(panel->Expanded());

    me->SetSelectedTarget(monster);
    EXPECT_FALSE(PanelShown()) << "a monster is no one to invite or look at";
    // Losing the selection hides the panel but does not forget the player, so TargetPlayer() still
    // gives Aria while a monster is selected.
    EXPECT_EQ(panel->TargetPlayer(), friendly);
    me->SetSelectedTarget(nullptr);
    EXPECT_FALSE(PanelShown());

    // Collapsed while hidden, so the check below fails if selecting a player shows the panel again
    // without expanding it.
    panel->Collapse();
    me->SetSelectedTarget(enemy);
    ASSERT_TRUE(PanelShown());
    EXPECT_TRUE(panel->Expanded()) << "it shows expanded again";
    EXPECT_EQ(panel->TargetPlayer(), enemy);
}

TEST_F(TargetDetailTest, BackInTheWorldThePanelFollowsTheNewSelectionOnly) {
    me->SetSelectedTarget(friendly);
    ASSERT_TRUE(PanelShown());
    WorldEvents::OnLeftWorld().Raise();
    EXPECT_FALSE(PanelShown()) << "the last world's player is gone";
    // The local player is replaced by a new object. The panel has to follow the selection of that
    // one, and a link kept to the destroyed player would make the last checks fail.
    engine::Destroy(&me->gameObject());
    engine.Step(0.02f);
    me = engine::GameObject::Create("Me again")->AddComponent<MainPlayer>();
    me->SocketID = 1;
    me->bNation = 1;
    engine.Step(0.02f);
    WorldEvents::OnEnteredWorld().Raise();
    EXPECT_FALSE(PanelShown()) << "nothing is selected in the new world";
    me->SetSelectedTarget(enemy);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(panel->TargetPlayer(), enemy);
}

TEST_F(TargetDetailTest, ExpandingOffersAnInvitationOnlyWhereOneIsPossible) {
    // With the friend first, the invitation button has been visible once when the enemy's turn
    // comes, so the second pass also shows that it is taken away again.
    for (const bool enemyTarget : {false, true}) {
        me->SetSelectedTarget(enemyTarget ? enemy : friendly);
        // Selecting a player expands the panel, so it is collapsed first; otherwise the click on
        // the open button would have nothing to change.
        panel->Collapse();
        EXPECT_TRUE(Shown(panel->_btnOpenTargetInfo));
        EXPECT_FALSE(Shown(panel->_btnCloseTargetInfo));
        EXPECT_FALSE(Shown(panel->_btnSendParty));
        EXPECT_FALSE(Shown(panel->_btnWhisper));
        EXPECT_FALSE(Shown(panel->_btnCharacterInfo));
        panel->_btnOpenTargetInfo->Click();
        EXPECT_FALSE(Shown(panel->_btnOpenTargetInfo));
        EXPECT_TRUE(Shown(panel->_btnCloseTargetInfo));
        // Brom's nation 2 differs from the local player's 1 and the fixture allows attacks between
        // nations, so he counts as an enemy: false is expected for him, true for Aria.
        EXPECT_EQ(Shown(panel->_btnSendParty), !enemyTarget) << (enemyTarget ? "an enemy" : "a friend");
        EXPECT_TRUE(Shown(panel->_btnWhisper));
        EXPECT_TRUE(Shown(panel->_btnCharacterInfo));
    }
}

TEST_F(TargetDetailTest, TheButtonsAskTheServerAboutTheTarget) {
    StartServer();
    me->SetSelectedTarget(friendly);
    panel->_btnSendParty->Click();
    panel->_btnWhisper->Click();
    // The server gets the packets some time after the clicks. Both waits must succeed before
    // Sent(...)[0], which would otherwise index an empty list.
    ASSERT_TRUE(WaitSent(vnet::Packets::PARTY));
    ASSERT_TRUE(WaitSent(vnet::Packets::CHAT_WHISPER));
    vnet::PacketReader party = Sent(vnet::Packets::PARTY)[0];
    EXPECT_EQ(party.ReadInt(), 0) << "REQUEST_USER_ADD";
    EXPECT_EQ(party.ReadInt(), 7);
    vnet::PacketReader whisper = Sent(vnet::Packets::CHAT_WHISPER)[0];
    EXPECT_EQ(whisper.ReadInt(), 0) << "REQUEST_PM";
    EXPECT_EQ(whisper.ReadInt(), 7);
}

TEST_F(TargetDetailTest, TheEquipmentButtonWaitsForTheAnswerOrItsTimeOut) {
    me->SetSelectedTarget(friendly);
    panel->_btnCharacterInfo->Click();
    panel->_btnCharacterInfo->Click();
    auto asks = SentWith(vnet::Packets::TARGET_PLAYER_INVENTORY);
    ASSERT_EQ(asks.size(), 1u) << "the second press waits for the first answer";
    EXPECT_EQ(asks[0].ReadInt(), 7);
    EXPECT_FALSE(panel->_btnCharacterInfo->interactable());

    // An answer with all 49 slots empty is still a whole answer, so it ends the wait just as a
    // filled one does.
    Answer(Equipment("Aria", UIOtherCharacterInfoController::kSlotCount, {}));
    EXPECT_TRUE(panel->_btnCharacterInfo->interactable());
    EXPECT_FALSE(panel->WaitingForEquipment());

    // No answer this time: the button comes back and the player is told.
    panel->_btnCharacterInfo->Click();
    // The two steps land on either side of the limit: one second before it the button is still
    // off, and half a second after it (-1 + 1.5) the button is on again.
    Advance(UITargetDetailController::kEquipmentReplySeconds - 1.f);
    EXPECT_FALSE(panel->_btnCharacterInfo->interactable());
    Advance(1.5f);
    EXPECT_TRUE(panel->_btnCharacterInfo->interactable());
    const auto lines = InfoLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("The equipment of Aria did not arrive"), std::string::npos) << lines.back();
}

TEST_F(TargetDetailTest, ActionsWaitForAPlayerTarget) {
    // Both trade flags are on, so it is not the zone that holds the first trade back but the
    // missing target.
    ZoneSettings::CanTradeSameNation = true;
    ZoneSettings::CanTradeOtherNation = true;
    panel->RequestEquipment();
    panel->Trade();
    EXPECT_TRUE(SentWith(vnet::Packets::TARGET_PLAYER_INVENTORY).empty());
    EXPECT_TRUE(SentWith(vnet::Packets::TRADE).empty());
    EXPECT_FALSE(panel->WaitingForEquipment());

    me->SetSelectedTarget(friendly);
    panel->Trade();
    const auto trades = SentWith(vnet::Packets::TRADE);
    ASSERT_EQ(trades.size(), 1u);
    // Reading moves a reader forward, so the entry of the const list is copied before it is read.
    vnet::PacketReader trade = trades[0];
    EXPECT_EQ(trade.ReadInt(), 0) << "TRADE_REQUEST";
    EXPECT_EQ(trade.ReadInt(), 7);
}

// Adds the equipment window to the fixture. Its slot list must hold at least kSlotCount widgets,
// since the tests index it up to 48 without a check.
class OtherCharacterInfoTest : public TargetDetailTest {
protected:
    void SetUp() override {
        TargetDetailTest::SetUp();
        window = UIOtherCharacterInfoController::instance();
        ASSERT_NE(window, nullptr);
        ASSERT_GE(window->_itemBases.size(), UIOtherCharacterInfoController::kSlotCount);
    }
    int32_t SlotItem(std::size_t i) const { return window->_itemBases[i]->ItemID(); }
    std::string Name() const { return window->_txtCharacterName->text(); }
    UIOtherCharacterInfoController* window = nullptr;
};

TEST_F(OtherCharacterInfoTest, AnAnswerFillsEverySlotAndOpensTheWindow) {
    EXPECT_FALSE(window->IsShown());
    // Slot 48 is the last of the 49, so it shows that the fill goes right to the end.
    Answer(Equipment("Aria", UIOtherCharacterInfoController::kSlotCount, {{6, 120110000}, {48, 910010000}}));
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(Name(), "Aria");
    EXPECT_EQ(SlotItem(6), 120110000);
    EXPECT_EQ(SlotItem(48), 910010000);
    // Serials are 4000 plus the slot number, so 4006 also proves that the record went to its own
    // slot.
    EXPECT_EQ(window->_itemBases[6]->iSerial(), 4006u);
    EXPECT_EQ(window->_itemBases[6]->ItemDuration(), 900);

    WorldEvents::OnLeftWorld().Raise();
    Advance(1.f);
    EXPECT_FALSE(window->IsShown()) << "closed with the world it showed";

    // Nothing worn: every slot shows empty, also those filled before.
    Answer(Equipment("Brom", UIOtherCharacterInfoController::kSlotCount, {}));
    EXPECT_EQ(Name(), "Brom");
    for (std::size_t i = 0; i < UIOtherCharacterInfoController::kSlotCount; ++i) {
        EXPECT_EQ(SlotItem(i), 0) << "slot " << i;
    }
}

TEST_F(OtherCharacterInfoTest, AShortAnswerLeavesTheLastViewWholeAndTheWindowShut) {
    Answer(Equipment("Aria", UIOtherCharacterInfoController::kSlotCount, {{6, 120110000}}));
    // Closed by hand, so a window found open later could only have been opened by the short
    // answer.
    window->_window->Close();
    Advance(1.f);
    ASSERT_FALSE(window->IsShown());
    // Twenty records in place of 49, with an item in the very first. Had the window been filled
    // while reading, the name would now be Brom and slot 0 would hold 210110000.
    Answer(Equipment("Brom", 20, {{0, 210110000}}));
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(Name(), "Aria");
    EXPECT_EQ(SlotItem(0), 0);
    EXPECT_EQ(SlotItem(6), 120110000);
}

TEST_F(OtherCharacterInfoTest, ANameIsShownAsTypedNeverAsMarkup) {
    Answer(Equipment("<color=#FF0000>Aria</color>", UIOtherCharacterInfoController::kSlotCount, {}));
    // The string comes back with its tags either way, so this flag is what shows that they are
    // drawn as plain letters.
    EXPECT_FALSE(window->_txtCharacterName->supportRichText());
    EXPECT_EQ(Name(), "<color=#FF0000>Aria</color>");
}

}  // namespace
}  // namespace game::testing
