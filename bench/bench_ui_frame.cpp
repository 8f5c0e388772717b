// Per-frame cost of the UI: building the draw list, ray casting and laying out again a screen full
// of list rows (a panel, an icon and a rich-text label each) inside a masked list. The limits beside
// them: BM_Limit_CopyDrawList copies the finished draw list, as a frame cannot hand the presenter its
// list for less; BM_Limit_PointInRects tests the pointer against every graphic's rectangle already
// laid out in one array, as a ray cast cannot answer with less.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/draw/DrawListBuilder.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Builds the UI tree that each benchmark here measures, and owns the engine it lives in. The
// constructor sets the screen size, creates a canvas, a stretched list with a mask and a vertical
// group, then the rows, and ends with a layout pass. Each benchmark makes its own Scene before its
// timed loop, so construction stays out of the figures, and the row count comes from the
// benchmark's argument.
struct Scene {
    explicit Scene(int rows) {
        Screen::SetSize(1920, 1080);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* list = GameObject::Create("List", canvas);
        listRect = list->AddComponent<RectTransform>();
        listRect->StretchToParent();
        list->AddComponent<RectMask2D>();
        auto* group = list->AddComponent<VerticalLayoutGroup>();
        group->childControlWidth = true;
        group->childForceExpandHeight = false;
        for (int i = 0; i < rows; ++i) {
            GameObject* row = GameObject::Create("Row", list);
            // Each row asks for a height of 40, so even the smaller run of 30 rows adds up to
            // 1200, more than the 1080 screen height.
            row->AddComponent<RectTransform>()->SetSizeDelta({0, 40});
            row->AddComponent<Image>()->SetColor(Color(0.2f, 0.2f, 0.3f));
            GameObject* icon = GameObject::Create("Icon", row);
            auto* iconRect = icon->AddComponent<RectTransform>();
            iconRect->SetSizeDelta({32, 32});
            icon->AddComponent<Image>();
            GameObject* label = GameObject::Create("Label", row);
            auto* labelRect = label->AddComponent<RectTransform>();
            labelRect->StretchToParent();
            label->AddComponent<Text>()->SetText("Item <color=#ffcc00>" + std::to_string(i) +
                                                 "</color> x<b>3</b>");
        }
        // Lays the rows out before any timing starts; BM_Limit_PointInRects reads world rectangles
        // straight after construction and relies on this.
        LayoutRebuilder::ForceRebuild(*listRect);
    }

    // Must stay declared before events, which is constructed from it. Both exist before the
    // constructor body creates its first object, and events is destroyed first.
    Engine engine;
    EventSystem events{engine};
    RectTransform* listRect = nullptr;
};

void BM_BuildDrawList(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The list is local to the iteration, so freeing it is timed along with building it.
        DrawList list = BuildDrawList();
        benchmark::DoNotOptimize(list.commands.data());
    }
    // An item is a row, not a graphic: with 30 rows, one iteration counts as 30 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildDrawList)->Arg(30)->Arg(300);

void BM_Limit_CopyDrawList(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    // Built once outside the loop, so only the copy and its release are timed.
    const DrawList finished = BuildDrawList();
    for (auto _ : state) {
        DrawList copy = finished;
        benchmark::DoNotOptimize(copy.commands.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["commands"] = static_cast<double>(finished.commands.size());
}
BENCHMARK(BM_Limit_CopyDrawList)->Arg(30)->Arg(300);

void BM_RaycastAll(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto hits = scene.events.RaycastAll({500, 1000});
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastAll)->Arg(30)->Arg(300);

void BM_Limit_PointInRects(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    std::vector<Rect> rects;
    // Rectangles are gathered before the loop, leaving the scene lookup and the layout reads
    // untimed. Each row contributes two images and a text.
    for (const Graphic* g : FindObjectsOfType<Graphic>(false)) {
        if (const RectTransform* rt = RectTransform::Of(g->gameObject())) {
            rects.push_back(rt->worldRect());
        }
    }
    const Vector2 pointer{500, 1000};
    for (auto _ : state) {
        int hits = 0;
        for (const Rect& r : rects) {
            // Counts matches without stopping at the first, so the whole array is scanned in each
            // iteration.
            hits += r.Contains(pointer) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["graphics"] = static_cast<double>(rects.size());
}
BENCHMARK(BM_Limit_PointInRects)->Arg(30)->Arg(300);

void BM_ForceRebuild(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Nothing changes between iterations, so this times a rebuild of an already settled
        // layout.
        LayoutRebuilder::ForceRebuild(*scene.listRect);
    }
}
BENCHMARK(BM_ForceRebuild)->Arg(30)->Arg(300);

}  // namespace
