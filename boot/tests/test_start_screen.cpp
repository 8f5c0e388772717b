// The start screen against a local version server: the road to the login
// hand-over, the update panel, reconnect limits, the offline text; and the
// reply's handling fed directly: optional updates, the debug manifest,
// unreadable replies, progress texts, mute and the error line.
#include <gtest/gtest.h>

#include <algorithm>

#include "boot/patcher/VPatcherController.h"
#include "boot/startup/StartScreenLayout.h"
#include "boot/startup/UILauncherController.h"
#include "boot/startup/VPatcherLink.h"
#include "boot/tests/test_start_screen_support.h"
#include "core/prefs/LocalPrefs.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/widgets/effects/UIAnimatedLoaderBGController.h"
#include "engine/Audio.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "testserver/TestServer.h"

namespace game::testing {
namespace {

using nlohmann::json;
using vnet::Packets;

// The patcher's side as the start screen sees it; finishes at once when asked
// to check, as a patcher with nothing to download does.
class ScriptedPatcher : public StartScreenPatcher {
public:
    void OnFetchCompleted() override { ++fetchCalls; }
    // With finishOnCheck set, NoNeedUpdate is raised inside this call. A reply that reaches the
    // patcher therefore has the screen finished before the call returns, and tests need no extra
    // frames for it.
    void CheckUpdates() override {
        ++checkCalls;
        if (finishOnCheck) {
            NoNeedUpdate.Raise();
        }
    }
    // This getter and the five below hand out the plain fields further down. The screen reads them
    // while it handles a progress event, so a test sets the fields first and raises
    // OnProgressChanged afterwards.
    int DownloadType() const override { return type; }
    std::string CurrentDownloadingFileName() const override { return file; }
    std::int64_t TotalDownloadableBytes() const override { return totalBytes; }
    std::int64_t TotalDownloadedBytes() const override { return doneBytes; }
    int TotalDownloadedFilesCount() const override { return doneFiles; }
    int TotalDownloadableFilesCount() const override { return totalFiles; }

    int fetchCalls = 0;
    int checkCalls = 0;
    bool finishOnCheck = true;
    // The same mode that the real patcher ends up with under the default remote configuration,
    // which the shipped scenario test checks.
    int type = 5;
    std::string file;
    std::int64_t totalBytes = 0;
    std::int64_t doneBytes = 0;
    int doneFiles = 0;
    int totalFiles = 0;
};

// The baseline that lets the screen go straight on to the patcher. Its store version matches a
// default build, and minimums of "0" offer no optional update. Tests copy it and change one or two
// fields, so a change here shifts the meaning of nearly every case.
VersionCheckReply CurrentReply() {
    VersionCheckReply r;
    r.storeVersion = "2.1";
    r.updateUrl = "https://127.0.0.1/store";
    r.apkUrl = "https://127.0.0.1/apk";
    r.iosUrl = "https://127.0.0.1/ios";
    r.contentKeyPiece = "piece";
    r.unused = "-";
    // Compared as text with VersionJsonData after the reply, so it must arrive unchanged, spacing
    // included.
    r.manifest = R"({"CurrentVersion":3,"VersionDatas":[]})";
    r.cipherPairs = {1, 2, 3, 4};
    r.apkMinimumVersion = "0";
    r.storeMinimumVersion = "0";
    r.iosMinimumVersion = "0";
    return r;
}

// Writes the fields in the order the screen reads them: seven strings, a short with the number of
// cipher bytes, those bytes, then the three minimum versions. Swapping two strings would still
// give a readable packet but put the values in the wrong fields.
std::vector<uint8_t> ReplyPayload(const VersionCheckReply& r) {
    vnet::PacketWriter pw(Packets::CHECK_APK_VERSION);
    // The list holds pointers, so the strings are not copied. They belong to the caller's reply,
    // which outlives the loop.
    for (const std::string* s :
         {&r.storeVersion, &r.updateUrl, &r.apkUrl, &r.iosUrl, &r.contentKeyPiece, &r.unused, &r.manifest}) {
        pw.WriteString(*s);
    }
    // The count goes in front of the bytes, here 4 for {1, 2, 3, 4}. It is a signed short, so a
    // test reply must stay at or below 32767 bytes of pairs.
    pw.WriteShort(static_cast<int16_t>(r.cipherPairs.size()));
    pw.WriteBytes(r.cipherPairs);
    pw.WriteString(r.apkMinimumVersion);
    pw.WriteString(r.storeMinimumVersion);
    pw.WriteString(r.iosMinimumVersion);
    return pw.ToArray();
}

testserver::Action SendAction(std::vector<uint8_t> payload) {
    testserver::Action a;
    a.kind = testserver::Action::Kind::Send;
    a.payloads.push_back(std::move(payload));
    return a;
}

// Ends the connection without sending a reply, which is what sets off the reconnect path.
testserver::Action CloseAction() {
    testserver::Action a;
    a.kind = testserver::Action::Kind::Close;
    return a;
}

// Tests use this fixture in two ways. Network tests start a server, call UseDeployment, then
// Build, then StartConfig, and pump frames. Reply tests need no server: they call Build and pass
// bytes to the screen with Feed.
class StartScreenTest : public StartupTest {
protected:
    void SetUp() override {
        // The base comes first: it sets up the engine the objects below are created in, and it
        // clears the scene loading event before the counter is added to it.
        StartupTest::SetUp();
        patcher = std::make_shared<ScriptedPatcher>();
        loginScreen = engine::GameObject::Create("UILogin");
        // Starts hidden, so finding it active later proves that the hand-over switched it on.
        loginScreen->SetActive(false);
        sceneLoadings = 0;
        // The handler captures this fixture. The base TearDown removes it again, so it cannot be
        // called after the fixture is gone.
        StartScreenEvents::OnSampleSceneLoading().Add([this] { ++sceneLoadings; });
    }
    void TearDown() override {
        // Tests that feed replies directly never start a server, and some stop and reset theirs
        // themselves, so the pointer may be null here.
        if (server) {
            server->Stop();
        }
        StartupTest::TearDown();
    }

