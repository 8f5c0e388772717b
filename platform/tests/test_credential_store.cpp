/*
 * Tests the file-backed credential store on real files in temp folders, the in-memory store, and
 * the slot that holds the current one. Many of the file tests write through the store, then
 * inspect or damage its vault and key files directly. A secret that cannot be recovered must read
 * as missing (nullopt).
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/Paths.h"
#include "platform/CredentialStore.h"
#include "platform/tests/TempFolder.h"

namespace platform {
namespace {

using platform::testing::TempFolder;

unsigned ModeOf(const std::filesystem::path& path) {
    struct stat st {};
    // The failure value 0xFFFF lies outside the masked range, which ends at 0777, so a file that
    // is not there can never match an expected mode.
    if (::stat(path.c_str(), &st) != 0)
        return 0xFFFF;
    return st.st_mode & 0777;
}

class FileCredentialStoreTest : public ::testing::Test {
protected:
    TempFolder _folder;
    std::filesystem::path DataDir() const { return _folder.Path() / "data"; }
};

TEST_F(FileCredentialStoreTest, RoundTripsSecretsAcrossInstances) {
    {
        FileCredentialStore store(DataDir());
        EXPECT_EQ(store.Read("AccountPW"), std::nullopt);
        store.Write("AccountPW", "s3cret-Passw0rd");
        store.Write("Other", "");
    }
    FileCredentialStore reopened(DataDir());
    EXPECT_EQ(reopened.Read("AccountPW"), "s3cret-Passw0rd");
    // An empty secret is a stored value: it must come back as an empty string, not as nullopt like
    // a key that was never written.
    EXPECT_EQ(reopened.Read("Other"), "");
    reopened.Write("AccountPW", "changed");
    EXPECT_EQ(reopened.Read("AccountPW"), "changed");
    reopened.Remove("AccountPW");
    EXPECT_EQ(reopened.Read("AccountPW"), std::nullopt);
    EXPECT_EQ(reopened.Read("Other"), "");
}

TEST_F(FileCredentialStoreTest, NeverWritesTheSecretInTheClear) {
    const std::string secret = "Plain-Text-Password-4711";
    FileCredentialStore store(DataDir());
    store.Write("AccountPW", secret);
    // The second write covers rewriting a vault that already exists.
    store.Write("AccountPW", secret);
    EXPECT_FALSE(_folder.AnyFileContains(secret));
    // Searching for the tail alone also catches a secret that is only partly hidden.
    EXPECT_FALSE(_folder.AnyFileContains("4711"));
    EXPECT_EQ(ModeOf(store.KeyPath()), 0600u);
    EXPECT_EQ(ModeOf(store.VaultPath()), 0600u);
}

TEST_F(FileCredentialStoreTest, RemoveAllDeletesVaultAndKey) {
    FileCredentialStore store(DataDir());
    store.Write("AccountPW", "pw");
    ASSERT_TRUE(std::filesystem::exists(store.KeyPath()));
    store.RemoveAll();
    EXPECT_FALSE(std::filesystem::exists(store.KeyPath()));
    EXPECT_FALSE(std::filesystem::exists(store.VaultPath()));
    EXPECT_EQ(store.Read("AccountPW"), std::nullopt);
    // The same instance must stay usable after its key is deleted, so this write has to start from
    // nothing.
    store.Write("AccountPW", "again");
    EXPECT_EQ(store.Read("AccountPW"), "again");
}

TEST_F(FileCredentialStoreTest, DamagedFilesReadAsMissingAndAreReplacedOnWrite) {
    struct Damage {
        const char* what;
        void (*apply)(const FileCredentialStore&);
    };
    const Damage damages[] = {
        {"flipped vault byte",
         [](const FileCredentialStore& s) {
             std::fstream f(s.VaultPath(), std::ios::in | std::ios::out | std::ios::binary);
             f.seekg(20);
             char c = 0;
             f.get(c);
             // Reading moved the position on, so it goes back to offset 20. The XOR flips one bit,
             // so the byte changes whatever it held.
             f.seekp(20);
             f.put(static_cast<char>(c ^ 0x40));
         }},
        {"truncated vault",
         [](const FileCredentialStore& s) { std::filesystem::resize_file(s.VaultPath(), 10); }},
        {"lost key", [](const FileCredentialStore& s) { std::filesystem::remove(s.KeyPath()); }},
        {"short key", [](const FileCredentialStore& s) { std::filesystem::resize_file(s.KeyPath(), 5); }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        // A folder of its own for each case keeps one kind of damage from affecting the next.
        TempFolder folder;
        FileCredentialStore store(folder.Path());
        store.Write("AccountPW", "before");
        damage.apply(store);
        EXPECT_EQ(store.Read("AccountPW"), std::nullopt);
        store.Write("AccountPW", "after");
        EXPECT_EQ(store.Read("AccountPW"), "after");
    }
}

TEST_F(FileCredentialStoreTest, RestrictsAKeyFileOthersCouldRead) {
    FileCredentialStore store(DataDir());
    store.Write("AccountPW", "pw");
    std::filesystem::permissions(store.KeyPath(), std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    // The read itself has to tighten the mode: the key file goes from 0604 back to 0600 without
    // another write.
    EXPECT_EQ(store.Read("AccountPW"), "pw");
    EXPECT_EQ(ModeOf(store.KeyPath()), 0600u);
}

TEST(FileCredentialStoreDefaultFolder, FollowsTheEngineDataFolder) {
    TempFolder first;
    TempFolder second;
    // Built without a folder and before one is set, so the store must look the folder up when
    // used. The same instance then finds nothing in the second folder and finds "one" again when
    // the first is back.
    FileCredentialStore store;
    engine::Paths::SetDataFolder(first.Path());
    store.Write("AccountPW", "one");
    engine::Paths::SetDataFolder(second.Path());
    EXPECT_EQ(store.Read("AccountPW"), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(first.Path() / "credentials.vault"));
    engine::Paths::SetDataFolder(first.Path());
    EXPECT_EQ(store.Read("AccountPW"), "one");
    // The setting outlives the test, so it must not keep naming a folder that is about to be
    // removed.
    engine::Paths::SetDataFolder({});
}

TEST(MemoryCredentialStore, BehavesLikeAStore) {
    MemoryCredentialStore store;
    store.Write("a", "1");
    store.Write("b", "2");
    store.Remove("a");
    EXPECT_EQ(store.Read("a"), std::nullopt);
    EXPECT_EQ(store.Read("b"), "2");
    store.RemoveAll();
    EXPECT_EQ(store.Read("b"), std::nullopt);
}

TEST(CredentialStoreSlot, InstallReplacesAndReturnsThePrevious) {
    auto memory = std::make_unique<MemoryCredentialStore>();
    // Kept for comparing addresses after the move. The second Install must hand this same store
    // back, and it also restores the earlier one for later tests.
    auto* raw = memory.get();
    auto previous = CredentialStore::Install(std::move(memory));
    EXPECT_EQ(&CredentialStore::Current(), raw);
    auto back = CredentialStore::Install(std::move(previous));
    EXPECT_EQ(back.get(), raw);
}

}  // namespace
}  // namespace platform
