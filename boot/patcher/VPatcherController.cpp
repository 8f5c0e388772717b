/*
 * Compares the server's manifest with the local one by file hash, queues the differences and
 * fetches them one at a time in a coroutine, staging each file beside its target before it
 * replaces the old one. Control runs from CheckUpdates through the consent gate and the download
 * question to DownloadRoutine, then to FinishPatching, which announces completion or offers a
 * retry. The download steps answer the routine through the shared fileOk_ flag, and finished files
 * are recorded one by one, so a retry queues what is still outstanding. OnFetchCompleted must run
 * before downloading starts, because it builds the address that file names are appended to.
 */
#include "boot/patcher/VPatcherController.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <nlohmann/json.hpp>

#include "boot/content/ContentCipher.h"
#include "boot/content/ContentFolder.h"
#include "boot/patcher/FileFetch.h"
#include "boot/web/HttpRequestBuilder.h"
#include "boot/web/RangedFileDownload.h"
#include "boot/web/WebApiController.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/utils/FormatUtility.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/StaticResets.h"
#include "engine/ui/text/RichText.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Polled modes read the whole reply before reporting, so a larger buffer costs nothing.
constexpr std::size_t kPolledBuffer = 1u << 20;

// The client's own files in the content folder, and the names of the data
// folder's own files (they cannot be reached from the content folder, but a
// manifest that names them is hostile or broken all the same).
constexpr const char* kReservedNames[] = {"version.json",  "Dlc.json",        "DlcPacks",
                                          "settings.json", "credentials.key", "credentials.vault"};
