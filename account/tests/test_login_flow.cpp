// The login screen against the local login and game servers on loopback:
// account and password to the server list, the game server's login, and the
// ways back to the login panel.
#include <algorithm>

#include "account/tests/test_login_fixture.h"
#include "core/prefs/LocalPrefs.h"
#include "net/Packets.h"
#include "testserver/TestServer.h"

namespace game::testing {
namespace {

using vnet::Packets;

std::filesystem::path ScenarioFile(const std::string& name) {
    return std::filesystem::path(VC_SOURCE_DIR) / "testserver" / "scenarios" / name;
}

// The login server's list with its one connectable row pointed at `gamePort`.
std::vector<uint8_t> ServerListPayload(uint16_t gamePort) {
    vnet::PacketWriter w(Packets::SERVER_LIST_NEW);
    w.WriteInt(2);
    for (const ServerData& row : {ServerData{7, "Local|Anatolia", "", 0, -1, 0, ""},
                                  ServerData{8, "Local|Anatolia 1", "127.0.0.1", gamePort, 7, 45, ""}}) {
        w.WriteInt(row.ID);
        w.WriteString(row.ServerName);
        w.WriteString(row.ServerIP);
        w.WriteShort(static_cast<int16_t>(row.Port));
        w.WriteInt(row.ParentID);
        w.WriteInt(row.FullPercent);
        w.WriteString(row.IconUrl);
    }
    return w.ToArray();
}

class LoginFlowTest : public LoginScreenTest {
protected:
    void TearDown() override {
        LoginScreenTest::TearDown();
        if (servers) {
            servers->Stop();
        }
    }

    // Starts the game role first so the login role's list can name its port.
    void StartServers(const std::string& loginScenario, const std::string& gameScenario) {
        testserver::TestServerOptions gameOptions;
        testserver::TcpRoleOptions game;
        game.name = "game";
        game.scenarioFiles = {ScenarioFile(gameScenario)};
        gameOptions.roles.push_back(std::move(game));
        gameOptions.out = [](const std::string&) {};
        gameServer = std::make_unique<testserver::TestServer>(std::move(gameOptions));
        gameServer->Start();

        testserver::Scenario script = testserver::Scenario::Load(ScenarioFile(loginScenario));
        for (testserver::Rule& rule : script.rules) {
            for (testserver::Action& action : rule.actions) {
                if (action.kind == testserver::Action::Kind::Send && action.payloads.size() == 1 &&
                    vnet::PacketReader(action.payloads[0], true).Opcode() == Packets::SERVER_LIST_NEW) {
                    action.payloads[0] = ServerListPayload(gameServer->Port("game"));
                }
            }
        }
        testserver::TestServerOptions options;
        testserver::TcpRoleOptions login;
        login.name = "login";
        login.scenario = script;
        options.roles.push_back(std::move(login));
        options.out = [](const std::string&) {};
        servers = std::make_unique<testserver::TestServer>(std::move(options));
        servers->Start();
        LoginClientController::LoginServeRIPAddress = "127.0.0.1";
        LoginClientController::LoginPort = servers->Port("login");
    }

    std::vector<testserver::RecordedPayload> Received(testserver::TestServer& server, const std::string& role,
                                                      uint16_t opcode) const {
        std::vector<testserver::RecordedPayload> out;
        for (auto& p : server.Received(role)) {
            if (p.opcode == opcode) {
                out.push_back(p);
            }
        }
        return out;
    }

    // Login button, the two seconds, and the reply.
    void LogIn(const std::string& account, const std::string& password) {
        Type(account, password);
        screen->_btnLogin->Click();
        Advance(2.1f);
    }

    // The list is up: open its group and press connect.
    void ConnectToListedServer() {
        ASSERT_EQ(screen->serverListElements.size(), 1u);
        screen->serverListElements[0]->Toggle()->SetIsOn(true);
        ASSERT_EQ(UILoginController::CurrentSelectedServerData.ID, 8);
        screen->_btnConnect->Click();
    }

