// Keeps the content files of the persistent data folder up to date: compares
// the version server's manifest with the local "version.json", asks for the
// privacy consent and for the download, fetches the changed files one after
// another in one of five download modes, records each finished file in the
// local manifest and reports progress and completion through its events.
// Every step runs on the main thread; the transfers run on the web worker.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "boot/content/VersionManifest.h"
#include "core/data/ObservableEvent.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Handle.h"

namespace game {

class UIMessageBox;

enum class PatcherState : std::int32_t {
    NONE = 0,
    LADING_VERSION = 1,
    CHECKING_VERSION = 2,
    DOWNLOADING_FILES = 3
};

// What the version reply hands to the patcher (the start screen fills it).
struct PatcherInput {
    // The remote patch manifest, JSON text.
    std::string VersionJsonData;
    // The content cipher's substitution pairs; none leaves the tables as they are.
    std::optional<std::vector<std::uint8_t>> XCdcb;
};

class VPatcherController : public engine::Component {
public:
    using ProgressCallback = std::function<void(float fraction, std::int64_t bytesSinceLastCall)>;
    using CompletionCallback = std::function<void(bool success, const std::string& text)>;
    // Runs `step` once the player has agreed to the privacy policy (at once
    // when they did before). The consent panel installs it.
    using ConsentGate = std::function<void(std::function<void()> step)>;

    static constexpr std::int32_t kBuiltInDownloadType = 1;
    static constexpr std::size_t kStreamReadBuffer = 102400;
    static constexpr double kPollSeconds = 0.1;

    // Deployment setting (the local test server by default); remote configuration replaces it.
    static constexpr const char* kDefaultDownloadBaseURL = "http://127.0.0.1:8080/";
    static inline std::string DownloadBaseURL = kDefaultDownloadBaseURL;
    static inline std::string DownloadURL;
    static inline std::int32_t DownloadType = kBuiltInDownloadType;
    // The local manifest after reading; the remote manifest once every file arrived.
    static inline std::optional<game::VersionControlData> VersionControlData;
    static inline std::int64_t TotalDownloadableBytes = 0;
    static inline std::int64_t TotalDownloadedBytes = 0;
    static inline std::int32_t TotalDownloadableFilesCount = 0;
    static inline std::int32_t TotalDownloadedFilesCount = 0;
    // The start screen's copy of the version reply; CheckUpdates() reads it.
    static inline PatcherInput Input;

    std::string _versionFileName = "version.json";
    std::string CurrentDownloadingFileName;
    PatcherState patcherState = PatcherState::NONE;
    // The box of the download question; one is created when the scene sets none.
    engine::Handle<UIMessageBox> _msgBox;

    ObservableEvent<float> OnProgressChanged;
    ObservableEvent<> OnDownloadingComplete;
    ObservableEvent<> NoNeedUpdate;
    ObservableEvent<std::int32_t> OnLocalVersionSettet;
    // A run ended with files that did not arrive (their names); the retry box is up.
    ObservableEvent<const std::vector<std::string>&> OnDownloadingFailed;
    // The start screen's parts of the run: show the progress group, create the animated background.
    ObservableEvent<> OnShowProgress;
    ObservableEvent<> OnLoadAnimatedBG;

    // DownloadURL = DownloadBaseURL + the platform's folder.
    void OnFetchCompleted();
    // Runs the manifest check on `Input`.
    void CheckUpdates();
    void CheckUpdates(const PatcherInput& input);

    // The persistent data folder holding the content files, "version.json" and "Dlc.json".
    static std::filesystem::path GetPath();

    // Streams `fileUrl` into `savePath` + ".tmp" and moves it over `savePath`
    // only when the whole reply arrived (and, with `expectedSize` >= 0, has
    // exactly that size). Await it from a routine of the caller's component.
    static engine::Coroutine DownloadFileTask(std::string fileUrl, std::string savePath,
                                              ProgressCallback progressCallback,
                                              CompletionCallback completionCallback,
                                              std::int64_t expectedSize = -1);
    // Moves `source` over `destination` in one step; throws DownloadFileError.
    static void ReplaceFileSafely(const std::filesystem::path& source,
                                  const std::filesystem::path& destination);

    static void SetConsentGate(ConsentGate gate);
    static bool HasConsentGate();

    // The name a manifest entry may be stored under: a plain file name that is
    // not one of the client's own files. None (logged) otherwise.
    static std::optional<std::filesystem::path> ContentFilePath(const std::string& fileName);

    // Names of the files of the last run that did not arrive.
    const std::vector<std::string>& FailedFiles() const { return failedFiles_; }
    const std::vector<VersionDatas>& QueuedFiles() const { return queue_; }

    // Program-start values of the static fields, for tests.
    static void ResetStatics();

protected:
    void OnDestroy() override;

private:
    void OnVersionDownloaded();
    // Queues the remote entries the local manifest lacks or holds with another hash; sets the totals.
    void QueueChangedFiles(const game::VersionControlData& local);
    void RetryFailedFiles();
    void AskConsentThen(std::function<void()> step);
    void ShowDownloadQuestion();
    void StartDownloading();
    void FinishPatching();
    void ShowFailures();
    void UpdateLocalVersionEntry(const VersionDatas& entry);
    std::filesystem::path LocalManifestPath() const;
    game::VersionControlData ReadLocalManifest() const;

    engine::Coroutine DownloadRoutine();
    engine::Coroutine StreamedDownload(std::string url, std::filesystem::path target, std::int64_t size);
    engine::Coroutine PolledDownload(std::string url, std::filesystem::path target, std::int64_t size,
                                     bool askSize);
    engine::Coroutine WebApiDownload(std::string url, std::filesystem::path target, std::int64_t size);
    engine::Coroutine TaskDownload(std::string url, std::filesystem::path target, std::int64_t size);
    void Report(float fraction);

    game::VersionControlData remote_;
    std::vector<VersionDatas> queue_;
    std::vector<std::string> failedFiles_;
    bool fileOk_ = false;
    engine::CoroutineId routine_;
    static inline ConsentGate consentGate_;
};

}  // namespace game