// The patcher's own staging names beside a file being replaced.
constexpr const char* kStagingSuffixes[] = {".tmp", ".bak", ".part"};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, which a plain char above
               // 127 can be, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    // The length test comes first because the subtraction would wrap for a text shorter than the
    // suffix. For "VIDEO.TMP" and ".tmp" it compares from position 9 - 4 = 5, so ".TMP" matches.
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// A name from the server, quoted with its control characters escaped, for a log line.
std::string Quoted(const std::string& name) {
    // The replace handler puts a replacement character where the name is not valid UTF-8; the
    // default handler would throw in the middle of logging.
    return nlohmann::json(name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RemoveQuietly(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path out = path;
    // Appends to the full name instead of swapping the extension, so "a.png" and "a.mp4" get
    // separate staging files, "a.png.tmp" and "a.mp4.tmp".
    out += suffix;
    return out;
}

// The staged file becomes the target only when it is complete; otherwise it
// goes and the target keeps what it held. Returns the failure, if any.
std::optional<std::string> Install(const fs::path& staged, const fs::path& target,
                                   std::int64_t expectedSize) {
    std::error_code ec;
    const auto size = fs::file_size(staged, ec);
    if (ec) {
        RemoveQuietly(staged);
        return "no downloaded file at " + staged.string();
    }
    // A negative expected size switches this check off, while 0 demands an empty file. The cast to
    // unsigned is sound only because the sign was tested first.
    if (expectedSize >= 0 && size != static_cast<std::uintmax_t>(expectedSize)) {
        RemoveQuietly(staged);
        return "received " + std::to_string(size) + " bytes, expected " + std::to_string(expectedSize);
    }
    try {
        // Exceptions are turned into text here, so the download routines handle a failed
        // replacement just like a failed transfer.
        VPatcherController::ReplaceFileSafely(staged, target);
    } catch (const std::exception& e) {
        RemoveQuietly(staged);
        return e.what();
    }
    return std::nullopt;
}

}  // namespace

fs::path VPatcherController::GetPath() {
    return ContentFolder::Get();
}

void VPatcherController::ReplaceFileSafely(const fs::path& source, const fs::path& destination) {
    RangedFileDownload::ReplaceFileSafely(source, destination);
}

void VPatcherController::SetConsentGate(ConsentGate gate) {
    consentGate_ = std::move(gate);
}

bool VPatcherController::HasConsentGate() {
    return static_cast<bool>(consentGate_);
}

// The consent gate is dropped along with the values, so it has to be installed again before
// AskConsentThen lets a run go further.
void VPatcherController::ResetStatics() {
    DownloadBaseURL = kDefaultDownloadBaseURL;
    DownloadURL.clear();
    DownloadType = kBuiltInDownloadType;
    VersionControlData.reset();
    TotalDownloadableBytes = 0;
    TotalDownloadedBytes = 0;
    TotalDownloadableFilesCount = 0;
    TotalDownloadedFilesCount = 0;
    Input = {};
    consentGate_ = nullptr;
}

namespace {
// Put back before every run, with the other statics that outlive one.
[[maybe_unused]] const bool kStaticsResetRegistered =
    engine::StaticResets::Add("VPatcherController", &VPatcherController::ResetStatics);
}  // namespace

std::optional<fs::path> VPatcherController::ContentFilePath(const std::string& fileName) {
    // Names are compared without regard to case because "VERSION.JSON" and "version.json" are the
    // same file on a case-insensitive file system.
    for (const char* reserved : kReservedNames) {
        if (EqualsNoCase(fileName, reserved)) {
            engine::Log::Error("Patcher refused manifest file name " + Quoted(fileName) +
                               ": a file of the client");
            return std::nullopt;
        }
    }
    // An entry stored under such a name could collide with another one's staging file: "a.bin.tmp"
    // is exactly where "a.bin" is downloaded to.
    for (const char* suffix : kStagingSuffixes) {
        if (EndsWithNoCase(fileName, suffix)) {
            engine::Log::Error("Patcher refused manifest file name " + Quoted(fileName) +
                               ": the patcher's own staging name");
            return std::nullopt;
        }
    }
    auto path = ContentFolder::Resolve(fileName);
    if (!path)
        engine::Log::Error("Patcher refused manifest file name " + Quoted(fileName) +
                           ": not a plain content file name");
    return path;
}

void VPatcherController::OnFetchCompleted() {
    // Works on a copy, so the configured base stays as it was set. The base may end with a slash
    // or not; both forms give the same DownloadURL.
    std::string base = DownloadBaseURL;
    if (!base.empty() && base.back() != '/')
        base += '/';
    // The desktop build reads the content of the "every other platform" folder.
    DownloadURL = base + "StandaloneWindows/";
}

void VPatcherController::CheckUpdates() {
    CheckUpdates(Input);
}

void VPatcherController::CheckUpdates(const PatcherInput& input) {
    CurrentDownloadingFileName = _versionFileName;
    patcherState = PatcherState::LADING_VERSION;
    OnProgressChanged.Raise(1.0f);

    patcherState = PatcherState::CHECKING_VERSION;
    try {
        remote_ = ParseManifest(input.VersionJsonData);
    } catch (const ManifestError& e) {
        // Nothing of an unreadable list can be fetched; the content on disk stays as it is.
        engine::Log::Error(std::string("Patcher dropped the server's manifest: ") + e.what());
        // An empty list queues nothing, so the run goes on to NoNeedUpdate after consent instead
        // of stopping here.
        remote_ = {};
    }
    if (input.XCdcb) {
        try {
            // A failure is logged and the update check carries on; the pairs are not a condition
            // for fetching files.
            ContentCipher::BuildTables(*input.XCdcb);
        } catch (const CipherError& e) {
            engine::Log::Error(std::string("Patcher dropped the content substitution pairs: ") + e.what());
        }
    }
    OnVersionDownloaded();
    OnLoadAnimatedBG.Raise();
}

fs::path VPatcherController::LocalManifestPath() const {
    return GetPath() / _versionFileName;
}

game::VersionControlData VPatcherController::ReadLocalManifest() const {
    const fs::path path = LocalManifestPath();
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        try {
            fs::create_directories(path.parent_path(), ec);
            // The first run leaves an empty manifest on disk. If that write fails, the caller
            // still gets an empty list, so the files are fetched all the same.
            WriteManifestFile(path, game::VersionControlData{});
        } catch (const ManifestError& e) {
            engine::Log::Error(std::string("Patcher cannot create the local manifest: ") + e.what());
        }
        return {};
    }
    try {
        return ReadManifestFile(path);
    } catch (const ManifestError& e) {
        // Every file is then fetched again, and the next record rewrites the manifest.
        engine::Log::Warning(std::string("Local manifest unreadable, treated as empty: ") + e.what());
        return {};
    }
}