    std::unique_ptr<testserver::TestServer> servers;
    std::unique_ptr<testserver::TestServer> gameServer;
};

TEST_F(LoginFlowTest, RightPasswordReachesTheServerListAndTheGameServersLogin) {
    StartServers("login_accept.json", "game_login_accept.json");
    LogIn("player-one", "s3cret-pass");
    ASSERT_TRUE(PumpUntil([&] { return !screen->serverListElements.empty(); }));

    const auto logins = Received(*servers, "login", Packets::LOGIN);
    ASSERT_EQ(logins.size(), 1u);
    vnet::PacketReader sent(logins[0].payload, true);
    EXPECT_EQ(sent.ReadString(), "player-one");
    EXPECT_EQ(sent.ReadString(), "s3cret-pass");
    const platform::DeviceInfoData device = platform::FixedDeviceInfo().Read();
    EXPECT_EQ(sent.ReadString(), device.deviceUniqueIdentifier);
    EXPECT_EQ(sent.ReadString(), device.deviceModel);
    EXPECT_EQ(sent.ReadString(), device.deviceName);
    EXPECT_EQ(sent.ReadString(), "OpenGLCore|_|- False -|Test GPU");
    EXPECT_EQ(sent.ReadInt(), device.graphicsMemoryMb);
    EXPECT_EQ(sent.ReadInt(), device.systemMemoryMb);
    EXPECT_EQ(sent.ReadString(), LocalPrefs::Instance().GetDeviceId());

    EXPECT_EQ(screen->loginKey, "local-login-key");
    EXPECT_EQ(screen->_txtPremiumHour->text(), "Premium service : 5 hour(s) remaining.");
    EXPECT_TRUE(screen->_txtPremiumHour->gameObject().activeSelf());
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(ServerListShown());
    EXPECT_EQ(LocalPrefs::Instance().GetAccountId(), "player-one");
    EXPECT_EQ(LocalPrefs::Instance().GetAccountPassword(), "s3cret-pass");
    // The login connection is closed once the list is built, without an error box.
    ASSERT_TRUE(PumpUntil([&] { return !loginClient->HasConnection(); }));
    Advance(0.2f);
    EXPECT_TRUE(OpenBoxes().empty());

    ConnectToListedServer();
    ASSERT_EQ(OpenBoxes("Connecting...").size(), 1u);
    ASSERT_TRUE(
        PumpUntil([&] { return !characters.calls.empty() && characters.calls.back() == "CharacterInfos"; }));
    const auto gameLogins = Received(*gameServer, "game", Packets::LOGIN);
    ASSERT_EQ(gameLogins.size(), 1u);
    vnet::PacketReader gameLogin(gameLogins[0].payload, true);
    EXPECT_EQ(gameLogin.ReadString(), "local-login-key");
    EXPECT_EQ(gameLogin.ReadString(), "2.1");
    EXPECT_EQ(UILoginController::ConnectedServerData.ID, 8);
    EXPECT_EQ(characters.calls,
              (std::vector<std::string>{"Nation2", "HideNation", "ShowSelect", "CharacterInfos"}));
    Advance(0.5f);
    EXPECT_TRUE(OpenBoxes("Connecting...").empty());
    EXPECT_FALSE(screen->gameObject().activeSelf()) << "the character screens take over";
}

TEST_F(LoginFlowTest, TwoQuickClicksStartOneLogin) {
    StartServers("login_accept.json", "game_login_accept.json");
    Type("player-one", "pw");
    screen->_btnLogin->Click();
    Advance(0.3f);
    screen->_btnLogin->Click();
    Advance(1.5f);
    EXPECT_TRUE(Waiting());
    EXPECT_TRUE(servers->Received("login").empty()) << "nothing goes out before two seconds";
    ASSERT_TRUE(PumpUntil([&] { return !screen->serverListElements.empty(); }));
    Advance(2.5f);
    EXPECT_EQ(Received(*servers, "login", Packets::LOGIN).size(), 1u);
}

TEST_F(LoginFlowTest, WrongPasswordShowsTheServersBoxAndReturnsToTheLoginPanel) {
    StartServers("login_wrong_password.json", "game_login_accept.json");
    LogIn("player-one", "wrong");
    ASSERT_TRUE(PumpUntil([&] { return !OpenBoxes("Wrong account name or password.").empty(); }));
    ASSERT_TRUE(PumpUntil([&] { return !Waiting(); }));
    Advance(0.5f);
    EXPECT_TRUE(LoginPanelShown());
    EXPECT_FALSE(ServerListShown());
    EXPECT_EQ(OpenBoxes().size(), 1u) << "the client adds no box of its own";
    EXPECT_EQ(LocalPrefs::Instance().GetAccountPassword(), "") << "nothing is remembered after a failure";
    EXPECT_FALSE(screen->LoginInProgress());
}

TEST_F(LoginFlowTest, AccountInUseAsksAndRetriesAfterDisconnectingTheOther) {
    StartServers("login_account_in_use.json", "game_login_accept.json");
    LogIn("player-one", "pw");
    const std::string question = UILoginController::kAccountInUse;
    ASSERT_TRUE(PumpUntil([&] { return OpenBox(question) != nullptr; }));
    UIMessageBox* box = OpenBox(question);
    EXPECT_EQ(box->_txtTittle->text(), "Login");
    EXPECT_EQ(box->messageBoxType(), MessageBoxType::OkCancel);
    EXPECT_FALSE(box->closeOnBackgroundClick());
    EXPECT_FALSE(Waiting());

    box->OnOkClicked();
    engine.Step(0.05f);
    EXPECT_TRUE(Waiting());
    ASSERT_TRUE(PumpUntil(
        [&] { return !Received(*servers, "login", Packets::DISCONNECT_OTHER_CONNECTION).empty(); }));
    Advance(2.5f);
    EXPECT_EQ(Received(*servers, "login", Packets::LOGIN).size(), 1u) << "the retry waits three seconds";
    Advance(0.6f);
    ASSERT_TRUE(PumpUntil([&] { return Received(*servers, "login", Packets::LOGIN).size() == 2u; }));

    // Cancel on the second question goes back to the login panel.
    ASSERT_TRUE(PumpUntil([&] { return OpenBox(question) != nullptr; }));
    OpenBox(question)->OnCancelClicked();
    Advance(0.5f);
    EXPECT_TRUE(LoginPanelShown());
    EXPECT_FALSE(Waiting());
}

// However the login server ends the connection before the list, the player is told and is back at the
// login panel: never left under the waiting overlay.
TEST_F(LoginFlowTest, ALostLoginConnectionBeforeTheListAlwaysEndsOnABoxAndTheLoginPanel) {
    struct Case {
        const char* what;
        const char* beforeClosing;  // JSON actions sent in answer to LOGIN before the close
        bool retryOnDisconnect;
    };
    const Case cases[] = {
        {"a server box, then the close",
         R"({"send": {"opcode": 15000, "wrap": "encrypted",
                      "fields": [{"string": "Notice"}, {"string": "Maintenance soon"}, {"int": 0}]}})",
         true},
        {"an opcode of no handler, then the close",
         R"({"send": {"opcode": 9999, "wrap": "encrypted", "fields": [{"int": 1}]}})", true},
        {"nothing at all, with retrying switched off", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (servers) {
            servers->Stop();
        }
        LoginClientController::TRYAgainOnDisconnected = c.retryOnDisconnect;
        std::string actions = c.beforeClosing;
        actions += std::string(actions.empty() ? "" : ", ") + R"({"wait": 50}, {"close": true})";
        testserver::TestServerOptions options;
        testserver::TcpRoleOptions login;
        login.name = "login";
        login.scenario = testserver::Scenario::Parse(
            R"({"probe": "answer", "rules": [{"opcode": 1, "actions": [)" + actions + "]}]}", c.what);
        options.roles.push_back(std::move(login));
        options.out = [](const std::string&) {};
        servers = std::make_unique<testserver::TestServer>(std::move(options));
        servers->Start();
        LoginClientController::LoginServeRIPAddress = "127.0.0.1";
        LoginClientController::LoginPort = servers->Port("login");

        LogIn("player-one", "pw");
        ASSERT_TRUE(PumpUntil([&] { return !OpenBoxes(LoginClientController::kBoxDisconnected).empty(); }));
        Advance(0.5f);
        EXPECT_FALSE(Waiting());
        EXPECT_TRUE(LoginPanelShown());
        EXPECT_FALSE(screen->LoginInProgress()) << "the login button works again";
        for (UIMessageBox* box : engine::FindObjectsOfType<UIMessageBox>(false)) {
            box->Destroy();
        }
        Advance(0.5f);
    }
    LoginClientController::TRYAgainOnDisconnected = true;
}

