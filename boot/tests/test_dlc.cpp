/*
 * Drives the downloadable content panel from the agreement page through downloading, listing,
 * switching and deleting packs. A local HTTP server, shared by the whole suite, hands out packs
 * that the tests write into a temporary site folder. The panel's static address settings are
 * pointed at that server for each test and restored afterwards. Tests call the panel or click its
 * buttons, pump frames until the work is done, and then compare the message boxes, the library
 * file, the settings and the stored packs. A small separate test covers how a file name is taken
 * from an address.
 */
#include <gtest/gtest.h>

#include "boot/patcher/dlc/UIDlcModElement.h"
#include "boot/patcher/dlc/UIDlcPanelController.h"
#include "boot/tests/test_patcher_support.h"
#include "engine/assets/BundleWriter.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"

namespace {

using game::DLCModData;
using game::DLCModMain;
using game::UIDlcModElement;
using game::UIDlcPanelController;
using patcher_test::PackedContent;
namespace fs = std::filesystem;

// A server of its own serving the packs the tests write, and the panel built from its layout.
class DlcTest : public patcher_test::PatcherFixture {
protected:
    // The folder is made on first use and then stays the same for the process. The random number
    // keeps test programs running side by side apart.
    static fs::path PackSite() {
        static const fs::path dir = [] {
            std::random_device rd;
            fs::path d = fs::temp_directory_path() / ("vc-dlc-site-" + std::to_string(rd()));
            fs::create_directories(d);
            return d;
        }();
        return dir;
    }

    // Started once on first use and kept in a function static, so all tests share one port and one
    // request log. A test that counts requests has to allow for those made by earlier tests.
    static testserver::HttpServer& PackServer() {
        static std::unique_ptr<testserver::HttpServer> server = [] {
            testserver::HttpServerOptions options;
            options.contentDir = PackSite();
            auto s = std::make_unique<testserver::HttpServer>(options);
            s->Start();
            return s;
        }();
        return *server;
    }

    // Runs after the last test of the suite, so packs written by one test remain on the site for
    // the following ones. The error code keeps a failed removal from throwing.
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(PackSite(), ec);
    }

    void SetUp() override {
        // The base set-up comes first, and the cipher tables after it, because ServePack needs
        // them to scramble what it writes.
        PatcherFixture::SetUp();
        game::ContentCipher::BuildTables(PackedContent::Get().cipherPairs);
        // These are statics shared by all panels, so they are saved here and put back in TearDown.
        savedUrls = UIDlcPanelController::DLCUrls;
        savedDomain = UIDlcPanelController::OfficialDomain;
        savedActive = UIDlcPanelController::DLCActive;
        // The port is known only once the server is running, so asking for it also starts the
        // server on first use. Listing this host and naming it the official domain lets downloads
        // proceed without a question.
        host = "127.0.0.1:" + std::to_string(PackServer().Port());
        UIDlcPanelController::DLCUrls = {"http://" + host + "/"};
        UIDlcPanelController::OfficialDomain = host;
        engine::GameObject* root = nullptr;
        {
            engine::Engine::BuildScope scope;
            root = engine::GameObject::Create("DlcPanel");
            game::BuildDlcPanel(*root);
        }
        panelObject = root;
        panel = root->GetComponent<UIDlcPanelController>();
    }

    void TearDown() override {
        // The statics are restored before the base class takes down the environment, so a
        // following suite finds the values it would have had without this one.
        UIDlcPanelController::DLCUrls = savedUrls;
        UIDlcPanelController::OfficialDomain = savedDomain;
        UIDlcPanelController::DLCActive = savedActive;
        PatcherFixture::TearDown();
    }

    // A scrambled bundle whose main asset is `mainAsset`, served as `name`.
    static void ServePack(const std::string& name, const std::string& mainAsset) {
        engine::BundleWriter w;
        w.AddText(engine::AssetKind::Text, mainAsset, "model");
        w.AddText(engine::AssetKind::Text, "extra", "more");
        auto bytes = w.Finish();
        // The download is expected to be scrambled like any other content file. SetUp must have
        // built the tables before this call.
        game::ContentCipher::Encode(bytes);
        patcher_test::WriteText(PackSite() / name, std::string(bytes.begin(), bytes.end()));
    }

