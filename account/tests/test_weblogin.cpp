// The web login road: request and reply bodies, every result the service
// gives, and the error of each call, end to end against the local HTTPS
// server.
#include <gtest/gtest.h>

#include "account/login/ServerData.h"
#include "account/tests/test_weblogin_fixture.h"
#include "core/prefs/LocalPrefs.h"

namespace game::testing {
namespace {

using nlohmann::json;

// --- bodies ------------------------------------------------------------------

TEST(WebLoginDataTest, ReplyMembersMatchInAnyLetterCaseAndMissingOnesKeepDefaults) {
    const LoginData data = LoginData::Parse(R"({"result": 100, "MSGTITTLE": "t", "msgbody": "b",
        "secretkey": "s", "LoginKey": "k", "serverlist": [{"id": 3, "STRSERVERNAME": "Main",
        "subservers": [{"Id": 4, "strservername": "Sub", "stripaddress": "10.0.0.1", "port": 65535,
        "fillamount": 0.5}]}]})");
    EXPECT_EQ(data.Result, 100);
    EXPECT_EQ(data.MsgTittle, "t");
    EXPECT_EQ(data.MsgBody, "b");
    EXPECT_EQ(data.SecretKey, "s");
    EXPECT_EQ(data.LoginKey, "k");
    EXPECT_EQ(data.PremiumRemainingHour, 0);
    ASSERT_EQ(data.ServerList.size(), 1u);
    EXPECT_EQ(data.ServerList[0].ID, 3);
    EXPECT_EQ(data.ServerList[0].strServerName, "Main");
    ASSERT_EQ(data.ServerList[0].SubServers.size(), 1u);
    const SubServer& sub = data.ServerList[0].SubServers[0];
    EXPECT_EQ(sub.ID, 4);
    EXPECT_EQ(sub.strServerName, "Sub");
    EXPECT_EQ(sub.strIpAddress, "10.0.0.1");
    EXPECT_EQ(sub.Port, 65535);
    EXPECT_DOUBLE_EQ(sub.FillAmount, 0.5);

    const LoginData empty = LoginData::Parse("{}");
    EXPECT_EQ(empty.Result, 0);
    EXPECT_TRUE(empty.MsgTittle.empty());
    EXPECT_TRUE(empty.ServerList.empty());
}

TEST(WebLoginDataTest, UnreadableRepliesAreRefused) {
    const char* cases[] = {
        "",
        "not json",
        "[1, 2]",
        "\"text\"",
        R"({"Result": "100"})",
        R"({"Result": 1.5})",
        R"({"Result": 4294967296})",
        R"({"MsgBody": 7})",
        R"({"ServerList": {}})",
        R"({"ServerList": [5]})",
        R"({"ServerList": [{"SubServers": [{"Port": 65536}]}]})",
        R"({"ServerList": [{"SubServers": [{"Port": -1}]}]})",
        R"({"ServerList": [{"SubServers": [{"FillAmount": "full"}]}]})",
    };
    for (const char* text : cases) {
        EXPECT_THROW(LoginData::Parse(text), WebLoginReplyError) << text;
    }
}

TEST(WebLoginDataTest, RequestBodiesCarryTheNamedMembers) {
    DeviceDescription device;
    device.deviceUniqueIdentifier = "uid";
    device.deviceModel = "model";
    device.deviceName = "name";
    device.graphicsDescription = DeviceDescription::GraphicsDescription("OpenGL", false, "GPU");
    device.graphicsMemorySize = 512;
    device.systemMemorySize = 4096;
    device.installationId = "spec";
    const json login = LoginSendData::From("account", "secret", device).ToJson();
    EXPECT_EQ(login, (json{{"accountID", "account"},
                           {"password", "secret"},
                           {"deviceUniqueIdentifier", "uid"},
                           {"deviceModel", "model"},
                           {"deviceName", "name"},
                           {"graphicsDeviceName", device.graphicsDescription},
                           {"graphicsMemorySize", 512},
                           {"systemMemorySize", 4096},
                           {"specID", "spec"}}));
    EXPECT_NE(login["graphicsDeviceName"], "GPU");
    EXPECT_EQ(DisconnectUserBody("key"), (json{{"secretKey", "key"}}));
    EXPECT_EQ(OtpVerifyBody("key", "123456"),
              (json{{"secretKey", "key"}, {"otherDatas", {{"OTP", "123456"}}}}));
}

TEST(WebLoginDataTest, WebServerListBecomesGroupedRows) {
    const std::vector<MainServer> servers = {
        {7,
         "Anatolia",
         {{8, "Anatolia 1", "127.0.0.1", 40000, 0.3}, {9, "Anatolia 2", "127.0.0.2", 15002, 0.9}}},
        {10, "Thrace", {}},
    };
    const std::vector<uint8_t> bytes = WebServerListPayload(servers);
    vnet::PacketReader reader(bytes, true);
    const std::vector<ServerGroup> groups = ReadServerGroups(reader);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].GroupId, 7);
    EXPECT_EQ(groups[0].GroupName, "Anatolia");
    ASSERT_EQ(groups[0].Servers.size(), 3u);
    EXPECT_EQ(groups[0].Servers[1], (ServerData{8, "Anatolia 1", "127.0.0.1", 40000, 7, 0, ""}));
    EXPECT_EQ(groups[0].Servers[2], (ServerData{9, "Anatolia 2", "127.0.0.2", 15002, 7, 0, ""}));
    EXPECT_EQ(groups[1].GroupId, 10);
    EXPECT_EQ(groups[1].Servers.size(), 1u);
    EXPECT_EQ(reader.Remaining(), 0u);
}

