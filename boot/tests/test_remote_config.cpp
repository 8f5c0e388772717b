// Remote configuration applied at start: defaults without a document, each
// key reaching its target, the server record and its address entries, and
// documents fetched from the local HTTP server.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "boot/config/DeploymentError.h"
#include "boot/config/RemoteServerData.h"
#include "boot/patcher/dlc/UIDlcPanelController.h"
#include "boot/tests/test_start_screen_support.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/Random.h"
#include "engine/ui/Text.h"
#include "testserver/TestServer.h"
#include "testserver/http/HttpRole.h"

namespace game::testing {
namespace {

using nlohmann::json;

// Each test feeds one document, or none, to a freshly started controller and then checks where the
// values ended up. Most of the results are static: the shared values record, the login and version
// server addresses, and a few switches on other controllers. That is why the tests read those
// classes rather than the controller that Apply returns, and why some of them plant a value before
// the start to see whether it gets overwritten.
class RemoteConfigTest : public StartupTest {
protected:
    // Applies a document (none: no source at all) and waits for the answer.
    RemoteConfigController* Apply(const json* document) {
        // With null, a source that was set earlier stays in force. The tests for the broken file,
        // the HTTP server and the deployment source rely on this: they set the source themselves
        // and then call Apply(nullptr).
        if (document != nullptr) {
            UseConfig(*document);
        }
        // The counter starts again with each call, but the handler is added on top of those
        // already there. A test that applies twice has to clear the event in between, or one
        // completion is counted more than once.
        fetched = 0;
        RemoteConfigController::OnFetchCompleted().Add([this] { ++fetched; });
        RemoteConfigController* config = StartConfig();
        // This is EXPECT because gtest's fatal assertions need a void function. If the wait times
        // out, the failure is recorded and the caller still gets its controller.
        EXPECT_TRUE(Pump([&] { return config->FetchCompleted; }));
        return config;
    }
    RemoteConfigController* Apply(const json& document) { return Apply(&document); }

