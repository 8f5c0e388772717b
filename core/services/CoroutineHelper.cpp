#include "core/services/CoroutineHelper.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace game {
namespace {

// One failing action must not stop the runner that every screen relies on.
template <typename F>
bool RunGuarded(const char* what, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("CoroutineHelper: ") + what + " failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("CoroutineHelper: ") + what + " failed");
    }
    return false;
}

}  // namespace

CoroutineHelper& CoroutineHelper::Instance() {
    if (!_instance) {
        engine::GameObject* object = engine::GameObject::Create("CoroutineHelper");
        _instance = object->AddComponent<CoroutineHelper>();
    }
    return *_instance;
}

void CoroutineHelper::WaitUntil(WaitCondition condition, std::function<void()> action) {
    Instance().pendingWaits.push_back(WaitEntry{std::move(condition), std::move(action)});
}

void CoroutineHelper::DoAfterFrame(std::function<void()> action) {
    Instance().afterFrameActions.push_back(std::move(action));
}

void CoroutineHelper::OnEnable() {
    StartCoroutine(RunLoop());
}

engine::Coroutine CoroutineHelper::RunLoop() {
    engine::Handle<CoroutineHelper> self(this);
    TestWaits();
    while (self) {
        co_await engine::EndOfFrame{};
        RunAfterFrameActions();
        TestWaits();
    }
}

void CoroutineHelper::RunAfterFrameActions() {
    // Actions registered while these run belong to the next frame.
    std::vector<std::function<void()>> actions;
    actions.swap(afterFrameActions);
    for (auto& action : actions) {
        if (action)
            RunGuarded("after-frame action", action);
    }
}

void CoroutineHelper::TestWaits() {
    if (!pendingWaits.empty()) {
        activeWaits.insert(activeWaits.end(), std::make_move_iterator(pendingWaits.begin()),
                           std::make_move_iterator(pendingWaits.end()));
        pendingWaits.clear();
    }
    // Entries added from inside a condition or action land in pendingWaits, so this walk is stable.
    std::vector<WaitEntry> waiting;
    waiting.swap(activeWaits);
    for (auto& entry : waiting) {
        bool done = false;
        bool ok = RunGuarded("wait condition", [&] { done = entry.condition && entry.condition(); });
        if (!ok)
            continue;  // a condition that throws would throw every frame; drop it
        if (!done) {
            activeWaits.push_back(std::move(entry));
            continue;
        }
        if (entry.action)
            RunGuarded("wait action", entry.action);
    }
}

}  // namespace game