// --- against the local service ------------------------------------------------

TEST_F(WebLoginTest, LoginPostsTheFieldsAndDeviceOverHttps) {
    http->LoadScenario(SecurityScenario("weblogin_refused.json"));
    Type("player", "pass-word");
    PressLogin();
    ASSERT_TRUE(PumpUntil([&] { return !Bodies(WebLogin::kLoginRoute).empty(); }));
    const json body = Bodies(WebLogin::kLoginRoute)[0];
    const DeviceDescription device = DeviceDescription::Gather();
    EXPECT_EQ(body["accountID"], "player");
    EXPECT_EQ(body["password"], "pass-word");
    EXPECT_EQ(body["graphicsDeviceName"], device.graphicsDescription);
    EXPECT_EQ(body["specID"], device.installationId);
    EXPECT_EQ(body["graphicsMemorySize"], device.graphicsMemorySize);
    const auto requests = http->Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(requests[0].Header("Content-Type").find("application/json"), std::string::npos);
}

struct RefusalCase {
    const char* name;
    json reply;
    std::string title;
    std::string message;
    // A service may refuse with an error status; its message is in the body all the same.
    int status = 200;
};

class WebLoginRefusalTest : public WebLoginTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WebLoginRefusalTest, ShowsTheServiceMessageAndReturnsToTheLoginPanel) {
    ReplyText(WebLogin::kLoginRoute, GetParam().reply.dump(), GetParam().status);
    Type("player", "pass-word");
    PressLogin();
    ASSERT_TRUE(PumpUntil([&] { return !OpenBoxes().empty(); }));
    Advance(1.f);
    const auto boxes = OpenBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, GetParam().title);
    EXPECT_EQ(boxes[0].message, GetParam().message);
    EXPECT_EQ(boxes[0].type, MessageBoxType::Ok);
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(LoginPanelShown());
    EXPECT_FALSE(OtpPanelShown());
    EXPECT_FALSE(ServerListShown());

    // The attempt is over: the login button starts another one.
    EXPECT_FALSE(screen->LoginInProgress());
    PressLogin();
    EXPECT_TRUE(PumpUntil([&] { return Bodies(WebLogin::kLoginRoute).size() == 2; }));
}