TEST_F(LoginFlowTest, UnreachableLoginServerShowsItsBoxAndSendsNothing) {
    StartServers("login_accept.json", "game_login_accept.json");
    LoginClientController::CHALLANGE_COUNT = 1;
    servers->Stop();
    LogIn("player-one", "pw");
    ASSERT_TRUE(PumpUntil([&] { return !OpenBoxes(LoginClientController::kBoxConnectFailed).empty(); }));
    Advance(0.5f);
    EXPECT_EQ(OpenBoxes(LoginClientController::kBoxConnectFailed).size(), 1u);
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(LoginPanelShown());
    EXPECT_FALSE(screen->LoginInProgress()) << "the button works again";
}

TEST_F(LoginFlowTest, LostGameConnectionAtCharacterSelectReturnsToTheLoginPanel) {
    StartServers("login_accept.json", "game_drop_at_select.json");
    LogIn("player-one", "pw");
    ASSERT_TRUE(PumpUntil([&] { return !screen->serverListElements.empty(); }));
    ConnectToListedServer();
    ASSERT_TRUE(PumpUntil([&] { return !screen->gameObject().activeSelf(); }));
    ASSERT_TRUE(PumpUntil([&] { return screen->gameObject().activeSelf(); }));
    Advance(0.5f);
    EXPECT_NE(std::find(characters.calls.begin(), characters.calls.end(), "GameServerDisconnected"),
              characters.calls.end())
        << "the character screens hear of the return too";
    EXPECT_TRUE(LoginPanelShown());
    EXPECT_FALSE(ServerListShown());
    EXPECT_TRUE(OpenBoxes("Connecting...").empty());
}