    // Completions seen since the last Apply. Tests compare it with 1, so both a missing and a
    // repeated completion fail.
    int fetched = 0;
};

TEST_F(RemoteConfigTest, NoDocumentAtAllGivesEveryDefaultAndStillCompletes) {
    engine::ScopedLogCapture log;
    DeploymentSettings d;
    // Only the hosts are set. The ports checked below, 19101 and 19100, are therefore the ones a
    // default DeploymentSettings carries.
    d.LoginServerHost = "login.local";
    d.VersionServerHost = "version.local";
    DeploymentSettings::SetCurrent(d);
    RemoteConfigController::ResetDefaults();
    // Planted after the reset and different from the default, so finding 4 below proves that the
    // start itself writes the default instead of leaving the old value.
    LoginClientController::CHALLANGE_COUNT = 9;

    Apply(nullptr);
    EXPECT_EQ(fetched, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no source is configured"));
    const RemoteConfigValues& v = RemoteConfigController::Values();
    EXPECT_EQ(LoginClientController::LoginServeRIPAddress, "login.local");
    EXPECT_EQ(LoginClientController::LoginPort, 19101);
    EXPECT_EQ(UICheckAPKUpdate::VersionServerIPAddress, "version.local");
    EXPECT_EQ(UICheckAPKUpdate::LoginPort, 19100);
    EXPECT_EQ(v.DownloadType, 5);
    EXPECT_TRUE(UICheckAPKUpdate::TRYAgainOnDisconnected);
    EXPECT_FALSE(v.DLCActive);
    EXPECT_EQ(LoginClientController::CHALLANGE_COUNT, 4);
    EXPECT_EQ(v.Robot_MaxUseSkillCount, 200);
    EXPECT_EQ(RemoteConfigController::ItemEquipmentCooldown, 3);
    EXPECT_EQ(v.MemoryClearTime, 1800);
    EXPECT_EQ(v.PartyLeaderTargetSelectWaitTimer, 60);
    EXPECT_FLOAT_EQ(v.MOVE_PACKET_SPEED, 0.35f);
    EXPECT_TRUE(v.EquippedCapeClothAnimationEnabled);
    EXPECT_EQ(v.ServerRecordKey, "RemoteServerDataOthers");
    EXPECT_EQ(v.strLoginNotice1, RemoteConfigController::kDefaultLoginNotice1);
    EXPECT_EQ(v.strLoginNotice2, RemoteConfigController::kDefaultLoginNotice2);
    EXPECT_EQ(v.UnitCountForLod2, 20);
    EXPECT_TRUE(v.EpinSiteDatas.empty());
    EXPECT_EQ(v.MaxCharacterCount, 4);
    EXPECT_EQ(v.FAST_MS_PRICE, 4);
    EXPECT_EQ(RemoteConfigController::DebugVersion, "");
    EXPECT_FALSE(v.RemoveClientSideBuffOverTime);
    EXPECT_TRUE(v.PlayerDeadFXEnabled);
    EXPECT_TRUE(v.EnemyPlayerSpawnFxEnabled);
    // Without a document, the pack list is the single address from the deployment settings, and
    // the download base comes from there too.
    EXPECT_EQ(v.DLCUrls, std::vector<std::string>{d.ContentPackURL});
    EXPECT_EQ(v.DownloadBaseURL, d.DownloadBaseURL);
}

TEST_F(RemoteConfigTest, UnparsableDocumentKeepsDefaultsAndCompletesOnce) {
    const auto path = folder() / "broken.json";
    // The text breaks off after a comma, so parsing fails as a whole. The DownloadType of 2 that
    // stands before the break must not leak through, and 5 is expected. The temporary stream is
    // destroyed at the end of this statement, which flushes and closes the file before Apply reads
    // it.
    std::ofstream(path) << "{\"DownloadType\": 2,";
    platform::RemoteConfigService::Instance().SetSource(path.string());
    engine::ScopedLogCapture log;
    Apply(nullptr);
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(RemoteConfigController::Values().DownloadType, 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not valid JSON"));
}

TEST_F(RemoteConfigTest, EveryKeyReachesItsTarget) {
    // The numbers and switches all differ from the defaults checked in the first test, so a key
    // that is not applied fails here. Three keys have their own shape: GameURLDatas is a nested
    // object, EpinSiteDatas is a string that itself holds a JSON list, and DLCUrls is one
    // comma-separated string.
    Apply(json{{"Robot_MaxUseSkillCount", 50},
               {"ItemEquipmentCooldown", 7},
               {"MemoryClearTime", 600},
               {"PartyLeaderTargetSelectWaitTimer", 30},
               {"MOVE_PACKET_SPEED", 0.5},
               {"CHALLANGE_COUNT", 2},
               {"EquippedCapeClothAnimationEnabled", false},
               {"TRYAgainOnDisconnected", false},
               {"DownloadType", 3},
               {"GameURLDatas", {{"News", "http://127.0.0.1/news"}}},
               {"strLoginNotice1", "one"},
               {"strLoginNotice2", "two"},
               {"UnitCountForLod2", 12},
               {"EpinSiteDatas",
                R"([{"EpinSiteName":"A","EpinSiteUrl":"http://a","EpinSiteLogoUrl":"http://a/l"}])"},
               {"MaxCharacterCount", 3},
               {"FAST_MS_PRICE", 9},
               {"DebugVersion", "{\"Version\":7}"},
               {"RemoveClientSideBuffOverTime", true},
               {"PlayerDeadFXEnabled", false},
               {"EnemyPlayerSpawnFxEnabled", false},
               {"DLCActive", true},
               {"DLCUrls", "http://127.0.0.1/a.json, http://127.0.0.1/b.json"}});
    const RemoteConfigValues& v = RemoteConfigController::Values();
    EXPECT_EQ(v.Robot_MaxUseSkillCount, 50);
    EXPECT_EQ(RemoteConfigController::ItemEquipmentCooldown, 7);
    EXPECT_EQ(v.MemoryClearTime, 600);
    EXPECT_EQ(v.PartyLeaderTargetSelectWaitTimer, 30);
    EXPECT_FLOAT_EQ(v.MOVE_PACKET_SPEED, 0.5f);
    EXPECT_EQ(LoginClientController::CHALLANGE_COUNT, 2);
    EXPECT_FALSE(v.EquippedCapeClothAnimationEnabled);
    EXPECT_FALSE(UICheckAPKUpdate::TRYAgainOnDisconnected);
    EXPECT_EQ(v.DownloadType, 3);
    EXPECT_EQ(RemoteConfigController::GameUrl("News"), "http://127.0.0.1/news");
    // The document names only "News", so a name it leaves out falls back to the deployment's
    // address.
    EXPECT_EQ(RemoteConfigController::GameUrl("WebSite"), DeploymentSettings{}.MakerWebSite);
    EXPECT_EQ(v.strLoginNotice1, "one");
    EXPECT_EQ(v.strLoginNotice2, "two");
    EXPECT_EQ(v.UnitCountForLod2, 12);
    ASSERT_EQ(v.EpinSiteDatas.size(), 1u);
    EXPECT_EQ(v.EpinSiteDatas[0].EpinSiteName, "A");
    EXPECT_EQ(v.EpinSiteDatas[0].EpinSiteLogoUrl, "http://a/l");
    EXPECT_EQ(v.MaxCharacterCount, 3);
    EXPECT_EQ(v.FAST_MS_PRICE, 9);
    EXPECT_EQ(RemoteConfigController::DebugVersion, "{\"Version\":7}");
    EXPECT_TRUE(v.RemoveClientSideBuffOverTime);
    EXPECT_FALSE(v.PlayerDeadFXEnabled);
    EXPECT_FALSE(v.EnemyPlayerSpawnFxEnabled);
    EXPECT_TRUE(v.DLCActive);
    // The space after the comma in the document is trimmed from the second address.
    EXPECT_EQ(v.DLCUrls, (std::vector<std::string>{"http://127.0.0.1/a.json", "http://127.0.0.1/b.json"}));
}

TEST_F(RemoteConfigTest, OneKeyChangesOnlyItsOwnValue) {
    Apply(json{{"FAST_MS_PRICE", 11}});
    const RemoteConfigValues& v = RemoteConfigController::Values();
    EXPECT_EQ(v.FAST_MS_PRICE, 11);
    EXPECT_EQ(v.MaxCharacterCount, 4);
    EXPECT_EQ(v.DownloadType, 5);
}

TEST_F(RemoteConfigTest, ValuesOfTheWrongTypeKeepTheirDefault) {
    engine::ScopedLogCapture log;
    // Four kinds of mismatch: text for a number, a number for a switch (1 does not count as true),
    // a number for an object, and text that does not parse as a list. Each one leaves its own
    // default in place and does not stop the fetch from completing.
    Apply(
        json{{"DownloadType", "3"}, {"DLCActive", 1}, {"GameURLDatas", 5}, {"EpinSiteDatas", "{not a list"}});
    const RemoteConfigValues& v = RemoteConfigController::Values();
    EXPECT_EQ(v.DownloadType, 5);
    EXPECT_FALSE(v.DLCActive);
    // The game addresses are kept as JSON text, so the empty default is the string "{}".
    EXPECT_EQ(v.GameURLDatas, "{}");
    EXPECT_TRUE(v.EpinSiteDatas.empty());
    EXPECT_TRUE(log.Contains("\"DownloadType\" is not"));
    EXPECT_TRUE(log.Contains("EpinSiteDatas"));
}

// One row: the test key in the document, the platform flag, and the name of the record that has to
// be chosen.
struct RecordKeyCase {
    int testKey;
    bool ios;
    const char* expectedKey;
};

class RemoteConfigRecordKeyTest : public RemoteConfigTest,
                                  public ::testing::WithParamInterface<RecordKeyCase> {};

// Each record uses its own key as the login host, so the host that ends up in
// LoginClientController shows which record was really read, not just which name was stored.
TEST_P(RemoteConfigRecordKeyTest, TestKeySelectsTheServerRecord) {
    const RecordKeyCase& c = GetParam();
    RemoteConfigController::IsIOS = c.ios;
    json doc{{"DownloadBaseURLsTestKey", c.testKey}};
    for (const char* key :
         {"RemoteServerDataOthers", "RemoteServerDataAndroidTEST", "RemoteServerDataIOSTEST"}) {
        // dump() turns the record into a string holding JSON, so it is parsed a second time after
        // the document itself.
        doc[key] = json{{"LoginIPAddresses", std::string(key) + ":1000"}}.dump();
    }
    Apply(doc);
    // The flag is static and would carry over into later tests, so it is put back as soon as the
    // document has been applied.
    RemoteConfigController::IsIOS = false;
    EXPECT_EQ(RemoteConfigController::Values().ServerRecordKey, c.expectedKey);
    EXPECT_EQ(LoginClientController::LoginServeRIPAddress, c.expectedKey);
    EXPECT_EQ(LoginClientController::LoginPort, 1000);
}

// Only 2121 leads to a TEST record, and the platform then decides which one. The neighbouring 2120
// and a plain 0 both give the common record, even with the iOS flag set.
INSTANTIATE_TEST_SUITE_P(Table, RemoteConfigRecordKeyTest,
                         ::testing::Values(RecordKeyCase{2121, false, "RemoteServerDataAndroidTEST"},
                                           RecordKeyCase{2121, true, "RemoteServerDataIOSTEST"},
                                           RecordKeyCase{2120, false, "RemoteServerDataOthers"},
                                           RecordKeyCase{0, true, "RemoteServerDataOthers"}));

// One row: the address list as written in the record, the host and port expected afterwards, and
// whether a warning naming the version server must appear.
struct AddressCase {
    const char* name;
    const char* versionEntries;
    const char* expectedHost;
    int expectedPort;
    bool warns;
};

class RemoteConfigAddressTest : public RemoteConfigTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(RemoteConfigAddressTest, VersionEntriesAreTrimmedAndPortsChecked) {
    const AddressCase& c = GetParam();
    // Neither planted value occurs in any row's input, so "before" or 4242 in the result means
    // that the start left that half alone.
    UICheckAPKUpdate::VersionServerIPAddress = "before";
    UICheckAPKUpdate::LoginPort = 4242;
    engine::ScopedLogCapture log;
    Apply(json{{"RemoteServerDataOthers", json{{"VersionIPAddresses", c.versionEntries}}.dump()}});
    EXPECT_EQ(UICheckAPKUpdate::VersionServerIPAddress, c.expectedHost) << c.name;
    EXPECT_EQ(UICheckAPKUpdate::LoginPort, c.expectedPort) << c.name;
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "version server"), c.warns) << c.name;
}

// Host and port are judged separately. "h:65536" is one above the highest port, so the host
// becomes "h" while the port stays 4242, with a warning. A missing port also keeps 4242 but is no
// error. " , h:7," splits into a blank, "h:7" and an empty entry; the blanks are dropped silently
// and h with 7 remains. " , " leaves nothing to choose from, so both planted values survive and a
// warning is logged.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteConfigAddressTest,
    ::testing::Values(AddressCase{"host and port", "10.0.0.5:2000", "10.0.0.5", 2000, false},
                      AddressCase{"spaces around", "  10.0.0.5:2000 ", "10.0.0.5", 2000, false},
                      AddressCase{"no port keeps the port", "10.0.0.6", "10.0.0.6", 4242, false},
                      AddressCase{"highest port", "h:65535", "h", 65535, false},
                      AddressCase{"port zero", "h:0", "h", 4242, true},
                      AddressCase{"port too large", "h:65536", "h", 4242, true},
                      AddressCase{"port not a number", "h:19x", "h", 4242, true},
                      AddressCase{"empty port", "h:", "h", 4242, true},
                      AddressCase{"negative port", "h:-5", "h", 4242, true},
                      AddressCase{"empty entries skipped", " , h:7,", "h", 7, false},
                      AddressCase{"no entries", " , ", "before", 4242, true}),
    [](const ::testing::TestParamInfo<AddressCase>& param) {
        // gtest accepts only letters, digits and underscores in the names of parameterised tests,
        // so the spaces in the row names are replaced. The names must also stay unique within the
        // table.
        std::string n = param.param.name;
        for (char& ch : n)
            if (ch == ' ')
                ch = '_';
        return n;
    });

TEST_F(RemoteConfigTest, MalformedServerRecordKeepsTheCurrentOne) {
    engine::ScopedLogCapture log;
    // The inner text is valid JSON, but the list is a number instead of a string. The record is
    // refused, and the addresses from the deployment defaults stay current.
    Apply(json{{"RemoteServerDataOthers", "{\"LoginIPAddresses\": 5}"}});
    EXPECT_EQ(RemoteConfigController::ServerRecord().LoginIPAddresses,
              DeploymentSettings{}.LoginIPAddresses());
    EXPECT_EQ(LoginClientController::LoginPort, 19101);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "server record"));
}

