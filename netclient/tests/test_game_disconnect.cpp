#include <gtest/gtest.h>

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
    GameClientController* MakeGame() override {
        exposed = engine::GameObject::Create("game")->AddComponent<ExposedGame>();
        return exposed;
    }
    void Disconnected() { exposed->DisconnectedOnMainThread(); }
    ExposedGame* exposed = nullptr;
};

TEST_F(GameDisconnectTest, OkBeforeTheTimeOutCancelsTheQuitAndReturnsToLogin) {
    MainPlayer* me = AddLocalPlayer();
    me->IsInGame = true;
    Disconnected();
    const auto boxes = dialogs.WithTitle("Disconnect");
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_TRUE(boxes[0]->ok);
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
    AddLocalPlayer()->IsInGame = true;
    Disconnected();
    dialogs.WithTitle("Disconnect")[0]->cancel();
    EXPECT_EQ(quits.load(), 1);
}

TEST_F(GameDisconnectTest, GoToLoginServerResetsInOrder) {
    MainPlayer* me = AddLocalPlayer();
    me->UnitArmorBehaviour.SetAllArmorAlpha(0.3f);
    auto* other = AddUnit(5);
    genie->ToggleGenie(true);
    infoBar->WriteText("line");
    engine::Application::SetScreenMaySleep(true);

    std::vector<std::string> order;
    login.onGameServerDisconnected = [&] {
        // Units, slaves and the player are gone or hidden before the login panel returns.
        order.push_back(units->Units().empty() && !me->gameObject().activeSelf() ? "login-after-world"
                                                                                 : "login-early");
    };
    for (const char* step :
         {"UIPartyController.Hide", "UIChatBarController.ClearAllText", "UIEventRegisterController.Hide",
          "UIEventOnlyTimerController.Hide", "UIPrivateMessageController.ClearAllMessages",
          "UICollectionRaceController.Hide", "UIQuestController.RemoveAllQuests"}) {
        ReceiveTargets::InstallCall(step, [&order, step](const TargetCall&) { order.push_back(step); });
    }
    ReceiveTargets::InstallCall("UIPrivateMessageController.ClearAllMessages", [&](const TargetCall&) {
        order.push_back(!GenieController::GenieStarted && buffs->clears == 1 ? "pm-after-genie-and-buffs"
                                                                             : "pm-early");
    });

    game->GoToLoginServer();
    engine.Step(0.02f);

    EXPECT_EQ(order, (std::vector<std::string>{
                         "login-after-world", "UIPartyController.Hide", "UIChatBarController.ClearAllText",
                         "UIEventRegisterController.Hide", "UIEventOnlyTimerController.Hide",
                         "pm-after-genie-and-buffs", "UICollectionRaceController.Hide",
                         "UIQuestController.RemoveAllQuests"}));
    EXPECT_FALSE(engine::Application::screenMaySleep());
    EXPECT_FALSE(inGame->gameObject().activeSelf());
    EXPECT_EQ(slaves->destroyAllCalls, 1);
    EXPECT_EQ(levelGifts->clears, 1);
    EXPECT_TRUE(infoBar->Lines().empty());
    EXPECT_EQ(me->UnitArmorBehaviour.CurrentFadeValue(), 1.0f);
    EXPECT_EQ(engine::Engine::Get().FindGameObject("unit5"), nullptr);
    (void)other;
}

TEST_F(GameDisconnectTest, MissingScreensAreSkippedByTheReset) {
    LoginEvents::Set(nullptr);
    engine::ScopedLogCapture log;
    game->GoToLoginServer();  // no player, no login screens, no named receivers
    EXPECT_FALSE(inGame->gameObject().activeSelf());
}

TEST_F(GameDisconnectTest, SendWithoutConnectionSendsNothingAndWriterSendLogsClientNull) {
    engine::ScopedLogCapture log;
    GameClientController::Send(vnet::Packets::LOG, int32_t{1});
    EXPECT_FALSE(log.Contains("Client Null"));
    vnet::PacketWriter w(vnet::Packets::LOG);
    GameClientController::Send(w);
    EXPECT_TRUE(log.Contains("Client Null"));
}

TEST_F(GameDisconnectTest, MemoryReportInWholeMebibytes) {
    GameClientController::MemoryCounts counts;
    counts.reserved = int64_t{3} << 30;
    counts.allocated = (int64_t{5} << 20) + 12345;
    EXPECT_EQ(GameClientController::MemoryReport(counts), "Reserved=3072\nAllocate=5\nMono=0\ngfxMemory=0");
}

TEST_F(GameDisconnectTest, EngineErrorsAreEchoedAsOrdinaryLines) {
    engine::ScopedLogCapture log;
    engine::Log::Error("boom");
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
    for (int i = 0; i < 30; ++i) {
        engine.Step(0.02f);
    }
    EXPECT_EQ(engine::FindObjectsOfType<UIMessageBox>().size(), 1u);
}

}  // namespace
}  // namespace game::testing