// The hash alone decides whether a known file is fetched; a different size with an equal hash does
// not queue it. With remote A:1, B:2, C:3 and local A:1, B:9, the queue becomes B and C. Chunked
// entries are passed over and count in neither total.
void VPatcherController::QueueChangedFiles(const game::VersionControlData& local) {
    queue_.clear();
    for (const VersionDatas& entry : remote_.VersionDatas) {
        if (entry.IsChunked)
            continue;
        auto found = std::find_if(local.VersionDatas.begin(), local.VersionDatas.end(),
                                  [&](const VersionDatas& l) { return l.FileName == entry.FileName; });
        if (found == local.VersionDatas.end() || found->Hash != entry.Hash)
            queue_.push_back(entry);
    }
    TotalDownloadableBytes = 0;
    for (const VersionDatas& entry : queue_) {
        // Sizes come from the server: the sum stops at the largest count instead of wrapping.
        const std::int64_t size = std::max<std::int64_t>(0, entry.FileSize);
        // The room left is tested before adding, since signed overflow is undefined. With 10 bytes
        // of room and a size of 25 the sum becomes INT64_MAX. A negative size adds 0 here and is
        // refused later in DownloadRoutine.
        TotalDownloadableBytes =
            size > INT64_MAX - TotalDownloadableBytes ? INT64_MAX : TotalDownloadableBytes + size;
    }
    TotalDownloadableFilesCount = static_cast<std::int32_t>(queue_.size());
}

void VPatcherController::OnVersionDownloaded() {
    game::VersionControlData local = ReadLocalManifest();
    // Publishes what is on disk before the comparison; FinishPatching replaces it with the remote
    // manifest once no file is left failing.
    VersionControlData = local;
    OnLocalVersionSettet.Raise(local.CurrentVersion);

    QueueChangedFiles(local);

    // The gate may hold its step until the player answers, and this component can be gone by then.
    // The handle tests false in that case and the step does nothing.
    engine::Handle<VPatcherController> self(this);
    if (queue_.empty()) {
        // The login that follows sends device identifiers, so consent comes first here too.
        AskConsentThen([self] {
            if (self)
                self->NoNeedUpdate.Raise();
        });
        return;
    }

    OnShowProgress.Raise();
    patcherState = PatcherState::DOWNLOADING_FILES;
    AskConsentThen([self] {
        if (self)
            self->ShowDownloadQuestion();
    });
    // A gate that runs its step at once has already called ShowDownloadQuestion by now; otherwise
    // the bar is set to zero before the question appears.
    OnProgressChanged.Raise(0.0f);
}

void VPatcherController::AskConsentThen(std::function<void()> step) {
    // Without a gate the step is dropped, not run, so a missing panel is never taken for consent.
    // Neither NoNeedUpdate nor the download question follows.
    if (!consentGate_) {
        engine::Log::Error("Patcher has no privacy consent panel; the start-up road waits");
        return;
    }
    consentGate_(std::move(step));
}

void VPatcherController::ShowDownloadQuestion() {
    const std::string title = "Need Download";
    const std::string message = "In-game download (" +
                                FormatUtility::FormatMegabytes(TotalDownloadableBytes) +
                                ") required. Press 'OK' to continue. Wi-Fi connection recommended for faster "
                                "download.";
    engine::Handle<VPatcherController> self(this);
    auto onOk = [self] {
        if (self)
            self->StartDownloading();
    };
    // Captures nothing because quitting does not depend on this component still being there.
    auto onCancel = [] { engine::Application::Quit(); };
    UIMessageBox* box = _msgBox.get();
    // A box set by the scene is filled in place through Initialize; otherwise a new one is created
    // and the same two actions are attached to it.
    if (box != nullptr) {
        box->Initialize(title, message, MessageBoxType::OkCancel, onOk, nullptr, onCancel);
    } else {
        box = UIMessageBoxController::Instance().CreateMessageBox(title, message, MessageBoxType::OkCancel);
        if (box == nullptr)
            return;
        box->ActionOK(onOk).ActionCancel(onCancel);
    }
    box->SetMessageBoxID("");
}

void VPatcherController::StartDownloading() {
    failedFiles_.clear();
    TotalDownloadedBytes = 0;
    // Two routines must not run at once: they would share fileOk_ and failedFiles_ and could write
    // the same staging files.
    if (routine_)
        StopCoroutine(routine_);
    routine_ = StartCoroutine(DownloadRoutine());
}

void VPatcherController::Report(float fraction) {
    OnProgressChanged.Raise(fraction);
}

