// Platform sign-ins and the account deletion against the local login server:
// what LOGIN_OTHER and DELETE_ACCOUNT carry, the failures, and the typed
// confirmation.
#include <gtest/gtest.h>

#include "account/signin/PlatformSignIn.h"
#include "account/tests/test_weblogin_fixture.h"
#include "net/Packets.h"
#include "platform/signin/AppleSignIn.h"
#include "platform/signin/PlayerAuthentication.h"
#include "testserver/TestServer.h"

namespace game::testing {
namespace {

using vnet::Packets;

// The fields in the order they travel. LOGIN_OTHER and DELETE_ACCOUNT share this layout, so one
// reader serves both.
struct SignInFields {
    std::string provider, email, id, token, uid, model, name, graphics;
    int32_t graphicsMemory = 0, systemMemory = 0;
    std::string installation;
};

// Takes the reader by value, so the caller's position does not move. The order of the reads is the
// packet format: swapping two strings would still parse, but would fill the wrong fields.
SignInFields Read(vnet::PacketReader reader) {
    SignInFields f;
    f.provider = reader.ReadString();
    f.email = reader.ReadString();
    f.id = reader.ReadString();
    f.token = reader.ReadString();
    f.uid = reader.ReadString();
    f.model = reader.ReadString();
    f.name = reader.ReadString();
    f.graphics = reader.ReadString();
    f.graphicsMemory = reader.ReadInt();
    f.systemMemory = reader.ReadInt();
    f.installation = reader.ReadString();
    return f;
}

void ExpectDevice(const SignInFields& f) {
    // Gathered again on the machine that runs the test, so no device value is fixed in the code.
    const DeviceDescription device = DeviceDescription::Gather();
    EXPECT_EQ(f.uid, device.deviceUniqueIdentifier);
    EXPECT_EQ(f.model, device.deviceModel);
    EXPECT_EQ(f.name, device.deviceName);
    EXPECT_EQ(f.graphics, device.graphicsDescription);
    EXPECT_EQ(f.graphicsMemory, device.graphicsMemorySize);
    EXPECT_EQ(f.systemMemory, device.systemMemorySize);
    EXPECT_EQ(f.installation, device.installationId);
}

// SetUp replaces the platform services with scripted ones and points the client at a local login
// server. A test fills in auth's script or apple, presses a button and reads the packets back
// through Sent. The scripts can still be changed after SetUp, as long as that happens before the
// press.
class SignInTest : public LoginScreenTest {
protected:
    void SetUp() override {
        // Read by the screen's initialisation, which shows the Apple buttons.
        UILoginController::RunningOnIOS = Ios();
        // So is whether the platform has an anonymous sign-in service.
        auto service = std::make_unique<platform::ScriptedPlayerAuthentication>();
        // The plain pointer is taken before ownership moves to Install; it stays valid only while
        // this service is installed.
        auth = service.get();
        // Install hands back the service it replaces, which TearDown puts in place again.
        previousAuth_ = platform::PlayerAuthentication::Install(std::move(service));
        LoginScreenTest::SetUp();
        roads = &LoginSecurityRoads::Install();
        // The factory reads apple each time it makes a client, so a test can change the script
        // between two sign-ins.
        previousApple_ = platform::AppleSignIn::InstallFactory(
            [this] { return std::make_unique<platform::ScriptedAppleSignInClient>(apple); });

        testserver::TestServerOptions options;
        testserver::TcpRoleOptions login;
        login.name = "login";
        login.scenarioFiles = {SecurityScenario("signin_accept.json")};
        options.roles.push_back(std::move(login));
        options.out = [](const std::string&) {};
        servers = std::make_unique<testserver::TestServer>(std::move(options));
        servers->Start();
        // The address and port are static and must be set before a button opens the connection.
        // The server picks its port when it starts, hence the order.
        LoginClientController::LoginServeRIPAddress = "127.0.0.1";
        LoginClientController::LoginPort = servers->Port("login");
        // As the start screen's hand-over does: the sign-in buttons sit on it.
        screen->OpenLoginPanel();
        Advance(0.5f);
    }
    void TearDown() override {
        // The scripted factory captures this fixture, so it has to be replaced before the fixture
        // goes away.
        platform::AppleSignIn::InstallFactory(std::move(previousApple_));
        platform::PlayerAuthentication::Install(std::move(previousAuth_));
        LoginSecurityRoads::Uninstall();
        LoginScreenTest::TearDown();
        servers->Stop();
    }
    // Called from SetUp and not from a constructor, so the override of a derived fixture takes
    // effect.
    virtual bool Ios() const { return false; }
    // Decodes each packet with the given opcode as SignInFields, so it suits only opcodes with
    // that layout.
    std::vector<SignInFields> Sent(uint16_t opcode) const {
        std::vector<SignInFields> out;
        for (const auto& p : servers->Received("login")) {
            if (p.opcode == opcode) {
                out.push_back(Read(vnet::PacketReader(p.payload, true)));
            }
        }
        return out;
    }

