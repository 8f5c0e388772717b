/*
 * Queues scene loads and unloads and carries them out one at a time as Update() is called, while
 * an immediate path builds a scene within the call. Both load paths end in the same activation
 * step, which creates the new scene, removes the old ones for a Single load, runs the registered
 * builder and raises sceneLoaded. The engine holds the scenes, and this code holds the builders
 * and the queue. A queued request shares an operation object with its caller to report progress,
 * failure and completion.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (!fn) {
        return;
    }
    // A late subscriber is called at once. LoadScene() depends on this for unknown names, where
    // the operation has finished before the caller receives it.
    if (done_) {
        fn(*this);
        return;
    }
    completed_.push_back(std::move(fn));
}

void AsyncOperation::Finish() {
    progress_ = 1.0f;
    done_ = true;
    // Detached first, so a callback that drops or adds subscriptions does not disturb the loop.
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& fn : callbacks) {
        try {
            fn(*this);
        } catch (const std::exception& e) {
            Log::Error(std::string("Scene operation callback failed: ") + e.what());
        }
    }
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::Builders& SceneManager::CurrentBuilders() {
    return Engine::Get().scenes().builders_;
}
SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
    CurrentBuilders()[std::move(name)] = std::move(builder);
}

void SceneManager::Unregister(std::string_view name) {
    auto it = CurrentBuilders().find(name);
    if (it != CurrentBuilders().end()) {
        CurrentBuilders().erase(it);
    }
}

bool SceneManager::IsRegistered(std::string_view name) {
    return CurrentBuilders().find(name) != CurrentBuilders().end();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!builders_.contains(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        op->failed_ = true;
        op->Finish();
        return op;
    }
    pending_.push_back({std::string(name), mode, false, 0, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadScene(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    // The name is looked up only when the request's turn comes, so a scene whose load is still
    // queued can be named here. The mode is unused for unloads.
    pending_.push_back({std::string(name), LoadSceneMode::Additive, true, 0, op});
    return op;
}

Scene* SceneManager::LoadSceneImmediate(std::string_view name, LoadSceneMode mode) {
    if (!builders_.contains(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    // A Single load removes the current scenes, so inside a frame it is queued instead. The
    // nullptr returned then means deferred, not failed.
    if (mode == LoadSceneMode::Single && engine_.inFramePhase()) {
        Log::Warning("Scene '" + std::string(name) +
                     "' is loaded at the next frame: a Single load can't run inside a frame");
        LoadScene(name, mode);
        return nullptr;
    }
    return Activate(std::string(name), mode);
}

void SceneManager::Update() {
    // Operations run one at a time, in request order.
    if (pending_.empty()) {
        return;
    }
    Pending& p = pending_.front();
    if (p.unload) {
        Scene* scene = GetSceneByName(p.name);
        if (!scene || !Unload(*scene)) {
            p.op->failed_ = true;
        }
        // Erasing the entry destroys p, so the operation is kept alive by this copy. Finishing
        // afterwards lets callbacks queue new requests.
        auto op = p.op;
        pending_.erase(pending_.begin());
        op->Finish();
        return;
    }
    // Each call advances one stage: 0.45, then 0.9, then activation on the third call at the
    // earliest.
    switch (p.stage) {
        case 0:
            p.op->progress_ = 0.45f;
            p.stage = 1;
            return;
        case 1:
            p.op->progress_ = 0.9f;
            p.stage = 2;
            return;
        default:
            break;
    }
    // A held load stays at the front with progress 0.9 and blocks the requests behind it.
    if (!p.op->allowSceneActivation) {
        return;
    }
    // Taken out of the queue before the builder runs, because a builder may queue loads and so
    // move the elements p refers to.
    Pending done = std::move(p);
    pending_.erase(pending_.begin());
    // Checked again, since the builder may have been unregistered while the request waited.
    if (!builders_.contains(done.name)) {
        done.op->failed_ = true;
    } else {
        Activate(done.name, done.mode);
    }
    done.op->Finish();
}

Scene* SceneManager::Activate(const std::string& name, LoadSceneMode mode) {
    // A snapshot of the scenes, because creating and removing them below changes the engine's own
    // list.
    std::vector<Scene*> old;
    if (mode == LoadSceneMode::Single) {
        for (const auto& s : engine_.scenes_) {
            old.push_back(s.get());
        }
    }
    // The new scene exists before the old ones go, so objects made by OnDestroy hooks have a home.
    Scene& scene = engine_.CreateScene(name);
    if (mode == LoadSceneMode::Single) {
        engine_.activeScene_ = &scene;
    }
    for (Scene* s : old) {
        // Cleared before the event, so a handler can no longer make this scene active through
        // SetActiveScene().
        s->loaded_ = false;
        sceneUnloaded.Invoke(*s);
        engine_.RemoveScene(*s);
    }
    // A copy, so the running builder survives unregistering or replacing its own entry.
    SceneBuilder builder = builders_.find(name)->second;
    {
        Engine::BuildScope scope;
        // Saved and restored because a builder may load another scene, which nests this code. An
        // exception from the builder is logged, and the partly built scene stays loaded.
        Scene* outerTarget = engine_.buildTarget_;
        engine_.buildTarget_ = &scene;
        try {
            builder(scene);
        } catch (const std::exception& e) {
            Log::Error("Building scene '" + name + "' failed: " + e.what());
        }
        engine_.buildTarget_ = outerTarget;
    }
    sceneLoaded.Invoke(scene, mode);
    return &scene;
}

bool SceneManager::Unload(Scene& scene) {
    if (scene.isPersistent() || engine_.scenes_.size() <= 1) {
        Log::Warning("Scene '" + scene.name() + "' can't be unloaded: it is the last loaded scene");
        return false;
    }
    scene.loaded_ = false;
    sceneUnloaded.Invoke(scene);
    engine_.RemoveScene(scene);
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : engine_.scenes_) {
        // With several scenes of the same name, the first match wins.
        if (s->name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

Scene& SceneManager::activeScene() const {
    return *engine_.activeScene_;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (scene.isPersistent() || !scene.isLoaded()) {
        return false;
    }
    Scene& previous = *engine_.activeScene_;
    engine_.activeScene_ = &scene;
    // Raised only for a real change, after the switch, so handlers already see the new scene in
    // activeScene().
    if (&previous != &scene) {
        activeSceneChanged.Invoke(previous, scene);
    }
    return true;
}

std::size_t SceneManager::sceneCount() const {
    return engine_.scenes_.size();
}

std::shared_ptr<AsyncOperation> LoadScene(std::string_view name, LoadSceneMode mode) {
    return Engine::Get().scenes().LoadScene(name, mode);
}

}  // namespace engine