    // A version server playing a shipped scenario.
    void StartShippedVersionServer(const std::string& scenario) {
        testserver::TestServerOptions options;
        testserver::TcpRoleOptions role;
        // Port and Received look the role up by this name, so it must match the "version" used in
        // UseDeployment and Requests.
        role.name = "version";
        role.scenarioFiles = {std::filesystem::path(VC_SOURCE_DIR) / "testserver" / "scenarios" / scenario};
        options.roles.push_back(std::move(role));
        // Swallows the server's own output to keep the test log readable.
        options.out = [](const std::string&) {};
        server = std::make_unique<testserver::TestServer>(std::move(options));
        server->Start();
    }

    // A version server answering CHECK_APK_VERSION with `actions`.
    void StartVersionServer(std::vector<testserver::Action> actions) {
        testserver::TestServerOptions options;
        testserver::TcpRoleOptions role;
        role.name = "version";
        // The single rule runs its actions for every version request. A lone Close therefore ends
        // each retry the same way as the first try.
        testserver::Rule rule;
        rule.opcode = Packets::CHECK_APK_VERSION;
        rule.actions = std::move(actions);
        role.scenario.rules.push_back(std::move(rule));
        options.roles.push_back(std::move(role));
        options.out = [](const std::string&) {};
        server = std::make_unique<testserver::TestServer>(std::move(options));
        server->Start();
    }

    // The deployment points at the local version server, retrying at once.
    void UseDeployment(int retries = 5) {
        // Call this after starting the server, because the port is read here and then kept in the
        // settings. Without a server it falls back to port 1.
        DeploymentSettings d;
        d.VersionServerPort = server ? server->Port("version") : 1;
        d.VersionRetryCount = retries;
        d.VersionRetryDelaySeconds = 0.0f;
        DeploymentSettings::SetCurrent(d);
        // The reset follows SetCurrent, so any default taken from the deployment comes from the
        // new settings and not from the previous ones.
        RemoteConfigController::ResetDefaults();
    }

    // Creates the screen but starts no configuration fetch. A test can therefore look at the first
    // texts, or feed a reply, before StartConfig sets the network road going.
    UICheckAPKUpdate* Build(bool isDebug = false, BuildPlatform platform = BuildPlatform::Desktop,
                            GameVersionData version = {}) {
        StartScreenSetup setup;
        setup.patcher = patcher;
        setup.loginScreen = loginScreen;
        setup.version = version;
        setup.platform = platform;
        setup.isDebug = isDebug;
        // Kept in the fixture because the transition object outlives the screen and is still
        // inspected or destroyed afterwards.
        parts = BuildStartScreen(setup);
        return parts.screen;
    }

    // Counts version requests by opcode, so other packets on the role do not disturb the number.
    // Retries show up as further requests: one first try plus two retries gives 3. Needs a running
    // server.
    int Requests() const {
        int n = 0;
        for (const auto& p : server->Received("version")) {
            n += p.opcode == Packets::CHECK_APK_VERSION ? 1 : 0;
        }
        return n;
    }

    // Runs the reply handling at once on the calling thread, without socket or frames, so its
    // effects can be checked on the next line.
    void Feed(UICheckAPKUpdate& screen, const std::vector<uint8_t>& payload) {
        vnet::PacketReader reader(payload, true);
        screen.ReceivedVersionCheck(reader);
    }

    std::vector<UIMessageBox*> Boxes() { return engine::FindObjectsOfType<UIMessageBox>(true); }

