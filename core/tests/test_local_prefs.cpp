#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "core/prefs/CachedIntPref.h"
#include "core/prefs/LocalPrefs.h"
#include "core/prefs/SettingsDefaults.h"
#include "core/testing/RecordedSystemLines.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "platform/CredentialStore.h"
#include "platform/tests/TempFolder.h"

namespace game {
namespace {

class LocalPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetDataFolder(_data.Path());
        engine::Settings::CloseDefault();
        // The desktop store as the game uses it: under the data folder.
        auto store = std::make_unique<platform::FileCredentialStore>();
        _vault = store.get();
        _previousStore = platform::CredentialStore::Install(std::move(store));
        LocalPrefs::DeleteAll();
    }
    void TearDown() override {
        LocalPrefs::DeleteAll();
        platform::CredentialStore::Install(std::move(_previousStore));
        engine::Settings::CloseDefault();
        engine::Paths::SetDataFolder({});
    }

    platform::testing::TempFolder _data;
    platform::FileCredentialStore* _vault = nullptr;
    std::unique_ptr<platform::ICredentialStore> _previousStore;
};

TEST_F(LocalPrefsTest, FreshStoreReadsTheAccountDefaultsAndWritesThemBack) {
    LocalPrefs& prefs = LocalPrefs::Instance();
    EXPECT_FALSE(LocalPrefs::HasKey("ToggleID"));
    EXPECT_TRUE(prefs.GetRememberMe());
    EXPECT_EQ(prefs.GetLastServerId(), -1);
    EXPECT_EQ(prefs.GetAccountId(), "");
    EXPECT_EQ(prefs.GetLastCharacterName(), "");
    EXPECT_EQ(prefs.GetAccountPassword(), "");
    EXPECT_EQ(LocalPrefs::GetBlockedUsers().size(), 0u);

    EXPECT_EQ(LocalPrefs::GetInt("ToggleID", 99), 1);
    EXPECT_EQ(LocalPrefs::GetInt("LastSelectedServerID", 99), -1);
    EXPECT_EQ(LocalPrefs::GetString("AccountID", "x"), "");
    EXPECT_EQ(LocalPrefs::GetString("LastSelectedCharacterName", "x"), "");
    EXPECT_EQ(LocalPrefs::GetString("PmBlockUserIDList", "x"), "");
    EXPECT_FALSE(LocalPrefs::HasKey("AccountPW")) << "the password never goes to the plain settings";
    EXPECT_EQ(_vault->Read("AccountPW"), std::nullopt) << "an empty password is not stored at all";
}

TEST_F(LocalPrefsTest, FreshStoreReadsEverySettingsDefaultAndWritesItBack) {
    std::set<std::string_view> keys;
    for (const PrefDefault& entry : SettingsDefaults::All()) {
        SCOPED_TRACE(std::string(entry.key));
        EXPECT_TRUE(keys.insert(entry.key).second) << "duplicate key";
        std::string key(entry.key);
        ASSERT_FALSE(LocalPrefs::HasKey(key));
        switch (entry.kind) {
            case PrefKind::Bool:
                EXPECT_EQ(LocalPrefs::GetBool(key, entry.value > 0), entry.value > 0);
                EXPECT_EQ(LocalPrefs::GetInt(key, 42), entry.value > 0 ? 1 : 0);
                break;
            case PrefKind::Int:
                EXPECT_EQ(LocalPrefs::GetInt(key, static_cast<int>(entry.value)),
                          static_cast<int>(entry.value));
                EXPECT_EQ(LocalPrefs::GetInt(key, 42), static_cast<int>(entry.value));
                break;
            case PrefKind::Float:
                EXPECT_FLOAT_EQ(LocalPrefs::GetFloat(key, entry.value), entry.value);
                EXPECT_FLOAT_EQ(LocalPrefs::GetFloat(key, 42.0f), entry.value);
                EXPECT_GE(entry.value, entry.min);
                EXPECT_LE(entry.value, entry.max);
                break;
        }
        EXPECT_TRUE(LocalPrefs::HasKey(key));
    }
    ASSERT_NE(SettingsDefaults::Find("BackgroundSounds"), nullptr);
    EXPECT_FLOAT_EQ(SettingsDefaults::Find("BackgroundSounds")->value, 0.25f);
    EXPECT_EQ(SettingsDefaults::Find("NoSuchKey"), nullptr);
    EXPECT_EQ(SettingsDefaults::VoiceVolumeKey("Ayla"), "Ayla_volume");
}

TEST_F(LocalPrefsTest, ValuesSurviveARestartOfTheStore) {
    LocalPrefs::Instance().SetLastServerId(12);
    LocalPrefs::Instance().SetAccountPassword("kept-across-runs");
    std::string device = LocalPrefs::Instance().GetDeviceId();
    engine::Settings::CloseDefault();
    EXPECT_EQ(LocalPrefs::Instance().GetLastServerId(), 12);
    EXPECT_EQ(LocalPrefs::Instance().GetDeviceId(), device);
    EXPECT_EQ(LocalPrefs::Instance().GetAccountPassword(), "kept-across-runs");
}

