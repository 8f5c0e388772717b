/*
 * Drives one world: it advances the clock, calls the component hooks phase by phase, and creates,
 * syncs and frees objects. Two registries carry the state: objects_ owns the game objects, while
 * components_ holds plain pointers in the order the phases walk them. A freed entry becomes a null
 * slot, and CompactRegistries squeezes slots out only while loopDepth_ is 0, so index loops keep
 * their place. Activity changes pass through Sync, which runs the hooks at once or leaves them to
 * the end of the outermost BuildScope. Destroy only marks and queues; FreeTree and FreeComponent
 * run the closing hooks and then release the memory.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Tween.h"
#include "engine/world/Physics.h"
#include "engine/world/RenderSettings.h"

namespace engine {
namespace {

// Live engines in construction order; the last is current. A list rather than a saved
// predecessor, so engines may end in any order without leaving a dangling current one.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> live;
    return live;
}

// Keeps one throwing hook from ending the phase for the other components. The component must
// outlive the call, because the error text reads its name afterwards.
template <typename F>
void Guarded(const char* hook, const Component& c, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " of a component on '" + c.name() + "' failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(hook) + " of a component on '" + c.name() + "' failed");
    }
}

// Same containment for a whole phase that has no single component to name; the frame goes on with
// the next phase.
template <typename F>
void GuardedPhase(const char* phase, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string(phase) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(phase) + " failed");
    }
}

}  // namespace

Engine::Engine()
    : sceneManager_(std::make_unique<SceneManager>(*this)),
      tweens_(std::make_unique<TweenManager>()),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {
    // From here on Get() returns this engine, so the resets below already run with it as the
    // current one.
    LiveEngines().push_back(this);
    // TargetScene dereferences activeScene_ without a check, so a scene has to exist before the
    // first object is created.
    activeScene_ = &CreateScene("Untitled");
    // Posts left over from an earlier engine belong to objects that no longer exist.
    MainThread::Clear();
    Log::SetMainThread();
    Audio::Reset();
    Application::Reset();
    Physics::Reset();
    Input::Reset();
    RenderSettings::Reset();
}

Engine::~Engine() {
    // Runs while this engine is still in the live list, so closing hooks that call Get() find an
    // engine instead of an exception.
    Shutdown();
    // The sky material is an engine object and must not outlive the engine that made it.
    RenderSettings::Reset();
    Settings::FlushDefault();
    std::erase(LiveEngines(), this);
}

Engine* Engine::Current() {
    const auto& live = LiveEngines();
    return live.empty() ? nullptr : live.back();
}

Engine& Engine::Get() {
    Engine* e = Current();
    if (!e) {
        throw std::logic_error("no engine::Engine exists");
    }
    return *e;
}

void Engine::Shutdown() {
    // Makes SyncComponent return at once: objects created by dying hooks get no Awake or OnEnable,
    // while OnDisable and OnDestroy still run through NotifyTreeGone.
    shuttingDown_ = true;
    coroutines_.StopAll();
    // Hooks of dying objects may create or destroy others; repeat until the world is empty.
    for (int round = 0; round < 16 && !objects_.empty(); ++round) {
        // Copied as handles, because FreeTree changes the scenes' root lists and a hook may take
        // away a root that is still waiting here.
        std::vector<Handle<GameObject>> roots;
        for (auto& scene : scenes_) {
            roots.insert(roots.end(), scene->rootObjects().begin(), scene->rootObjects().end());
        }
        roots.insert(roots.end(), persistentScene_->rootObjects().begin(),
                     persistentScene_->rootObjects().end());
        for (auto& h : roots) {
            if (GameObject* root = h.get()) {
                FreeTree(*root);
            }
        }
        // Drops the null slots left by FreeTree; without this objects_ would never become empty
        // and the loop would use up all its rounds.
        CompactRegistries();
    }
    // Closing hooks may have started coroutines since the first stop. Objects still left after 16
    // rounds are then dropped without passing through NotifyTreeGone.
    coroutines_.StopAll();
    objects_.clear();
    components_.clear();
}

// ----- frame -----

void Engine::Step(float dt) {
    if (stepping_) {
        // A hook stepping the world again would re-enter every phase under the running one.
        Log::Error("Engine::Step called from inside a frame; refused");
        return;
    }
    stepping_ = true;
    // Clears stepping_ on every way out of Step, an exception included; otherwise each later Step
    // would be refused.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{stepping_};
    // Written as a negation so that NaN, which fails every comparison, becomes 0 along with
    // negative values.
    if (!(dt >= 0.0f)) {
        dt = 0.0f;
    }
    time_.frameCount += 1;
    time_.unscaledDeltaTime = dt;
    // With dt 0.02 and timeScale 0.5 the scaled delta is 0.01, while the unscaled one stays 0.02.
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += static_cast<double>(time_.deltaTime);
    // Set before any game code runs, so coroutines resumed in this frame see the frame's new
    // times.
    auto& clock = coroutines_.clock();
    clock.frame = time_.frameCount;
    clock.time = time_.time;
    clock.unscaledTime = time_.unscaledTime;

    // Everything below runs game code; frees and compaction wait until it is over.
    ++loopDepth_;
    MainThread::Drain();
    GuardedPhase("Scene loading", [this] { sceneManager_->Update(); });
    if (inputHook_) {
        GuardedPhase("Input", inputHook_);
    }
    // Must come before the update phases, which skip components whose started_ is false. A
    // component added during Update therefore gets its Start and first Update in the next frame.
    RunStarts();
    RunFixedUpdates();
    Physics::UpdateTriggers();
    RunUpdates();
    coroutines_.RunFramePhase();
    RunLateUpdates();
    tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);
    if (drawHook_) {
        GuardedPhase("Drawing", drawHook_);
    }
    coroutines_.RunEndOfFramePhase();
    RunEndOfFrameCallbacks();
    // Has to drop before the destruction pass, or CompactRegistries would refuse to run there.
    --loopDepth_;
    RunEndOfFrameDestruction();
    // Stored settings persist on their own schedule: a changed store is written at most every few
    // seconds, and at the latest when the engine ends.
    if (time_.unscaledTime - lastSettingsFlush_ >= kSettingsFlushInterval) {
        // Measured in unscaled time, so a timeScale of 0 does not hold back the writing of
        // settings.
        lastSettingsFlush_ = time_.unscaledTime;
        Settings::FlushDefault();
    }
}

void Engine::RunStarts() {
    // The count is taken once, so components added by a Start hook wait for the next frame. Each
    // turn indexes the vector afresh, because such an addition may reallocate it.
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        // The slot is null when its component was released and the list has not been compacted
        // yet.
        if (c && c->running_ && !c->started_ && !c->destroyPending_) {
            // Set before the call, so a Start that throws is not tried again.
            c->started_ = true;
            Guarded("Start", *c, [c] { c->Start(); });
        }
    }
}

void Engine::RunFixedUpdates() {
    double target = time_.fixedTime + std::min(time_.deltaTime, time_.maximumDeltaTime);
    // Catch up with scaled time, but never loop forever on a tiny fixed step.
    const double step = std::max(time_.fixedDeltaTime, 0.0001f);
    if (time_.fixedTime + step > target + 1e-9) {
        return;
    }
    time_.inFixedUpdate = true;
    while (time_.fixedTime + step <= target + 1e-9) {
        // Advanced before the hooks, so FixedUpdate sees the time of the step it belongs to.
        time_.fixedTime += step;
        for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
            Component* c = components_[i];
            if (c && c->running_ && c->started_ && !c->destroyPending_) {
                Guarded("FixedUpdate", *c, [c] { c->FixedUpdate(); });
            }
        }
    }
    time_.inFixedUpdate = false;
}

void Engine::RunUpdates() {
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->running_ && c->started_ && !c->destroyPending_) {
            Guarded("Update", *c, [c] { c->Update(); });
        }
    }
}

// A separate walk, so each LateUpdate runs after the whole Update pass and the coroutines' frame
// phase.
void Engine::RunLateUpdates() {
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->running_ && c->started_ && !c->destroyPending_) {
            Guarded("LateUpdate", *c, [c] { c->LateUpdate(); });
        }
    }
}

std::size_t Engine::AddEndOfFrameCallback(std::function<void()> callback) {
    // Ids start at 1, which leaves 0 free to mark a removed entry.
    std::size_t id = nextCallbackId_++;
    endOfFrameCallbacks_.emplace_back(id, std::move(callback));
    return id;
}

// Only blanks the id, because a callback may call this while RunEndOfFrameCallbacks walks the list
// by index; the entry itself is erased at the end of that walk. An unknown id changes nothing.
void Engine::RemoveEndOfFrameCallback(std::size_t id) {
    for (auto& entry : endOfFrameCallbacks_) {
        if (entry.first == id) {
            entry.first = 0;
        }
    }
}

void Engine::RunEndOfFrameCallbacks() {
    // Callbacks added during the walk lie beyond n and first run at the next end of frame.
    for (std::size_t i = 0, n = endOfFrameCallbacks_.size(); i < n; ++i) {
        if (endOfFrameCallbacks_[i].first == 0) {
            continue;
        }
        // Copied: the callback may add or remove callbacks.
        auto fn = endOfFrameCallbacks_[i].second;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("End-of-frame callback failed: ") + e.what());
        }
    }
    std::erase_if(endOfFrameCallbacks_, [](const auto& entry) { return entry.first == 0; });
}

// ----- objects -----

GameObject* Engine::CreateGameObject(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* object = owned.get();
    Register(*object, std::move(owned));
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(object);
    } else {
        // Only a root is given a scene here; a child is reached through its parent's list.
        object->scene_ = &TargetScene();
        object->scene_->AddRoot(object);
    }
    return object;
}

Scene& Engine::TargetScene() {
    // While a build target is set, new roots go there instead of into the active scene.
    return buildTarget_ ? *buildTarget_ : *activeScene_;
}

void Engine::Register(GameObject& object, std::unique_ptr<GameObject> owned) {
    // DeleteTree uses this index to find the owning slot, so it must match the position in
    // objects_ at all times; CompactRegistries renumbers it.
    object.registryIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
}

void Engine::Register(Component& component) {
    component.updateIndex_ = components_.size();
    components_.push_back(&component);
}

// Skips null slots, since freed objects leave theirs behind until the next compaction.
std::size_t Engine::objectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

// Entry point for activity changes. Only the last queued entry is compared, so touching A, B, A
// queues three; the second visit to A finds its components already in line and runs no hook.
void Engine::Sync(GameObject& object) {
    if (buildDepth_ > 0) {
        // Hooks wait for the scope's end, but coroutines stop at deactivation itself: an object
        // switched off and on again inside one scope must not keep its old routines running.
        if (!object.activeInHierarchy() && coroutines_.RunningCount() > 0) {
            StopCoroutinesOfTree(object);
        }
        // Builders touch the same object many times in a row; one entry is enough.
        if (pendingSync_.empty() || pendingSync_.back().get() != &object) {
            pendingSync_.emplace_back(&object);
        }
        return;
    }
    SyncTree(object);
}

void Engine::StopCoroutinesOfTree(GameObject& object) {
    for (const auto& c : object.components_) {
        coroutines_.StopAllOf(c->id());
    }
    for (GameObject* child : object.children_) {
        StopCoroutinesOfTree(*child);
    }
}

// Parents come before children. A tree marked for destruction is left alone, because its remaining
// hooks are OnDisable and OnDestroy, which NotifyTreeGone runs.
void Engine::SyncTree(GameObject& object) {
    if (object.destroyPending_) {
        return;
    }
    // Indexed loops: hooks may add components or children while we walk.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        SyncComponent(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        SyncTree(*object.children_[i]);
    }
}

// Compares the wanted state with awoken_ and running_, one step per pass. For a new enabled
// component on an active object, pass 0 runs Awake and pass 1 runs OnEnable. If OnEnable hides the
// object, the nested call only sets resyncNeeded_, and pass 2 runs OnDisable. The limit of 8
// passes stops a component that keeps toggling itself.
void Engine::SyncComponent(Component& c) {
    if (c.destroyPending_ || shuttingDown_) {
        return;
    }
    // A hook of this component changed activity again (Awake adding a component, OnEnable hiding
    // its object): finish the hook first, then look again, so hooks never nest or run out of order.
    if (c.syncing_) {
        c.resyncNeeded_ = true;
        return;
    }
    c.syncing_ = true;
    for (int pass = 0; pass < 8; ++pass) {
        c.resyncNeeded_ = false;
        const bool active = c.gameObject_->activeInHierarchy();
        if (active && !c.awoken_) {
            // Set before the hook, so Awake runs once even if it throws.
            c.awoken_ = true;
            Guarded("Awake", c, [&c] { c.Awake(); });
            c.resyncNeeded_ = true;  // Awake may have changed anything; evaluate the rest afresh
            continue;
        }
        // A disabled component on an active object still gets Awake, but no OnEnable until it is
        // enabled.
        const bool shouldRun = !c.destroyPending_ && c.enabled_ && active;
        if (shouldRun && !c.running_) {
            c.running_ = true;
            Guarded("OnEnable", c, [&c] { c.OnEnable(); });
        } else if (!shouldRun && c.running_) {
            c.running_ = false;
            Guarded("OnDisable", c, [&c] { c.OnDisable(); });
        }
        // Tests the object's activity, not enabled_: disabling just the component leaves its
        // coroutines running.
        if (!c.gameObject_->activeInHierarchy()) {
            coroutines_.StopAllOf(c.id());
        }
        if (!c.resyncNeeded_) {
            break;
        }
    }
    c.syncing_ = false;
}

// Binds to the engine that is current now, so the destructor lowers the same counter even if
// another engine has been made meanwhile.
Engine::BuildScope::BuildScope() : engine_(Engine::Get()) {
    ++engine_.buildDepth_;
}

Engine::BuildScope::~BuildScope() {
    if (--engine_.buildDepth_ > 0) {
        return;
    }
    // Hooks run here may open scopes of their own and queue more work.
    while (!engine_.pendingSync_.empty() && engine_.buildDepth_ == 0) {
        // Taken out of the member first, so work queued by hooks lands in a fresh list and not in
        // the one being walked. Handles whose object has gone give null and are skipped.
        auto pending = std::move(engine_.pendingSync_);
        engine_.pendingSync_.clear();
        for (auto& h : pending) {
            if (GameObject* o = h.get()) {
                engine_.SyncTree(*o);
            }
        }
    }
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) {
        return;
    }
    // Mark the tree now so finds skip it for the rest of the frame.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (auto& c : o->components_) {
            c->destroyPending_ = true;
        }
        o->ComponentsChanged();
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
    // Only the top of the tree is queued, as FreeTree takes the children along. The id is stored
    // instead of a pointer because the object may be freed before the queue is worked off.
    destroyQueue_.push_back(object->id());
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyPending_) {
        return;
    }
    // The phase loops skip the component from now on; its OnDisable and OnDestroy follow in
    // FreeComponent, or in NotifyTreeGone if its object goes first.
    component->destroyPending_ = true;
    component->gameObject_->ComponentsChanged();
    destroyQueue_.push_back(component->id());
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object) {
        return;
    }
    if (loopDepth_ > 0) {
        Destroy(object);
        return;
    }
    FreeTree(*object);
    CompactRegistries();
}

namespace {
// Depth first, with an object tested before its children. Checking activeSelf is enough because
// the walk starts at a root: an inactive ancestor has already cut off its whole subtree.
GameObject* FindByName(GameObject& object, std::string_view name, bool includeInactive) {
    if (object.destroyPending() || (!includeInactive && !object.activeSelf())) {
        return nullptr;
    }
    if (object.name() == name) {
        return &object;
    }
    for (GameObject* child : object.children()) {
        if (GameObject* found = FindByName(*child, name, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

GameObject* Engine::FindGameObject(std::string_view nameOrPath, bool includeInactive) const {
    GameObject* found = nullptr;
    const auto slash = nameOrPath.find('/');
    // For "Canvas/Panel/Title" the root must be named "Canvas", and "Panel/Title" is looked up
    // below it. The visitor returns true to go on, so a root without a usable match does not end
    // the search when another root shares its name.
    ForEachRoot([&](GameObject& root) {
        if (slash == std::string_view::npos) {
            found = FindByName(root, nameOrPath, includeInactive);
        } else if (root.name() == nameOrPath.substr(0, slash)) {
            found = root.Find(nameOrPath.substr(slash + 1));
            if (found && !includeInactive && !found->activeInHierarchy()) {
                found = nullptr;
            }
        }
        return found == nullptr;
    });
    return found;
}

// Works through the queue in the order of the Destroy calls. Whatever is still queued after 64
// rounds stays for the next frame.
void Engine::RunEndOfFrameDestruction() {
    // OnDestroy hooks may destroy more; those go in the same pass.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : queue) {
            // A null result passes through both casts as null, so an id whose object is already
            // gone is skipped.
            Object* o = Object::Resolve(id);
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                FreeTree(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                FreeComponent(*c);
            }
        }
    }
    CompactRegistries();
}

// Marks the tree, runs its closing hooks, unlinks it and then deletes it. DestroyImmediate,
// RemoveScene and Shutdown come here without going through Destroy, so the marking is done here as
// well.
void Engine::FreeTree(GameObject& object) {
    Handle<GameObject> keep(&object);
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (auto& c : o->components_) {
            c->destroyPending_ = true;
        }
        o->ComponentsChanged();
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
    ++loopDepth_;  // OnDisable/OnDestroy hooks must not free what this walk still visits
    NotifyTreeGone(object);
    --loopDepth_;
    // The handle is empty if the object went away during its own hooks; the reference must not be
    // touched then.
    if (!keep) {
        return;
    }
    // RemoveScene repeats until its root list is empty and relies on the root leaving that list
    // here.
    object.RemoveFromParentList();
    object.parent_ = nullptr;
    object.scene_ = nullptr;
    DeleteTree(object);
}

// For a parent P with child C the order is P OnDisable, C OnDisable, C OnDestroy, P OnDestroy, so
// a parent's OnDestroy still finds its children. Each flag is cleared before its hook, so no hook
// runs twice, and a component that never awoke gets no OnDestroy.
void Engine::NotifyTreeGone(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.running_) {
            c.running_ = false;
            Guarded("OnDisable", c, [&c] { c.OnDisable(); });
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        NotifyTreeGone(*object.children_[i]);
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.awoken_) {
            c.awoken_ = false;
            Guarded("OnDestroy", c, [&c] { c.OnDestroy(); });
        }
    }
}

void Engine::DeleteTree(GameObject& object) {
    // Children first, so no child outlives its parent pointer.
    while (!object.children_.empty()) {
        GameObject* child = object.children_.back();
        object.children_.pop_back();
        child->parent_ = nullptr;
        DeleteTree(*child);
    }
    for (auto& c : object.components_) {
        ReleaseComponent(*c);
    }
    object.ComponentsChanged();
    object.components_.clear();
    std::size_t index = object.registryIndex_;
    registryDirty_ = true;
    // Frees the object itself, so it must stay last. The slot remains as null, which keeps the
    // other objects' registryIndex_ valid until compaction.
    objects_[index].reset();
}

// Call while the component is still alive, since its id and updateIndex_ are read. The slot is
// nulled, not erased, because a phase may be walking components_ by index.
void Engine::ReleaseComponent(Component& c) {
    coroutines_.StopAllOf(c.id());
    components_[c.updateIndex_] = nullptr;
    registryDirty_ = true;
}

void Engine::FreeComponent(Component& c) {
    // Makes a DestroyImmediate from the hooks fall back to the queue, so neither the component nor
    // its owner is freed under this method.
    ++loopDepth_;
    if (c.running_) {
        c.running_ = false;
        Guarded("OnDisable", c, [&c] { c.OnDisable(); });
    }
    if (c.awoken_) {
        c.awoken_ = false;
        Guarded("OnDestroy", c, [&c] { c.OnDestroy(); });
    }
    --loopDepth_;
    // Fetched before the erase below, which destroys the component and with it the path to its
    // owner.
    GameObject& owner = *c.gameObject_;
    ReleaseComponent(c);
    auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                           [&c](const auto& p) { return p.get() == &c; });
    if (it != owner.components_.end()) {
        owner.components_.erase(it);
    }
    owner.ComponentsChanged();
}

void Engine::CompactRegistries() {
    // Never while a frame phase walks the component list by index.
    if (!registryDirty_ || loopDepth_ > 0) {
        return;
    }
    // Erasing keeps the relative order, so components go on updating in the order they were
    // registered. From [A, null, B] the list becomes [A, B], and B's updateIndex_ changes from 2
    // to 1.
    registryDirty_ = false;
    std::erase_if(objects_, [](const auto& o) { return o == nullptr; });
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        objects_[i]->registryIndex_ = i;
    }
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->updateIndex_ = i;
    }
}

void Destroy(GameObject* object, float seconds) {
    if (!object) {
        return;
    }
    // Zero or negative delays take the ordinary route, so the object still lives until the
    // end-of-frame destruction.
    if (seconds <= 0.0f) {
        Engine::Get().Destroy(object);
        return;
    }
    // The callback holds a handle, not the pointer, because the object may be gone before the
    // delay is over.
    Handle<GameObject> target(object);
    Tweens::DelayedCall(*object, seconds, [target] {
        if (GameObject* o = target.get()) {
            Engine::Get().Destroy(o);
        }
    });
}

// ----- scenes -----

Scene& Engine::CreateScene(std::string name) {
    // Scenes are held by pointer, so the returned reference stays valid when the vector grows.
    scenes_.push_back(std::make_unique<Scene>(std::move(name), false));
    return *scenes_.back();
}

void Engine::RemoveScene(Scene& scene) {
    // The active scene moves to the first other one before anything is freed, so objects created
    // by closing hooks do not land in the dying scene through activeScene_.
    if (activeScene_ == &scene) {
        for (auto& other : scenes_) {
            if (other.get() != &scene) {
                activeScene_ = other.get();
                break;
            }
        }
    }
    // Reads the list anew each time, because hooks may add or remove roots while the scene is
    // being emptied.
    while (!scene.roots_.empty()) {
        FreeTree(*scene.roots_.back());
    }
    CompactRegistries();
    scene.loaded_ = false;
    // TargetScene prefers buildTarget_, so leaving it set would direct new roots into a deleted
    // scene.
    if (buildTarget_ == &scene) {
        buildTarget_ = nullptr;
    }
    std::erase_if(scenes_, [&scene](const auto& s) { return s.get() == &scene; });
}

}  // namespace engine
