// The safe-device panel: the buttons as the game server reports, the two
// confirmations with their chat lines, the limited account that ends the
// session, and binding and removing against the local game server.
#include <string>
#include <vector>

#include "account/security/UISafeDeviceController.h"
#include "account/tests/test_login_fixture.h"
#include "core/testing/RecordedSystemLines.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/UiDriver.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "testserver/TestServer.h"

namespace game::testing {
namespace {

using vnet::Packets;
using vnet::SAFE_DEVICE_OPCODES;

// Puts the safe-device panel on top of the login fixture. Reports reach it in two ways, both
// through gameClient: Report injects one directly, while StartGameServer connects to a local
// server that plays a scenario file.
class SafeDeviceTest : public LoginScreenTest {
protected:
    void SetUp() override {
        engine::ui::Screen::SetSize(1920.f, 1080.f);
        LoginScreenTest::SetUp();
        engine::GameObject* canvas = engine::GameObject::Create("GameCanvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>()->SetSortingOrder(100);
        engine::GameObject* root =
            engine::Templates::Instantiate(&BuildSafeDevicePanel, canvas, "SafeDevice");
        panel = root->GetComponent<UISafeDeviceController>();
        ASSERT_NE(panel, nullptr);
        // Opened from the game screen's lock section.
        root->SetActive(true);
        engine.Step(0.02f);
    }
    void TearDown() override {
        // The client lets go before the server stops, and both before the base fixture is torn
        // down. servers stays null in tests that inject their reports.
        if (gameClient != nullptr) {
            gameClient->Disconnect();
        }
        if (servers) {
            servers->Stop();
        }
        LoginScreenTest::TearDown();
    }

    void Report(int32_t sub) {
        // The packet enters the queue for received data, as if it had come over the network, and
        // the frame after it lets the client handle it before the caller looks at the buttons.
        gameClient->EnqueueReceivedPacket(Payload(Packets::SAFE_DEVICE, sub));
        engine.Step(0.02f);
    }
    bool SetShown() const { return panel->_btnSetDevice->gameObject().activeSelf(); }
    bool RemoveShown() const { return panel->_btnRemoveDevice->gameObject().activeSelf(); }
    void Press(engine::ui::Button* button) {
        // The click travels through the event system instead of calling Button::Click, so the
        // button must be reachable on the canvas built in SetUp.
        engine::ui::UiDriver(events).Click(button->gameObject());
        engine.Step(0.02f);
    }

    void StartGameServer(const std::string& scenario) {
        testserver::TestServerOptions options;
        testserver::TcpRoleOptions game;
        game.name = "game";
        game.scenarioFiles = {std::filesystem::path(VC_SOURCE_DIR) / "testserver" / "scenarios" / scenario};
        options.roles.push_back(std::move(game));
        // An empty output callback keeps the server's messages out of the test log.
        options.out = [](const std::string&) {};
        servers = std::make_unique<testserver::TestServer>(std::move(options));
        servers->Start();
        bool connected = false;
        // connected is captured by reference and checked straight after, so this relies on the
        // callback having run by the time Connect returns.
        gameClient->Connect("127.0.0.1", servers->Port("game"), [&](bool ok) { connected = ok; });
        ASSERT_TRUE(connected);
    }
    std::vector<int32_t> RequestsReceived() const {
        std::vector<int32_t> out;
        for (const auto& p : servers->Received("game")) {
            if (p.opcode == Packets::SAFE_DEVICE) {
                // The first integer of the payload is the sub-opcode, which tells a bind request
                // (3) from a release request (4). The list covers the whole connection in the
                // order the server holds it.
                out.push_back(vnet::PacketReader(p.payload, true).ReadInt());
            }
        }
        return out;
    }

    engine::ui::EventSystem events{engine};
    UISafeDeviceController* panel = nullptr;
    RecordedChatBar chatBar;
    // This refers into chatBar, so chatBar has to stay declared before it.
    const std::vector<std::string>& chat = chatBar.lines;
    std::unique_ptr<testserver::TestServer> servers;
};

TEST_F(SafeDeviceTest, ButtonsFollowTheLastReport) {
    struct Case {
        const char* name;
        std::vector<int32_t> reports;
        bool setShown;
        // All rows share one panel. Each starts with a 0 or a 1, which puts the buttons in a known
        // state whatever the row before left. For {1, 9}, the 1 shows the remove button and the 9
        // changes nothing, so remove stays shown.
        bool removeShown;
    } const cases[] = {
        {"no binding", {0}, true, false},
        {"binding set", {0, 1}, false, true},
        {"binding removed", {1, 0}, true, false},
        {"unknown value keeps them", {1, 9}, false, true},
        {"request values are no reports", {0, 3, 4}, true, false},
        {"negative value keeps them", {1, -1}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t report : c.reports) {
            Report(report);
        }
        EXPECT_EQ(SetShown(), c.setShown);
        EXPECT_EQ(RemoveShown(), c.removeShown);
        EXPECT_TRUE(OpenBoxes().empty());
    }
}

TEST_F(SafeDeviceTest, SetButtonAsksAndWritesTheChatLineEvenWhenCancelled) {
    Report(0);
    Press(panel->_btnSetDevice.get());
    UIMessageBox* box = OpenBox(UISafeDeviceController::kSetText);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->_txtTittle->text(), "Safe Device");
    EXPECT_EQ(box->messageBoxType(), MessageBoxType::OkCancel);
    const std::string line = std::string("<color=#FFEB04FF>") + UISafeDeviceController::kSetLine + "</color>";
    // The chat line is written on the press, before the question is answered. Cancelling neither
    // takes it back nor adds another, hence the size of 1 below.
    EXPECT_EQ(chat, (std::vector<std::string>{line}));
    box->OnCancelClicked();
    // A closed box needs a moment to shrink away before it stops counting as open.
    Advance(0.4f);
    EXPECT_EQ(chat.size(), 1u);
    EXPECT_TRUE(OpenBoxes().empty());
}

TEST_F(SafeDeviceTest, RemoveButtonAsksWithoutAChatLine) {
    // The remove button is shown only after a report of 1, so the press needs this first.
    Report(1);
    Press(panel->_btnRemoveDevice.get());
    UIMessageBox* box = OpenBox(UISafeDeviceController::kRemoveText);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->_txtTittle->text(), "Safe Device");
    EXPECT_EQ(box->messageBoxType(), MessageBoxType::OkCancel);
    EXPECT_TRUE(chat.empty());
}

TEST_F(SafeDeviceTest, LimitedAccountBlocksUntilOkAndThenQuits) {
    Report(static_cast<int32_t>(SAFE_DEVICE_OPCODES::LIMITED));
    UIMessageBox* box = OpenBox(UISafeDeviceController::kLimitedText);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->_txtTittle->text(), "Account Limited");
    EXPECT_EQ(box->messageBoxType(), MessageBoxType::Ok);
    ASSERT_TRUE(box->_btnRaycastTarget);
    // The active raycast target behind the box catches clicks meant for the screen underneath.
    EXPECT_TRUE(box->_btnRaycastTarget->gameObject().activeSelf());
    const std::string line =
        std::string("<color=#FFEB04FF>") + UISafeDeviceController::kLimitedLine + "</color>";
    EXPECT_EQ(chat, (std::vector<std::string>{line}));