TEST_F(LocalPrefsTest, FirstReadFixesTheValue) {
    EXPECT_EQ(LocalPrefs::GetInt("FPS", 2), 2);
    EXPECT_EQ(LocalPrefs::GetInt("FPS", 0), 2);
    EXPECT_EQ(LocalPrefs::GetString("Name", "a"), "a");
    LocalPrefs::SetString("Name", "b");
    EXPECT_EQ(LocalPrefs::GetString("Name", "a"), "b");
    LocalPrefs::SetFloat("CameraFar", 120.5f);
    EXPECT_FLOAT_EQ(LocalPrefs::GetFloat("CameraFar", 100.0f), 120.5f);
}

TEST_F(LocalPrefsTest, BooleansAreStoredAsOneOrZeroAndReadAsPositive) {
    struct Case {
        std::int32_t stored;
        bool read;
    };
    for (const Case& c : {Case{1, true}, Case{5, true}, Case{0, false}, Case{-1, false}}) {
        LocalPrefs::SetInt("Flag", c.stored);
        EXPECT_EQ(LocalPrefs::GetBool("Flag", !c.read), c.read) << c.stored;
    }
    LocalPrefs::SetBool("Flag", true);
    EXPECT_EQ(LocalPrefs::GetInt("Flag", 7), 1);
    LocalPrefs::SetBool("Flag", false);
    EXPECT_EQ(LocalPrefs::GetInt("Flag", 7), 0);
    LocalPrefs::Instance().SetRememberMe(false);
    EXPECT_EQ(LocalPrefs::GetInt("ToggleID", 7), 0);
    EXPECT_FALSE(LocalPrefs::Instance().GetRememberMe());
}

TEST_F(LocalPrefsTest, DeviceIdIsMadeOnceAndRenewedByReset) {
    std::string first = LocalPrefs::Instance().GetDeviceId();
    ASSERT_EQ(first.size(), 32u);
    for (char c : first)
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(c)) << first;
    EXPECT_EQ(LocalPrefs::Instance().GetDeviceId(), first);
    EXPECT_EQ(LocalPrefs::GetString("GetDeviceID", ""), first);
    LocalPrefs::DeleteAll();
    EXPECT_NE(LocalPrefs::Instance().GetDeviceId(), first);
}

TEST_F(LocalPrefsTest, UnusableStoredDeviceIdIsReplaced) {
    engine::ScopedLogCapture capture;
    for (auto damage :
         {+[] { LocalPrefs::SetString("GetDeviceID", ""); }, +[] { LocalPrefs::SetInt("GetDeviceID", 7); }}) {
        damage();
        std::string id = LocalPrefs::Instance().GetDeviceId();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(LocalPrefs::Instance().GetDeviceId(), id);
    }
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "device identifier"));
}

TEST_F(LocalPrefsTest, RememberedPasswordLivesOnlyInTheProtectedStore) {
    const std::string password = "Hunter2-Zebra-Quartz";
    LocalPrefs& prefs = LocalPrefs::Instance();
    prefs.SetAccountId("player1");
    prefs.SetAccountPassword(password);
    EXPECT_EQ(prefs.GetAccountPassword(), password);
    EXPECT_FALSE(LocalPrefs::HasKey("AccountPW"));
    engine::Settings::FlushDefault();
    ASSERT_TRUE(std::filesystem::exists(engine::Settings::Default().file()));
    ASSERT_TRUE(_data.AnyFileContains("player1")) << "the grep sees the plain settings";
    EXPECT_FALSE(_data.AnyFileContains(password));
    EXPECT_FALSE(_data.AnyFileContains("Zebra"));
    EXPECT_TRUE(std::filesystem::exists(_vault->VaultPath()));

    // A successful login with remember-me off stores "" for both.
    prefs.SetAccountId("");
    prefs.SetAccountPassword("");
    EXPECT_EQ(prefs.GetAccountId(), "");
    EXPECT_EQ(prefs.GetAccountPassword(), "");
    EXPECT_EQ(_vault->Read("AccountPW"), std::nullopt);
}

TEST_F(LocalPrefsTest, ResetDeletesEveryValueAndTheRememberedPassword) {
    LocalPrefs& prefs = LocalPrefs::Instance();
    prefs.SetAccountId("player1");
    prefs.SetAccountPassword("pw-to-forget");
    prefs.SetLastServerId(7);
    LocalPrefs::BlockUser("Mallory");
    ASSERT_TRUE(LocalPrefs::IsBlocked("Mallory"));

    LocalPrefs::DeleteAll();
    EXPECT_FALSE(std::filesystem::exists(_vault->VaultPath()));
    EXPECT_FALSE(std::filesystem::exists(_vault->KeyPath()));
    EXPECT_EQ(prefs.GetAccountPassword(), "");
    EXPECT_FALSE(LocalPrefs::HasKey("AccountID"));
    EXPECT_EQ(prefs.GetLastServerId(), -1);
    EXPECT_FALSE(LocalPrefs::IsBlocked("Mallory"));
}

