// One frame of the presenter over a busy world: a zone's ground and walls, 200 units drawn as
// their stand-in bodies, and a full HUD's worth of UI (1000 graphics), into the offscreen
// software renderer at 1920 x 1080. The target is 4 ms of one desktop core (a phone core is about
// four times slower, and a 60 fps frame is 16.7 ms). BM_Limit_EmptyFrame clears and presents the
// same surface in the same run: the floor under any frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/presenter/SdlPresenter.h"
#include "app/presenter/WorldView.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/draw/DrawListBuilder.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/Renderer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr double kTargetMs = 4.0;

void Box(const char* name, Vector3 at, Vector3 size, Color color, int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->transform().SetLocalScale(size);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = "cube";
    r->sortingOrder = order;
    r->material().SetColor(color);
}

void Unit(Vector3 at, Color color) {
    GameObject* unit = GameObject::Create("unit");
    unit->transform().SetPosition(at);
    GameObject* body = GameObject::Create("Body", unit);
    body->transform().SetLocalPosition({0, 0.9f, 0});
    body->transform().SetLocalScale({0.8f, 0.9f, 0.8f});
    auto* r = body->AddComponent<engine::SkinnedMeshRenderer>();
    r->mesh = "capsule";
    r->material().SetColor(color);
    GameObject* face = GameObject::Create("Face", unit);
    face->transform().SetLocalPosition({0, 1.4f, 0.36f});
    face->transform().SetLocalScale({0.3f, 0.16f, 0.3f});
    face->AddComponent<engine::SkinnedMeshRenderer>()->material().SetColor(color * 0.5f);
}

struct Frame {
    explicit Frame(bool busy) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEO_EGL_DRIVER", "none", 1);
        app::PresenterOptions options;
        options.width = 1920;
        options.height = 1080;
        options.hidden = true;
        options.audio = false;
        presenter = std::make_unique<app::SdlPresenter>(options);
        ok = presenter->Open();
        if (!ok) {
            return;
        }
        presenter->Attach(engine, events);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>()->farClipPlane = 400.0f;
        cam->transform().SetPosition({0, 8, -22});
        cam->transform().SetRotation(engine::Quaternion::Euler(25, 0, 0));
        if (!busy) {
            return;
        }
        Box("ground", {0, -0.5f, 0}, {256, 1, 256}, {0.32f, 0.4f, 0.27f}, -100);
        Box("north", {0, 2, 40}, {80, 4, 1}, {0.56f, 0.53f, 0.48f});
        Box("west", {-40, 2, 0}, {1, 4, 80}, {0.56f, 0.53f, 0.48f});
        Box("east", {40, 2, 0}, {1, 4, 80}, {0.56f, 0.53f, 0.48f});
        for (int i = 0; i < 200; ++i) {
            const float x = static_cast<float>(i % 20) * 3.0f - 28.5f;
            const float z = static_cast<float>(i / 20) * 3.5f - 4.0f;
            Unit({x, 0, z}, i % 3 == 0 ? Color(0.9f, 0.28f, 0.22f) : Color(0.3f, 0.55f, 0.95f));
        }
        // A HUD: 1000 graphics. Bars of slots (a frame, an icon and a count each) and small
        // buff and marker icons, as a phone's game screen carries them.
        GameObject* canvas = GameObject::Create("Hud");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        auto place = [&](GameObject& go, engine::Vector2 size, engine::Vector2 at) {
            auto* rect = go.AddComponent<engine::ui::RectTransform>();
            rect->SetAnchors({0, 0}, {0, 0});
            rect->SetPivot({0, 0});
            rect->SetSizeDelta(size);
            rect->SetAnchoredPosition(at);
        };
        for (int i = 0; i < 250; ++i) {
            GameObject* slot = GameObject::Create("slot", canvas);
            place(*slot, {40, 40},
                  {20.0f + static_cast<float>(i % 45) * 42.0f, 20.0f + static_cast<float>(i / 45) * 42.0f});
            slot->AddComponent<engine::ui::Image>()->SetColor({0.1f, 0.1f, 0.15f, 0.8f});
            GameObject* icon = GameObject::Create("icon", slot);
            icon->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({32, 32});
            icon->AddComponent<engine::ui::Image>()->SetColor({0.7f, 0.6f, 0.3f, 1.0f});
            GameObject* label = GameObject::Create("count", slot);
            label->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({40, 16});
            auto* text = label->AddComponent<engine::ui::Text>();
            text->SetFontSize(12);
            text->SetText(std::to_string(i % 99 + 1));
        }
        for (int i = 0; i < 250; ++i) {
            GameObject* mark = GameObject::Create("buff", canvas);
            place(*mark, {18, 18},
                  {20.0f + static_cast<float>(i % 90) * 20.0f, 1000.0f - static_cast<float>(i / 90) * 20.0f});
            mark->AddComponent<engine::ui::Image>()->SetColor({0.4f, 0.8f, 0.5f, 1.0f});
        }
        engine.Step(0.016f);
    }
    engine::Engine engine;
    engine::ui::EventSystem events{engine};
    std::unique_ptr<app::SdlPresenter> presenter;
    bool ok = false;
};

// Runs `frameWork` once per iteration over a built frame, or says why there is none.
template <typename F>
void EachFrame(benchmark::State& state, bool busy, F frameWork) {
    Frame frame(busy);
    if (!frame.ok) {
        state.SkipWithError("no offscreen video driver");
        return;
    }
    for (auto _ : state) {
        frameWork(frame);
    }
    state.counters["target_ms"] = kTargetMs;
}

// The whole frame as a player's screen shows it.
void BM_WorldFrame_200Units_1000Graphics(benchmark::State& state) {
    EachFrame(state, true, [](Frame& f) { f.presenter->RenderFrame(); });
}
BENCHMARK(BM_WorldFrame_200Units_1000Graphics)->Unit(benchmark::kMillisecond);

// The presenter's own work on the world: gathering, cutting, lighting and sorting the triangles
// (what a frame costs the CPU when a graphics card fills them).
void BM_WorldTriangles_200Units(benchmark::State& state) {
    app::WorldView view;
    std::size_t triangles = 0;
    EachFrame(state, true, [&](Frame&) {
        triangles = view.Build().size();
        benchmark::DoNotOptimize(triangles);
    });
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_WorldTriangles_200Units)->Unit(benchmark::kMillisecond);

// The two halves of the frame, each drawn and shown on its own.
void BM_WorldOnlyFrame_200Units(benchmark::State& state) {
    app::WorldView view;
    EachFrame(state, true, [&](Frame& f) {
        view.Draw(f.presenter->renderer());
        f.presenter->Present();
    });
}
BENCHMARK(BM_WorldOnlyFrame_200Units)->Unit(benchmark::kMillisecond);

void BM_HudOnlyFrame_1000Graphics(benchmark::State& state) {
    EachFrame(state, true, [](Frame& f) {
        f.presenter->SetWorldView([](SDL_Renderer*) {});
        f.presenter->Draw(engine::ui::BuildDrawList());
        f.presenter->Present();
    });
}
BENCHMARK(BM_HudOnlyFrame_1000Graphics)->Unit(benchmark::kMillisecond);

void BM_Limit_EmptyFrame(benchmark::State& state) {
    EachFrame(state, false, [](Frame& f) { f.presenter->RenderFrame(); });
}
BENCHMARK(BM_Limit_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
