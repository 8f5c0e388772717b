// The settings window's cost: opened and closed 100 times on the game screen's chat area (each
// open raises its panels' set-up and each close hides them; the engine steps and draws a frame
// until the window shows, and again until it is gone), beside one idle frame of the same screen
// with the window shut. Reported with it: the mean frame while the window comes and goes, and the
// objects left behind once it is closed again (none may be).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "core/services/UISettingsController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/testing/TempDataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/draw/DrawListBuilder.h"
#include "engine/ui/events/EventSystem.h"
#include "hud/panels/ChatArea.h"

namespace {

constexpr int kCycles = 100;
// A frame of a 60 Hz screen.
constexpr float kFrame = 1.f / 60.f;
// A window that has not shown or gone after this many frames never will.
constexpr int kFrameCap = 600;

struct SettingsScreen {
    SettingsScreen() {
        engine::ui::Screen::SetSize(1920, 1080);
        engine::GameObject* canvas = engine::GameObject::Create("GameInterface");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* area = engine::Templates::Instantiate(&game::BuildChatArea, canvas, "ChatArea");
        Frame();
        game::HideSettingsWindow(*area);
        Frame();
        game::UISettingsController* settings = game::UISettingsController::instance();
        window = settings != nullptr ? settings->gameObject().GetComponent<game::UIWindow>() : nullptr;
    }

    void Frame() {
        engine.Step(kFrame);
        engine::ui::DrawList list = engine::ui::BuildDrawList();
        benchmark::DoNotOptimize(list.commands.data());
    }

    // Steps frames until the window is (or is no longer) shown and still, at least the one frame
    // that shows the change; the frames it took.
    int FramesUntil(bool shown) {
        int frames = 0;
        do {
            Frame();
            ++frames;
        } while (frames < kFrameCap && (window->IsShown() != shown || window->IsAniming()));
        return frames;
    }

    engine::testing::TempDataFolder data{"bench-settings"};
    engine::Engine engine;
    engine::ui::EventSystem events{engine};
    game::UIWindow* window = nullptr;
};

void BM_SettingsWindowOpenClose100(benchmark::State& state) {
    SettingsScreen screen;
    if (screen.window == nullptr) {
        state.SkipWithError("the chat area built no settings window");
        return;
    }
    // One cycle first, so what the first open makes once (the panels' stored values) is not counted.
    screen.window->Open();
    screen.FramesUntil(true);
    screen.window->Close();
    screen.FramesUntil(false);
    const std::size_t closedObjects = screen.engine.objectCount();

    long frames = 0;
    double frameSeconds = 0.0;
    std::size_t leftBehind = 0;
    for (auto _ : state) {
        for (int i = 0; i < kCycles; ++i) {
            const auto start = std::chrono::steady_clock::now();
            screen.window->Open();
            int n = screen.FramesUntil(true);
            screen.window->Close();
            n += screen.FramesUntil(false);
            frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            frames += n;
            const std::size_t now = screen.engine.objectCount();
            leftBehind = std::max(leftBehind, now > closedObjects ? now - closedObjects : 0);
        }
    }
    state.counters["frames_per_cycle"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations() * kCycles);
    state.counters["mean_frame_us"] = frames > 0 ? frameSeconds * 1e6 / static_cast<double>(frames) : 0.0;
    state.counters["objects_left_after_close"] = static_cast<double>(leftBehind);
}
BENCHMARK(BM_SettingsWindowOpenClose100)->Unit(benchmark::kMillisecond);

// The limit beside it: one frame of the same screen with the window shut.
void BM_SettingsScreenIdleFrame(benchmark::State& state) {
    SettingsScreen screen;
    for (auto _ : state) {
        screen.Frame();
    }
}
BENCHMARK(BM_SettingsScreenIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