    // The background takes the click and the box stays.
    box->OnBackgroundClicked();
    // The same 0.4 seconds that let a closed box vanish pass here, so a box still found afterwards
    // was never closing.
    Advance(0.4f);
    EXPECT_NE(OpenBox(UISafeDeviceController::kLimitedText), nullptr);
    EXPECT_EQ(quits, 0);
    box->OnOkClicked();
    EXPECT_EQ(quits, 1);
}

TEST_F(SafeDeviceTest, ShortReportIsDroppedAndTheButtonsStay) {
    Report(1);
    // This payload carries no sub-opcode at all. Starting from 1 makes the check meaningful: a
    // missing value taken as 0 would swap the buttons.
    gameClient->EnqueueReceivedPacket(Payload(Packets::SAFE_DEVICE));
    engine.Step(0.02f);
    EXPECT_FALSE(SetShown());
    EXPECT_TRUE(RemoveShown());
}

TEST_F(SafeDeviceTest, DeviceIsBoundAndReleasedAgainstTheGameServer) {
    StartGameServer("security_safe_device.json");
    // Nothing has been pressed yet; the scenario's own report has to bring up the set button.
    ASSERT_TRUE(PumpUntil([&] { return SetShown(); }));
    EXPECT_FALSE(RemoveShown());

    Press(panel->_btnSetDevice.get());
    UIMessageBox* box = OpenBox(UISafeDeviceController::kSetText);
    ASSERT_NE(box, nullptr);
    // Nothing leaves before the player agrees.
    EXPECT_TRUE(RequestsReceived().empty());
    box->OnOkClicked();
    // The change is pumped for rather than checked at once, because request and answer cross a
    // real connection.
    ASSERT_TRUE(PumpUntil([&] { return RemoveShown(); }));
    EXPECT_FALSE(SetShown());
    EXPECT_EQ(RequestsReceived(), (std::vector<int32_t>{3}));
    Advance(0.4f);  // the box shrinks away

    Press(panel->_btnRemoveDevice.get());
    box = OpenBox(UISafeDeviceController::kRemoveText);
    ASSERT_NE(box, nullptr);
    box->OnOkClicked();
    ASSERT_TRUE(PumpUntil([&] { return SetShown(); }));
    EXPECT_FALSE(RemoveShown());
    // The list is cumulative, so {3, 4} also shows that each agreement sent exactly one request.
    EXPECT_EQ(RequestsReceived(), (std::vector<int32_t>{3, 4}));
}

TEST_F(SafeDeviceTest, ForeignDeviceReportedByTheGameServerEndsTheSession) {
    StartGameServer("security_safe_device_limited.json");
    // The report comes from the scenario alone, without any press, and must lead to the same box
    // as the injected one.
    ASSERT_TRUE(PumpUntil([&] { return OpenBox(UISafeDeviceController::kLimitedText) != nullptr; }));
    OpenBox(UISafeDeviceController::kLimitedText)->OnOkClicked();
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace game::testing