    platform::ScriptedPlayerAuthentication* auth = nullptr;
    platform::ScriptedAppleSignInClient::Script apple;
    std::unique_ptr<testserver::TestServer> servers;
    LoginSecurityRoads* roads = nullptr;

private:
    std::unique_ptr<platform::IPlayerAuthentication> previousAuth_;
    platform::AppleSignIn::Factory previousApple_;
};

TEST_F(SignInTest, AnonymousSignInSendsThePlayerAndTokenAndLogsIn) {
    auth->script().playerId = "player-42";
    auth->script().accessToken = "token-42";
    // In this setup the Google button runs the anonymous sign-in, as the provider checked below
    // shows.
    screen->_btnSignWithGoogle->Click();
    // The key comes with the server's answer, so this waits for the whole round trip and not just
    // for the sending.
    ASSERT_TRUE(PumpUntil([&] { return screen->loginKey == "local-signin-key"; }));
    const auto sent = Sent(Packets::LOGIN_OTHER);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].provider, "anonymous");
    EXPECT_EQ(sent[0].email, "");
    EXPECT_EQ(sent[0].id, "player-42");
    EXPECT_EQ(sent[0].token, "token-42");
    ExpectDevice(sent[0]);
    EXPECT_EQ(auth->initializeCalls(), 1);
}

TEST_F(SignInTest, SecondPressWhileSignedInSendsAgainWithTheSamePlayer) {
    screen->_btnSignWithGoogle->Click();
    ASSERT_TRUE(PumpUntil([&] { return Sent(Packets::LOGIN_OTHER).size() == 1; }));
    screen->_btnSignWithGoogle->Click();
    ASSERT_TRUE(PumpUntil([&] { return Sent(Packets::LOGIN_OTHER).size() >= 2; }));
    // Extra time in which a handler that was subscribed twice would send a third packet.
    Advance(0.5f);
    const auto sent = Sent(Packets::LOGIN_OTHER);
    ASSERT_EQ(sent.size(), 2u) << "each handler is subscribed once";
    EXPECT_EQ(sent[0].id, sent[1].id);
    EXPECT_EQ(auth->initializeCalls(), 1);
    // The second press reuses the signed-in player: neither the initialisation nor the sign-in
    // runs again.
    EXPECT_EQ(auth->signInCalls(), 1);
}

// Only a refusal by the service shows a box. A failed call or initialisation ends quietly, but in
// each case the waiting state must be cleared and nothing sent.
TEST_F(SignInTest, AnonymousFailures) {
    struct Case {
        const char* name;
        bool initializeOk;
        bool callOk;
        bool succeeds;
        bool box;
    };
    const Case cases[] = {
        {"refused", true, true, false, true},
        {"call fails", true, false, true, false},
        {"initialisation fails", false, true, true, false},
    };
    for (const Case& c : cases) {
        auto service = std::make_unique<platform::ScriptedPlayerAuthentication>(
            platform::ScriptedPlayerAuthentication::Script{c.initializeOk, c.callOk, c.succeeds, "p", "t"});
        // The service this replaces is returned and dropped, so auth must not be used in this test
        // from here on.
        platform::PlayerAuthentication::Install(std::move(service));
        screen->_btnSignWithGoogle->Click();
        Advance(0.5f);
        EXPECT_EQ(OpenBoxes("Login Error!").size(), c.box ? 1u : 0u) << c.name;
        EXPECT_FALSE(Waiting()) << c.name;
        EXPECT_TRUE(Sent(Packets::LOGIN_OTHER).empty()) << c.name;
        if (UIMessageBox* box = OpenBox("Login Error!")) {
            // Closes the box so that the next case does not count it again.
            box->OnOkClicked();
            Advance(1.f);
        }
    }
}

// The same setup with the iOS flag on, which makes the screen show the Apple and delete buttons.
class AppleSignInTest : public SignInTest {
protected:
    bool Ios() const override { return true; }
};

TEST_F(SignInTest, AppleSignInIsOnlyForIos) {
    EXPECT_FALSE(screen->_btnSignWithApple->gameObject().activeSelf());
    EXPECT_FALSE(screen->_btnDeleteAccount->gameObject().activeSelf());
    EXPECT_TRUE(screen->_btnSignWithGoogle->gameObject().activeSelf());
    // Calls the sign-in directly, past the hidden button: off iOS it must do nothing and not leave
    // the screen waiting.
    roads->signIn.SignInWithApple(*screen);
    Advance(0.5f);
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(Sent(Packets::LOGIN_OTHER).empty());
}