TEST_F(RemoteConfigTest, ServerRecordAsAnObjectIsReadToo) {
    // Here the record is a nested object instead of a string holding JSON; both forms have to be
    // accepted.
    Apply(json{{"RemoteServerDataOthers", {{"DownloadBaseURLs", "http://127.0.0.1:9/"}}}});
    EXPECT_EQ(RemoteConfigController::Values().DownloadBaseURL, "http://127.0.0.1:9/");
    // Members the record leaves out keep their value.
    EXPECT_EQ(LoginClientController::LoginPort, 19101);
}

TEST_F(RemoteConfigTest, TwoLoginEntriesShareTheStarts) {
    // The fixed seed makes the sequence of picks repeat from run to run.
    engine::Random::InitState(12345);
    RemoteConfigController* config = Apply(
        json{{"RemoteServerDataOthers", json{{"LoginIPAddresses", "10.0.0.1:19101,10.0.0.2:19101"}}.dump()}});
    std::map<std::string, int> picks;
    for (int i = 0; i < 400; ++i) {
        // A controller that has completed ignores further answers, as AppliedOncePerStart checks,
        // so the flag is cleared to make each round choose again.
        config->FetchCompleted = false;
        config->ConfigManager_FetchCompleted({});
        ++picks[LoginClientController::LoginServeRIPAddress];
    }
    // Fatal on purpose: the lookups below would insert a missing host with a count of 0. With 400
    // even picks each host should get about 200, with a standard deviation of 10, so the limit of
    // 140 leaves wide room for chance and still catches a lopsided choice.
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_GT(picks["10.0.0.1"], 140);
    EXPECT_GT(picks["10.0.0.2"], 140);
    EXPECT_EQ(LoginClientController::LoginPort, 19101);
}