    std::shared_ptr<ScriptedPatcher> patcher;
    // Owned by the engine's world, not by the fixture.
    engine::GameObject* loginScreen = nullptr;
    StartScreenParts parts;
    std::unique_ptr<testserver::TestServer> server;
    int sceneLoadings = 0;
};

TEST_F(StartScreenTest, WithoutRemoteConfigurationTheDefaultsReachTheLoginHandOver) {
    StartVersionServer({SendAction(ReplyPayload(CurrentReply()))});
    UseDeployment();
    UICheckAPKUpdate* screen = Build();
    // Clicking Start ends in the destruction of the screen. The handle can be asked whether it
    // still exists, while the raw pointer must not be used after that.
    engine::Handle<UICheckAPKUpdate> handle(screen);
    EXPECT_EQ(screen->_txtUpdate->text(), UICheckAPKUpdate::kTextConnecting);
    EXPECT_EQ(screen->_txtObTest->text(), UICheckAPKUpdate::kClientId);
    EXPECT_EQ(screen->_txtVersion->text(), "Version.0");
    StartConfig();

    // The scripted patcher finishes inside CheckUpdates, so once this count rises the screen has
    // already reached its completed state.
    ASSERT_TRUE(Pump([&] { return patcher->checkCalls > 0; }));
    EXPECT_EQ(patcher->fetchCalls, 1);
    EXPECT_EQ(UICheckAPKUpdate::VersionJsonData, CurrentReply().manifest);
    EXPECT_EQ(UICheckAPKUpdate::XCdcb, CurrentReply().cipherPairs);
    EXPECT_EQ(screen->updateUrl, "https://127.0.0.1/store");
    EXPECT_FALSE(screen->_updatePanel->activeSelf());
    EXPECT_FALSE(screen->_progressObject->activeSelf());
    EXPECT_EQ(screen->_txtUpdate->text(), UICheckAPKUpdate::kTextCompleted);
    EXPECT_TRUE(screen->_btnStart->interactable());
    EXPECT_TRUE(Boxes().empty()) << "minimum versions of \"0\" offer nothing";

    const auto received = server->Received("version");
    const auto request = std::find_if(received.begin(), received.end(),
                                      [](const auto& p) { return p.opcode == Packets::CHECK_APK_VERSION; });
    ASSERT_NE(request, received.end());
    // Pins the request's payload byte for byte, so any change to what the client sends fails here.
    EXPECT_EQ(request->payload, (std::vector<uint8_t>{3, 0, 1}));
    ASSERT_TRUE(Pump([&] { return !screen->HasConnection(); }));

    // The pulsing Start button.
    Frames(10);
    const float scale = screen->_btnStart->gameObject().transform().localScale().x;
    // The pulse starts from a scale of 1.5. The strict lower bound shows that it has moved, and
    // the upper one that it stays within 2.0.
    EXPECT_GT(scale, 1.5f);
    EXPECT_LE(scale, 2.0f);

    // Two clicks in a row must still lead to one hand-over, which the count of scene loadings
    // checks further down.
    screen->_btnStart->Click();
    screen->_btnStart->Click();
    // Ten frames of 0.02 s make 0.2 s, too early for the hand-over. Twenty more bring it to 0.6 s,
    // by when it must have happened.
    Frames(10);
    EXPECT_EQ(sceneLoadings, 0) << "the hand-over waits for the fade-in";
    Frames(20);
    EXPECT_EQ(sceneLoadings, 1);
    EXPECT_TRUE(loginScreen->activeSelf());
    EXPECT_FALSE(handle) << "the start screen goes with its object";
    ASSERT_NE(parts.transition, nullptr);
    // Another 1.2 s lets the transition fade out again. It lives outside the screen, so it goes on
    // after the screen is destroyed.
    Frames(60);
    EXPECT_NEAR(parts.transition->GetComponentInChildren<engine::ui::Image>()->color().a, 0.f, 1e-3f);
    EXPECT_EQ(sceneLoadings, 1);
}

// The reply says 2.2 where the build expects 2.1. The road ends at the panel: the patcher is
// neither told of the fetch nor asked to check, and Start stays disabled.
TEST_F(StartScreenTest, ADifferentStoreVersionStopsAtTheUpdatePanel) {
    VersionCheckReply reply = CurrentReply();
    reply.storeVersion = "2.2";
    StartVersionServer({SendAction(ReplyPayload(reply))});
    UseDeployment();
    UICheckAPKUpdate* screen = Build();
    StartConfig();

    ASSERT_TRUE(Pump([&] { return screen->_updatePanel->activeSelf(); }));
    EXPECT_EQ(patcher->fetchCalls, 0);
    EXPECT_EQ(patcher->checkCalls, 0);
    EXPECT_FALSE(screen->_btnStart->interactable());
    ASSERT_TRUE(Pump([&] { return !screen->HasConnection(); }));
    // The retry delay is zero, so a wrongly started retry would have time to show up within these
    // frames.
    Frames(5);
    EXPECT_EQ(Requests(), 1) << "a closed connection after the reply is not retried";

    screen->_btnUpdate->Click();
    EXPECT_EQ(browser->Opened(), std::vector<std::string>{"https://127.0.0.1/store"});
    EXPECT_EQ(quits, 1);
}

TEST_F(StartScreenTest, ConnectionsClosedBeforeTheReplyAreRetriedAFewTimesOnly) {
    StartVersionServer({CloseAction()});
    // Two retries after the first try make three requests in total.
    UseDeployment(2);
    UICheckAPKUpdate* screen = Build();
    // Opened before the configuration starts, so that the lines of the very first attempt are
    // captured too.
    engine::ScopedLogCapture log;
    StartConfig();

    ASSERT_TRUE(Pump([&] { return log.Contains("giving up"); }));
    // Runs on after the last line to catch a request sent after giving up.
    Frames(10);
    EXPECT_EQ(Requests(), 3);
    EXPECT_EQ(screen->ReconnectTries(), 2);
    EXPECT_TRUE(log.Contains("Connected again for Disconnected"));
    EXPECT_EQ(screen->_txtUpdate->text(), UICheckAPKUpdate::kTextOffline);
    EXPECT_EQ(patcher->checkCalls, 0);
}

// The line that gives up counts who ended the connections: a close the
// client made itself (it dropped an unreadable reply) is not the server's.
TEST_F(StartScreenTest, GivingUpNamesWhoClosedTheConnections) {
    // Its first 12 bytes make a packet that breaks off early. The client drops it and closes the
    // connection itself, which moves the count from the server's column to the client's.
    const std::vector<uint8_t> full = ReplyPayload(CurrentReply());
    struct Case {
        const char* name;
        std::vector<testserver::Action> actions;
        const char* line;
    };
    const Case cases[] = {
        {"server closes",
         {CloseAction()},
         "ended 3 times before a usable reply: 3 closed by the server, 0 by this client, 0 dropped (the last "
         "closed by the server); giving up"},
        {"unreadable reply",
         {SendAction(std::vector<uint8_t>(full.begin(), full.begin() + 12))},
         "ended 3 times before a usable reply: 0 closed by the server, 3 by this client, 0 dropped (the last "
         "closed by this client); giving up"},
    };
    // Both cases share one world, so each pass builds its own server and screen. The new screen
    // starts counting at zero, and "ended 3 times" is then one try plus two retries for that case
    // alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartVersionServer(c.actions);
        // Repeated in each pass because the new server has a port of its own.
        UseDeployment(2);
        UICheckAPKUpdate* screen = Build();
        engine::ScopedLogCapture log;
        StartConfig();
        ASSERT_TRUE(Pump([&] { return log.Contains("giving up"); }));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line));
        EXPECT_FALSE(log.Contains("Version server closed the connection"));
        // The screen goes first and gets two frames to disappear, so it cannot react when its
        // server stops.
        engine::Destroy(&screen->gameObject());
        Frames(2);
        server->Stop();
    }
}

