// The login screen's own states and replies, fed directly (no servers).
#include "account/login/DeviceDescription.h"
#include "account/tests/test_login_fixture.h"
#include "core/prefs/LocalPrefs.h"
#include "engine/Log.h"
#include "net/Packets.h"
#include "platform/signin/PlayerAuthentication.h"

namespace game::testing {
namespace {

using vnet::Packets;

class LoginScreenStateTest : public LoginScreenTest {};

TEST_F(LoginScreenStateTest, FreshInstallationStartsRememberingWithEmptyFields) {
    engine.Step(0.05f);
    EXPECT_TRUE(screen->_rememberMe->isOn());
    EXPECT_EQ(screen->_inputID->text(), "");
    EXPECT_EQ(screen->_inputPW->text(), "");
    EXPECT_FALSE(screen->_toggleServerPrefab->gameObject().activeSelf());
    EXPECT_FALSE(screen->_txtPremiumHour->gameObject().activeSelf());
    EXPECT_TRUE(ReceiveTargets::IsInstalled(ReceiveTarget::UILoginController_ReceiveLoginPacket));
    EXPECT_TRUE(ReceiveTargets::IsInstalled(ReceiveTarget::UILoginController_GameServerConnected));
}

TEST_F(LoginScreenStateTest, RememberedAccountFillsTheFieldsWhenShownAgain) {
    LocalPrefs::Instance().SetRememberMe(true);
    LocalPrefs::Instance().SetAccountId("kept");
    LocalPrefs::Instance().SetAccountPassword("kept-pw");
    screen->gameObject().SetActive(false);
    screen->gameObject().SetActive(true);
    EXPECT_EQ(screen->_inputID->text(), "kept");
    EXPECT_EQ(screen->_inputPW->text(), "kept-pw");
    EXPECT_EQ(screen->_inputPW->displayText(), "*******");

    LocalPrefs::Instance().SetRememberMe(false);
    screen->gameObject().SetActive(false);
    screen->gameObject().SetActive(true);
    EXPECT_FALSE(screen->_rememberMe->isOn());
    EXPECT_EQ(screen->_inputID->text(), "");
    EXPECT_EQ(screen->_inputPW->text(), "");
}

TEST_F(LoginScreenStateTest, SuccessRemembersOnlyWhenAskedAndShowsPremiumFromOneHour) {
    struct Case {
        bool remember;
        int32_t hours;
        std::string storedAccount, storedPassword;
        bool premiumShown;
        std::string premiumText;
    } cases[] = {
        {false, 0, "", "", false, ""},
        {true, 1, "me", "pw", true, "Premium service : 1 hour(s) remaining."},
        {true, -3, "me", "pw", false, ""},
    };
    for (const Case& c : cases) {
        Type("me", "pw");
        screen->_rememberMe->SetIsOn(c.remember);
        auto reply =
            Payload(Packets::LOGIN, int32_t{1}, std::string("key-") + std::to_string(c.hours), c.hours);
        screen->ReceiveLoginPacket(reply);
        EXPECT_EQ(LocalPrefs::Instance().GetAccountId(), c.storedAccount) << c.hours;
        EXPECT_EQ(LocalPrefs::Instance().GetAccountPassword(), c.storedPassword) << c.hours;
        EXPECT_EQ(LocalPrefs::Instance().GetRememberMe(), c.remember);
        EXPECT_EQ(screen->loginKey, "key-" + std::to_string(c.hours));
        EXPECT_EQ(screen->_txtPremiumHour->gameObject().activeSelf(), c.premiumShown) << c.hours;
        if (c.premiumShown) {
            EXPECT_EQ(screen->_txtPremiumHour->text(), c.premiumText);
        }
        EXPECT_FALSE(Waiting());
    }
}

TEST_F(LoginScreenStateTest, CutSuccessReplyKeepsTheStoredAccountAndTheKey) {
    LocalPrefs::Instance().SetAccountId("before");
    screen->loginKey = "old-key";
    Type("after", "pw");
    screen->_waitingPanel->SetActive(true);
    auto reply = Payload(Packets::LOGIN, int32_t{1}, std::string("new-key"));  // hours missing
    EXPECT_THROW(screen->ReceiveLoginPacket(reply), vnet::EndOfData);
    EXPECT_EQ(LocalPrefs::Instance().GetAccountId(), "before");
    EXPECT_EQ(screen->loginKey, "old-key");
    EXPECT_FALSE(Waiting()) << "the overlay goes whatever the reply";
}

TEST_F(LoginScreenStateTest, OtherResultsReopenTheLoginPanelWithoutABox) {
    for (int32_t result : {0, 3, -1, 100}) {
        screen->_loginPanel->Close(true);
        Advance(0.5f);
        screen->_waitingPanel->SetActive(true);
        auto reply = Payload(Packets::LOGIN, result);
        screen->ReceiveLoginPacket(reply);
        Advance(0.5f);
        EXPECT_TRUE(LoginPanelShown()) << result;
        EXPECT_FALSE(Waiting());
    }
    EXPECT_TRUE(OpenBoxes().empty());
}

TEST_F(LoginScreenStateTest, LoginRequestWaitsTwoSecondsOfRealTimeWithTheOverlayUp) {
    LoginClientController::LoginServeRIPAddress = "127.0.0.1";
    LoginClientController::LoginPort = 1;  // nothing listens: the connect fails fast
    LoginClientController::CHALLANGE_COUNT = 1;
    engine::Time::SetTimeScale(0.f);
    engine::ScopedLogCapture log;
    screen->_btnLogin->Click();
    EXPECT_TRUE(Waiting());
    Advance(1.9f);
    EXPECT_FALSE(log.Contains("Connecting")) << "not before two seconds";
    EXPECT_TRUE(Waiting());
    Advance(0.2f);
    ASSERT_TRUE(PumpUntil([&] { return !Waiting(); }));
    EXPECT_TRUE(log.Contains("Connecting"));
    EXPECT_FALSE(screen->LoginInProgress());
}

TEST_F(LoginScreenStateTest, PasswordNeverReachesTheLog) {
    LoginClientController::LoginServeRIPAddress = "127.0.0.1";
    LoginClientController::LoginPort = 1;
    LoginClientController::CHALLANGE_COUNT = 1;
    engine::ScopedLogCapture log;
    Type("someone", "pa55-unique-Secret");
    screen->StartLogin();
    auto reply = Payload(Packets::LOGIN, int32_t{1}, std::string("kk-unique-Key"), int32_t{0});
    screen->ReceiveLoginPacket(reply);
    EXPECT_FALSE(log.Contains("pa55-unique-Secret"));
    EXPECT_FALSE(log.Contains("kk-unique-Key"));
}

TEST_F(LoginScreenStateTest, GraphicsDescriptionCarriesTheEmulatorFlag) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("emu-" + std::to_string(::getpid()));
    DeviceDescription::EmulatorRoot = root.string();
    EXPECT_EQ(DeviceDescription::Gather().graphicsDescription, "OpenGLCore|_|- False -|Test GPU");
    for (const char* folder : {"/sdcard/windows/BstSharedFolder", "/mnt/windows/BstSharedFolder"}) {
        std::filesystem::create_directories(root.string() + folder);
        EXPECT_TRUE(UILoginController::IsEmulator()) << folder;
        EXPECT_EQ(DeviceDescription::Gather().graphicsDescription, "OpenGLCore|_|- True -|Test GPU");
        std::filesystem::remove_all(root);
    }
    DeviceDescription::EmulatorRoot.clear();
    EXPECT_EQ(DeviceDescription::Gather().installationId, LocalPrefs::Instance().GetDeviceId());
}

TEST_F(LoginScreenStateTest, SignInButtonsFollowThePlatform) {
    struct Case {
        bool ios;
        bool authService;  // the platform has an anonymous sign-in service
        bool anonymousShown;
    };
    const Case cases[] = {
        {true, true, false},
        {false, true, true},
        {false, false, false},  // the desktop build: the button would only fail
    };
    for (const Case& c : cases) {
        UILoginController::RunningOnIOS = c.ios;
        std::unique_ptr<platform::IPlayerAuthentication> previous = platform::PlayerAuthentication::Install(
            c.authService ? std::make_unique<platform::ScriptedPlayerAuthentication>() : nullptr);
        engine::Destroy(&screen->gameObject());
        engine.Step(0.05f);
        BuildScreen();
        EXPECT_EQ(screen->_btnSignWithApple->gameObject().activeSelf(), c.ios);
        EXPECT_EQ(screen->_btnDeleteAccount->gameObject().activeSelf(), c.ios);
        EXPECT_EQ(screen->_btnSignWithGoogle->gameObject().activeSelf(), c.anonymousShown)
            << "ios " << c.ios << ", service " << c.authService;
        platform::PlayerAuthentication::Install(std::move(previous));
    }
}

TEST_F(LoginScreenStateTest, LinksOpenInTheBrowserAndQuitQuits) {
    UILoginController::GameURLDatas.Register = "https://example.test/register";
    UILoginController::GameURLDatas.WebSite = "https://example.test/";
    UILoginController::GameURLDatas.Anoncements = "https://example.test/news";
    screen->_btnRegister->Click();
    screen->_btnWebsite->Click();
    screen->_btnAnouncements->Click();
    EXPECT_EQ(browser_->Opened(),
              (std::vector<std::string>{"https://example.test/register", "https://example.test/",
                                        "https://example.test/news"}));
    screen->_btnQuit->Click();
    EXPECT_EQ(quits, 1);
}

TEST_F(LoginScreenStateTest, HidingRemovesTheRuntimeListenersAndShowingAddsThemOnce) {
    EXPECT_EQ(screen->_btnLogin->onClick.listenerCount(), 1u);
    screen->gameObject().SetActive(false);
    for (auto* button : {screen->_btnLogin.get(), screen->_btnCancel.get(), screen->_btnRegister.get(),
                         screen->_btnOption.get(), screen->_btnConnect.get()}) {
        EXPECT_EQ(button->onClick.listenerCount(), 0u) << button->gameObject().name();
    }
    screen->gameObject().SetActive(true);
    EXPECT_EQ(screen->_btnLogin->onClick.listenerCount(), 1u);
    EXPECT_EQ(screen->_btnConnect->onClick.listenerCount(), 1u);
}

TEST_F(LoginScreenStateTest, ShowingTheScreenRemovesTheCreatureModel) {
    screen->ogreInstance = engine::GameObject::Create("ogre");
    engine::Handle<engine::GameObject> ogre = screen->ogreInstance;
    screen->gameObject().SetActive(false);
    engine.Step(0.05f);
    EXPECT_FALSE(ogre);
    screen->ogreInstance = engine::GameObject::Create("ogre2");
    ogre = screen->ogreInstance;
    screen->gameObject().SetActive(true);
    engine.Step(0.05f);
    EXPECT_FALSE(ogre);
}

TEST_F(LoginScreenStateTest, GameServerDisconnectedBringsEveryScreenBackToTheLoginPanel) {
    screen->_serverListPanel->Open();
    screen->_loginPanel->Close(true);
    Advance(0.5f);
    screen->gameObject().SetActive(false);
    engine::ScopedLogCapture log;
    WorldEvents::OnLeftWorld().Raise();
    Advance(0.5f);
    EXPECT_TRUE(screen->gameObject().activeSelf());
    EXPECT_TRUE(LoginPanelShown());
    EXPECT_FALSE(ServerListShown());
    EXPECT_TRUE(log.Contains("UILoginController::GameServerDisconnected"));
    EXPECT_EQ(characters.calls, (std::vector<std::string>{"GameServerDisconnected"}));
}

TEST_F(LoginScreenStateTest, CharacterRepliesWithoutCharacterScreensAreDroppedWithALine) {
    characters.Remove();
    engine::ScopedLogCapture log;
    auto infos = Payload(Packets::CHARACTER_SELECT_INFOS, int32_t{0});
    gameClient->HandlePacket(infos);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "UICharacterSelectController.ReceivedCharacterInfos is not installed"));
    characters.Install();
    auto again = Payload(Packets::CHARACTER_SELECT_INFOS, int32_t{0});
    gameClient->HandlePacket(again);
    EXPECT_EQ(characters.calls, (std::vector<std::string>{"CharacterInfos"}));
}

