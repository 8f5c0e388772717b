/*
 * Checks what the game client does when its connection ends: whether the player is asked, what the
 * answers lead to, and which world events are raised. Most tests call the disconnect hook directly
 * and answer a recorded dialog through its ok and cancel callbacks; the inWorld switch must be set
 * before the hook, as it decides between the question and an immediate return to login. The
 * remaining tests cover sending without a connection, log and memory texts, and the real message
 * boxes.
 */
#include <gtest/gtest.h>

#include "core/data/Subscription.h"
#include "core/services/WorldEvents.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/Time.h"
#include "net/SubOpcodes.h"
#include "netclient/tests/GameFixture.h"

namespace game::testing {
namespace {

// Exposes the disconnect hook so the reset paths run without a server.
class ExposedGame : public GameClientController {
public:
    using GameClientController::DisconnectedOnMainThread;
};

class GameDisconnectTest : public GameFixture {
protected:
    // The base SetUp calls this and stores the result in game, so game and exposed point at the
    // same component. The second pointer keeps the derived type, through which the hook can be
    // called.
    GameClientController* MakeGame() override {
        exposed = engine::GameObject::Create("game")->AddComponent<ExposedGame>();
        return exposed;
    }
    void Disconnected() { exposed->DisconnectedOnMainThread(); }
    ExposedGame* exposed = nullptr;
};

TEST_F(GameDisconnectTest, OkBeforeTheTimeOutCancelsTheQuitAndReturnsToLogin) {
    inWorld = true;
    Disconnected();
    const auto boxes = dialogs.WithTitle("Disconnect");
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_TRUE(boxes[0]->ok);
    // A hundred simulated seconds pass with the question open, then 300 more after the answer. If
    // Ok left the timer running, the quit would fall into that second stretch.
    for (int i = 0; i < 100; ++i) {
        engine.Step(1.0f);
    }
    boxes[0]->ok();
    EXPECT_FALSE(boxes[0]->open);
    EXPECT_EQ(game->DcMessage, 0u);
    for (int i = 0; i < 300; ++i) {
        engine.Step(1.0f);
    }
    EXPECT_EQ(quits.load(), 0);
    EXPECT_NE(std::find(login.calls.begin(), login.calls.end(), "GameServerDisconnected"), login.calls.end());
}

TEST_F(GameDisconnectTest, CancelQuitsAtOnce) {
    inWorld = true;
    Disconnected();
    // No frame runs before the check, so the quit is requested inside the callback itself.
    dialogs.WithTitle("Disconnect")[0]->cancel();
    EXPECT_EQ(quits.load(), 1);
}

TEST_F(GameDisconnectTest, LosingTheConnectionOutsideTheWorldReturnsAtOnceWithoutABox) {
    int lostInWorld = 0;
    // Declared after the counter it changes, so the subscription ends before the counter does.
    Subscription lost(WorldEvents::OnConnectionLostInWorld(), [&] { ++lostInWorld; });
    Disconnected();
    EXPECT_TRUE(dialogs.WithTitle("Disconnect").empty());
    EXPECT_EQ(std::count(login.calls.begin(), login.calls.end(), "GameServerDisconnected"), 1);
    EXPECT_EQ(lostInWorld, 0);

    inWorld = true;
    Disconnected();
    EXPECT_EQ(lostInWorld, 1);
    // Still 1 from the first loss. In the world, the return to login waits for the player's
    // answer.
    EXPECT_EQ(std::count(login.calls.begin(), login.calls.end(), "GameServerDisconnected"), 1);
}

TEST_F(GameDisconnectTest, GoToLoginServerRaisesLeavingTheWorldOnceAndClosesTheQuestion) {
    inWorld = true;
    Disconnected();
    // A nonzero id means the question is open; it goes back to 0 once the question is closed.
    ASSERT_NE(game->DcMessage, 0u);
    const auto boxes = dialogs.WithTitle("Disconnect");
    int left = 0;
    bool boxOpenWhileLeaving = false;
    Subscription leaving(WorldEvents::OnLeftWorld(), [&] {
        ++left;
        // Notes the box's state from inside the event. The event has to be raised before the box
        // is closed, so subscribers still find it open.
        boxOpenWhileLeaving = boxes[0]->open;
    });
    // Set to true first, so that the false seen afterwards must come from GoToLoginServer.
    engine::Application::SetScreenMaySleep(true);

    game->GoToLoginServer();
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(boxOpenWhileLeaving);
    EXPECT_FALSE(boxes[0]->open);
    EXPECT_EQ(game->DcMessage, 0u);
    EXPECT_FALSE(engine::Application::screenMaySleep());
}

TEST_F(GameDisconnectTest, ASubscriberThatWentHearsNothing) {
    int heard = 0;
    // Held by pointer so the subscription can end between the two calls. The player is not in the
    // world here, so GoToLoginServer raises the event regardless of that switch.
    auto subscription = std::make_unique<Subscription>(WorldEvents::OnLeftWorld(), [&] { ++heard; });
    game->GoToLoginServer();
    subscription.reset();
    game->GoToLoginServer();
    EXPECT_EQ(heard, 1);
}

TEST_F(GameDisconnectTest, SendWithoutConnectionSendsNothingAndWriterSendLogsClientNull) {
    engine::ScopedLogCapture log;
    // Sending values without a connection logs nothing, while sending a writer logs. The silent
    // call is checked first because the capture keeps its lines.
    GameClientController::Send(vnet::Packets::LOG, int32_t{1});
    EXPECT_FALSE(log.Contains("Client Null"));
    vnet::PacketWriter w(vnet::Packets::LOG);
    GameClientController::Send(w);
    EXPECT_TRUE(log.Contains("Client Null"));
}

TEST_F(GameDisconnectTest, MemoryReportInWholeMebibytes) {
    GameClientController::MemoryCounts counts;
    // 3 << 30 is 3072 MiB and needs 64 bits. The extra 12345 bytes are less than one MiB, so 5 MiB
    // plus that remainder is still reported as 5. The counts left unset print as 0.
    counts.reserved = int64_t{3} << 30;
    counts.allocated = (int64_t{5} << 20) + 12345;
    EXPECT_EQ(GameClientController::MemoryReport(counts), "Reserved=3072\nAllocate=5\nMono=0\ngfxMemory=0");
}

TEST_F(GameDisconnectTest, EngineErrorsAreEchoedAsOrdinaryLines) {
    engine::ScopedLogCapture log;
    engine::Log::Error("boom");
    // The frame allows the echo to arrive later than the error itself.
    engine.Step(0.02f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ERROR:\nboom\n"));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Without an installed implementation the boxes are real message boxes.
class ServiceBoxTest : public GameFixture {};

TEST_F(ServiceBoxTest, ServerMessageBoxAndDisconnectQuestionUseTheMessageBoxService) {
    // Takes the fixture's recorder out, so the dialogs from here on are UIMessageBox objects in
    // the scene.
    ClientDialogs::Set(nullptr);
    Handle(vnet::Packets::MESSAGE_BOX, std::string("Notice"), std::string("Hello"), int32_t{0});
    engine.Step(0.02f);
    const auto boxes = engine::FindObjectsOfType<UIMessageBox>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->messageBoxType(), MessageBoxType::Ok);

    Handle(vnet::Packets::LOGIN_QUEUE, vnet::LOGIN_QUEUE_OPCODE::QUEUE, int32_t{4});
    ASSERT_NE(game->loginQueueBox, 0u);
    EXPECT_TRUE(ClientDialogs::Get().Exists(game->loginQueueBox));
    Handle(vnet::Packets::LOGIN_QUEUE, vnet::LOGIN_QUEUE_OPCODE::LOGINNED);
    EXPECT_EQ(game->loginQueueBox, 0u);
    // 30 frames make 0.6 simulated seconds, time for the closed queue box to leave the scene. The
    // one box remaining is the server's notice.
    for (int i = 0; i < 30; ++i) {
        engine.Step(0.02f);
    }
    EXPECT_EQ(engine::FindObjectsOfType<UIMessageBox>().size(), 1u);
}

}  // namespace
}  // namespace game::testing