TEST_F(RemoteConfigTest, AppliedOncePerStart) {
    RemoteConfigController* config = Apply(json{{"DownloadType", 2}});
    // Goes straight to the shared service instead of through a new start. The frames that follow
    // give a second answer time to arrive, and the count must still be 1.
    platform::RemoteConfigService::Instance().FetchConfigs({}, {});
    Frames(3);
    EXPECT_EQ(fetched, 1);
    EXPECT_TRUE(config->FetchCompleted);
}

TEST_F(RemoteConfigTest, DocumentFromTheLocalHttpServer) {
    testserver::HttpRole http({});
    http.Start("127.0.0.1");
    // The reply is registered before the source is set and fetched. The port is asked from the
    // running server, so the test depends on no fixed number.
    http.Server()->AddCannedReply(
        {"GET", "/remote-config.json", 200, json{{"DownloadType", 2}, {"MaxCharacterCount", 2}}.dump()});
    platform::RemoteConfigService::Instance().SetSource("http://127.0.0.1:" + std::to_string(http.Port()) +
                                                        "/remote-config.json");
    Apply(nullptr);
    EXPECT_EQ(RemoteConfigController::Values().DownloadType, 2);
    EXPECT_EQ(RemoteConfigController::Values().MaxCharacterCount, 2);
    http.Stop();
}