TEST_F(LoginFlowTest, RefusedGameLoginShowsConnectionFailedAndKeepsTheList) {
    StartServers("login_accept.json", "game_login_refused.json");
    LogIn("player-one", "pw");
    ASSERT_TRUE(PumpUntil([&] { return !screen->serverListElements.empty(); }));
    ConnectToListedServer();
    ASSERT_TRUE(PumpUntil([&] { return !OpenBoxes("Connection Failed").empty(); }));
    Advance(0.5f);
    EXPECT_TRUE(OpenBoxes("Connecting...").empty());
    EXPECT_TRUE(ServerListShown());
}

TEST_F(LoginFlowTest, FullServerReplacesTheConnectingBoxWithTheQueue) {
    StartServers("login_accept.json", "game_server_full.json");
    LogIn("player-one", "pw");
    ASSERT_TRUE(PumpUntil([&] { return !screen->serverListElements.empty(); }));
    ConnectToListedServer();
    ASSERT_TRUE(PumpUntil([&] {
        auto boxes = OpenBoxes();
        return std::any_of(boxes.begin(), boxes.end(), [](const Box& b) { return b.title == "Login Queue"; });
    }));
    Advance(0.5f);
    EXPECT_TRUE(OpenBoxes("Connecting...").empty());
    bool positionShown = false;
    for (const Box& b : OpenBoxes()) {
        positionShown |= b.message.find("Your Place in the queue is : 3") != std::string::npos;
    }
    EXPECT_TRUE(positionShown);
    EXPECT_TRUE(ServerListShown());
}

}  // namespace
}  // namespace game::testing