INSTANTIATE_TEST_SUITE_P(
    Results, WebLoginRefusalTest,
    ::testing::Values(RefusalCase{"Refused",
                                  {{"Result", 0}, {"MsgTittle", "Login"}, {"MsgBody", "Wrong password."}},
                                  "Login",
                                  "Wrong password."},
                      RefusalCase{"RefusedWithoutTexts", {{"Result", 0}}, "", ""},
                      RefusalCase{"RefusedWithAnErrorStatus",
                                  {{"Result", 0}, {"MsgTittle", "Login"}, {"MsgBody", "Account locked."}},
                                  "Login",
                                  "Account locked.",
                                  401},
                      RefusalCase{"ServiceErrorWithItsMessage",
                                  {{"Result", 0}, {"MsgTittle", "Service"}, {"MsgBody", "Try again later."}},
                                  "Service",
                                  "Try again later.",
                                  500},
                      RefusalCase{"UnknownResult",
                                  {{"Result", 42}, {"MsgTittle", "Later"}, {"MsgBody", "Maintenance."}},
                                  "Later",
                                  "Maintenance."}),
    [](const auto& param) { return std::string(param.param.name); });

struct FailureCase {
    const char* name;
    std::string body;
    int status;
};

class WebLoginFailureTest : public WebLoginTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebLoginFailureTest, LoginFailureShowsItsErrorAndReturnsToTheLoginPanel) {
    ReplyText(WebLogin::kLoginRoute, GetParam().body, GetParam().status);
    PressLogin();
    ASSERT_TRUE(PumpUntil([&] { return !OpenBoxes(WebLogin::kLoginError).empty(); }));
    Advance(1.f);
    EXPECT_EQ(OpenBoxes(WebLogin::kLoginError)[0].title, "ERROR");
    EXPECT_EQ(OpenBoxes().size(), 1u);
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(LoginPanelShown());
    EXPECT_FALSE(screen->LoginInProgress());
}

TEST_P(WebLoginFailureTest, CodeCheckFailureShowsItsError) {
    Reply(WebLogin::kLoginRoute, {{"Result", 6}, {"SecretKey", "s"}});
    ReplyText(WebLogin::kOtpVerifyRoute, GetParam().body, GetParam().status);
    PressLogin();
    ASSERT_TRUE(PumpUntil([&] { return OtpPanelShown(); }));
    screen->_otpInput->SetText("123456");
    screen->_otpSend->Click();
    ASSERT_TRUE(PumpUntil([&] { return !OpenBoxes(WebLogin::kOtpError).empty(); }));
    Advance(1.f);
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(LoginPanelShown());
    EXPECT_FALSE(OtpPanelShown());
}

