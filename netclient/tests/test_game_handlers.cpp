/*
 * Feeds single packets to the game controller and checks what reaches the login recorder, the
 * dialogs, the installed receivers and the log. Handle calls HandlePacket at once, while
 * EnqueueReceivedPacket needs a frame and also covers the error handling around a failed payload.
 * Receivers are held by tokens, so the lifetime of a token decides who gets a packet.
 */
#include <gtest/gtest.h>

#include "core/game/GameController.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/tests/GameFixture.h"

namespace game::testing {
namespace {

using vnet::Packets;

class GameHandlerTest : public GameFixture {};

// Counts lines that match in both level and text. The level matters because an engine error is
// echoed as an Info line containing the same text.
std::size_t LinesWith(const engine::ScopedLogCapture& log, engine::LogLevel level, const std::string& text) {
    std::size_t n = 0;
    for (const auto& line : log.Lines()) {
        n += line.level == level && line.text.find(text) != std::string::npos ? 1 : 0;
    }
    return n;
}

TEST_F(GameHandlerTest, UnknownOpcodeIsLoggedAsMissingAndChangesNothing) {
    LibraryLogCapture library;
    Handle(999, int32_t{1});
    EXPECT_TRUE(library.Contains("GameClientController - Opcode Missing = 999"));
    EXPECT_TRUE(login.calls.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(GameHandlerTest, TruncatedPayloadLogsOneErrorLineAndTheNextIsStillHandled) {
    engine::ScopedLogCapture log;
    game->EnqueueReceivedPacket(Payload(Packets::LOGIN, int32_t{1}));
    // Only the opcode's two bytes are there, so the read fails at offset 2. The logins on either
    // side show that neither the earlier nor the later payload is lost.
    game->EnqueueReceivedPacket(Payload(Packets::NATION_SELECT));  // the nation is missing
    game->EnqueueReceivedPacket(Payload(Packets::LOGIN, int32_t{1}));
    engine.Step(0.02f);
    EXPECT_EQ(LinesWith(log, engine::LogLevel::Error, "HandlePacket(PacketReader pkt) -> Opcode = 10 - "),
              1u);
    // The line names the opcode and the one before it, where the reader stood and what was left.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[NATION_SELECT; previous opcode LOGIN (1); offset 2; 0 bytes unread]"));
    // The game controller echoes engine errors as ordinary lines.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ERROR:\nGameClientController HandlePacket"));
    EXPECT_EQ(login.gameServerConnected, (std::vector<bool>{true, true}));
    EXPECT_EQ(login.nation, 0xFF);
}

TEST_F(GameHandlerTest, LoginResultOnlyOneMeansConnected) {
    for (int32_t result : {1, 0, 2, -1}) {
        // Cleared for each value, so the comparison sees one result only. Of 1, 0, 2 and -1 just
        // the first gives true; other nonzero values do not count as success.
        login.gameServerConnected.clear();
        Handle(Packets::LOGIN, result);
        EXPECT_EQ(login.gameServerConnected, (std::vector<bool>{result == 1})) << result;
    }
}

TEST_F(GameHandlerTest, ATargetNobodyInstalledLogsOneLineWithItsNameAndDropsThePayload) {
    struct Case {
        uint16_t opcode;
        const char* line;
    };
    const Case cases[] = {
        {Packets::PARTY, "UIPartyController.ReceivedPartyPacket is not installed; PARTY (70) dropped"},
        {Packets::MOVE, "MOVE is not installed; MOVE (30) dropped"},
        {Packets::TRADE, "UITradeController.ReceivedTradePackets is not installed; TRADE (110) dropped"},
    };
    for (const auto& c : cases) {
        // A new capture for each case starts empty, so the total of one line covers this opcode
        // alone.
        engine::ScopedLogCapture log;
        Handle(c.opcode, int32_t{5});
        EXPECT_EQ(LinesWith(log, engine::LogLevel::Warning, c.line), 1u) << c.opcode;
        EXPECT_EQ(log.Lines().size(), 1u) << c.opcode;
    }
}

TEST_F(GameHandlerTest, TheInstalledReceiverGetsTheReaderAfterTheOpcodeUntilItsTokenGoes) {
    std::vector<int32_t> seen;
    {
        ReceiverToken token =
            ReceiveTargets::Install(ReceiveTarget::UIPartyController_ReceivedPartyPacket,
                                    [&](vnet::PacketReader& r) { seen.push_back(r.ReadInt()); });
        // The receiver's first read gives 5, so the opcode has already been consumed when it is
        // called.
        Handle(Packets::PARTY, int32_t{5});
        EXPECT_EQ(seen, (std::vector<int32_t>{5}));
    }
    // The token went with the block above. The same packet now ends in a warning, and seen keeps
    // its old content.
    engine::ScopedLogCapture log;
    Handle(Packets::PARTY, int32_t{6});
    EXPECT_EQ(seen, (std::vector<int32_t>{5}));
    EXPECT_TRUE(log.Contains("UIPartyController.ReceivedPartyPacket is not installed"));
}

TEST_F(GameHandlerTest, ALaterInstallationReceivesAndTheEarlierReturnsWhenItGoes) {
    std::vector<std::string> seen;
    ReceiverToken first = ReceiveTargets::Install(ReceiveTarget::UIQuestController_ReceivedQuestPackets,
                                                  [&](vnet::PacketReader&) { seen.push_back("first"); });
    // Held by pointer so it can be removed while the first is still installed. Receivers for a
    // target behave like a stack: the latest one gets the packet, and removing it brings back the
    // one below.
    auto second = std::make_unique<ReceiverToken>(
        ReceiveTargets::Install(ReceiveTarget::UIQuestController_ReceivedQuestPackets,
                                [&](vnet::PacketReader&) { seen.push_back("second"); }));
    Handle(Packets::QUEST);
    second.reset();
    Handle(Packets::QUEST);
    EXPECT_EQ(seen, (std::vector<std::string>{"second", "first"}));
}

TEST_F(GameHandlerTest, AReceiverMayRemoveItselfWhileItRuns) {
    int calls = 0;
    // Declared empty before the installation, so the callback can refer to the very token that
    // keeps it installed.
    ReceiverToken token;
    token =
        ReceiveTargets::Install(ReceiveTarget::UIMapController_ReceivedMapPackets, [&](vnet::PacketReader&) {
            ++calls;
            // Removes the receiver while it is still running, so the code that calls it must not
            // depend on the installation once the call returns. The second packet finds nobody and
            // calls stays at 1.
            token.Reset();
        });
    Handle(Packets::MAP);
    Handle(Packets::MAP);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ReceiveTargets::IsInstalled(ReceiveTarget::UIMapController_ReceivedMapPackets));
}

TEST_F(GameHandlerTest, LoginQueueKeepsOneBoxAndClosesItWhenLoggedIn) {
    Handle(Packets::LOGIN_QUEUE, vnet::LOGIN_QUEUE_OPCODE::QUEUE, int32_t{12});
    // The second place in the queue changes the text of the open box from 12 to 11 instead of
    // opening another. Both packets still ask the login screen to close its connecting box, hence
    // the count of 2 below.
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
    // The id must go back to 0 on cancel as well as on login, since 0 is how the controller marks
    // that no queue box is open.
    EXPECT_EQ(game->loginQueueBox, 0u);
}

TEST_F(GameHandlerTest, ServerBundleIdIsStoredForTheGameController) {
    // The id is static and keeps its value between tests, so it is reset to make sure that 42
    // comes from this packet.
    GameController::ServerBundleID = 0;
    Handle(Packets::SERVER_BUNDLE_ID, int32_t{42});
    EXPECT_EQ(GameController::ServerBundleID, 42);
}

TEST_F(GameHandlerTest, ServerMessageBoxOpensWithTheServersTexts) {
    Handle(Packets::MESSAGE_BOX, std::string("Notice"), std::string("Maintenance at 5"), int32_t{2});
    const auto boxes = dialogs.WithTitle("Notice");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->message, "Maintenance at 5");
    // The third value of the packet is passed on as the box type unchanged.
    EXPECT_EQ(boxes[0]->type, 2);
}

TEST_F(GameHandlerTest, CoreServicesWithoutAnInstanceDropTheirPayloadWithALine) {
    engine::ScopedLogCapture log;
    Handle(Packets::CHAT_ERROR_MESSAGES, int32_t{1});
    // This wording differs from the "is not installed" line: here the target is known, but the
    // service behind it has no instance.
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "UIErrorMessages.ReceivedErrorMessagesPackets has no instance; CHAT_ERROR_MESSAGES dropped"));
}

TEST_F(GameHandlerTest, TheControllersOwnReceiversGoWithIt) {
    // The receivers are checked after a frame, which gives the destruction time to happen. From
    // then on game points at a component that is gone and must not be used.
    engine::Destroy(&game->gameObject());
    engine.Step(0.02f);
    EXPECT_FALSE(ReceiveTargets::IsInstalled(ReceiveTarget::LOGIN_QUEUE));
    EXPECT_FALSE(ReceiveTargets::IsInstalled(ReceiveTarget::GameController_ServerBundleID));
}

}  // namespace
}  // namespace game::testing