    std::string Address(const std::string& path) const { return "http://" + host + "/" + path; }

    // Downloads through the panel and waits until the library is shown again.
    bool Download(const std::string& address) {
        // The panel is activated first, so that the download is started on a visible panel.
        panelObject->SetActive(true);
        panel->DownloadDLC(address);
        // Either outcome ends the wait, so a true result means only that the panel has finished or
        // has complained. Callers have to look for the error box themselves. A title of "Error" is
        // also used for the question about unofficial sites, so this helper cannot be used to
        // answer that one.
        return PumpUntil(
            [this] { return panel->_myModLibraryPanel->activeSelf() || FindBox("Error") != nullptr; });
    }

    DLCModMain Library() const { return UIDlcPanelController::GetDLCModMain(); }

    // Gives null past the end, so a test can assert on the row before using it instead of reading
    // outside the list.
    UIDlcModElement* Row(std::size_t i) const {
        return i < panel->_modElements.size() ? panel->_modElements[i].get() : nullptr;
    }

    std::string host;
    std::vector<std::string> savedUrls;
    std::string savedDomain;
    bool savedActive = false;
    engine::GameObject* panelObject = nullptr;
    UIDlcPanelController* panel = nullptr;
};

TEST_F(DlcTest, AgreementIsAskedOnceThenTheMainPageOpens) {
    panelObject->SetActive(true);
    EXPECT_TRUE(panel->_dlcPrivacyPanel->activeSelf());
    EXPECT_FALSE(panel->_mainPagePanel->activeSelf());
    EXPECT_EQ(
        panel->_txtprivacyEN->text(),
        "By Clicking The \"I Accept\" Button, You agree To The Downloadable Content <color=yellow><u><link=" +
            UIDlcPanelController::DlcPrivacyUrl + ">(DLC) Agreement.</link></u></color>");
    EXPECT_EQ(panel->_txtprivacyTR->text(),
              "\" Kabul Ediyorum \" Butonuna Basarak indirilebilir içerik <color=yellow><u><link=" +
                  UIDlcPanelController::DlcPrivacyUrl +
                  ">(DLC) Sözleşmesini</link></u></color> Kabul Etmiş Olursunuz.");
    // Closing without accepting asks again next time.
    panel->_btnPrivacyClose->Click();
    EXPECT_FALSE(panelObject->activeSelf());
    panelObject->SetActive(true);
    EXPECT_TRUE(panel->_dlcPrivacyPanel->activeSelf());

    panel->_btnAccept->Click();
    EXPECT_EQ(engine::Settings::Default().GetInt("DLC_PrivacyAccepted"), 1);
    EXPECT_FALSE(panel->_dlcPrivacyPanel->activeSelf());
    EXPECT_TRUE(panel->_mainPagePanel->activeSelf());

    // Activating the panel anew makes it choose its first page again, this time from the stored
    // acceptance, so the main page must come up directly.
    panelObject->SetActive(false);
    panelObject->SetActive(true);
    EXPECT_FALSE(panel->_dlcPrivacyPanel->activeSelf());
    EXPECT_TRUE(panel->_mainPagePanel->activeSelf());
    panel->_btnDownloadMods->Click();
    EXPECT_FALSE(panel->_mainPagePanel->activeSelf());
    EXPECT_TRUE(panel->_downloadModsPanel->activeSelf());
}