// No reply is registered for this path, so the server answers 404. A failed fetch must still
// complete once, or a start that waits for it would hang.
TEST_F(RemoteConfigTest, MissingAddressOnTheLocalHttpServerStillCompletes) {
    testserver::HttpRole http({});
    http.Start("127.0.0.1");
    platform::RemoteConfigService::Instance().SetSource("http://127.0.0.1:" + std::to_string(http.Port()) +
                                                        "/absent.json");
    engine::ScopedLogCapture log;
    Apply(nullptr);
    EXPECT_EQ(fetched, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "HTTP status 404"));
    http.Stop();
}

TEST_F(RemoteConfigTest, DeploymentNamesTheDocument) {
    DeploymentSettings d;
    d.RemoteConfigSource = (folder() / "from-deployment.json").string();
    std::ofstream(d.RemoteConfigSource) << R"({"UnitCountForLod2": 5})";
    // The test never calls SetSource: the start has to take the file's path from the current
    // deployment settings, so they must be in place before Apply.
    DeploymentSettings::SetCurrent(d);
    Apply(nullptr);
    EXPECT_EQ(RemoteConfigController::Values().UnitCountForLod2, 5);
}

// One row: the deployment text, and whether reading it must succeed.
struct DeploymentCase {
    const char* json;
    bool valid;
};

