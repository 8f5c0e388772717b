// The one-time code and the forced password change over the login
// connection, against the local login server, and the change panel's checks.
#include <gtest/gtest.h>

#include "account/otp/OtpAndPassword.h"
#include "account/tests/test_weblogin_fixture.h"
#include "core/prefs/LocalPrefs.h"
#include "core/ui/UIExtensions.h"
#include "net/Packets.h"
#include "testserver/TestServer.h"

namespace game::testing {
namespace {

using vnet::Packets;

// Tests that need replies call StartLogin and then LogIn, and look at both the screen and the
// packets the server recorded. The others hand a reply straight to the screen or press its buttons
// with no server running.
class PacketSecurityTest : public LoginScreenTest {
protected:
    // The base goes first because the screen used below belongs to it. Turning web login off sends
    // the login button down the packet connection these tests are about.
    void SetUp() override {
        LoginScreenTest::SetUp();
        roads = &LoginSecurityRoads::Install();
        screen->WebLoginActive = false;
    }
    // The server is stopped last, and only if a test started one; several tests here never do.
    void TearDown() override {
        LoginSecurityRoads::Uninstall();
        LoginScreenTest::TearDown();
        if (servers) {
            servers->Stop();
        }
    }

    // Must run before LogIn, since the host and port set at the end are what the login connection
    // uses. The port is asked of the server once it has started, not fixed in the test.
    void StartLogin(const std::string& scenario) {
        testserver::TestServerOptions options;
        testserver::TcpRoleOptions login;
        login.name = "login";
        login.scenarioFiles = {SecurityScenario(scenario)};
        options.roles.push_back(std::move(login));
        // Drops the server's own output, so it does not mix with the test report.
        options.out = [](const std::string&) {};
        servers = std::make_unique<testserver::TestServer>(std::move(options));
        servers->Start();
        LoginClientController::LoginServeRIPAddress = "127.0.0.1";
        LoginClientController::LoginPort = servers->Port("login");
    }
    // Builds new readers on each call, in the order the packets came in, so reading one result
    // does not use up a later one.
    std::vector<vnet::PacketReader> Received(uint16_t opcode) const {
        std::vector<vnet::PacketReader> out;
        for (const auto& p : servers->Received("login")) {
            if (p.opcode == opcode) {
                out.emplace_back(p.payload, true);
            }
        }
        return out;
    }
    // The password typed here is the one the forced change test later enters as its current
    // password.
    void LogIn() {
        Type("player", "old-password-1");
        screen->_btnLogin->Click();
        Advance(2.1f);
    }
    // An empty handle counts as not shown, so this can be polled before the panel exists.
    bool Shown(const engine::Handle<engine::GameObject>& panel) const { return panel && panel->activeSelf(); }