TEST_F(LoginScreenStateTest, TheScreenTakesItsReceiversAlongWhenItGoes) {
    engine::Destroy(&screen->gameObject());
    engine.Step(0.05f);
    EXPECT_FALSE(ReceiveTargets::IsInstalled(ReceiveTarget::UILoginController_ReceiveLoginPacket));
    EXPECT_FALSE(ReceiveTargets::IsInstalled(ReceiveTarget::UILoginController_GameServerConnected));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST(GameURLDatasTest, RemoteRecordReplacesOnlyTheLinksItNames) {
    const GameURLDatas defaults;
    GameURLDatas expected = defaults;
    expected.PatternResetURL = "https://example.test/reset";
    EXPECT_EQ(GameURLDatas::FromJson(R"({"PatternResetURL": "https://example.test/reset"})"), expected);

    const char* keepDefaults[] = {"", "not json", "[1, 2]", R"({"WebSite": 5})", R"({"Unknown": "x"})"};
    for (const char* text : keepDefaults) {
        EXPECT_EQ(GameURLDatas::FromJson(text), defaults) << text;
    }
    EXPECT_EQ(defaults.WebSite, GameURLDatas::MakerSiteUrl);
    EXPECT_EQ(defaults.WikiURL, GameURLDatas::ProductSiteUrl);
}

}  // namespace
}  // namespace game::testing