engine::Coroutine VPatcherController::DownloadRoutine() {
    // The mode is copied once, so a change of the static DownloadType during the run does not
    // affect the files still queued. Values outside 1 to 5, such as 0 or 6, fall back to the
    // built-in mode.
    std::int32_t mode = DownloadType;
    if (mode < 1 || mode > 5) {
        engine::Log::Warning("Unknown DownloadType " + std::to_string(mode) + "; using download mode " +
                             std::to_string(kBuiltInDownloadType));
        mode = kBuiltInDownloadType;
    }
    for (std::size_t index = 0; index < queue_.size(); ++index) {
        // Counts the entries already dealt with, failed ones included: for three files it reads 0,
        // 1 and 2 in the loop and 3 after it.
        TotalDownloadedFilesCount = static_cast<std::int32_t>(index);
        // Copied because the routine suspends below, and a reference into queue_ would dangle if
        // the queue were rebuilt meanwhile.
        const VersionDatas entry = queue_[index];
        CurrentDownloadingFileName = entry.FileName;
        const auto target = ContentFilePath(entry.FileName);
        // A negative size has to be refused here, since Install would read it as "do not check the
        // size". A refused entry counts as failed and the loop moves on to the next one.
        if (!target || entry.FileSize < 0) {
            if (target)
                engine::Log::Error("Patcher refused \"" + entry.FileName + "\": negative FileSize");
            failedFiles_.push_back(entry.FileName);
            continue;
        }
        const std::string url = DownloadURL + entry.FileName;
        // Cleared for each file, so a step that ends without setting it counts as failed and does
        // not inherit the previous file's success.
        fileOk_ = false;
        engine::Coroutine step;
        switch (mode) {
            case 1:
                step = StreamedDownload(url, *target, entry.FileSize);
                break;
            case 2:
                step = PolledDownload(url, *target, entry.FileSize, true);
                break;
            case 3:
                step = PolledDownload(url, *target, entry.FileSize, false);
                break;
            case 4:
                step = WebApiDownload(url, *target, entry.FileSize);
                break;
            // Only mode 5 gets here, because the range was enforced before the loop.
            default:
                step = TaskDownload(url, *target, entry.FileSize);
                break;
        }
        co_await step;
        if (fileOk_ && mode == 5)
            engine::Log::Info("New Download System Completed.1");
        if (fileOk_) {
            try {
                // Recorded only once the file is in place. The other order could leave the
                // manifest vouching for a file that never arrived, and later checks would then
                // skip it.
                UpdateLocalVersionEntry(entry);
            } catch (const ManifestError& e) {
                // The file is in place but unrecorded; the next run fetches it again.
                engine::Log::Error(std::string("Patcher cannot record ") + entry.FileName + ": " + e.what());
                fileOk_ = false;
            }
        }
        if (!fileOk_)
            failedFiles_.push_back(entry.FileName);
        if (fileOk_ && mode == 5)
            engine::Log::Info("New Download System Completed.2");
    }
    TotalDownloadedFilesCount = static_cast<std::int32_t>(queue_.size());
    // Cleared before FinishPatching because that raises events, and a handler that started a new
    // run would otherwise have StartDownloading stop the routine it is being called from.
    routine_ = {};
    FinishPatching();
}

// The strings and paths of these routines are taken by value because a coroutine keeps its own
// copies of such parameters, while references could dangle after the first suspension.
engine::Coroutine VPatcherController::StreamedDownload(std::string url, fs::path target, std::int64_t size) {
    const fs::path staged = WithSuffix(target, ".tmp");
    RemoveQuietly(staged);
    FileFetch fetch(url, staged, kStreamReadBuffer);
    // No real count is -1, so the first look reports even when nothing has arrived yet; after that
    // only a changed count does.
    std::int64_t reported = -1;
    while (!fetch.IsDone()) {
        co_await engine::NextFrame();
        const std::int64_t written = fetch.BytesWritten();
        if (written != reported) {
            reported = written;
            Report(fetch.Progress());
        }
    }
    std::optional<std::string> failure = fetch.Error();
    if (!failure)
        failure = Install(staged, target, size);
    else
        RemoveQuietly(staged);
    if (failure)
        engine::Log::Error("Download of " + url + " failed: " + *failure);
    fileOk_ = !failure;
}