TEST_F(DlcTest, LibraryFileIsCreatedWhenMissingAndAnUnreadableOneStaysUntouched) {
    // Merely reading the library creates the file when there is none, which the next line relies
    // on.
    EXPECT_TRUE(Library().AllDLCDatas.empty());
    EXPECT_TRUE(fs::exists(content_ / "Dlc.json"));
    // Broken text reads as an empty library but must not be replaced by one, since that would
    // throw away entries the user might still recover.
    patcher_test::WriteText(content_ / "Dlc.json", "{broken");
    EXPECT_TRUE(Library().AllDLCDatas.empty());
    EXPECT_EQ(patcher_test::ReadText(content_ / "Dlc.json"), "{broken");

    struct {
        bool active;
        bool withPack;
        bool shown;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    // The button shows when the feature is switched on or when at least one pack is installed, so
    // packs already owned stay reachable with the feature off.
    for (const auto& c : cases) {
        UIDlcPanelController::DLCActive = c.active;
        DLCModMain main;
        if (c.withPack)
            main.AllDLCDatas.push_back({"item_a", "a.v", false});
        UIDlcPanelController::SaveDLCModMain(main);
        EXPECT_EQ(UIDlcPanelController::ShowPackButton(), c.shown) << c.active << c.withPack;
    }
}

TEST_F(DlcTest, AddressesAreCheckedBeforeAnythingIsFetched) {
    ServePack("item_swords.v", "item_swords.prefab");
    panelObject->SetActive(true);
    // One address has a foreign host, one has the right host with another scheme, and one carries
    // the right host only inside its path. The last shows that searching the text for a known host
    // is not enough.
    struct {
        std::string address;
        const char* box;  // the box that must appear, or null for a direct download
    } cases[] = {
        {"http://elsewhere.example/StandaloneWindows/item_swords.v",
         "Lütfen geçerli bir DLC Paketi indirin."},
        {"ftp://" + host + "/StandaloneWindows/item_swords.v", "Lütfen geçerli bir DLC Paketi indirin."},
        {"http://evil.example/" + host + "/StandaloneWindows/item_swords.v",
         "Lütfen geçerli bir DLC Paketi indirin."},
    };
    for (const auto& c : cases) {
        // The server and its log are shared by the suite, so old requests are cleared to make the
        // zero below meaningful.
        PackServer().ClearRequests();
        panel->DownloadDLC(c.address);
        game::UIMessageBox* box = FindBox("Error");
        ASSERT_NE(box, nullptr) << c.address;
        EXPECT_EQ(MessageOf(box), c.box);
        box->OnOkClicked();
        // A fetch started by mistake would need some frames to reach the server, so time is given
        // before the requests are counted.
        PumpFrames(30);
        EXPECT_EQ(PackServer().Requests().size(), 0u) << c.address;
    }
    EXPECT_FALSE(fs::exists(content_ / "DlcPacks" / "item_swords.v"));
}

TEST_F(DlcTest, UnofficialListedSiteAsksFirstAndOkDownloads) {
    ServePack("item_swords.v", "item_swords.prefab");
    // The server stays in DLCUrls while the official domain changes, so the address is accepted as
    // listed but no longer counts as official.
    UIDlcPanelController::OfficialDomain = "dlc.example.org";
    panelObject->SetActive(true);
    panel->DownloadDLC(Address("StandaloneWindows/item_swords.v"));
    // The question carries the title "Error". The Download helper would take it for the end of the
    // download, so this test starts the download and waits by hand.
    game::UIMessageBox* ask = FindBox("Error");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(MessageOf(ask), "Resmi olmayan bir DLC Paket indirmek üzeresiniz.Kabul Ediyor musunuz?");
    EXPECT_EQ(ask->messageBoxType(), game::MessageBoxType::OkCancel);
    ask->OnOkClicked();
    // Only the OK click lets the fetch go ahead; one library entry afterwards shows that it went
    // through.
    ASSERT_TRUE(PumpUntil([this] { return panel->_myModLibraryPanel->activeSelf(); }));
    ASSERT_EQ(Library().AllDLCDatas.size(), 1u);
}

TEST_F(DlcTest, PackIsStoredInItsFolderNamedFromTheAddressBeforeThePlatformIsFilledIn) {
    ServePack("pack_StandaloneWindows.v", "item_swords.prefab");
    // The placeholder is replaced for the request only. The server is asked for
    // pack_StandaloneWindows.v, while the file on disk and the library entry keep
    // pack_{platform}.v.
    ASSERT_TRUE(Download(Address("StandaloneWindows/pack_{platform}.v")));
    EXPECT_EQ(FindBox("Error"), nullptr);
    const fs::path stored = content_ / "DlcPacks" / "pack_{platform}.v";
    EXPECT_TRUE(fs::exists(stored));
    EXPECT_EQ(PackServer().CountRequests("/StandaloneWindows/pack_StandaloneWindows.v"), 1u);
    DLCModMain main = Library();
    ASSERT_EQ(main.AllDLCDatas.size(), 1u);
    // The mod name comes from the pack's main asset without its extension, not from the file name:
    // item_swords.prefab gives item_swords. A new pack starts inactive.
    EXPECT_EQ(main.AllDLCDatas[0], (DLCModData{"item_swords", "pack_{platform}.v", false}));
    EXPECT_TRUE(log_->Contains("ReceivedNames:item_swords.prefab"));
    ASSERT_NE(Row(0), nullptr);
    EXPECT_EQ(Row(0)->_txtModName->text(), "item_swords");
    EXPECT_EQ(panel->_txtDownloadProgress->text(), "%100");

    // The same file again keeps one entry.
    ASSERT_TRUE(Download(Address("StandaloneWindows/pack_{platform}.v")));
    EXPECT_EQ(Library().AllDLCDatas.size(), 1u);
    EXPECT_EQ(panel->_modElements.size(), 1u);
}

TEST_F(DlcTest, NamesThatAreNoPlainFileNameAreRefused) {
    // The host is listed and official here, so only the last path segment can be at fault. An
    // empty name, ".." and "." would refer to a folder instead of a file inside DlcPacks.
    const std::string addresses[] = {Address("StandaloneWindows/"), Address("StandaloneWindows/.."),
                                     Address("StandaloneWindows/.")};
    for (const auto& address : addresses) {
        ASSERT_TRUE(Download(address)) << address;
        game::UIMessageBox* box = FindBox("Error");
        ASSERT_NE(box, nullptr) << address;
        EXPECT_EQ(MessageOf(box), "Lütfen geçerli bir DLC Paketi indirin.");
        // The box is closed and frames are pumped before the next address, so that the next search
        // does not find this one.
        box->OnOkClicked();
        PumpFrames(30);
    }
    EXPECT_TRUE(Library().AllDLCDatas.empty());
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "not a plain file name"));
}