INSTANTIATE_TEST_SUITE_P(Failures, WebLoginFailureTest,
                         ::testing::Values(FailureCase{"NotJson", "<html>busy</html>", 200},
                                           FailureCase{"NotAnObject", "[100]", 200},
                                           FailureCase{"ServerErrorPage",
                                                       "<html>Internal Server Error</html>", 500}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(WebLoginTest, AnAuthorityTheClientDoesNotTrustEndsInTheLoginError) {
    WebSettings settings = WebSettings::Current();
    settings.extraCaFile.clear();
    WebSettings::SetCurrent(settings);
    http->LoadScenario(SecurityScenario("weblogin_accept.json"));
    PressLogin();
    ASSERT_TRUE(PumpUntil([&] { return !OpenBoxes(WebLogin::kLoginError).empty(); }));
    EXPECT_FALSE(ServerListShown());
    EXPECT_TRUE(screen->loginKey.empty());
}

TEST_F(WebLoginTest, AnUnsecuredServiceAddressIsNotUsed) {
    UILoginController::WebApiUrl = "http://127.0.0.1:" + std::to_string(http->Port()) + "/api";
    PressLogin();
    ASSERT_TRUE(PumpUntil([&] { return !OpenBoxes(WebLogin::kLoginError).empty(); }));
    EXPECT_TRUE(http->Requests().empty());
    EXPECT_FALSE(Waiting());
}

TEST_F(WebLoginTest, AccountInUseDisconnectsTheOtherAndLogsInAgainAfterTwoSeconds) {
    http->LoadScenario(SecurityScenario("weblogin_in_use.json"));
    Type("player", "pass-word");
    PressLogin();
    ASSERT_TRUE(PumpUntil([&] { return OpenBox("The account is in use.") != nullptr; }));
    UIMessageBox* box = OpenBox("The account is in use.");
    EXPECT_EQ(box->messageBoxType(), MessageBoxType::OkCancel);
    EXPECT_FALSE(Waiting());
    box->OnOkClicked();
    engine.Step(0.05f);
    EXPECT_TRUE(Waiting());
    ASSERT_TRUE(PumpUntil([&] { return !Bodies(WebLogin::kDisconnectRoute).empty(); }));
    EXPECT_EQ(Bodies(WebLogin::kDisconnectRoute)[0], (json{{"secretKey", "local-secret-in-use"}}));
    // Replies are handled when frames run; the retry waits 2 s after that.
    Advance(1.5f);
    EXPECT_EQ(Bodies(WebLogin::kLoginRoute).size(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return Bodies(WebLogin::kLoginRoute).size() == 2; }));
    EXPECT_EQ(Bodies(WebLogin::kLoginRoute)[1]["accountID"], "player");
}

TEST_F(WebLoginTest, AccountInUseCancelledSendsNothingMore) {
    http->LoadScenario(SecurityScenario("weblogin_in_use.json"));
    PressLogin();
    ASSERT_TRUE(PumpUntil([&] { return OpenBox("The account is in use.") != nullptr; }));
    OpenBox("The account is in use.")->OnCancelClicked();
    Advance(3.f);
    EXPECT_TRUE(Bodies(WebLogin::kDisconnectRoute).empty());
    EXPECT_EQ(Bodies(WebLogin::kLoginRoute).size(), 1u);
    EXPECT_FALSE(Waiting());
}

TEST_F(WebLoginTest, DisconnectFailureShowsItsError) {
    Reply(WebLogin::kLoginRoute, {{"Result", 2}, {"MsgBody", "in use"}, {"SecretKey", "s"}});
    ReplyText(WebLogin::kDisconnectRoute, "", 503);
    PressLogin();
    ASSERT_TRUE(PumpUntil([&] { return OpenBox("in use") != nullptr; }));
    OpenBox("in use")->OnOkClicked();
    ASSERT_TRUE(PumpUntil([&] { return !OpenBoxes(WebLogin::kDisconnectError).empty(); }));
    EXPECT_FALSE(Waiting());
    Advance(3.f);
    EXPECT_EQ(Bodies(WebLogin::kLoginRoute).size(), 1u);
}

TEST_F(WebLoginTest, CodeRequestedShowsAnEmptyCodePanel) {
    Reply(WebLogin::kLoginRoute, {{"Result", 6}, {"SecretKey", "secret-6"}, {"MsgBody", "not shown"}});
    screen->_otpInput->SetText("left over");
    PressLogin();
    ASSERT_TRUE(PumpUntil([&] { return OtpPanelShown(); }));
    EXPECT_EQ(screen->_otpInput->text(), "");
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_EQ(roads->web.otpLoginData().SecretKey, "secret-6");
}

TEST_F(WebLoginTest, CodeAcceptedOpensTheServerList) {
    http->LoadScenario(SecurityScenario("otp_web_code.json"));
    PressLogin();
    ASSERT_TRUE(PumpUntil([&] { return OtpPanelShown(); }));
    screen->_otpInput->SetText("12345");
    screen->_otpSend->Click();
    Advance(0.5f);
    EXPECT_TRUE(OtpPanelShown()) << "a code of five characters is not sent";
    EXPECT_TRUE(Bodies(WebLogin::kOtpVerifyRoute).empty());

    screen->_otpInput->SetText("123456");
    screen->_otpSend->Click();
    EXPECT_FALSE(OtpPanelShown());
    EXPECT_TRUE(Waiting());
    ASSERT_TRUE(PumpUntil([&] { return ServerListShown(); }));
    EXPECT_EQ(Bodies(WebLogin::kOtpVerifyRoute)[0],
              (json{{"secretKey", "local-secret-otp"}, {"otherDatas", {{"OTP", "123456"}}}}));
    EXPECT_EQ(screen->loginKey, "local-otp-login-key");
    EXPECT_FALSE(Waiting());
}

TEST_F(WebLoginTest, CodeRefusedShowsTheMessageWithTheCodePanelAndThenTheRefusal) {
    http->LoadScenario(SecurityScenario("otp_web_refused.json"));
    PressLogin();
    ASSERT_TRUE(PumpUntil([&] { return OtpPanelShown(); }));
    // Result 61: the panel and the service's box together.
    ASSERT_EQ(OpenBoxes("A code was sent to your e-mail.").size(), 1u);
    EXPECT_EQ(OpenBoxes("A code was sent to your e-mail.")[0].title, "Code");
    OpenBox("A code was sent to your e-mail.")->OnOkClicked();

    screen->_otpInput->SetText("654321");
    screen->_otpSend->Click();
    ASSERT_TRUE(PumpUntil([&] { return OpenBox("The code is wrong.") != nullptr; }));
    Advance(1.f);
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(LoginPanelShown());
    EXPECT_FALSE(ServerListShown());
    EXPECT_TRUE(screen->loginKey.empty());
}

TEST_F(WebLoginTest, SuccessKeepsTheKeyRemembersTheAccountAndOpensTheList) {
    http->LoadScenario(SecurityScenario("weblogin_accept.json"));
    Type("player", "pass-word");
    screen->_rememberMe->SetIsOn(true);
    PressLogin();
    ASSERT_TRUE(PumpUntil([&] { return ServerListShown(); }));
    Advance(1.f);
    EXPECT_EQ(screen->loginKey, "local-web-login-key");
    LocalPrefs& prefs = LocalPrefs::Instance();
    EXPECT_TRUE(prefs.GetRememberMe());
    EXPECT_EQ(prefs.GetAccountId(), "player");
    EXPECT_EQ(prefs.GetAccountPassword(), "pass-word");
    ASSERT_TRUE(screen->_txtPremiumHour);
    EXPECT_TRUE(screen->_txtPremiumHour->gameObject().activeSelf());
    EXPECT_EQ(screen->_txtPremiumHour->text(), "Premium service : 12 hour(s) remaining.");
    EXPECT_EQ(screen->serverListElements.size(), 2u);
    EXPECT_FALSE(Waiting());
    EXPECT_FALSE(LoginPanelShown());
}

TEST_F(WebLoginTest, SuccessWithAnEmptyListAndNoPremiumHours) {
    Reply(WebLogin::kLoginRoute, {{"Result", 100}, {"LoginKey", "k-100"}, {"ServerList", json::array()}});
    Type("player", "pass-word");
    screen->_rememberMe->SetIsOn(false);
    PressLogin();
    ASSERT_TRUE(PumpUntil([&] { return ServerListShown(); }));
    EXPECT_EQ(screen->loginKey, "k-100");
    EXPECT_FALSE(screen->_txtPremiumHour->gameObject().activeSelf());
    EXPECT_TRUE(screen->serverListElements.empty());
    EXPECT_EQ(LocalPrefs::Instance().GetAccountId(), "") << "remember-me is off";
}

}  // namespace
}  // namespace game::testing
