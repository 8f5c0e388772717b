// Runner for work that must wait: actions for the end of the next frame
// (after layouts have been rebuilt) and actions for the end of the first
// frame in which a condition holds. Lives on an object of its own, made on
// first use and gone with its scene.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Handle.h"

namespace game {

using WaitCondition = std::function<bool()>;

struct WaitEntry {
    WaitCondition condition;
    std::function<void()> action;
};

class CoroutineHelper : public engine::Component {
public:
    // The runner; made (object "CoroutineHelper") when there is none.
    static CoroutineHelper& Instance();

    // Runs the action at the end of the first frame in which the condition returns true.
    static void WaitUntil(WaitCondition condition, std::function<void()> action);
    // Runs the action at the next end of frame, never within the call.
    static void DoAfterFrame(std::function<void()> action);

    // The loop lives while the runner is enabled; deactivation stops it, reactivation starts it again.
    void OnEnable() override;

private:
    engine::Coroutine RunLoop();
    void RunAfterFrameActions();
    void TestWaits();

    std::vector<WaitEntry> activeWaits;
    std::vector<WaitEntry> pendingWaits;
    std::vector<std::function<void()>> afterFrameActions;

    static inline engine::Handle<CoroutineHelper> _instance;
};

}  // namespace game