engine::Coroutine VPatcherController::PolledDownload(std::string url, fs::path target, std::int64_t size,
                                                     bool askSize) {
    engine::Log::Info(url);
    std::int64_t shownSize = -1;
    if (askSize) {
        struct HeadState {
            bool done = false;
            std::int64_t length = -1;
        };
        // Shared with the callbacks, which may still run after this routine has been stopped and
        // its locals are gone.
        auto head = std::make_shared<HeadState>();
        try {
            HttpRequestBuilder request(url);
            request.WithMethod(HttpMethod::Head);
            request.Send(
                [head](const HttpResponse& response) {
                    head->length = response.head.contentLength;
                    head->done = true;
                },
                [head](const std::string&) { head->done = true; });
        } catch (const std::exception& e) {
            engine::Log::Error("Size request for " + url + " failed: " + e.what());
            // A request that could not be sent must also end the wait below. The length then stays
            // -1, and the progress shown is 0 until the fetch is done.
            head->done = true;
        }
        engine::WaitUntil answered([head] { return head->done; });
        co_await answered;
        shownSize = head->length;
    }
    const fs::path staged = WithSuffix(target, ".tmp");
    RemoveQuietly(staged);
    FileFetch fetch(url, staged, kPolledBuffer);
    while (true) {
        // Looked at before sleeping, so a finished fetch leaves the loop without waiting out
        // another interval.
        if (fetch.IsDone()) {
            Report(1.0f);
            break;
        }
        if (askSize) {
            // Measures against the length from the HEAD reply, so 300 bytes of 1200 show as 0.25.
            // The test for a positive length also prevents a division by zero.
            Report(shownSize > 0 ? static_cast<float>(static_cast<double>(fetch.BytesWritten()) /
                                                      static_cast<double>(shownSize))
                                 : 0.0f);
        } else {
            // Without a size request the fraction rests on the length stated by the GET reply
            // itself, and stays 0 while that is unknown.
            Report(fetch.Progress());
        }
        co_await engine::WaitForSecondsRealtime(kPollSeconds);
    }
    std::optional<std::string> failure = fetch.Error();
    if (!failure)
        failure = Install(staged, target, size);
    else
        RemoveQuietly(staged);
    if (failure)
        engine::Log::Error("Download of " + url + " failed: " + *failure);
    fileOk_ = !failure;
}

engine::Coroutine VPatcherController::WebApiDownload(std::string url, fs::path target, std::int64_t size) {
    // The web layer renames its file into place itself, so it gets a staging
    // name and the size check decides what reaches the target.
    const fs::path staged = WithSuffix(target, ".part");
    RemoveQuietly(WithSuffix(target, ".tmp"));  // a leftover of another mode's interrupted run
    // The flag and the text are shared with the callbacks, so these have somewhere valid to write
    // even if this routine has been stopped.
    auto completed = std::make_shared<bool>(false);
    auto failure = std::make_shared<std::optional<std::string>>();
    engine::Handle<VPatcherController> self(this);
    WebTask task = WebApiController::DownloadFile(
        url, staged.string(),
        [self](float fraction, std::int64_t bytes) {
            // The byte count is static and can be updated without the component; only the progress
            // report needs it alive.
            TotalDownloadedBytes += bytes;
            if (self)
                self->Report(fraction);
        },
        [completed] { *completed = true; }, [failure](const std::string& text) { *failure = text; });
    // Waits on the task and not on the completed flag, because a failed download never sets that
    // flag and the routine would hang.
    engine::WaitUntil finished([task] { return task.IsDone(); });
    co_await finished;
    if (*completed) {
        *failure = Install(staged, target, size);
    } else {
        RemoveQuietly(staged);
        // Covers a task that ended without reporting either completion or an error text, so a
        // failure always has something to log.
        if (!*failure)
            *failure = "download failed";
    }
    if (*failure)
        engine::Log::Error("Download of " + url + " failed: " + **failure);
    fileOk_ = !*failure;
}

engine::Coroutine VPatcherController::TaskDownload(std::string url, fs::path target, std::int64_t size) {
    engine::Log::Info("Downloading " + url);
    // Named callbacks and a named routine: temporaries inside a co_await
    // expression are not destroyed reliably by every compiler we build with.
    ProgressCallback progress = [this](float fraction, std::int64_t bytes) {
        TotalDownloadedBytes += bytes;
        Report(fraction);
    };
    CompletionCallback completion = [this, url](bool success, const std::string& text) {
        fileOk_ = success;
        if (!success)
            engine::Log::Error(url + ": " + text);
    };
    const std::string savePath = target.string();
    // The size is passed on explicitly; the default of -1 would let a file of the wrong length
    // through.
    engine::Coroutine task = DownloadFileTask(url, savePath, progress, completion, size);
    co_await task;
}