    std::unique_ptr<testserver::TestServer> servers;
    LoginSecurityRoads* roads = nullptr;
};

TEST_F(PacketSecurityTest, CodeAcceptedByTheLoginServer) {
    StartLogin("otp_packet_accept.json");
    LogIn();
    ASSERT_TRUE(PumpUntil([&] { return Shown(screen->_otpPanel); }));
    EXPECT_EQ(screen->_otpInput->text(), "");
    EXPECT_FALSE(Waiting()) << "the overlay would cover the code field";

    // One digit short: the panel has to stay open. The count of one OTP packet at the end shows
    // that this attempt was not sent.
    screen->_otpInput->SetText("12345");
    screen->_otpSend->Click();
    EXPECT_TRUE(Shown(screen->_otpPanel));
    screen->_otpInput->SetText("123456");
    screen->_otpSend->Click();
    // The panel closes on the click itself, before the server has answered; the login key arrives
    // later and is waited for.
    EXPECT_FALSE(Shown(screen->_otpPanel));
    ASSERT_TRUE(PumpUntil([&] { return screen->loginKey == "local-otp-key"; }));
    auto sent = Received(Packets::OTP);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ReadString(), "123456");
}

// The code has the right length, so it is sent and the refusal comes from the server. The player
// must end up able to log in again: no overlay, no key, no login in progress.
TEST_F(PacketSecurityTest, CodeRefusedByTheLoginServer) {
    StartLogin("otp_packet_refused.json");
    LogIn();
    ASSERT_TRUE(PumpUntil([&] { return Shown(screen->_otpPanel); }));
    screen->_otpInput->SetText("999999");
    screen->_otpSend->Click();
    ASSERT_TRUE(PumpUntil([&] { return !Received(Packets::OTP).empty(); }));
    // The server has the code; its refusal is on its way back.
    ASSERT_TRUE(PumpUntil([&] { return LoginPanelShown(); }));
    // Another second of frames, so the checks see the settled screen and not a passing state.
    Advance(1.f);
    EXPECT_TRUE(screen->loginKey.empty());
    EXPECT_TRUE(LoginPanelShown());
    EXPECT_FALSE(Shown(screen->_otpPanel));
    EXPECT_FALSE(Waiting());
    EXPECT_FALSE(screen->LoginInProgress());
}

TEST_F(PacketSecurityTest, CancellingTheCodeReturnsToTheLoginPanel) {
    StartLogin("otp_packet_accept.json");
    LogIn();
    ASSERT_TRUE(PumpUntil([&] { return Shown(screen->_otpPanel); }));
    screen->_otpCancel->Click();
    Advance(1.f);
    EXPECT_FALSE(Shown(screen->_otpPanel));
    EXPECT_TRUE(LoginPanelShown());
    EXPECT_FALSE(Waiting());
    // Cancelling must end the login without sending a code, not even an empty one.
    EXPECT_TRUE(Received(Packets::OTP).empty());
    EXPECT_FALSE(screen->LoginInProgress());
}

// The scenario confirms with a password that differs from the one typed. Finding it in the login
// field and in the stored preferences shows that both come from the server's reply and not from
// the input.
TEST_F(PacketSecurityTest, ForcedPasswordChangeIsConfirmedIntoThePasswordField) {
    StartLogin("otp_change_password.json");
    // Without this the confirmed password would not be stored, and the last check would fail.
    screen->_rememberMe->SetIsOn(true);
    LogIn();
    ASSERT_TRUE(PumpUntil([&] { return Shown(screen->_changePasswordPanel); }));
    EXPECT_FALSE(Waiting());
    screen->_txtCurrentPassword->SetText("old-password-1");
    screen->_txtNewPassword->SetText("new-password-12");
    screen->_txtNewPassword2->SetText("new-password-12");
    screen->_btnChangePassword->Click();
    EXPECT_FALSE(Shown(screen->_changePasswordPanel));
    ASSERT_TRUE(PumpUntil([&] { return screen->_inputPW->text() == "confirmed-new-pass"; }));
    auto sent = Received(Packets::NEED_CHANGE_PASSWORD);
    ASSERT_EQ(sent.size(), 1u);
    // The packet carries the current password first and the new one second.
    EXPECT_EQ(sent[0].ReadString(), "old-password-1");
    EXPECT_EQ(sent[0].ReadString(), "new-password-12");
    EXPECT_FALSE(Shown(screen->_changePasswordPanel));
    EXPECT_EQ(screen->_txtNewPassword->text(), "");
    EXPECT_EQ(LocalPrefs::Instance().GetAccountPassword(), "confirmed-new-pass");
}

// --- replies and checks without a server ---------------------------------------

TEST_F(PacketSecurityTest, ChangeReplyShowsOrHidesThePanelAndStoresOnlyWhenRemembered) {
    struct Case {
        bool remember;
        int32_t result;
        bool panelShown;
        std::string passwordField;
        std::string stored;
    };
    // Result 1 means the change went through: the panel hides and the login field takes the new
    // password, which is stored only with remember on. Results 0 and 3 both keep the panel up and
    // leave the typed login password alone.
    const Case cases[] = {
        {true, 1, false, "fresh-password-1", "fresh-password-1"},
        {false, 1, false, "fresh-password-1", ""},
        {true, 0, true, "typed", ""},
        {true, 3, true, "typed", ""},
    };
    for (const Case& c : cases) {
        // The preferences outlive one pass of the loop, so a password stored by the first case
        // would otherwise show up in the second.
        LocalPrefs::Instance().SetAccountPassword("");
        screen->_rememberMe->SetIsOn(c.remember);
        screen->_inputPW->SetText("typed");
        // Filled beforehand, so the empty fields expected below prove that the reply cleared them,
        // whatever its result.
        screen->_txtCurrentPassword->SetText("a");
        screen->_txtNewPassword->SetText("b");
        screen->_txtNewPassword2->SetText("c");
        // Only a successful reply has a password after the result code; the refusals end with the
        // number.
        vnet::PacketReader reply =
            c.result == 1 ? Payload(Packets::NEED_CHANGE_PASSWORD, c.result, std::string("fresh-password-1"))
                          : Payload(Packets::NEED_CHANGE_PASSWORD, c.result);
        screen->ReceivedChangePassword(reply);
        EXPECT_EQ(Shown(screen->_changePasswordPanel), c.panelShown) << c.result;
        EXPECT_EQ(screen->_inputPW->text(), c.passwordField) << c.result;
        EXPECT_EQ(LocalPrefs::Instance().GetAccountPassword(), c.stored) << c.result << c.remember;
        EXPECT_EQ(screen->_txtCurrentPassword->text(), "");
        EXPECT_EQ(screen->_txtNewPassword->text(), "");
        EXPECT_EQ(screen->_txtNewPassword2->text(), "");
    }
}

// The reply reports success but ends before the password. Reading has to fail before the login
// field is touched, so the typed text survives.
TEST_F(PacketSecurityTest, CutConfirmationChangesNothing) {
    screen->_inputPW->SetText("typed");
    vnet::PacketReader reply = Payload(Packets::NEED_CHANGE_PASSWORD, int32_t{1});
    EXPECT_ANY_THROW(screen->ReceivedChangePassword(reply));
    EXPECT_EQ(screen->_inputPW->text(), "typed");
}

TEST_F(PacketSecurityTest, NewPasswordChecks) {
    // Valid lengths run from 12 to 20 characters, both ends included, which is why 11 and 21 are
    // refused. The mismatch is checked first: "short" and "other" break both rules and give the
    // mismatch message.
    struct Case {
        std::string first;
        std::string second;
        const char* message;  // null: sent
    };
    const std::string twelve(12, 'a');
    const std::string twenty(20, 'b');
    // Two-byte letters count once each: twelve of them are twelve characters.
    std::string wide;
    // The result is 24 bytes long, so a check that counted bytes would refuse it for being over
    // 20.
    for (int i = 0; i < 12; ++i) {
        wide += "ş";
    }
    const Case cases[] = {
        {std::string(11, 'a'), std::string(11, 'a'), OtpAndPassword::kBadLength},
        {std::string(21, 'a'), std::string(21, 'a'), OtpAndPassword::kBadLength},
        {"", "", OtpAndPassword::kBadLength},
        {twelve, twelve, nullptr},
        {twenty, twenty, nullptr},
        {wide, wide, nullptr},
        {twelve, twelve + "x", OtpAndPassword::kMismatch},
        {"short", "other", OtpAndPassword::kMismatch},
    };
    for (const Case& c : cases) {
        // An accepted password closes the panel, so it is opened again for each case.
        UIExtensions::SetVisible(screen->_changePasswordPanel, true);
        screen->_txtNewPassword->SetText(c.first);
        screen->_txtNewPassword2->SetText(c.second);
        screen->_btnChangePassword->Click();
        Advance(0.5f);
        const auto boxes = OpenBoxes();
        // No server runs here, so acceptance is judged by the closed panel and the lack of a box.
        if (c.message == nullptr) {
            EXPECT_TRUE(boxes.empty()) << c.first;
            EXPECT_FALSE(Shown(screen->_changePasswordPanel)) << c.first;
        } else {
            ASSERT_EQ(boxes.size(), 1u) << c.first;
            EXPECT_EQ(boxes[0].title, "Error");
            EXPECT_EQ(boxes[0].message, c.message) << c.first;
            EXPECT_TRUE(Shown(screen->_changePasswordPanel)) << c.first;
            EXPECT_EQ(screen->_txtNewPassword->text(), c.first) << "fields are kept";
            // The box must be gone before the next case, or the count of open boxes there would be
            // wrong.
            OpenBox(c.message)->OnOkClicked();
            Advance(1.f);
        }
    }
}

}  // namespace
}  // namespace game::testing