TEST_F(StartScreenTest, RetriesWaitLongerEachTimeUpToTheLimit) {
    StartVersionServer({CloseAction()});
    DeploymentSettings d;
    d.VersionServerPort = server->Port("version");
    d.VersionRetryCount = 3;
    d.VersionRetryDelaySeconds = 0.4f;
    d.VersionRetryMaxDelaySeconds = 0.8f;
    DeploymentSettings::SetCurrent(d);
    RemoteConfigController::ResetDefaults();
    UICheckAPKUpdate* screen = Build();
    StartConfig();

    // Engine (real-time) seconds between a closed connection and the next request.
    const double expected[] = {0.4, 0.8, 0.8};
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The try count goes up when the closed connection is noticed, and that moment starts the
        // clock. On the first pass this waits for try 1 and then for request 2, since request 1
        // was the initial one.
        ASSERT_TRUE(Pump([&] { return screen->ReconnectTries() == attempt + 1; }));
        const double closedAt = engine::Time::unscaledTime();
        ASSERT_TRUE(Pump([&] { return Requests() == attempt + 2; }));
        const double waited = engine::Time::unscaledTime() - closedAt;
        // The pump looks once per frame of 0.02 s, so a measured wait can fall short by about one
        // frame. There is no upper bound, which keeps a slow machine from failing the test.
        EXPECT_GE(waited, expected[attempt] - 0.021) << "try " << attempt + 1;
    }
    ASSERT_TRUE(Pump([&] { return screen->_txtUpdate->text() == UICheckAPKUpdate::kTextOffline; }));
    // One first try plus the three allowed retries.
    EXPECT_EQ(Requests(), 4);
}

TEST_F(StartScreenTest, WithoutRetryingAClosedConnectionEndsTheRoad) {
    StartVersionServer({CloseAction()});
    UseDeployment();
    // The deployment still allows five retries. The single request below is therefore the work of
    // this switch and not of the limit.
    UseConfig(json{{"TRYAgainOnDisconnected", false}});
    UICheckAPKUpdate* screen = Build();
    StartConfig();
    ASSERT_TRUE(Pump([&] { return Requests() == 1 && !screen->HasConnection(); }));
    // With no delay between retries, twenty frames would be enough for one to appear.
    Frames(20);
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(screen->ReconnectTries(), 0);
}

