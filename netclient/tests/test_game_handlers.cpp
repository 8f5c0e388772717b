#include <gtest/gtest.h>

#include "core/game/GameController.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/tests/GameFixture.h"

namespace game::testing {
namespace {

using vnet::Packets;

class GameHandlerTest : public GameFixture {};

TEST_F(GameHandlerTest, UnknownOpcodeIsLoggedAsMissingAndChangesNothing) {
    LibraryLogCapture library;
    Handle(999, int32_t{1});
    EXPECT_TRUE(library.Contains("GameClientController - Opcode Missing = 999"));
    EXPECT_TRUE(login.calls.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(GameHandlerTest, TruncatedPayloadLogsOneLineAndTheNextIsStillHandled) {
    engine::ScopedLogCapture log;
    game->EnqueueReceivedPacket(Payload(Packets::NATION_SELECT));  // the nation is missing
    game->EnqueueReceivedPacket(Payload(Packets::LOGIN, int32_t{1}));
    engine.Step(0.02f);
    std::size_t errorLines = 0;
    for (const auto& line : log.Lines()) {
        if (line.text.find("HandlePacket(PacketReader pkt) -> Opcode = 10 - ") != std::string::npos) {
            ++errorLines;
        }
    }
    EXPECT_EQ(errorLines, 1u);
    EXPECT_EQ(login.gameServerConnected, (std::vector<bool>{true}));
}

TEST_F(GameHandlerTest, LoginResultOnlyOneMeansConnected) {
    for (int32_t result : {1, 0, 2, -1}) {
        login.gameServerConnected.clear();
        Handle(Packets::LOGIN, result);
        EXPECT_EQ(login.gameServerConnected, (std::vector<bool>{result == 1})) << result;
    }
}

TEST_F(GameHandlerTest, NationSelectKeepsTheLowByteAndPicksTheNextScreen) {
    struct Case {
        int32_t nation;
        uint8_t stored;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0, 0, {"SetSelectedNation", "HideLogin", "DestroyNationSelectingMsgBox", "ShowNationSelect"}},
        {2,
         2,
         {"SetSelectedNation", "HideLogin", "DestroyNationSelectingMsgBox", "HideNationSelect",
          "ShowCharacterSelect"}},
        {0x100, 0, {"SetSelectedNation", "HideLogin", "DestroyNationSelectingMsgBox", "ShowNationSelect"}},
    };
    for (const auto& c : cases) {
        login.calls.clear();
        Handle(Packets::NATION_SELECT, c.nation);
        EXPECT_EQ(login.nation, c.stored) << c.nation;
        EXPECT_EQ(login.calls, c.calls) << c.nation;
    }
}

TEST_F(GameHandlerTest, LoginScreensMissingFailsAtTheEdgeOnly) {
    LoginEvents::Set(nullptr);
    engine::ScopedLogCapture log;
    Handle(Packets::CHARACTER_SELECT_INFOS, int32_t{3});
    EXPECT_TRUE(log.Contains("UICharacterSelectController has no instance"));
}

TEST_F(GameHandlerTest, DropLootChestSizeFollowsMaximumHealth) {
    const std::pair<int32_t, int> cases[] = {{9999, 0}, {10000, 1}, {49999, 1}, {50000, 2}};
    int32_t id = 100;
    for (const auto& [maxHealth, size] : cases) {
        auto* npc = AddUnit<Npc>(++id);
        npc->iMaxHealth = maxHealth;
        Handle(Packets::DROP_LOOT, id, std::string("chest-key"));
        EXPECT_EQ(npc->NpcDropChestInteractable.shownSize, size) << maxHealth;
        EXPECT_EQ(npc->NpcDropChestInteractable.DropKey, "chest-key");
    }
    auto* player = AddUnit<PlayerBase>(200);
    Handle(Packets::DROP_LOOT, int32_t{200}, std::string("x"));  // not an NPC
    (void)player;
}

TEST_F(GameHandlerTest, SlaveSubOpcodes) {
    slaves->slaveIds = {3, 4};
    Handle(Packets::SLAVE, int32_t{7}, int32_t{3});
    EXPECT_EQ(slaves->slaveIds, (std::set<int32_t>{3, 4}));
    EXPECT_TRUE(slaves->Kept().empty());
    Handle(Packets::SLAVE, vnet::SLAVE_OPCODES::SLAVE_REMOVE, int32_t{3});
    EXPECT_EQ(slaves->slaveIds, (std::set<int32_t>{4}));
    Handle(Packets::SLAVE, vnet::SLAVE_OPCODES::SLAVE_INFO, int32_t{9}, std::string("stall"));
    ASSERT_EQ(slaves->Kept().size(), 1u);
    // The slave controller gets the reader after the sub-opcode.
    EXPECT_EQ(slaves->Kept()[0].rest.size(), 4u + 2 + 2 * 5);
}

TEST_F(GameHandlerTest, LoginQueueKeepsOneBoxAndClosesItWhenLoggedIn) {
    Handle(Packets::LOGIN_QUEUE, vnet::LOGIN_QUEUE_OPCODE::QUEUE, int32_t{12});
    Handle(Packets::LOGIN_QUEUE, vnet::LOGIN_QUEUE_OPCODE::QUEUE, int32_t{11});
    const auto boxes = dialogs.WithTitle("Login Queue");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->type, static_cast<int32_t>(MessageBoxType::Cancel));
    EXPECT_EQ(boxes[0]->message,
              "The server is currently full\nYour Place in the queue is : 11\n_______________________\n\n"
              "Server Şuanda Full\nOyuna Giriş Sıranız : 11");
    EXPECT_EQ(std::count(login.calls.begin(), login.calls.end(), "DestroyGameServerConnectingMSGBox"), 2);

    Handle(Packets::LOGIN_QUEUE, vnet::LOGIN_QUEUE_OPCODE::LOGINNED);
    EXPECT_FALSE(boxes[0]->open);
    EXPECT_EQ(game->loginQueueBox, 0u);
}

TEST_F(GameHandlerTest, LoginQueueCancelLeavesTheQueue) {
    Handle(Packets::LOGIN_QUEUE, vnet::LOGIN_QUEUE_OPCODE::QUEUE, int32_t{3});
    const auto boxes = dialogs.WithTitle("Login Queue");
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_TRUE(boxes[0]->cancel);
    boxes[0]->cancel();
    EXPECT_EQ(game->loginQueueBox, 0u);
}

TEST_F(GameHandlerTest, LocalPlayerHandlersWithoutAPlayerDropThePayload) {
    engine::ScopedLogCapture log;
    Handle(Packets::FIELD_CHANGED, int32_t{-1}, vnet::FieldTypes::COIN, int32_t{5});
    Handle(Packets::MYINFO, int32_t{5});
    Handle(Packets::GAME_START, int32_t{1});
    std::size_t lines = 0;
    for (const auto& l : log.Lines()) {
        lines += l.text.find("no local player") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 3u);
}

TEST_F(GameHandlerTest, GameStartPutsThePlayerInTheWorld) {
    MainPlayer* me = AddLocalPlayer();
    me->gameObject().SetActive(false);
    inGame->gameObject().SetActive(false);
    std::vector<std::string> order;
    ReceiveTargets::InstallCall("UILoadingScreenController.Hide",
                                [&](const TargetCall&) { order.push_back("loading"); });
    ReceiveTargets::InstallCall("UISettingsPusHidePanel.ApplySelfHide", [&](const TargetCall&) {
        order.push_back(me->IsInGame ? "hide-after-in-game" : "hide-too-early");
    });
    std::vector<std::string> chat;
    ReceiveTargets::InstallCall("UIChatBarController.SendMessagePacket", [&](const TargetCall& c) {
        chat.push_back(std::to_string(c.first) + c.text);
    });

    Handle(Packets::GAME_START, int32_t{0});
    EXPECT_FALSE(me->IsInGame);
    EXPECT_TRUE(order.empty());

    Handle(Packets::GAME_START, int32_t{1});
    EXPECT_TRUE(me->IsInGame);
    EXPECT_TRUE(me->gameObject().activeSelf());
    EXPECT_TRUE(inGame->gameObject().activeSelf());
    EXPECT_EQ(order, (std::vector<std::string>{"loading", "hide-after-in-game"}));
    EXPECT_TRUE(chat.empty());

    engine::Settings::Default().SetString("CurrentitemPacks", "retro");
    Handle(Packets::GAME_START, int32_t{1});
    EXPECT_EQ(chat, (std::vector<std::string>{"2+modactive"}));
}

TEST_F(GameHandlerTest, ForwardingReachesTheInstalledReceiverAfterTheOpcode) {
    engine::ScopedLogCapture log;
    Handle(Packets::PARTY, int32_t{5});
    EXPECT_TRUE(log.Contains("UIPartyController has no instance"));

    std::vector<int32_t> seen;
    ReceiveTargets::Install("UIPartyController.ReceivedPartyPacket",
                            [&](vnet::PacketReader& r) { seen.push_back(r.ReadInt()); });
    Handle(Packets::PARTY, int32_t{5});
    EXPECT_EQ(seen, (std::vector<int32_t>{5}));
}

TEST_F(GameHandlerTest, StandInsKeepWhatTheyReceive) {
    auto* warehouse = engine::GameObject::Create("wh")->AddComponent<UIWarehouseController>();
    Handle(Packets::WAREHOUSE, int32_t{2}, int32_t{9});
    ASSERT_EQ(warehouse->Kept().size(), 1u);
    EXPECT_EQ(warehouse->Kept()[0].opcode, Packets::WAREHOUSE);
    EXPECT_EQ(warehouse->Kept()[0].rest.size(), 8u);

    // Without the controller the payload is dropped with a line.
    engine::ScopedLogCapture log;
    Handle(Packets::TRADE, int32_t{1});
    EXPECT_TRUE(log.Contains("UITradeController has no instance"));
}

TEST_F(GameHandlerTest, ServerBundleIdIsStoredForTheGameController) {
    GameController::ServerBundleID = 0;
    Handle(Packets::SERVER_BUNDLE_ID, int32_t{42});
    EXPECT_EQ(GameController::ServerBundleID, 42);
}

TEST_F(GameHandlerTest, ServerMessageBoxOpensWithTheServersTexts) {
    Handle(Packets::MESSAGE_BOX, std::string("Notice"), std::string("Maintenance at 5"), int32_t{2});
    const auto boxes = dialogs.WithTitle("Notice");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->message, "Maintenance at 5");
    EXPECT_EQ(boxes[0]->type, 2);
}

TEST_F(GameHandlerTest, CostumeToggleByPart) {
    struct Case {
        uint8_t part;
        bool armor;
        bool helmet;
    };
    const Case cases[] = {{2, true, false}, {1, false, true}, {5, false, false}};
    int32_t id = 40;
    for (const auto& c : cases) {
        auto* p = AddUnit(++id);
        Handle(Packets::COSPRE_VISUAL_TOGGLE, id, c.part, true);
        EXPECT_EQ(p->UnitArmorBehaviour.HideCospreArmorPlayer, c.armor) << int(c.part);
        EXPECT_EQ(p->UnitArmorBehaviour.HideCospreHelmetPlayer, c.helmet) << int(c.part);
        EXPECT_EQ(p->UnitArmorBehaviour.visibilityUpdates, 1);
    }
    MainPlayer* me = AddLocalPlayer(60);
    Handle(Packets::COSPRE_VISUAL_TOGGLE, int32_t{60}, uint8_t{2}, true);  // not in the world yet
    EXPECT_FALSE(me->UnitArmorBehaviour.HideCospreArmorPlayer);
    EXPECT_EQ(me->UnitArmorBehaviour.visibilityUpdates, 0);
}

TEST_F(GameHandlerTest, HealthbarStateGoesToTheStateBarOnlyForTheLocalPlayer) {
    AddLocalPlayer(1);
    std::vector<std::pair<int64_t, int64_t>> party;
    ReceiveTargets::InstallCall("UIPartyController.SetHpBarState",
                                [&](const TargetCall& c) { party.emplace_back(c.first, c.second); });
    Handle(Packets::HEALTHBAR_STATE, int32_t{2}, uint8_t{1});
    EXPECT_EQ(stateBar->hpBarState, vnet::HEALTHBAR_STATES::CLEAN);
    Handle(Packets::HEALTHBAR_STATE, int32_t{1}, uint8_t{2});
    EXPECT_EQ(stateBar->hpBarState, vnet::HEALTHBAR_STATES::POISON);
    EXPECT_EQ(party, (std::vector<std::pair<int64_t, int64_t>>{{2, 1}, {1, 2}}));
}

}  // namespace
}  // namespace game::testing
