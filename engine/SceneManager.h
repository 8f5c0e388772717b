// Scenes are made by builder functions registered by name. LoadScene runs across frames and
// reports progress through an AsyncOperation; a Single load unloads every other scene except the
// objects marked to survive scene loads; an Additive load keeps them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"

namespace engine {

class Engine;
class Scene;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Set when the scene name was unknown; the operation is then done at once.
    bool failed() const { return failed_; }
    // While false, a load stops at progress 0.9 and does not activate the scene.
    bool allowSceneActivation = true;
    // Runs once when the operation is done (at once if it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);

private:
    friend class SceneManager;
    void Finish();

    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Scene builders of the current engine (a fresh engine has none).
    static void Register(std::string name, SceneBuilder builder);
    static void Unregister(std::string_view name);
    static bool IsRegistered(std::string_view name);

    std::shared_ptr<AsyncOperation> LoadScene(std::string_view name,
                                              LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once, for start-up and tests. A Single load asked for inside a frame phase would
    // free the caller under its feet, so it is queued like LoadScene instead (and returns null).
    Scene* LoadSceneImmediate(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads at the next frame start. The last loaded scene cannot be unloaded.
    std::shared_ptr<AsyncOperation> UnloadScene(std::string_view name);

    Scene* GetSceneByName(std::string_view name) const;
    Scene& activeScene() const;
    bool SetActiveScene(Scene& scene);
    std::size_t sceneCount() const;

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    Event<Scene&, Scene&> activeSceneChanged;

    // Called by the engine at the start of every frame.
    void Update();

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        bool unload;
        int stage = 0;
        std::shared_ptr<AsyncOperation> op;
    };
    Scene* Activate(const std::string& name, LoadSceneMode mode);
    bool Unload(Scene& scene);

    Engine& engine_;
    std::vector<Pending> pending_;
    using Builders = std::map<std::string, SceneBuilder, std::less<>>;
    static Builders& CurrentBuilders();
    Builders builders_;
};

// Shortcuts on the current engine.
std::shared_ptr<AsyncOperation> LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

}  // namespace engine