TEST(DeploymentSettingsTest, ReadsItsKeysAndRefusesBadOnes) {
    // The order matters, because rows 0, 4 and 6 are read again by index below. Unknown keys such
    // as "Other" are ignored, while ports outside the range, values of the wrong type and a top
    // level that is not an object are refused.
    const DeploymentCase cases[] = {
        {R"({"VersionServerHost": "v", "VersionServerPort": 2000, "Other": 1})", true},
        {R"({"VersionServerPort": 0})", false},
        {R"({"LoginServerPort": 70000})", false},
        {R"({"LoginServerHost": 5})", false},
        {R"({"VersionRetryCount": -3})", true},
        {R"([])", false},
        {R"({"WebApiUrl": "https://login.example/api", "WebLoginActive": true})", true},
        {R"({"WebApiUrl": "http://login.example/api"})", false},  // a password would travel in the clear
        {R"({"WebLoginActive": "yes"})", false},
    };
    for (const auto& c : cases) {
        const json j = json::parse(c.json);
        if (c.valid) {
            EXPECT_NO_THROW(DeploymentSettings::FromJson(j)) << c.json;
        } else {
            // Wrong types must surface as DeploymentError too, not as an exception of the JSON
            // library.
            EXPECT_THROW(DeploymentSettings::FromJson(j), DeploymentError) << c.json;
        }
    }
    const DeploymentSettings s = DeploymentSettings::FromJson(json::parse(cases[0].json));
    EXPECT_EQ(s.VersionIPAddresses(), "v:2000");
    // A negative retry count is accepted and raised to 0: -3 in the text gives 0, unlike a bad
    // port, which is an error.
    EXPECT_EQ(DeploymentSettings::FromJson(json::parse(cases[4].json)).VersionRetryCount, 0);
    const DeploymentSettings web = DeploymentSettings::FromJson(json::parse(cases[6].json));
    EXPECT_EQ(web.WebApiUrl, "https://login.example/api");
    EXPECT_TRUE(web.WebLoginActive);
}

TEST(DeploymentSettingsTest, TheShippedDeploymentFileReads) {
    // VC_SOURCE_DIR is fixed when the test is built, so the file is found whatever the working
    // directory is.
    const auto file = std::filesystem::path(VC_SOURCE_DIR) / "config" / "deployment.json";
    const DeploymentSettings s = DeploymentSettings::LoadFile(file);
    EXPECT_EQ(s.VersionServerPort, 19100);
    EXPECT_EQ(s.LoginServerPort, 19101);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Boxes that are already closing are left out, since they can still be found for a while after
// being dismissed. Callers that compare the whole list therefore also check that no other box is
// open.
std::vector<std::string> OpenBoxMessages() {
    std::vector<std::string> out;
    for (UIMessageBox* box : engine::FindObjectsOfType<UIMessageBox>(false)) {
        if (!box->isClosing() && box->_txtMessage) {
            out.push_back(box->_txtMessage->text());
        }
    }
    return out;
}

TEST_F(RemoteConfigTest, ContentPackKeysDecideTheSettingsButtonAndWhichAddressesThePanelTakes) {
    EXPECT_FALSE(UIDlcPanelController::ShowPackButton()) << "off by default, with an empty pack library";
    Apply(json{{"DLCActive", true}, {"DLCUrls", "http://127.0.0.1:9/packs/, http://127.0.0.1:9/more/"}});
    EXPECT_TRUE(UIDlcPanelController::ShowPackButton());

    engine::GameObject* root = engine::GameObject::Create("packs");
    BuildDlcPanel(*root);
    auto* panel = root->GetComponent<UIDlcPanelController>();
    root->SetActive(true);
    // This host is not in the DLCUrls list applied above, so the panel must refuse it with a
    // message.
    panel->DownloadDLC("http://elsewhere.example/packs/a.v");
    Frames(2);
    EXPECT_EQ(OpenBoxMessages(), std::vector<std::string>{"Lütfen geçerli bir DLC Paketi indirin."});
    // The refusal box has to be gone before the second attempt, because the next check expects
    // exactly one open message.
    for (UIMessageBox* box : engine::FindObjectsOfType<UIMessageBox>(false)) {
        box->Destroy();
    }
    Frames(20);
    // An address of the remote list is taken: it only asks, since it is not the official site.
    panel->DownloadDLC("http://127.0.0.1:9/more/a.v");
    Frames(2);
    EXPECT_EQ(
        OpenBoxMessages(),
        std::vector<std::string>{"Resmi olmayan bir DLC Paket indirmek üzeresiniz.Kabul Ediyor musunuz?"});
}

TEST_F(RemoteConfigTest, TheRetrySwitchReachesTheLoginConnection) {
    // A login server that closes before it says anything, with no screen waiting on it.
    testserver::TestServerOptions options;
    testserver::TcpRoleOptions role;
    role.name = "login";
    // The server accepts the connection and closes it at once, so the client loses it without
    // having received anything.
    role.scenario =
        testserver::Scenario::Parse(R"({"probe": "answer", "on_connect": [{"close": true}]})", "close");
    options.roles.push_back(std::move(role));
    options.out = [](const std::string&) {};
    testserver::TestServer server(std::move(options));
    server.Start();
    auto* login = engine::GameObject::Create("login")->AddComponent<LoginClientController>();
    // Both settings run against the same server and the same login controller, so the switch is
    // the only thing that differs between the passes.
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retrying" : "not retrying");
        for (UIMessageBox* box : engine::FindObjectsOfType<UIMessageBox>(false)) {
            engine::Destroy(&box->gameObject());
        }
        Frames(1);
        // The event still holds the handler from the previous pass, and Apply adds another one.
        RemoteConfigController::OnFetchCompleted().RemoveAll();
        // The record carries the test server's own port, so the login controller connects there
        // through the same path a real document takes.
        Apply(json{{"TRYAgainOnDisconnected", retry},
                   {"RemoteServerDataOthers",
                    json{{"LoginIPAddresses", "127.0.0.1:" + std::to_string(server.Port("login"))}}.dump()}});
        login->ConnectIfDisconnected();
        ASSERT_TRUE(Pump([&] { return !login->Connecting() && !login->HasConnection(); }));
        // The disconnect box may open a few frames after the connection is gone. Without this wait
        // the retrying pass could miss it, and the other pass could succeed only because it looked
        // too early.
        Frames(5);
        const std::vector<std::string> boxes = OpenBoxMessages();
        const bool told =
            std::find(boxes.begin(), boxes.end(), LoginClientController::kBoxDisconnected) != boxes.end();
        EXPECT_EQ(told, retry);
        // Removes this pass's controller so that the next Apply works with a new one. front() is
        // valid because Apply has just started a controller.
        engine::Destroy(&engine::FindObjectsOfType<RemoteConfigController>(true).front()->gameObject());
        Frames(1);
    }
    server.Stop();
}

}  // namespace
}  // namespace game::testing