TEST_F(DlcTest, AFileThatIsNoBundleIsDeletedAndReported) {
    // Served successfully, so the download itself works and the failure comes only from opening
    // the file as a bundle.
    patcher_test::WriteText(PackSite() / "junk.v", "this is not a bundle at all");
    ASSERT_TRUE(Download(Address("StandaloneWindows/junk.v")));
    game::UIMessageBox* box = FindBox("Error");
    ASSERT_NE(box, nullptr);
    // A search from the back limited to position 0 tests for a prefix. The greater length checked
    // next shows that the reason is appended to the fixed text.
    EXPECT_EQ(MessageOf(box).rfind("Lütfen geçerli bir DLC Paketi indirin.", 0), 0u);
    EXPECT_GT(MessageOf(box).size(), std::string("Lütfen geçerli bir DLC Paketi indirin.").size());
    EXPECT_FALSE(fs::exists(content_ / "DlcPacks" / "junk.v"));
    EXPECT_TRUE(Library().AllDLCDatas.empty());
}

// Unlike a file with bad content, a fetch that fails raises no box: the user is simply returned to
// the library, and no partial file stays behind.
TEST_F(DlcTest, AFailedDownloadReturnsToTheLibraryWithoutAMessage) {
    ASSERT_TRUE(Download(Address("StandaloneWindows/not-there.v")));
    EXPECT_TRUE(panel->_myModLibraryPanel->activeSelf());
    EXPECT_EQ(FindBox("Error"), nullptr);
    EXPECT_FALSE(fs::exists(content_ / "DlcPacks" / "not-there.v"));
}