TEST_F(StartScreenTest, NoServerListeningShowsTheOfflineText) {
    // A port that was free a moment ago: nothing listens there now.
    StartVersionServer({});
    // Must run while the server is still there, as it reads the port from it. The settings keep
    // that number after the server is gone.
    UseDeployment();
    server->Stop();
    server.reset();
    UseConfig(json{{"CHALLANGE_COUNT", 1}});
    UICheckAPKUpdate* screen = Build();
    StartConfig();
    ASSERT_TRUE(Pump([&] { return screen->_txtUpdate->text() == UICheckAPKUpdate::kTextOffline; }));
    EXPECT_FALSE(screen->HasConnection());
    EXPECT_FALSE(screen->_btnStart->interactable());
}

TEST_F(StartScreenTest, RemoteConfigurationNamesTheVersionServer) {
    StartVersionServer({SendAction(ReplyPayload(CurrentReply()))});
    DeploymentSettings d;
    d.VersionServerPort = 1;  // would fail: the document's address must win
    DeploymentSettings::SetCurrent(d);
    RemoteConfigController::ResetDefaults();
    // The inner object is stored as dumped text, not as nested JSON. The address starts with a
    // space on purpose, so the test also fails if the space is not tolerated.
    UseConfig(
        json{{"RemoteServerDataOthers",
              json{{"VersionIPAddresses", " 127.0.0.1:" + std::to_string(server->Port("version"))}}.dump()}});
    Build();
    StartConfig();
    ASSERT_TRUE(Pump([&] { return patcher->checkCalls > 0; }));
}

TEST_F(StartScreenTest, ShippedScenariosTakeTheRealPatcherToTheHandOverOrStopAtThePanel) {
    for (const bool current : {true, false}) {
        SCOPED_TRACE(current ? "version_current.json" : "version_outdated.json");
        // The patcher's mode, address and input are static and survive its object, so each pass
        // has to clear them.
        VPatcherController::ResetStatics();
        // Runs the gated step immediately, as no one is there to give consent.
        VPatcherController::SetConsentGate([](std::function<void()> step) { step(); });
        StartShippedVersionServer(current ? "version_current.json" : "version_outdated.json");
        UseDeployment();
        auto* real = engine::GameObject::Create("VPatcher")->AddComponent<VPatcherController>();
        StartScreenSetup setup;
        setup.patcher = std::make_shared<VPatcherLink>(*real);
        setup.loginScreen = loginScreen;
        parts = BuildStartScreen(setup);
        UICheckAPKUpdate* screen = parts.screen;
        RemoteConfigController* config = StartConfig();

        // Waits on conditions that both scenarios meet. The completed text or the panel would each
        // fit just one of them.
        ASSERT_TRUE(Pump([&] { return screen->ReceivedCheckApkVersion && !screen->HasConnection(); }));
        EXPECT_EQ(VPatcherController::DownloadType, 5) << "remote configuration's default mode";
        if (current) {
            EXPECT_EQ(screen->_txtUpdate->text(), UICheckAPKUpdate::kTextCompleted);
            EXPECT_EQ(screen->_txtVersion->text(), "Version.1");
            EXPECT_EQ(VPatcherController::DownloadURL,
                      DeploymentSettings{}.DownloadBaseURL + "StandaloneWindows/");
            screen->_btnStart->Click();
            // Forty frames are 0.8 s, beyond the 0.6 s within which the hand-over is known to
            // happen.
            Frames(40);
            // The counter is not reset between passes, but only the current scenario clicks Start,
            // so 1 is right.
            EXPECT_EQ(sceneLoadings, 1);
            EXPECT_TRUE(loginScreen->activeSelf());
        } else {
            EXPECT_TRUE(screen->_updatePanel->activeSelf());
            EXPECT_NE(screen->_txtUpdate->text(), UICheckAPKUpdate::kTextCompleted);
            // Here the screen is still standing and has to be removed by hand. In the other branch
            // the hand-over has already taken it away.
            engine::Destroy(parts.root);
        }
        engine::Destroy(parts.transition);
        engine::Destroy(&real->gameObject());
        engine::Destroy(&config->gameObject());
        Frames(1);
        server->Stop();
        server.reset();
        // Drops what the service holds from this pass, so that the second one starts from the same
        // state as the first.
        platform::RemoteConfigService::Instance().Reset();
    }
    VPatcherController::ResetStatics();
}

