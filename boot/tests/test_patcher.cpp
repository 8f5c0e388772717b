/*
 * Runs the patcher against local servers, from comparing manifests to the stored files and the
 * events it raises. The usual path is OnFetchCompleted, CheckUpdates, the consent gate, then the
 * "Need Download" box, whose OK starts the transfers and ends in a completed or a failed run. The
 * fixture counts the events and can hold the consent step back, so a test can look at the queue
 * before anything is fetched. Addresses, the download mode and the totals are static members of
 * the controller, so tests set them before the step that reads them. Other tests cover the byte
 * counting of a transfer, the file names a manifest may use and a single download task.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "boot/patcher/FileFetch.h"
#include "boot/tests/test_patcher_support.h"
#include "engine/DurableFile.h"
#include "platform/CredentialStore.h"

namespace {

using game::PatcherInput;
using game::VersionControlData;
using game::VersionDatas;
using game::VPatcherController;
using patcher_test::ContentServer;
using patcher_test::PackedContent;
namespace fs = std::filesystem;

// A patcher in the scene with its events recorded, and a consent gate that
// either agrees at once or keeps the step until the test agrees.
class PatcherTest : public patcher_test::PatcherFixture {
protected:
    void SetUp() override {
        PatcherFixture::SetUp();
        // The patcher passes the rest of its work as a function. With autoAgree off it is kept,
        // and the run stands still until the test calls pendingConsent().
        VPatcherController::SetConsentGate([this](std::function<void()> step) {
            ++consentAsks;
            if (autoAgree)
                step();
            else
                pendingConsent = std::move(step);
        });
        patcher = MakePatcher();
    }

    // Clears the event records and adds a fresh patcher, so a second run in one test counts from
    // zero. consentAsks and localVersion are not cleared and carry over. The callbacks write into
    // the fixture, so they must not fire after it is gone.
    VPatcherController* MakePatcher() {
        complete = noNeed = failed = 0;
        progress.clear();
        failedNames.clear();
        auto* p = engine::GameObject::Create("patcher")->AddComponent<VPatcherController>();
        p->OnDownloadingComplete.Add([this] { ++complete; });
        p->NoNeedUpdate.Add([this] { ++noNeed; });
        p->OnProgressChanged.Add([this](float f) { progress.push_back(f); });
        p->OnLocalVersionSettet.Add([this](std::int32_t v) { localVersion = v; });
        p->OnDownloadingFailed.Add([this](const std::vector<std::string>& names) {
            ++failed;
            failedNames = names;
        });
        return p;
    }

    // The packed manifest together with the cipher pairs, as a full run needs them.
    PatcherInput Served() const {
        return {PackedContent::Get().manifestText, PackedContent::Get().cipherPairs};
    }

    // Passes only a manifest and no cipher pairs, for tests that use invented entries.
    static PatcherInput WithManifest(const VersionControlData& manifest) {
        return {game::ManifestToJson(manifest), std::nullopt};
    }

    // The order matters: OnFetchCompleted sets the download address that the transfers use, so it
    // comes before CheckUpdates. A test that needs another address makes the two calls itself and
    // sets DownloadURL between them.
    void Run(const PatcherInput& input) {
        patcher->OnFetchCompleted();
        patcher->CheckUpdates(input);
    }

    // Presses OK on the download question and waits for the run's end.
    bool AcceptAndWait() {
        // Returns false at once when there is no question to answer. True means only that the run
        // ended, whether complete or failed, so callers still check which it was.
        game::UIMessageBox* box = FindBox("Need Download");
        if (box == nullptr)
            return false;
        box->OnOkClicked();
        return PumpUntil([this] { return complete > 0 || failed > 0; });
    }

    // Reads the file from the disk on each call, so the checks see what was really stored and not
    // what the patcher holds in memory.
    VersionControlData LocalManifest() const { return game::ReadManifestFile(content_ / "version.json"); }

    // The result points into the manifest passed in, so that manifest must outlive it. A name that
    // is not listed gives nullptr.
    static const VersionDatas* EntryOf(const VersionControlData& m, const std::string& name) {
        for (const auto& e : m.VersionDatas) {
            if (e.FileName == name)
                return &e;
        }
        return nullptr;
    }

    static VersionDatas Entry(std::string name, std::string hash, std::int64_t size, bool chunked = false) {
        VersionDatas e;
        e.FileName = std::move(name);
        e.Hash = std::move(hash);
        e.FileSize = size;
        e.IsChunked = chunked;
        return e;
    }

    // Belongs to its game object in the scene. The fixture neither owns nor deletes it.
    VPatcherController* patcher = nullptr;
    bool autoAgree = true;
    int consentAsks = 0;
    std::function<void()> pendingConsent;
    int complete = 0, noNeed = 0, failed = 0;
    // Stays at -1 until the patcher reports the stored version, so a missing event cannot pass for
    // a real value.
    std::int32_t localVersion = -1;
    std::vector<float> progress;
    std::vector<std::string> failedNames;
};

// A transfer on another thread that writes its chunks and finishes between
// any two reads of the poller: every landing point must add up to the file.
TEST(GrowthPoller, ReportsEveryByteWhereverTheLastChunkLands) {
    // Stands in for a transfer whose state changes between reads. Each call to IsDone or
    // BytesWritten counts as one read, and the change happens before the value is returned. The
    // fields are mutable because these reads are const.
    struct Fetch {
        int finishAtRead;
        mutable int reads = 0;
        mutable bool done = false;
        mutable std::int64_t written = 0;
        void Advance() const {
            ++reads;
            if (reads == 2 && !done)
                written = 40;  // a chunk while running
            // With finishAtRead 5, read 2 shows 40 bytes and read 5 shows 100 along with the done
            // flag, so the poller has to report 40 and then 60. With 1 or 2 the value 40 is never
            // seen and all 100 come in one go.
            if (reads == finishAtRead) {
                written = 100;  // the last chunk and the done flag, at once
                done = true;
            }
        }
        bool IsDone() const {
            Advance();
            return done;
        }
        std::int64_t BytesWritten() const {
            Advance();
            return written;
        }
    };
    // The finish is moved over reads 1 to 8, so it lands both on a done check and on a byte count,
    // whichever order the poller reads them in.
    for (int landing = 1; landing <= 8; ++landing) {
        SCOPED_TRACE(landing);
        Fetch fetch{landing};
        game::GrowthPoller poller;
        std::int64_t reported = 0;
        for (int frame = 0; frame < 20; ++frame) {
            const auto look = poller.Next(fetch);
            // The growth is added before the done check, because the look that reports the end can
            // also carry the last bytes.
            reported += look.growth;
            if (look.done)
                break;
        }
        EXPECT_TRUE(fetch.done);
        EXPECT_EQ(reported, 100);
    }
}

// Reserved names are refused in any letter case, as VERSION.JSON and dlc.JSON show, and so are the
// endings of working copies such as .tmp, .BAK and .part. On length, 251 letters plus ".v" make
// 253 characters and pass, while 256 do not. The name list is the contract: a new file of the
// client's own that sits in the content folder needs a case here.
TEST_F(PatcherTest, ManifestNamesThatLeaveTheContentFolderOrNameClientFilesAreRefused) {
    struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"AB12CD34.v", true},
        {"bundle with space.v", true},
        {"../x", false},
        {"..", false},
        {".", false},
        {"", false},
        {"sub/file.v", false},
        {"sub\\file.v", false},
        {"/etc/passwd", false},
        {"C:evil.v", false},
        {"version.json", false},
        {"VERSION.JSON", false},
        {"Dlc.json", false},
        {"dlc.JSON", false},
        {"settings.json", false},
        {"credentials.key", false},
        {"Credentials.Vault", false},
        {"DlcPacks", false},
        {"a.v.tmp", false},
        {"a.v.BAK", false},
        {"a.v.part", false},
        {".hidden", false},
        {"name.", false},
        {"name ", false},
        {"line\nbreak.v", false},
        {"tab\t.v", false},
        {"stream.v:evil", false},
        {"wild*.v", false},
        {"\xC3\xA9t\xC3\xA9.v", false},
        {std::string(256, 'a'), false},
        {std::string(251, 'a') + ".v", true},
    };
    for (const auto& c : cases) {
        auto path = VPatcherController::ContentFilePath(c.name);
        EXPECT_EQ(path.has_value(), c.accepted) << c.name;
        // An accepted name must also end up directly in the content folder, not in a folder below
        // or beside it.
        if (path) {
            EXPECT_EQ(path->parent_path(), content_) << c.name;
        }
    }
}

// A hostile patch server that serves files under the names of the credential
// store, the settings and the content folder's own files: whatever it names,
// nothing but the content files changes, and the remembered password still
// opens with its own key.
TEST_F(PatcherTest, AManifestNamingTheDataFolderFilesChangesNothingOutsideTheContentFolder) {
    // Writing a password makes the store create its key file in the data folder, and the check on
    // credentials.key below relies on that.
    platform::FileCredentialStore store;
    store.Write("password", "remembered secret");
    patcher_test::WriteText(data_ / "settings.json", R"({"string":{"LastServer":"1"}})");
    patcher_test::WriteText(content_ / "Dlc.json", R"({"Mods":[]})");
    patcher_test::WriteText(content_ / "DlcPacks" / "pack.v", "pack");
    patcher_test::WriteText(content_ / "old.v.bak", "kept");
    // Every file but the content files the manifest may name and the manifest itself.
    auto snapshot = [this] {
        // Maps each path to the file's text, so comparing two snapshots shows changed, added and
        // removed files alike. The two files left out are the ones a correct run is expected to
        // write.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(data_)) {
            const fs::path relative = fs::relative(entry.path(), data_);
            if (entry.is_regular_file() && relative != fs::path("content") / "fine.v" &&
                relative != fs::path("content") / "version.json")
                files[relative.string()] = patcher_test::ReadText(entry.path());
        }
        return files;
    };
    const auto before = snapshot();
    ASSERT_EQ(before.count("credentials.key"), 1u);

    const fs::path hostileDir = root_ / "hostile";
    // The key has the 32 bytes its manifest entry states, and the other files are one byte long,
    // as listed. A served file is therefore refused for its name and not for a wrong size.
    const std::string chosenKey(32, 'K');
    for (const char* name : {"credentials.key", "credentials.vault", "settings.json", "fine.v", "Dlc.json",
                             "DlcPacks", "version.json", "old.v.bak"})
        patcher_test::WriteText(hostileDir / name, name == std::string("credentials.key") ? chosenKey : "x");
    testserver::HttpServerOptions options;
    options.contentDir = hostileDir;
    testserver::HttpServer hostile(options);
    hostile.Start();
    // Set before Run, because the download address is built from this base during the run.
    VPatcherController::DownloadBaseURL = hostile.BaseUrl() + "/";

    VersionControlData remote;
    remote.VersionDatas = {Entry("credentials.key", "h", 32),
                           Entry("credentials.vault", "h", 1),
                           Entry("settings.json", "h", 1),
                           Entry("../settings.json", "h", 1),
                           Entry("../credentials.key", "h", 32),
                           Entry("content/../credentials.key", "h", 32),
                           Entry(data_.string() + "/settings.json", "h", 1),
                           Entry("Dlc.json", "h", 1),
                           Entry("DlcPacks", "h", 1),
                           Entry("DlcPacks/pack.v", "h", 1),
                           Entry("version.json", "h", 1),
                           Entry("old.v.bak", "h", 1),
                           Entry("fine.v", "h", 1)};
    Run(WithManifest(remote));
    ASSERT_TRUE(AcceptAndWait());

    EXPECT_EQ(snapshot(), before);
    // The password can be read back only if both the key and the vault are still the ones written
    // at the start.
    EXPECT_EQ(store.Read("password"), "remembered secret");
    EXPECT_EQ(patcher_test::ReadText(content_ / "fine.v"), "x");
    // The manifest lists 13 entries, and fine.v is the only acceptable one, which leaves 12
    // failures.
    EXPECT_EQ(failedNames.size(), 12u);
    // The stored manifest records the one file that came, and none of the refused names.
    std::vector<std::string> recorded;
    for (const VersionDatas& e : game::ReadManifestFile(content_ / "version.json").VersionDatas)
        recorded.push_back(e.FileName);
    EXPECT_EQ(recorded, std::vector<std::string>{"fine.v"});
    hostile.Stop();
}

// A returning player's content sat in the data folder itself: it moves into
// the content folder on the first start, nothing is fetched again, and the
// credential and settings files stay where they were, whatever the old
// manifest listed.
TEST_F(PatcherTest, AReturningPlayersContentMovesIntoTheContentFolderWithoutADownload) {
    // Removes the content folder that the fixture made, so the disk looks as it did when content
    // lay directly in the data folder.
    fs::remove_all(content_);
    const VersionControlData& served = PackedContent::Get().manifest;
    // The old manifest also lists the key file and the log folder. Being listed must not be enough
    // to have them moved.
    VersionControlData old = served;
    old.VersionDatas.push_back(Entry("credentials.key", "h", 3));
    old.VersionDatas.push_back(Entry("logs", "h", 3));
    game::WriteManifestFile(data_ / "version.json", old);
    // Chunked entries are left out because the patcher does not queue them as files of their own.
    for (const VersionDatas& e : served.VersionDatas) {
        if (!e.IsChunked)
            patcher_test::WriteText(data_ / e.FileName, ServedBytes(e.FileName));
    }
    patcher_test::WriteText(data_ / "credentials.key", "KEY");
    patcher_test::WriteText(data_ / "settings.json", "{}");
    patcher_test::WriteText(data_ / "logs" / "client.log", "line");
    patcher_test::WriteText(data_ / "Dlc.json", R"({"Mods":[]})");
    patcher_test::WriteText(data_ / "DlcPacks" / "pack.v", "pack");
    // Cleared so that the empty request list further down speaks for this run alone.
    ContentServer().ClearRequests();

    Run(Served());
    // Waits for either outcome. If the patcher wrongly asks for a download, the wait ends there
    // and the checks below fail at once instead of after the full time limit.
    ASSERT_TRUE(PumpUntil([this] { return noNeed > 0 || FindBox("Need Download") != nullptr; }));
    EXPECT_EQ(noNeed, 1);
    EXPECT_EQ(FindBox("Need Download"), nullptr);
    EXPECT_TRUE(ContentServer().Requests().empty());

    for (const VersionDatas& e : served.VersionDatas) {
        if (e.IsChunked)
            continue;
        // Each moved file must arrive unchanged and be gone from its old place, so a plain copy
        // would not pass.
        EXPECT_EQ(patcher_test::ReadText(content_ / e.FileName), ServedBytes(e.FileName)) << e.FileName;
        EXPECT_FALSE(fs::exists(data_ / e.FileName)) << e.FileName;
    }
    EXPECT_TRUE(fs::exists(content_ / "version.json"));
    EXPECT_FALSE(fs::exists(data_ / "version.json"));
    EXPECT_EQ(patcher_test::ReadText(content_ / "Dlc.json"), R"({"Mods":[]})");
    EXPECT_EQ(patcher_test::ReadText(content_ / "DlcPacks" / "pack.v"), "pack");
    EXPECT_EQ(patcher_test::ReadText(data_ / "credentials.key"), "KEY");
    EXPECT_EQ(patcher_test::ReadText(data_ / "settings.json"), "{}");
    EXPECT_EQ(patcher_test::ReadText(data_ / "logs" / "client.log"), "line");
    EXPECT_FALSE(fs::exists(content_ / "credentials.key"));
}

TEST_F(PatcherTest, FirstStartWritesAnEmptyManifestAndQueuesEveryUnchunkedFile) {
    VersionControlData remote;
    remote.CurrentVersion = 4;
    remote.VersionDatas = {Entry("a.v", "h1", 10), Entry("chunked.v", "h2", 20, true),
                           Entry("b.v", "h3", 30)};
    // Consent is held back so that the queue and the totals can be read before any question or
    // transfer.
    autoAgree = false;
    Run(WithManifest(remote));

    const VersionControlData local = LocalManifest();
    // The new local manifest starts at version 1 and does not take over the 4 from the server.
    EXPECT_EQ(local.CurrentVersion, 1);
    EXPECT_TRUE(local.VersionDatas.empty());
    EXPECT_EQ(localVersion, 1);
    ASSERT_EQ(patcher->QueuedFiles().size(), 2u);
    EXPECT_EQ(patcher->QueuedFiles()[0].FileName, "a.v");
    EXPECT_EQ(patcher->QueuedFiles()[1].FileName, "b.v");
    // 10 + 30 = 40. The 20 bytes of the chunked file count neither in the size nor in the number
    // of files.
    EXPECT_EQ(VPatcherController::TotalDownloadableBytes, 40);
    EXPECT_EQ(VPatcherController::TotalDownloadableFilesCount, 2);
    EXPECT_EQ(patcher->patcherState, game::PatcherState::DOWNLOADING_FILES);
    // The question waits for consent.
    EXPECT_EQ(consentAsks, 1);
    EXPECT_EQ(FindBox("Need Download"), nullptr);
    pendingConsent();
    EXPECT_NE(FindBox("Need Download"), nullptr);
    // The first progress value reported is 1 and the last is 0, so by the time of the question the
    // bar has been put back for the download.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_FLOAT_EQ(progress.front(), 1.0f);
    EXPECT_FLOAT_EQ(progress.back(), 0.0f);
}

// One entry for each reason: changed.v has a new hash, case.v differs from Case.v because names
// are compared with their letter case, and new.v is not known locally. same.v is current, and
// chunk.v is skipped despite its new hash because it is chunked. The queue keeps the order of the
// server's manifest.
TEST_F(PatcherTest, ComparisonQueuesOnlyChangedOrMissingUnchunkedFiles) {
    VersionControlData local;
    local.CurrentVersion = 9;
    local.VersionDatas = {Entry("same.v", "h", 1), Entry("changed.v", "old", 1), Entry("chunk.v", "old", 1),
                          Entry("Case.v", "h", 1)};
    game::WriteManifestFile(content_ / "version.json", local);
    VersionControlData remote;
    remote.VersionDatas = {Entry("same.v", "h", 1), Entry("changed.v", "new", 1),
                           Entry("chunk.v", "new", 1, true), Entry("case.v", "h", 1), Entry("new.v", "n", 1)};
    autoAgree = false;
    Run(WithManifest(remote));

    std::vector<std::string> queued;
    for (const auto& e : patcher->QueuedFiles())
        queued.push_back(e.FileName);
    EXPECT_EQ(queued, (std::vector<std::string>{"changed.v", "case.v", "new.v"}));
    // The version reported is the one in the stored manifest, here 9.
    EXPECT_EQ(localVersion, 9);
}

// Both manifests are the same, so nothing is queued. The consent step still comes first, and
// NoNeedUpdate may fire only once it has been released.
TEST_F(PatcherTest, NothingToDownloadStillAsksConsentBeforeNoNeedUpdate) {
    VersionControlData same;
    same.VersionDatas = {Entry("a.v", "h", 5)};
    game::WriteManifestFile(content_ / "version.json", same);
    autoAgree = false;
    Run(WithManifest(same));

    EXPECT_EQ(consentAsks, 1);
    EXPECT_EQ(noNeed, 0);
    pendingConsent();
    EXPECT_EQ(noNeed, 1);
    EXPECT_EQ(FindBox("Need Download"), nullptr);
    EXPECT_EQ(complete, 0);
}

TEST_F(PatcherTest, WithoutAConsentPanelNothingProceeds) {
    // Clears the gate that SetUp installed. With no gate the step is not run and an error is
    // logged, so missing consent is never taken as given.
    VPatcherController::SetConsentGate(nullptr);
    VersionControlData remote;
    remote.VersionDatas = {Entry("a.v", "h", 5)};
    Run(WithManifest(remote));
    // A few frames give a delayed question or event the chance to appear before its absence is
    // checked.
    PumpFrames(3);
    EXPECT_EQ(FindBox("Need Download"), nullptr);
    EXPECT_EQ(noNeed + complete, 0);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "privacy consent"));
}

TEST_F(PatcherTest, QuestionStatesTheQueuedSizeInMegabytes) {
    // 1048576 + 2097152 = 3145728 bytes, which divided by 1048576 is 3.00. The size is shown with
    // two decimals.
    VersionControlData remote;
    remote.VersionDatas = {Entry("a.v", "h", 1048576), Entry("b.v", "h", 2097152)};
    Run(WithManifest(remote));
    game::UIMessageBox* box = FindBox("Need Download");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageOf(box),
              "In-game download (3.00 MB) required. Press 'OK' to continue. Wi-Fi connection recommended for "
              "faster download.");
    EXPECT_EQ(box->messageBoxType(), game::MessageBoxType::OkCancel);
    EXPECT_EQ(box->MessageBoxID(), "");
}

// Two files of 3000000000 bytes make 6000000000, more than 32 bits can hold. A sum that would
// overflow stays at INT64_MAX, and a negative size counts as zero, so -7 and 10 give 10.
TEST_F(PatcherTest, QueuedSizesAreSummedInSixtyFourBitsAndStopAtTheLargestCount) {
    struct Case {
        std::vector<std::int64_t> sizes;
        std::int64_t total;
    };
    const Case cases[] = {
        {{3000000000, 3000000000}, 6000000000},
        {{INT64_MAX, INT64_MAX, 5}, INT64_MAX},
        {{-7, 10}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        VersionControlData remote;
        for (std::size_t i = 0; i < c.sizes.size(); ++i)
            remote.VersionDatas.push_back(Entry("f" + std::to_string(i) + ".v", "h", c.sizes[i]));
        // The total is static, so a run has to start its count afresh. Each case expects its own
        // sum exactly, and a value carried over from the case before would show.
        patcher = MakePatcher();
        Run(WithManifest(remote));
        EXPECT_EQ(VPatcherController::TotalDownloadableBytes, c.total);
    }
}

TEST_F(PatcherTest, CancelOnTheQuestionQuitsWithoutDownloading) {
    VersionControlData remote;
    remote.VersionDatas = {Entry(PackedContent::Get().manifest.VersionDatas[0].FileName, "h", 5)};
    Run(WithManifest(remote));
    game::UIMessageBox* box = FindBox("Need Download");
    ASSERT_NE(box, nullptr);
    box->OnCancelClicked();
    EXPECT_TRUE(engine::Application::quitRequested());
    // Frames run on after the quit request, so a transfer that had been started anyway would reach
    // the server and be counted.
    PumpFrames(5);
    EXPECT_EQ(ContentServer().CountRequests("/StandaloneWindows/" + remote.VersionDatas[0].FileName), 0u);
}

TEST_F(PatcherTest, UnreadableLocalManifestCountsAsEmpty) {
    // Text that does not parse as JSON must not stop the run. Both remote files are queued as on a
    // first start, and a warning is logged.
    patcher_test::WriteText(content_ / "version.json", "{not json");
    VersionControlData remote;
    remote.VersionDatas = {Entry("a.v", "h", 1), Entry("b.v", "h", 1)};
    autoAgree = false;
    Run(WithManifest(remote));
    EXPECT_EQ(patcher->QueuedFiles().size(), 2u);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "treated as empty"));
}

TEST_F(PatcherTest, UnreadableServerManifestIsDroppedWithALogLine) {
    autoAgree = true;
    // The text is cut off and cannot be parsed. The run still goes on through the consent step and
    // ends with NoNeedUpdate, as there is nothing to compare against.
    Run({"[1,2", std::nullopt});
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "server's manifest"));
    EXPECT_EQ(noNeed, 1);
}

// The whole road against the local server, once per download mode (and for
// modes outside the range, which fall back to the built-in one).
class PatcherModeTest : public PatcherTest, public ::testing::WithParamInterface<int> {};

TEST_P(PatcherModeTest, DownloadsEveryFileRecordsTheServedHashesAndNeedsNoSecondRun) {
    VPatcherController::DownloadType = GetParam();
    // Guards the recorded steps, so an observer call from another thread cannot collide with the
    // test reading the list.
    std::mutex stepsMutex;
    std::vector<std::pair<std::string, fs::path>> steps;
    const auto previousObserver =
        engine::DurableFile::SetObserver([&](std::string_view step, const fs::path& path) {
            std::lock_guard lock(stepsMutex);
            steps.emplace_back(std::string(step), path);
        });
    // Puts the earlier observer back on every way out, a failed ASSERT included. The installed
    // observer refers to local variables, so it must not outlive this test. restore is declared
    // after those variables and is therefore destroyed before them.
    struct RestoreObserver {
        engine::DurableFile::Observer previous;
        ~RestoreObserver() { engine::DurableFile::SetObserver(previous); }
    } restore{previousObserver};
    const VersionControlData& served = PackedContent::Get().manifest;
    // A leftover from an interrupted run is not taken for the new file.
    patcher_test::WriteText(content_ / (served.VersionDatas[0].FileName + ".tmp"), "stale");
    // The HEAD check near the end looks at the whole request list, so requests from earlier tests
    // must be out of it.
    ContentServer().ClearRequests();
    autoAgree = false;
    Run(Served());
    ASSERT_EQ(consentAsks, 1);
    ASSERT_EQ(FindBox("Need Download"), nullptr);
    pendingConsent();
    ASSERT_TRUE(AcceptAndWait());

    EXPECT_EQ(failed, 0) << (failedNames.empty() ? "" : failedNames[0]);
    EXPECT_EQ(complete, 1);
    const VersionControlData local = LocalManifest();
    // The packed manifest's entries are recorded, but the local version stays at the 1 of a first
    // start.
    EXPECT_EQ(local.CurrentVersion, 1);
    for (const VersionDatas& e : served.VersionDatas) {
        if (e.IsChunked)
            continue;
        EXPECT_EQ(patcher_test::ReadText(content_ / e.FileName), ServedBytes(e.FileName)) << e.FileName;
        EXPECT_FALSE(fs::exists(content_ / (e.FileName + ".tmp"))) << e.FileName;
        const VersionDatas* rec = EntryOf(local, e.FileName);
        ASSERT_NE(rec, nullptr) << e.FileName;
        EXPECT_EQ(rec->Hash, e.Hash);
        EXPECT_EQ(rec->FileSize, e.FileSize);
    }
    // Every file and every manifest write is on the disk before its name points at
    // it, and the folder is flushed after the rename.
    {
        std::lock_guard lock(stepsMutex);
        std::vector<std::string> names;
        for (const VersionDatas& e : served.VersionDatas) {
            if (!e.IsChunked)
                names.push_back(e.FileName);
        }
        names.push_back("version.json");
        // For a file a.v the list must hold, one directly after the other: sync of a file whose
        // name begins with "a.v.", rename to a.v, and sync of the content folder. Since neighbours
        // are compared, steps of another file in between would fail the test. std::find takes the
        // first rename to the name, which for version.json is its first write.
        for (const std::string& name : names) {
            const fs::path target = content_ / name;
            auto rename =
                std::find(steps.begin(), steps.end(), std::make_pair(std::string("rename"), target));
            ASSERT_NE(rename, steps.end()) << name;
            // Makes sure there is an entry before the rename, because the next line steps back by
            // one.
            ASSERT_NE(rename, steps.begin()) << name;
            const auto& sync = *(rename - 1);
            EXPECT_EQ(sync.first, "sync") << name;
            EXPECT_EQ(sync.second.parent_path(), content_) << name;
            EXPECT_EQ(sync.second.filename().string().rfind(name + ".", 0), 0u) << sync.second;
            ASSERT_NE(rename + 1, steps.end()) << name;
            EXPECT_EQ(*(rename + 1), std::make_pair(std::string("sync folder"), content_)) << name;
        }
    }
    ASSERT_TRUE(VPatcherController::VersionControlData.has_value());
    EXPECT_EQ(VPatcherController::VersionControlData->VersionDatas.size(), served.VersionDatas.size());
    EXPECT_EQ(patcher->CurrentDownloadingFileName, "");
    EXPECT_EQ(VPatcherController::TotalDownloadedFilesCount, VPatcherController::TotalDownloadableFilesCount);
    EXPECT_TRUE(game::ContentCipher::TablesReady());
    for (float f : progress) {
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    // Works out the mode that really ran: 0 and 9 lie outside 1 to 5 and become the built-in one,
    // so the checks below hold for them too.
    const int mode =
        GetParam() >= 1 && GetParam() <= 5 ? GetParam() : VPatcherController::kBuiltInDownloadType;
    // Only modes 4 and 5 are held to an exact byte total. For the lower modes just the file count
    // is compared.
    if (mode >= 4) {
        EXPECT_EQ(VPatcherController::TotalDownloadedBytes, VPatcherController::TotalDownloadableBytes);
    }
    const auto requests = ContentServer().Requests();
    const bool askedSize = std::any_of(requests.begin(), requests.end(), [&](const auto& r) {
        return r.method == "HEAD" && r.path == "/StandaloneWindows/" + served.VersionDatas[0].FileName;
    });
    // Only mode 2 asks for a file's size with a HEAD request before fetching it. In the other
    // modes such a request is a failure.
    EXPECT_EQ(askedSize, mode == 2);
    if (mode == 5) {
        EXPECT_TRUE(log_->Contains("New Download System Completed.1"));
        EXPECT_TRUE(log_->Contains("New Download System Completed.2"));
    }
    if (mode != GetParam()) {
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "Unknown DownloadType"));
    }

    // The next start finds everything current.
    engine::Destroy(&patcher->gameObject());
    PumpFrames(1);
    patcher = MakePatcher();
    autoAgree = true;  // given in the first run
    Run(Served());
    EXPECT_EQ(noNeed, 1);
    EXPECT_EQ(FindBox("Need Download"), nullptr);
    EXPECT_TRUE(patcher->QueuedFiles().empty());
}

// A server that drops the connection half-way through a file: the stored
// file stays, the run reports it, and OK on the failure box fetches it again.
TEST_P(PatcherModeTest, DroppedTransferKeepsTheOldFileAndCanBeRetried) {
    VPatcherController::DownloadType = GetParam();
    // A copy, because the entry is used in both manifests and in the addresses throughout the
    // test.
    const VersionDatas served = PackedContent::Get().manifest.VersionDatas.at(0);
    VersionControlData local;
    local.CurrentVersion = 7;
    local.VersionDatas = {Entry(served.FileName, "old-hash", 3)};
    game::WriteManifestFile(content_ / "version.json", local);
    patcher_test::WriteText(content_ / served.FileName, "OLD");

    VersionControlData remote;
    remote.VersionDatas = {served};
    patcher->OnFetchCompleted();
    // Comes after OnFetchCompleted, which would overwrite it, and before CheckUpdates. The address
    // ends in "name=", so the file name the patcher appends becomes the value of that parameter.
    // The stated length is the full file size, while the connection ends earlier.
    VPatcherController::DownloadURL =
        ContentServer().BaseUrl() + "/truncated?length=" + std::to_string(served.FileSize) + "&name=";
    patcher->CheckUpdates(WithManifest(remote));
    ASSERT_TRUE(AcceptAndWait());

    EXPECT_EQ(complete, 0);
    EXPECT_EQ(failedNames, std::vector<std::string>{served.FileName});
    // The new bytes may replace the stored file only when the transfer is whole, so the old text
    // must survive. No .tmp or .part file may stay behind, and the manifest keeps the old hash, so
    // the file is still seen as outdated at the next start.
    EXPECT_EQ(patcher_test::ReadText(content_ / served.FileName), "OLD");
    EXPECT_FALSE(fs::exists(content_ / (served.FileName + ".tmp")));
    EXPECT_FALSE(fs::exists(content_ / (served.FileName + ".part")));
    EXPECT_EQ(LocalManifest().VersionDatas.at(0).Hash, "old-hash");
    EXPECT_EQ(LocalManifest().CurrentVersion, 7);

    game::UIMessageBox* retry = FindBox("Download Failed");
    ASSERT_NE(retry, nullptr);
    EXPECT_NE(MessageOf(retry).find(served.FileName), std::string::npos);
    patcher->OnFetchCompleted();  // the content route again
    // PumpUntil would return at once on the failure already counted, before the retry had done
    // anything.
    failed = 0;
    retry->OnOkClicked();
    ASSERT_TRUE(PumpUntil([this] { return complete > 0 || failed > 0; }));
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(patcher_test::ReadText(content_ / served.FileName), ServedBytes(served.FileName));
    EXPECT_EQ(LocalManifest().VersionDatas.at(0).Hash, served.Hash);
    // A successful retry records the new hash but leaves the version at the stored 7.
    EXPECT_EQ(LocalManifest().CurrentVersion, 7);
}

// Modes 1 to 5 are the known ones. 0 and 9 test the fallback on both sides of that range.
INSTANTIATE_TEST_SUITE_P(Modes, PatcherModeTest, ::testing::Values(1, 2, 3, 4, 5, 0, 9));

TEST_F(PatcherTest, RefusedAndMisSizedFilesFailWhileTheOthersArrive) {
    VPatcherController::DownloadType = 5;
    const VersionDatas good = PackedContent::Get().manifest.VersionDatas.at(0);
    VersionDatas wrongSize = PackedContent::Get().manifest.VersionDatas.at(1);
    // One byte more than the server has. The transfer itself succeeds, and only the comparison
    // with the manifest's size turns it into a failure.
    wrongSize.FileSize += 1;
    VersionControlData remote;
    // The good file stands between bad ones, so the run has to carry on after a failure to reach
    // it and the last entry. The failed names are expected in manifest order.
    remote.VersionDatas = {Entry("../x", "h", 4), Entry("version.json", "h", 4), wrongSize, good,
                           Entry("missing-on-server.v", "h", 4)};
    Run(WithManifest(remote));
    ASSERT_TRUE(AcceptAndWait());

    EXPECT_EQ(complete, 0);
    EXPECT_EQ(failedNames,
              (std::vector<std::string>{"../x", "version.json", wrongSize.FileName, "missing-on-server.v"}));
    EXPECT_FALSE(fs::exists(root_ / "x"));
    EXPECT_FALSE(fs::exists(content_ / wrongSize.FileName));
    EXPECT_FALSE(fs::exists(content_ / "missing-on-server.v"));
    EXPECT_EQ(patcher_test::ReadText(content_ / good.FileName), ServedBytes(good.FileName));
    const VersionControlData local = LocalManifest();
    // Only the file that arrived is recorded, which leaves the failed ones to be queued again on a
    // later start.
    ASSERT_EQ(local.VersionDatas.size(), 1u);
    EXPECT_EQ(local.VersionDatas[0].FileName, good.FileName);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "refused manifest file name \"../x\""));
    EXPECT_NE(FindBox("Download Failed"), nullptr);

    // Cancel on the failure box ends the run for good.
    FindBox("Download Failed")->OnCancelClicked();
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(PatcherTest, DownloadFileTaskReplacesAnExistingFileAndReportsTheOutcome) {
    const VersionDatas served = PackedContent::Get().manifest.VersionDatas.at(0);
    const fs::path target = content_ / "copy.v";
    patcher_test::WriteText(target, "previous");
    // The cases run in order on the same target file. The first replaces "previous" with the
    // served bytes, and the three failing ones must leave those bytes alone, so all four expect
    // the same content. An expected size of -1 sets no size to compare with, so those two fail for
    // other reasons: the 404 status and the unusable address.
    struct Case {
        std::string url;
        std::int64_t expectedSize;
        bool success;
        std::string content;
    } cases[] = {
        {ContentServer().BaseUrl() + "/StandaloneWindows/" + served.FileName, served.FileSize, true,
         ServedBytes(served.FileName)},
        {ContentServer().BaseUrl() + "/status/404", -1, false, ServedBytes(served.FileName)},
        {ContentServer().BaseUrl() + "/StandaloneWindows/" + served.FileName, served.FileSize + 5, false,
         ServedBytes(served.FileName)},
        {"not an address", -1, false, ServedBytes(served.FileName)},
    };
    // A coroutine needs a component to run on, so this small one hosts the task and keeps the
    // outcome where the test can read it.
    struct Runner : engine::Component {
        // The strings are taken by value. The coroutine goes on after the call returns, when
        // references to temporaries such as target.string() would no longer be valid.
        engine::Coroutine Go(std::string url, std::string path, std::int64_t size) {
            // The callbacks are locals of the coroutine, so they live until the awaited task has
            // finished.
            VPatcherController::ProgressCallback progress = [this](float, std::int64_t bytes) {
                grown += bytes;
            };
            VPatcherController::CompletionCallback completion = [this](bool ok, const std::string& text) {
                success = ok;
                message = text;
                done = true;
            };
            engine::Coroutine task =
                VPatcherController::DownloadFileTask(url, path, progress, completion, size);
            co_await task;
        }
        bool done = false, success = false;
        std::int64_t grown = 0;
        std::string message;
    };
    for (const Case& c : cases) {
        auto* runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
        runner->StartCoroutine(runner->Go(c.url, target.string(), c.expectedSize));
        ASSERT_TRUE(PumpUntil([runner] { return runner->done; })) << c.url;
        EXPECT_EQ(runner->success, c.success) << c.url;
        // Checks only how the message begins, since the error text goes on with the cause.
        EXPECT_EQ(runner->message.rfind(c.success ? "İndirme başarıyla tamamlandı." : "İndirme hatası: ", 0),
                  0u)
            << runner->message;
        EXPECT_EQ(patcher_test::ReadText(target), c.content) << c.url;
        EXPECT_FALSE(fs::exists(content_ / "copy.v.tmp"));
        if (c.success) {
            // The progress callback passes the bytes added since its last call, not a running
            // total, so the sum must equal the file size exactly.
            EXPECT_EQ(runner->grown, served.FileSize);
        }
        // Each case gets its own runner, which is removed only after done was seen, so no callback
        // can still be writing to it.
        engine::Destroy(&runner->gameObject());
    }
}

}  // namespace