class FailingCredentialStore : public platform::ICredentialStore {
public:
    std::optional<std::string> Read(const std::string&) override {
        throw platform::CredentialStoreError("device locked");
    }
    void Write(const std::string&, const std::string&) override {
        throw platform::CredentialStoreError("device locked");
    }
    void Remove(const std::string&) override { throw platform::CredentialStoreError("device locked"); }
    void RemoveAll() override { throw platform::CredentialStoreError("device locked"); }
};

TEST_F(LocalPrefsTest, FailingCredentialStoreIsLoggedWithoutTheSecret) {
    auto previous = platform::CredentialStore::Install(std::make_unique<FailingCredentialStore>());
    engine::ScopedLogCapture capture;
    LocalPrefs::Instance().SetAccountPassword("TopSecret-991");
    EXPECT_EQ(LocalPrefs::Instance().GetAccountPassword(), "");
    LocalPrefs::DeleteAll();
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "device locked"));
    EXPECT_FALSE(capture.Contains("TopSecret"));
    platform::CredentialStore::Install(std::move(previous));
}

class BlockListTest : public LocalPrefsTest {
protected:
    const std::vector<std::string>& Lines() { return infoBar_.Lines(); }
    testing::RecordedInfoBar infoBar_;
};

TEST_F(BlockListTest, StoredListSkipsEmptyPiecesAndBlockingAppends) {
    LocalPrefs::SetString("PmBlockUserIDList", "|Alice||Bob|");
    EXPECT_EQ(LocalPrefs::GetBlockedUsers(), (std::vector<std::string>{"Alice", "Bob"}));
    LocalPrefs::BlockUser("Carol");
    EXPECT_EQ(LocalPrefs::GetString("PmBlockUserIDList", ""), "Alice|Bob|Carol");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Carol Added To Block List"}));
    EXPECT_TRUE(LocalPrefs::IsBlocked("Carol"));
    EXPECT_FALSE(LocalPrefs::IsBlocked("carol")) << "names compare case-sensitively";
}

TEST_F(BlockListTest, IgnoredRequestsChangeNothingAndWriteNothing) {
    LocalPrefs::BlockUser("Dave");
    LocalPrefs::BlockUser("Dave");
    LocalPrefs::BlockUser("[GM]Eve");
    LocalPrefs::UnblockUser("Nobody");
    EXPECT_EQ(LocalPrefs::GetString("PmBlockUserIDList", ""), "Dave");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Dave Added To Block List"}));
}

TEST_F(BlockListTest, UnblockingTheLastNameStoresAnEmptyList) {
    LocalPrefs::BlockUser("Frank");
    LocalPrefs::UnblockUser("Frank");
    EXPECT_EQ(LocalPrefs::GetString("PmBlockUserIDList", "x"), "");
    EXPECT_TRUE(LocalPrefs::GetBlockedUsers().empty());
    EXPECT_EQ(Lines().back(), "Frank Removed From Block List");
}

TEST_F(BlockListTest, HandedOutListFollowsLaterChanges) {
    const std::vector<std::string>& list = LocalPrefs::GetBlockedUsers();
    LocalPrefs::BlockUser("Gina");
    LocalPrefs::BlockUser("Hank");
    LocalPrefs::GetBlockedUsers();
    EXPECT_EQ(list, (std::vector<std::string>{"Gina", "Hank"}));
    LocalPrefs::UnblockUser("Gina");
    EXPECT_EQ(LocalPrefs::GetBlockedUsers(), (std::vector<std::string>{"Hank"}));
    EXPECT_EQ(&list, &LocalPrefs::GetBlockedUsers());
}

TEST_F(LocalPrefsTest, BlockingWithoutAnInfoBarStillStores) {
    engine::Engine engine;
    LocalPrefs::BlockUser("Ivan");
    EXPECT_TRUE(LocalPrefs::IsBlocked("Ivan"));
}

TEST_F(LocalPrefsTest, CachedIntPrefReadsOnceWithoutWritingDefaults) {
    CachedIntPref pref("SkillAreaLocked", 1);
    EXPECT_EQ(pref.Get(), 1);
    EXPECT_FALSE(LocalPrefs::HasKey("SkillAreaLocked"));
    LocalPrefs::SetInt("SkillAreaLocked", 0);
    EXPECT_EQ(static_cast<std::int32_t>(pref), 1) << "served from the cache";

    int raised = 0;
    auto token = pref.Changed.Add([&] { ++raised; });
    pref.Set(5);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(LocalPrefs::GetInt("SkillAreaLocked", 0), 5);
    LocalPrefs::SetInt("SkillAreaLocked", 9);
    EXPECT_EQ(pref.Get(), 9) << "a set makes the next read go to the store";
    pref.Changed.Remove(token);
    pref.Set(2);
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace game