TEST_F(StartScreenTest, PatcherLinkHandsTheReplyOverAndForwardsProgress) {
    VPatcherController::ResetStatics();
    auto* real = engine::GameObject::Create("VPatcher")->AddComponent<VPatcherController>();
    StartScreenSetup setup;
    auto link = std::make_shared<VPatcherLink>(*real);
    setup.patcher = link;
    parts = BuildStartScreen(setup);
    UICheckAPKUpdate* screen = parts.screen;

    // Raised on the real patcher, so the screen can hear it only through the link. The raises
    // below work the same way.
    real->OnShowProgress.Raise();
    EXPECT_TRUE(screen->_progressObject->activeSelf());
    // Mode 2 takes its text from the file name and the event's value: 0.5 becomes "%50".
    VPatcherController::DownloadType = 2;
    real->CurrentDownloadingFileName = "x.v";
    real->OnProgressChanged.Raise(0.5f);
    EXPECT_EQ(screen->_txtUpdate->text(), "x.v is Updating (%50)");
    real->OnLocalVersionSettet.Raise(4);
    EXPECT_EQ(screen->_txtVersion->text(), "Version.4");

    // The screen leaves the reply in these statics. OnFetchCompleted copies them into the
    // patcher's Input and works out the download address.
    UICheckAPKUpdate::VersionJsonData = "{}";
    UICheckAPKUpdate::XCdcb = std::vector<uint8_t>{9, 9};
    // Given without a trailing slash, while the expected address has one in front of the platform
    // folder.
    VPatcherController::DownloadBaseURL = "http://127.0.0.1:7/base";
    link->OnFetchCompleted();
    EXPECT_EQ(VPatcherController::Input.VersionJsonData, "{}");
    EXPECT_EQ(VPatcherController::Input.XCdcb, (std::vector<uint8_t>{9, 9}));
    EXPECT_EQ(VPatcherController::DownloadURL, "http://127.0.0.1:7/base/StandaloneWindows/");

    // The link outlives a destroyed patcher without reaching it.
    engine::Destroy(&real->gameObject());
    Frames(1);
    link->CheckUpdates();
    EXPECT_EQ(link->CurrentDownloadingFileName(), "");
    VPatcherController::ResetStatics();
}

// One row of the optional update table. Desktop and Android builds use the store minimum, Android
// builds marked as APK the apk one, and iOS its own. A box appears when that minimum is not "0"
// and differs from the build's mark.
struct OptionalUpdateCase {
    const char* name;
    BuildPlatform platform;
    bool isApk;
    const char* apkMin;
    const char* storeMin;
    const char* iosMin;
    const char* localMark;  // the build's mark of the row that applies
    const char* link;       // null: no box
};

class OptionalUpdateTest : public StartScreenTest,
                           public ::testing::WithParamInterface<OptionalUpdateCase> {};

TEST_P(OptionalUpdateTest, OffersTheRowsLinkWhenItsMinimumDiffers) {
    const OptionalUpdateCase& c = GetParam();
    GameVersionData version;
    version.IsAPK = c.isApk;
    // All three marks get the same value, so the cases tell the rows apart by the reply's minimums
    // alone.
    version.APK_MINI_VERSION = version.PLAY_STORE_MINI_VERSION = version.IOS_MINI_VERSION = c.localMark;
    UICheckAPKUpdate* screen = Build(false, c.platform, version);
    VersionCheckReply reply = CurrentReply();
    reply.apkMinimumVersion = c.apkMin;
    reply.storeMinimumVersion = c.storeMin;
    reply.iosMinimumVersion = c.iosMin;
    // iOS compares the store version with its own number. Without this the reply would stop at the
    // update panel and never reach the optional offer.
    if (c.platform == BuildPlatform::IOS) {
        reply.storeVersion = version.IOS_VERSION;
    }
    Feed(*screen, ReplyPayload(reply));
    // The offer does not hold up patching: the check runs whether or not a box is shown.
    EXPECT_EQ(patcher->checkCalls, 1) << "the road goes on either way";

    const auto boxes = Boxes();
    if (c.link == nullptr) {
        EXPECT_TRUE(boxes.empty()) << c.name;
        return;
    }
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    UIMessageBox* box = boxes[0];
    EXPECT_EQ(box->_txtTittle->text(), UICheckAPKUpdate::kOptionalUpdateTitle);
    EXPECT_EQ(box->_txtMessage->text(), UICheckAPKUpdate::kOptionalUpdateMessage);
    // Being a child of the screen, the box disappears together with it.
    EXPECT_EQ(box->gameObject().parent(), &screen->gameObject());
    box->_btnOK->Click();
    EXPECT_EQ(browser->Opened(), std::vector<std::string>{c.link}) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionalUpdateTest,
    ::testing::Values(
        OptionalUpdateCase{"store_all_zero", BuildPlatform::Desktop, false, "0", "0", "0", "0", nullptr},
        OptionalUpdateCase{"store_differs", BuildPlatform::Desktop, false, "0", "1.9", "0", "0",
                           "https://127.0.0.1/store"},
        OptionalUpdateCase{"store_older_still_differs", BuildPlatform::Android, false, "0", "1.0", "0", "3.0",
                           "https://127.0.0.1/store"},
        OptionalUpdateCase{"store_same", BuildPlatform::Android, false, "0", "2.0", "0", "2.0", nullptr},
        OptionalUpdateCase{"store_zero_against_mark", BuildPlatform::Android, false, "5", "0", "5", "2.0",
                           nullptr},
        OptionalUpdateCase{"apk_differs", BuildPlatform::Android, true, "3", "0", "0", "0",
                           "https://127.0.0.1/apk"},
        OptionalUpdateCase{"apk_ignores_store_row", BuildPlatform::Android, true, "0", "3", "0", "0",
                           nullptr},
        OptionalUpdateCase{"ios_differs", BuildPlatform::IOS, false, "0", "0", "5", "0",
                           "https://127.0.0.1/ios"},
        OptionalUpdateCase{"ios_ignores_store_row", BuildPlatform::IOS, false, "4", "4", "0", "0", nullptr}),
    [](const ::testing::TestParamInfo<OptionalUpdateCase>& param) { return std::string(param.param.name); });