TEST_F(AppleSignInTest, AppleCredentialGoesAsLoginOther) {
    struct Case {
        std::optional<std::string> email;
        std::string expected;
    };
    // Apple passes the email on only at the first authorisation, so a missing one is normal and is
    // sent as an empty string.
    const Case cases[] = {{std::string("me@example.com"), "me@example.com"}, {std::nullopt, ""}};
    std::size_t count = 0;
    for (const Case& c : cases) {
        apple.credential = {"apple-user", c.email, {'i', 'd', '-', 't', 'o', 'k'}};
        screen->_btnSignWithApple->Click();
        EXPECT_TRUE(Waiting());
        // The server's record grows over both cases, so each waits for one packet more than before
        // and then reads the newest.
        ASSERT_TRUE(PumpUntil([&] { return Sent(Packets::LOGIN_OTHER).size() == count + 1; }));
        const SignInFields f = Sent(Packets::LOGIN_OTHER)[count++];
        EXPECT_EQ(f.provider, "apple");
        EXPECT_EQ(f.email, c.expected);
        EXPECT_EQ(f.id, "apple-user");
        // The token arrives from Apple as bytes and is sent as a string.
        EXPECT_EQ(f.token, "id-tok");
        ExpectDevice(f);
        // The pump is needed only while a request runs, and must be empty again once the
        // credential has arrived.
        EXPECT_FALSE(roads->signIn.appleAuthPump());
        ASSERT_TRUE(PumpUntil([&] { return !Waiting(); }));
    }
}

TEST_F(AppleSignInTest, AppleRefusals) {
    apple.succeeds = false;
    screen->_btnSignWithApple->Click();
    Advance(0.2f);
    EXPECT_EQ(OpenBoxes("Login Error!").size(), 1u);
    EXPECT_FALSE(Waiting());
    EXPECT_FALSE(roads->signIn.appleAuthPump());

    // The deletion asks for an Apple sign-in of its own, so the same refusal has to appear under a
    // different title.
    roads->signIn.SignInWithAppleToDelete(*screen);
    Advance(0.2f);
    EXPECT_EQ(OpenBoxes("Account Remove Error!").size(), 1u);
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(Sent(Packets::DELETE_ACCOUNT).empty());
}

TEST_F(AppleSignInTest, DeleteConfirmationPhrase) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    // Upper and lower case do not matter, but everything else does: a final dot or a leading space
    // is refused.
    const Case cases[] = {
        {"Delete My Account", true},   {"DELETE MY ACCOUNT", true},   {"delete my account", true},
        {"delete my account.", false}, {" delete my account", false}, {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlatformSignIn::IsDeletePhrase(c.typed), c.accepted) << c.typed;
    }

    screen->_btnDeleteAccount->Click();
    EXPECT_TRUE(screen->_deleteAccountPanel->activeSelf());
    EXPECT_EQ(screen->_txtDeleteAccount->text(), PlatformSignIn::kDeletePrompt);
    EXPECT_EQ(screen->_deleteAccountInput->text(), "");
    screen->_deleteAccountInput->SetText("delete my account.");
    screen->_btnDeleteAccountOK->Click();
    Advance(0.2f);
    ASSERT_EQ(OpenBoxes("You wrote it wrong.").size(), 1u);
    EXPECT_EQ(OpenBoxes("You wrote it wrong.")[0].title, "Failed.");
    // A wrong phrase keeps the panel open for another try.
    EXPECT_TRUE(screen->_deleteAccountPanel->activeSelf());
    OpenBox("You wrote it wrong.")->OnOkClicked();

    screen->_btnDeleteAccountCancel->Click();
    EXPECT_FALSE(screen->_deleteAccountPanel->activeSelf());
    Advance(1.f);
    // Neither the wrong phrase nor the cancel button may reach the server.
    EXPECT_TRUE(Sent(Packets::DELETE_ACCOUNT).empty());
}

TEST_F(AppleSignInTest, ConfirmedDeletionSendsTheAppleIdentityAndReturnsToLogin) {
    // No email and a one-byte token: the identity has to go through even with this little in it.
    apple.credential = {"apple-user", std::nullopt, {'t'}};
    screen->_btnDeleteAccount->Click();
    screen->_deleteAccountInput->SetText("DELETE MY ACCOUNT");
    screen->_btnDeleteAccountOK->Click();
    EXPECT_FALSE(screen->_deleteAccountPanel->activeSelf());
    ASSERT_TRUE(PumpUntil([&] { return !Sent(Packets::DELETE_ACCOUNT).empty(); }));
    const SignInFields f = Sent(Packets::DELETE_ACCOUNT)[0];
    EXPECT_EQ(f.provider, "apple");
    EXPECT_EQ(f.email, "");
    EXPECT_EQ(f.id, "apple-user");
    EXPECT_EQ(f.token, "t");
    // The recorded call shows that the client has taken the path back to the login after the
    // server's answer.
    ASSERT_TRUE(PumpUntil([&] {
        return std::find(characters.calls.begin(), characters.calls.end(), "GameServerDisconnected") !=
               characters.calls.end();
    }));
    EXPECT_FALSE(Waiting());
    // The Apple sign-in made for the deletion must not log the player in as well.
    EXPECT_TRUE(Sent(Packets::LOGIN_OTHER).empty());
}

}  // namespace
}  // namespace game::testing
