// The one place where content files of the persistent data folder are opened:
// bundles through the cipher-undoing stream, zone scenes from their scene
// bundles with loading-screen progress. A file that is missing or cannot be
// loaded gets its manifest entry marked, so the next patch run fetches it again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/content/ScrambledFileStream.h"
#include "core/singleton/Singleton.h"
#include "engine/Coroutine.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/assets/AssetBundle.h"
#include "engine/ui/Text.h"

namespace engine {
class Scene;
}

namespace game {

// The engine's asynchronous load of a scene, as the loading routines poll it.
class SceneLoadOperation {
public:
    virtual ~SceneLoadOperation() = default;
    virtual bool IsDone() const = 0;
    virtual float Progress() const = 0;
    // Runs once when the scene has loaded (at once when it already has).
    virtual void OnCompleted(std::function<void()> callback) = 0;
};

class VSceneManagement : public Singleton<VSceneManagement> {
public:
    engine::Handle<engine::ui::Text> _txtLoading;

    static inline const std::string manifestFileName = "version.json";

    // The file as a bundle (kept open until unloaded), or none; a missing or
    // damaged file is marked in the manifest and logged.
    static std::shared_ptr<engine::AssetBundle> LoadResources(const std::string& fileName);
    // Every asset of type T of the file's bundle, or none.
    template <typename T>
    static std::optional<std::vector<std::shared_ptr<T>>> LoadResourcesOf(const std::string& fileName) {
        auto bundle = LoadResources(fileName);
        if (!bundle) {
            InvalidateManifestEntry(fileName);
            return std::nullopt;
        }
        try {
            return bundle->LoadAllAssets<T>();
        } catch (const std::exception& ex) {
            InvalidateManifestEntry(fileName);
            engine::Log::Error("\n" + fileName + ": " + ex.what());
            return std::nullopt;
        }
    }
    static std::unique_ptr<ScrambledFileStream> GetSceneStream(const std::string& fileName);
    // The whole file as stored (still scrambled), or none.
    static std::optional<std::vector<std::uint8_t>> GetSceneBytes(const std::string& fileName);

    // Loads the zone scene bundle of `sceneName` (an asset key) and its first
    // scene, replacing the loaded scenes, with progress on the loading screen.
    // `onAsyncStarted` runs once the scene has loaded; a missing or damaged
    // file ends the routine early without calling it, and tells `onFailed`
    // (when given) what went wrong. Run it on a component that survives scene
    // loads.
    static engine::Coroutine LoadSceneAsync(std::string sceneName, std::function<void()> onAsyncStarted,
                                            std::function<void(const std::string&)> onFailed = {});

    // The second path: progress goes to _txtLoading instead of the loading screen.
    void LoadScene(const std::string& sceneName);
    void SetLoadingText(const std::string& text);

    static void InvalidateManifestEntry(const std::string& fileName);
    static void MarkFileBroken(const std::string& fileName) { InvalidateManifestEntry(fileName); }

    // The description stored with a scene loaded from a bundle (zone layout,
    // spawns), for the scene's builder; none for scenes not loaded that way.
    static const nlohmann::json* SceneDescription(const std::string& sceneName);

    // Starts the engine's load of a scene, replacing the loaded scenes. A scene
    // with no registered builder gets one that makes a single root object named
    // after it and hands its description to DescribedSceneBuilder.
    static std::shared_ptr<SceneLoadOperation> BeginSceneLoad(const std::string& sceneName);
    // Makes the scene's objects from its description (the world installs the zone layout).
    static inline std::function<void(engine::Scene&, const nlohmann::json&)> DescribedSceneBuilder;

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    engine::Coroutine LoadSceneRoutine(std::string sceneName);
    void OnLogMessage(engine::LogLevel level, std::string_view message);

    struct SinkChain {
        std::mutex mutex;
        engine::Log::Sink previous;
    };
    std::shared_ptr<SinkChain> chain_;
    bool hooked_ = false;
    std::thread::id mainThread_;
};

}  // namespace game