engine::Coroutine VPatcherController::DownloadFileTask(std::string fileUrl, std::string savePath,
                                                       ProgressCallback progressCallback,
                                                       CompletionCallback completionCallback,
                                                       std::int64_t expectedSize) {
    const fs::path target(savePath);
    const fs::path staged = WithSuffix(target, ".tmp");
    RemoveQuietly(staged);
    FileFetch fetch(fileUrl, staged, kPolledBuffer);
    GrowthPoller poller;
    GrowthPoller::Look look;
    // The body runs before the test, so the look that first sees the fetch done still hands its
    // growth to the callback. Counts of 0, 400 and 1000 give growths of 0, 400 and 600, which add
    // up to the whole file.
    do {
        co_await engine::NextFrame();
        look = poller.Next(fetch);
        if (progressCallback)
            progressCallback(fetch.Progress(), look.growth);
    } while (!look.done);

    std::optional<std::string> failure = fetch.Error();
    if (!failure)
        failure = Install(staged, target, expectedSize);
    else
        RemoveQuietly(staged);
    // Called after Install, so success means the file is at its final path and not merely
    // downloaded. An empty function is skipped, since calling one would throw.
    if (completionCallback) {
        if (failure)
            completionCallback(false, "İndirme hatası: " + *failure);
        else
            completionCallback(true, "İndirme başarıyla tamamlandı.");
    }
}

void VPatcherController::UpdateLocalVersionEntry(const VersionDatas& entry) {
    // Read from disk again for each file, so the entries recorded earlier in the same run are kept
    // when the list is written back.
    game::VersionControlData local = ReadLocalManifest();
    auto found = std::find_if(local.VersionDatas.begin(), local.VersionDatas.end(),
                              [&](const VersionDatas& l) { return l.FileName == entry.FileName; });
    if (found != local.VersionDatas.end()) {
        // Only hash and size are taken over for a known file; the other fields of its local entry
        // stay as they are.
        found->Hash = entry.Hash;
        found->FileSize = entry.FileSize;
    } else {
        local.VersionDatas.push_back(entry);
    }
    // A ManifestError thrown here is caught in DownloadRoutine, which then counts the file as
    // failed.
    WriteManifestFile(LocalManifestPath(), local);
}

void VPatcherController::FinishPatching() {
    // One failed file is enough to hold back OnDownloadingComplete and the switch of
    // VersionControlData to the remote manifest.
    if (!failedFiles_.empty()) {
        ShowFailures();
        return;
    }
    VersionControlData = remote_;
    CurrentDownloadingFileName.clear();
    OnDownloadingComplete.Raise();
}

void VPatcherController::ShowFailures() {
    std::string names;
    for (const std::string& name : failedFiles_)
        names += "\n" + engine::ui::EscapeRichText(name);
    engine::Log::Error("Patcher: " + std::to_string(failedFiles_.size()) + " file(s) did not arrive");
    // Listeners hear of the failure before the retry box is created, and also when no box can be
    // made.
    OnDownloadingFailed.Raise(failedFiles_);

    engine::Handle<VPatcherController> self(this);
    UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
        "Download Failed",
        std::to_string(failedFiles_.size()) + " file(s) could not be downloaded:" + names +
            "\nPress 'OK' to try again.",
        MessageBoxType::OkCancel);
    if (box == nullptr)
        return;
    box->ActionOK([self] {
           if (!self)
               return;
           // Files that arrived are recorded already, so only the rest is queued again.
           self->RetryFailedFiles();
       })
        .ActionCancel([] { engine::Application::Quit(); });
}

void VPatcherController::RetryFailedFiles() {
    // Compares against the manifest kept in remote_ from the last check, so a retry does not ask
    // the server for a new list. The totals are recomputed for the shorter queue.
    QueueChangedFiles(ReadLocalManifest());
    if (queue_.empty()) {
        // FinishPatching would show the failure box again if the old names were still listed.
        failedFiles_.clear();
        FinishPatching();
        return;
    }
    StartDownloading();
}

void VPatcherController::OnDestroy() {
    routine_ = {};
}

}  // namespace game
