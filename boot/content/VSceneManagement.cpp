/*
 * Opens content files by name and turns scene bundles into running scene loads. Both loading
 * coroutines take the same path: a decoding stream, a bundle request stepped once per frame,
 * StartBundleScene, then polling until the scene is in. LoadSceneAsync reports to the loading
 * screen and its callbacks, LoadSceneRoutine to the object's own text. StartBundleScene leaves the
 * scene's description in a map that SceneDescription reads. Separately, the singleton puts itself
 * into the log's sink chain so that errors show in that text, and takes itself out when destroyed.
 */
#include "boot/content/VSceneManagement.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "boot/content/BundleName.h"
#include "boot/content/ContentFolder.h"
#include "boot/content/ManifestMarks.h"
#include "boot/content/UILoadingScreenController.h"
#include "engine/Engine.h"

namespace game {

namespace {

// Keyed by scene name and kept until the program ends; loading a scene again overwrites its entry.
// Map nodes do not move, so a pointer from SceneDescription survives the insertion of other
// scenes.
std::map<std::string, nlohmann::json>& Descriptions() {
    static std::map<std::string, nlohmann::json> descriptions;
    return descriptions;
}

// Also covers a name that did not resolve. The error_code form turns a failing file query into
// false instead of an exception.
bool FileExists(const std::optional<std::filesystem::path>& path) {
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

void ReportFill(float fill, const char* text) {
    if (auto* screen = UILoadingScreenController::instanceSafely()) {
        screen->UpdateFill(fill, text, 0.0f);
    }
}

}  // namespace

std::shared_ptr<engine::AssetBundle> VSceneManagement::LoadResources(const std::string& fileName) {
    auto path = ContentFolder::Resolve(fileName);
    // A refused name is logged but not marked, unlike the failures below, which concern a name
    // that resolved to a path.
    if (!path) {
        engine::Log::Error("refused content file name \"" + fileName + "\"");
        return nullptr;
    }
    if (!FileExists(path)) {
        InvalidateManifestEntry(fileName);
        return nullptr;
    }
    try {
        auto bundle = engine::AssetBundle::LoadFromStream(std::make_unique<ScrambledFileStream>(*path));
        if (!bundle) {
            InvalidateManifestEntry(fileName);
        }
        return bundle;
    } catch (const std::exception& ex) {
        InvalidateManifestEntry(fileName);
        engine::Log::Error("\n" + fileName + ": " + ex.what());
        return nullptr;
    }
}

std::unique_ptr<ScrambledFileStream> VSceneManagement::GetSceneStream(const std::string& fileName) {
    auto path = ContentFolder::Resolve(fileName);
    if (!FileExists(path)) {
        return nullptr;
    }
    // The file can vanish between the check and the open, so the constructor's exception becomes
    // nullptr too. Marking the manifest is left to the caller.
    try {
        return std::make_unique<ScrambledFileStream>(*path);
    } catch (const engine::StreamError&) {
        return nullptr;
    }
}

std::optional<std::vector<std::uint8_t>> VSceneManagement::GetSceneBytes(const std::string& fileName) {
    auto path = ContentFolder::Resolve(fileName);
    if (!FileExists(path)) {
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void VSceneManagement::InvalidateManifestEntry(const std::string& fileName) {
    // The game:: prefix picks the free function; without it the name would find this member again
    // and recurse without end.
    game::InvalidateManifestEntry(fileName);
}

const nlohmann::json* VSceneManagement::SceneDescription(const std::string& sceneName) {
    auto it = Descriptions().find(sceneName);
    return it == Descriptions().end() ? nullptr : &it->second;
}

namespace {

// Opens the scene bundle's first scene: records its description and starts the
// engine's load. An empty string on success, else the reason.
std::string StartBundleScene(engine::AssetBundle& bundle, std::shared_ptr<SceneLoadOperation>& op) {
    auto paths = bundle.GetAllScenePaths();
    if (paths.empty()) {
        return "the bundle holds no scene";
    }
    try {
        auto scene = bundle.LoadAsset<engine::SceneAsset>(paths.front());
        if (!scene) {
            return "the bundle's scene cannot be read";
        }
        // Must come before the load starts, because the scene's builder gets the description by
        // name through SceneDescription.
        Descriptions()[scene->SceneName()] = scene->Description();
        op = VSceneManagement::BeginSceneLoad(scene->SceneName());
        if (!op) {
            return "no scene named " + scene->SceneName();
        }
        return "";
    } catch (const std::exception& ex) {
        return ex.what();
    }
}

}  // namespace

// The parameters are taken by value since the coroutine outlives the call that started it.
// Failures found before the scene load is under way go to onFailed, and no run calls both
// callbacks.
engine::Coroutine VSceneManagement::LoadSceneAsync(std::string sceneName,
                                                   std::function<void()> onAsyncStarted,
                                                   std::function<void(const std::string&)> onFailed) {
    const std::string fileName = BundleFileName(sceneName);
    auto stream = GetSceneStream(fileName);
    if (!stream) {
        if (auto* self = instanceSafely()) {
            self->SetLoadingText("stream == null");
        }
        MarkFileBroken(fileName);
        if (onFailed) {
            onFailed(fileName + " is missing");
        }
        co_return;
    }
    auto request = std::make_shared<engine::AssetBundleLoadRequest>(std::move(stream));
    // A first step here lets a request that finishes at once skip the wait for a frame.
    request->Step();
    while (!request->IsDone()) {
        ReportFill(request->Progress(), "Loading Map Objects");
        co_await engine::NextFrame{};
        request->Step();
    }
    auto bundle = request->Bundle();
    std::shared_ptr<SceneLoadOperation> op;
    // Without a bundle the request's own error text is the reason. With one, StartBundleScene
    // gives the reason, or sets op and returns an empty text.
    std::string failure = bundle ? StartBundleScene(*bundle, op) : request->Error();
    if (!failure.empty()) {
        if (auto* self = instanceSafely()) {
            self->SetLoadingText("assetBundle == null");
        }
        engine::Log::Error("\n" + fileName + ": " + failure);
        if (bundle) {
            bundle->Unload(false);
        }
        MarkFileBroken(fileName);
        if (onFailed) {
            onFailed(fileName + ": " + failure);
        }
        co_return;
    }
    // The scene keeps what it took from the bundle; the bundle and its stream go.
    op->OnCompleted([bundle] { bundle->Unload(false); });
    co_await engine::EndOfFrame{};
    while (!op->IsDone()) {
        co_await engine::EndOfFrame{};
        ReportFill(op->Progress(), "Loading Map Data");
    }
    if (onAsyncStarted) {
        onAsyncStarted();
    }
}

void VSceneManagement::LoadScene(const std::string& sceneName) {
    SetLoadingText("Loading Scene...");
    StartCoroutine(LoadSceneRoutine(sceneName));
}

// Polls the scene load every tenth of a second and unloads the bundle after the loop, where
// LoadSceneAsync leaves that to OnCompleted. A progress of 0.5 shows as "Loading....%50".
engine::Coroutine VSceneManagement::LoadSceneRoutine(std::string sceneName) {
    SetLoadingText("Scene Loading...");
    co_await engine::WaitForSecondsRealtime(0.1);
    const std::string fileName = BundleFileName(sceneName);
    auto stream = GetSceneStream(fileName);
    if (!stream) {
        MarkFileBroken(fileName);
        co_return;
    }
    auto request = std::make_shared<engine::AssetBundleLoadRequest>(std::move(stream));
    request->Step();
    while (!request->IsDone()) {
        co_await engine::EndOfFrame{};
        request->Step();
    }
    auto bundle = request->Bundle();
    std::shared_ptr<SceneLoadOperation> op;
    std::string failure = bundle ? StartBundleScene(*bundle, op) : request->Error();
    if (!failure.empty()) {
        SetLoadingText("if (loadRequest == null)");
        engine::Log::Error("\n" + fileName + ": " + failure);
        MarkFileBroken(fileName);
        co_return;
    }
    while (!op->IsDone()) {
        SetLoadingText("Loading....%" + std::to_string(static_cast<int>(op->Progress() * 100.0f)));
        co_await engine::WaitForSecondsRealtime(0.1);
    }
    bundle->Unload(false);
}

void VSceneManagement::SetLoadingText(const std::string& text) {
    if (auto* t = _txtLoading.get()) {
        t->SetText(text);
    }
}

void VSceneManagement::InitializeInstance() {
    // Only the registered singleton hooks the log, and only once: a second hook would store this
    // object's own sink as the previous one, and each message would arrive twice.
    if (instanceSafely() != this || hooked_) {
        return;
    }
    mainThread_ = std::this_thread::get_id();
    hooked_ = true;
    // The sink outlives nothing: OnDestroy puts the previous one back. The
    // previous sink is filled in after SetSink returns, hence the lock.
    auto chain = std::make_shared<SinkChain>();
    engine::Handle<VSceneManagement> self(this);
    const auto mainThread = mainThread_;
    // The sink can be called from other threads and captures no bare this: the shared chain keeps
    // the previous sink reachable, and the handle is tested before the object is used.
    chain->previous =
        engine::Log::SetSink([chain, self, mainThread](engine::LogLevel level, std::string_view message) {
            // Copied under the lock but called outside it, so a sink that logs in turn does not
            // meet a held mutex.
            engine::Log::Sink previous;
            {
                std::lock_guard lock(chain->mutex);
                previous = chain->previous;
            }
            if (previous) {
                previous(level, message);
            } else {
                std::fprintf(stderr, "[%s] %.*s\n", engine::LogLevelName(level),
                             static_cast<int>(message.size()), message.data());
            }
            // Objects are only touched from the main thread.
            if (std::this_thread::get_id() == mainThread) {
                if (auto* target = self.get()) {
                    target->OnLogMessage(level, message);
                }
            }
        });
    chain_ = chain;
}

void VSceneManagement::OnDestroy() {
    // An object that never hooked leaves the log alone.
    if (hooked_) {
        engine::Log::Sink previous;
        {
            std::lock_guard lock(chain_->mutex);
            previous = chain_->previous;
        }
        engine::Log::SetSink(previous);
        hooked_ = false;
    }
}

// Reached through the sink, after the message has gone to the previous sink or to stderr, and only
// on the thread that ran InitializeInstance.
void VSceneManagement::OnLogMessage(engine::LogLevel level, std::string_view message) {
    // Warnings and plain lines leave the text as it is.
    if (level != engine::LogLevel::Error) {
        return;
    }
    SetLoadingText(std::string(message));
}

}  // namespace game
