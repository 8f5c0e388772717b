// The one world of the running program: owns every object, scene, coroutine and tween, and
// advances them frame by frame. Construct one per program (or one per test: a fresh Engine
// starts empty). The most recently constructed live Engine is the current one that static
// helpers (GameObject::Create, Time, Destroy, FindFirstObjectOfType) use; engines may end in
// any order.
//
// Step(dt) runs, in order: main-thread posts, scene operations, input hook, Start of new
// components, fixed updates, updates, coroutines, late updates, tweens, draw hook, end of
// frame (end-of-frame coroutine waits and callbacks, then destruction).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

class SceneManager;
class TweenManager;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine, or null.
    static Engine* Current();
    // The current engine; throws std::logic_error when there is none.
    static Engine& Get();

    // Refused (and logged) when called from inside a frame.
    void Step(float dt);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    CoroutineScheduler& coroutines() { return coroutines_; }
    SceneManager& scenes() { return *sceneManager_; }
    TweenManager& tweens() { return *tweens_; }

    // State other parts of the engine keep for one world (the UI's canvas and layout group lists,
    // the templates, the shader colours): made on first use and ended with the engine, so a fresh
    // engine starts with none of an earlier one's and no test has to clear it.
    template <typename T>
    T& State() {
        static const char kind = 0;
        for (const auto& [key, held] : states_) {
            if (key == &kind) {
                return static_cast<Held<T>&>(*held).value;
            }
        }
        auto held = std::make_unique<Held<T>>();
        T& value = held->value;
        states_.emplace_back(&kind, std::move(held));
        return value;
    }

    // Called in the input phase of every frame (the UI event system drains its queue here).
    void SetInputHook(std::function<void()> hook) { inputHook_ = std::move(hook); }
    // Called after tweens, before the end of the frame (a presenter draws here).
    void SetDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }
    // Runs at every end of frame after end-of-frame coroutines, before destruction.
    // Returns an id for RemoveEndOfFrameCallback.
    std::size_t AddEndOfFrameCallback(std::function<void()> callback);
    void RemoveEndOfFrameCallback(std::size_t id);

    // Objects.
    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Takes effect at the end of the frame (children go with their parent).
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Frees at once. Inside a frame phase (hooks, coroutines, tweens) it falls back to Destroy,
    // because the caller may be running on the very object it frees.
    void DestroyImmediate(GameObject* object);
    // First object whose name (or slash-separated path from a root) matches, in loaded scenes.
    GameObject* FindGameObject(std::string_view nameOrPath, bool includeInactive = false) const;
    // True while Step runs hooks, coroutines or tweens.
    bool inFramePhase() const { return loopDepth_ > 0; }
    std::size_t objectCount() const;

    // Scenes: every loaded scene in load order, then the survive-scene-load scene.
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }

    template <typename T>
    T* FindFirstObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachRoot([&](GameObject& root) {
            found = root.GetComponentInChildren<T>(includeInactive);
            return found == nullptr;
        });
        return found;
    }

    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachRoot([&](GameObject& root) {
            auto part = root.GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
            return true;
        });
        return out;
    }

    // While a scope lives, Awake/OnEnable of new or re-activated objects wait; they run when the
    // outermost scope ends. Template and scene builders run inside one, so the fields they assign
    // after AddComponent are in place when Awake runs. Coroutines of an object deactivated inside
    // a scope stop at once, even if it is active again when the scope ends.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    template <typename F>
    void ForEachRoot(F&& visit) const {
        for (const auto& scene : scenes_) {
            for (GameObject* root : scene->rootObjects()) {
                if (!root->destroyPending() && !visit(*root)) {
                    return;
                }
            }
        }
        for (GameObject* root : persistentScene_->rootObjects()) {
            if (!root->destroyPending() && !visit(*root)) {
                return;
            }
        }
    }

    // Brings every component of the tree in line with its object's activity and enabled flag,
    // running Awake/OnEnable/OnDisable as needed (deferred while building).
    void Sync(GameObject& object);
    void SyncTree(GameObject& object);
    void StopCoroutinesOfTree(GameObject& object);
    void SyncComponent(Component& component);
    void Register(GameObject& object, std::unique_ptr<GameObject> owned);
    void Register(Component& component);
    void FreeTree(GameObject& object);
    void NotifyTreeGone(GameObject& object);
    void DeleteTree(GameObject& object);
    void FreeComponent(Component& component);
    void ReleaseComponent(Component& component);
    void RunEndOfFrameDestruction();
    void CompactRegistries();
    Scene& CreateScene(std::string name);
    void RemoveScene(Scene& scene);
    Scene& TargetScene();
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void RunEndOfFrameCallbacks();
    void Shutdown();

    struct HeldState {
        virtual ~HeldState() = default;
    };
    template <typename T>
    struct Held final : HeldState {
        T value;
    };

    // First, so that it ends last: objects ending with the engine still reach their lists.
    std::vector<std::pair<const void*, std::unique_ptr<HeldState>>> states_;
    TimeState time_;
    CoroutineScheduler coroutines_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::unique_ptr<TweenManager> tweens_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistentScene_;
    Scene* activeScene_ = nullptr;
    Scene* buildTarget_ = nullptr;
    int buildDepth_ = 0;
    int loopDepth_ = 0;
    std::vector<Handle<GameObject>> pendingSync_;
    bool registryDirty_ = false;
    std::function<void()> inputHook_;
    std::function<void()> drawHook_;
    std::vector<std::pair<std::size_t, std::function<void()>>> endOfFrameCallbacks_;
    std::size_t nextCallbackId_ = 1;
    bool stepping_ = false;
    bool shuttingDown_ = false;
    double lastSettingsFlush_ = 0.0;
    static constexpr double kSettingsFlushInterval = 2.0;
};

// Static helpers on the current engine.
inline void Destroy(GameObject* object) {
    Engine::Get().Destroy(object);
}
inline void Destroy(Component* component) {
    Engine::Get().Destroy(component);
}
// Destroys after `seconds` of scaled time (nothing happens if the object is gone by then).
void Destroy(GameObject* object, float seconds);
template <typename T>
T* FindFirstObjectOfType(bool includeInactive = false) {
    return Engine::Get().FindFirstObjectOfType<T>(includeInactive);
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Get().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