// In a debug build the manifest from the configuration replaces the one in the reply, while the
// rest of the road, including the patcher's check, stays the same.
TEST_F(StartScreenTest, DebugBuildPatchesTheConfiguredManifest) {
    RemoteConfigController::DebugVersion = R"({"Version":99})";
    UICheckAPKUpdate* screen = Build(true);
    Feed(*screen, ReplyPayload(CurrentReply()));
    EXPECT_EQ(UICheckAPKUpdate::VersionJsonData, R"({"Version":99})");
    EXPECT_EQ(patcher->checkCalls, 1);
}

TEST_F(StartScreenTest, UnreadableRepliesAreDroppedWithALogLine) {
    UICheckAPKUpdate* screen = Build();
    std::vector<uint8_t> full = ReplyPayload(CurrentReply());
    // Readable up to the cipher count, which is then -1. It must be refused before it is used as a
    // length.
    vnet::PacketWriter negative(Packets::CHECK_APK_VERSION);
    for (int i = 0; i < 7; ++i) {
        negative.WriteString("x");
    }
    negative.WriteShort(-1);
    // The three break at different depths: early in the strings, one byte before the end, and at
    // the count. The second shows that the cipher pairs are not stored until the whole reply has
    // been read.
    const std::vector<std::vector<uint8_t>> bad = {
        std::vector<uint8_t>(full.begin(), full.begin() + 12),
        std::vector<uint8_t>(full.begin(), full.end() - 1),
        negative.ToArray(),
    };
    for (const auto& payload : bad) {
        // A fresh capture per payload, so each drop has to write its own line.
        engine::ScopedLogCapture log;
        Feed(*screen, payload);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Version reply dropped"));
        EXPECT_FALSE(screen->ReceivedCheckApkVersion);
        EXPECT_EQ(patcher->checkCalls, 0);
        EXPECT_FALSE(UICheckAPKUpdate::XCdcb.has_value());
    }
    // Another opcode is not a version reply.
    vnet::PacketWriter other(Packets::LOGIN);
    other.WriteString("2.1");
    Feed(*screen, other.ToArray());
    EXPECT_FALSE(screen->ReceivedCheckApkVersion);
}

// The patcher's figures for one progress event and the text and bar they must give. Modes 4 and 5
// work from the byte counts and ignore p; modes 2 and 3 show the file name and p.
struct ProgressCase {
    int type;
    const char* file;
    std::int64_t total;
    std::int64_t done;
    int doneFiles;
    int totalFiles;
    float p;
    const char* text;
    float fill;
};