TEST_F(DlcTest, TogglingWritesTheSettingOfThePackKind) {
    // The pack kind is recognised from the mod name. The mixed case and the marker in the middle
    // of a name show that neither the case nor, for character packs, the position matters, while
    // the value stored keeps the name's own spelling.
    struct {
        const char* modName;
        const char* key;  // null: nothing is stored
        const char* onValue;
        const char* offValue;
    } cases[] = {
        {"Item_Swords", "CurrentitemPacks", "Item_Swords", "defaultitempack"},
        {"big_NPCMOD_orcs", "GetNpcBaseKey_npcbase", "big_NPCMOD_orcs", "npcbase"},
        {"scenery", nullptr, nullptr, nullptr},
    };
    DLCModMain main;
    for (const auto& c : cases)
        main.AllDLCDatas.push_back({c.modName, std::string(c.modName) + ".v", false});
    UIDlcPanelController::SaveDLCModMain(main);
    panelObject->SetActive(true);
    panel->ShowModLibrary();
    ASSERT_EQ(panel->_modElements.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        // The saved entries start inactive, so switching on first and off second makes each call a
        // real change.
        for (bool on : {true, false}) {
            // Settings are emptied before each switch, so the value found afterwards can only have
            // been written by this one.
            engine::Settings::Default().DeleteAll();
            Row(i)->_toggleActive->SetIsOn(on);
            game::UIMessageBox* box = FindBox("[Mod]");
            // A pack of no known kind stores no setting, shows no restart notice and stays
            // inactive in the library even when its toggle is switched on.
            if (c.key == nullptr) {
                EXPECT_EQ(box, nullptr);
                EXPECT_TRUE(engine::Settings::Default().Keys().empty());
                EXPECT_FALSE(Library().AllDLCDatas[i].IsActive);
                continue;
            }
            ASSERT_NE(box, nullptr) << c.modName;
            EXPECT_EQ(MessageOf(box), "Mod Değişiklik algılandı. Oyunu kapatıp açtığınızda aktif olacaktır.");
            // The box is dismissed and frames are pumped at the end of the round, so the next
            // round does not mistake it for its own.
            box->OnOkClicked();
            EXPECT_EQ(engine::Settings::Default().GetString(c.key), on ? c.onValue : c.offValue) << c.modName;
            EXPECT_EQ(Library().AllDLCDatas[i].IsActive, on) << c.modName;
            PumpFrames(30);
        }
    }
}

TEST_F(DlcTest, DeletingAnActiveItemPackRestoresTheDefaultAndKeepsTheFile) {
    ServePack("item_axes.v", "item_axes.prefab");
    ASSERT_TRUE(Download(Address("StandaloneWindows/item_axes.v")));
    ASSERT_NE(Row(0), nullptr);
    Row(0)->_toggleActive->SetIsOn(true);
    ASSERT_NE(FindBox("[Mod]"), nullptr);
    // Closing the notice from the switch ensures that the box found after the delete click was
    // raised by the deletion.
    FindBox("[Mod]")->OnOkClicked();
    PumpFrames(30);
    EXPECT_EQ(engine::Settings::Default().GetString("CurrentitemPacks"), "item_axes");

    Row(0)->_btnDelete->Click();
    // Without going back to the default, the setting would keep naming a pack the library no
    // longer lists.
    EXPECT_EQ(engine::Settings::Default().GetString("CurrentitemPacks"), "defaultitempack");
    EXPECT_NE(FindBox("[Mod]"), nullptr);
    EXPECT_TRUE(Library().AllDLCDatas.empty());
    EXPECT_TRUE(panel->_modElements.empty());
    // Deleting removes the library entry and the row only; the downloaded file stays in its
    // folder.
    EXPECT_TRUE(fs::exists(content_ / "DlcPacks" / "item_axes.v"));
}

}  // namespace

namespace {

// The query and fragment have to be cut off before the last slash is looked for: with "?token=1/2"
// still attached the result would be "2". A path ending in a slash gives an empty name, and text
// without any slash is returned whole.
TEST(DlcAddressTest, FileNameIsTheLastPathSegmentWithoutQueryOrFragment) {
    struct {
        const char* address;
        const char* name;
    } cases[] = {
        {"https://dlc.example.org/packs/item_a.v", "item_a.v"},
        {"https://dlc.example.org/packs/item_a.v?token=1/2", "item_a.v"},
        {"https://dlc.example.org/packs/npcmod.v#top", "npcmod.v"},
        {"https://dlc.example.org/{platform}/item_{platform}.v", "item_{platform}.v"},
        {"https://dlc.example.org/packs/", ""},
        {"item_b.v", "item_b.v"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::UIDlcPanelController::FileNameOfAddress(c.address), c.name) << c.address;
}

}  // namespace