class ProgressTextTest : public StartScreenTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTextTest, ShowsTheModesFigures) {
    const ProgressCase& c = GetParam();
    UICheckAPKUpdate* screen = Build();
    patcher->type = c.type;
    patcher->file = c.file;
    patcher->totalBytes = c.total;
    patcher->doneBytes = c.done;
    patcher->doneFiles = c.doneFiles;
    patcher->totalFiles = c.totalFiles;
    // The fields above must be set by now, because the screen asks for them while this event runs.
    patcher->OnProgressChanged.Raise(c.p);
    EXPECT_EQ(screen->_txtUpdate->text(), c.text);
    EXPECT_NEAR(screen->_imgProgress->fillAmount(), c.fill, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgressTextTest,
    ::testing::Values(ProgressCase{5, "", 0, 0, 0, 0, 0.7f, "Files(1/0) - 0.00 MB/800.00 MB - (%0)", 0.f},
                      ProgressCase{4, "", 0, 0, 0, 0, 0.f, "Files(1/0) - 0.00 MB/800.00 MB - (%0)", 0.f},
                      ProgressCase{4, "", 2097152, 1048576, 1, 3, 0.f, "Files(2/3) - 1.00 MB/2.00 MB - (%50)",
                                   0.5f},
                      ProgressCase{5, "", 3, 2, 0, 1, 0.f, "Files(1/1) - 0.00 MB/0.00 MB - (%66)", 2.f / 3.f},
                      ProgressCase{2, "a.v", 0, 0, 0, 0, 0.426f, "a.v is Updating (%42)", 0.426f},
                      ProgressCase{3, "b.v", 0, 0, 0, 0, 1.f, "b.v is Updating (%100)", 1.f}));

TEST_F(StartScreenTest, DownloadsShowTheProgressGroupAndFinishPulsing) {
    UICheckAPKUpdate* screen = Build();
    screen->ShowProgress();
    EXPECT_TRUE(screen->_progressObject->activeSelf());
    EXPECT_FALSE(screen->_btnStart->interactable());
    patcher->OnLocalVersionSettet.Raise(12);
    EXPECT_EQ(screen->_txtVersion->text(), "Version.12");
    patcher->OnDownloadingComplete.Raise();
    EXPECT_FALSE(screen->_progressObject->activeSelf());
    EXPECT_FLOAT_EQ(screen->_imgProgress->fillAmount(), 1.f);
    EXPECT_EQ(screen->_txtUpdate->text(), UICheckAPKUpdate::kTextCompleted);
    EXPECT_TRUE(screen->_btnStart->interactable());
    // No frame has run since completion, so the button is still exactly at the pulse's starting
    // scale.
    EXPECT_FLOAT_EQ(screen->_btnStart->gameObject().transform().localScale().x, 1.5f);
}

TEST_F(StartScreenTest, MuteIsStoredAtOnceAndReadBackByTheNextStart) {
    UICheckAPKUpdate* screen = Build();
    engine::GameObject* bg = engine::GameObject::Create("animatedloaderbg", &screen->gameObject());
    auto* source = bg->AddComponent<engine::AudioSource>();
    bg->AddComponent<UIAnimatedLoaderBGController>()->AudioSource = source;
    // StartScreenMuted returns a stored function, hence the second pair of brackets to call it.
    EXPECT_FALSE(UIAnimatedLoaderBGController::StartScreenMuted()());

    screen->_toggleMute->SetIsOn(true);
    // The fallback is the opposite of the expected value, so the check passes only if something
    // was really stored. The last check of this test does the same with 1 and 0.
    EXPECT_EQ(LocalPrefs::GetInt(UICheckAPKUpdate::kMuteSettingKey, 0), 1);
    EXPECT_TRUE(source->mute);
    EXPECT_TRUE(UIAnimatedLoaderBGController::StartScreenMuted()());

    // Closing the settings and clearing the static flag removes the value from memory. The next
    // screen can then be muted only by reading back what was stored.
    engine::Settings::CloseDefault();
    UICheckAPKUpdate::bIsMuteSound = false;
    // The transition is not part of the screen's root, so both have to be destroyed before
    // building anew.
    engine::Destroy(parts.root);
    engine::Destroy(parts.transition);
    Frames(1);
    UICheckAPKUpdate* next = Build();
    EXPECT_TRUE(UICheckAPKUpdate::bIsMuteSound);
    EXPECT_TRUE(next->_toggleMute->isOn());

    next->_toggleMute->SetIsOn(false);
    EXPECT_EQ(LocalPrefs::GetInt(UICheckAPKUpdate::kMuteSettingKey, 1), 0);
}

TEST_F(StartScreenTest, ErrorsShowInTheDetailLineButInfoDoesNot) {
    UICheckAPKUpdate* screen = Build();
    engine::Log::Info("plain line");
    EXPECT_EQ(screen->_txtDetail->text(), "");
    engine::Log::Warning("a warning");
    EXPECT_EQ(screen->_txtDetail->text(), "");
    engine::Log::Error("it broke");
    // Searching backwards from position 0 tests for a beginning, so further text may follow the
    // first line.
    EXPECT_EQ(screen->_txtDetail->text().rfind("it broke\n", 0), 0u);
}

TEST_F(StartScreenTest, OutsideLinksOpenOnlyWebAddresses) {
    UseConfig(
        json{{"GameURLDatas", {{"News", "https://127.0.0.1/news"}, {"WebSite", "file:///etc/passwd"}}}});
    UICheckAPKUpdate* screen = Build();
    RemoteConfigController* config = StartConfig();
    // The links come from the configuration, so clicking before the fetch has completed would not
    // test them.
    ASSERT_TRUE(Pump([&] { return config->FetchCompleted; }));
    screen->_btnNews->Click();
    screen->_btnWebsite->Click();
    EXPECT_EQ(browser->Opened(), std::vector<std::string>{"https://127.0.0.1/news"});

    VersionCheckReply reply = CurrentReply();
    // Any version other than the build's own makes the update button the next step, here with a
    // script address that must not reach the browser.
    reply.storeVersion = "9";
    reply.updateUrl = "javascript:alert(1)";
    Feed(*screen, ReplyPayload(reply));
    screen->_btnUpdate->Click();
    // Still the one link opened by the News button.
    EXPECT_EQ(browser->Opened().size(), 1u);
}

TEST_F(StartScreenTest, LauncherOpensWebLinksAndQuits) {
    auto* launcher = engine::GameObject::Create("launcher")->AddComponent<UILauncherController>();
    // Each address is paired with the expected return value of OpenURL. The http and https ones
    // open; the file, script and empty ones are refused.
    const std::pair<const char*, bool> links[] = {{"https://127.0.0.1/a", true},
                                                  {"http://127.0.0.1/b", true},
                                                  {"file:///etc/passwd", false},
                                                  {"javascript:alert(1)", false},
                                                  {"", false}};
    for (const auto& [url, opens] : links) {
        EXPECT_EQ(launcher->OpenURL(url), opens) << url;
    }
    // The recorded list shows that the refused addresses never reached the browser and that the
    // order of the calls is kept.
    EXPECT_EQ(browser->Opened(), (std::vector<std::string>{"https://127.0.0.1/a", "http://127.0.0.1/b"}));
    launcher->CloseGame();
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace game::testing
