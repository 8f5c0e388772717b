/*
 * Keeps track of which canvases are enabled in each engine, works out their draw order and
 * converts canvas units to pixels. Enabling a canvas adds it to the engine's registry with a fresh
 * serial and disabling removes it; Layers() then filters and sorts that registry on every call, so
 * changes to sorting or parents need no notification.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine::ui {
namespace {

// The enabled canvases of one engine.
struct Registry {
    std::vector<Handle<Canvas>> canvases;
    std::uint64_t nextSerial = 1;
};

Registry& RegistryOf(Engine& engine) {
    return engine.State<Registry>();
}

constexpr float kMinScale = 0.01f;

}  // namespace

void Canvas::SetScaleMode(ScaleMode m) {
    scaleMode_ = m;
}
void Canvas::SetScaleFactor(float f) {
    // The floor keeps the scale above zero, also for negative input.
    scaleFactor_ = std::max(f, kMinScale);
}
void Canvas::SetReferenceResolution(Vector2 r) {
    // At least 1 on each axis, since both are divisors in EffectiveScaleFactor.
    referenceResolution_ = {std::max(r.x, 1.f), std::max(r.y, 1.f)};
}
void Canvas::SetMatchWidthOrHeight(float m) {
    match_ = Mathf::Clamp01(m);
}

float Canvas::EffectiveScaleFactor() const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) {
        return scaleFactor_;
    }
    // With a 1920x1080 reference on a 3840x1080 screen the logs are 1 and 0: match 0 gives 2,
    // match 0.5 gives 1.41, match 1 gives 1.
    float logW = std::log2(Screen::width() / referenceResolution_.x);
    float logH = std::log2(Screen::height() / referenceResolution_.y);
    return std::max(std::exp2(Mathf::LerpUnclamped(logW, logH, match_)), kMinScale);
}

bool Canvas::isRootCanvas() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* top = this;
    for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) {
            // Doesn't stop at the first hit; the last enabled ancestor found is the top-most.
            top = c;
        }
    }
    return top;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) {
        gameObject().AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    Registry& registry = RegistryOf(gameObject().engine());
    // A new serial on each enabling, so a canvas switched off and on moves in front of others with
    // its sort order.
    enableSerial_ = registry.nextSerial++;
    registry.canvases.emplace_back(this);
}

void Canvas::OnDisable() {
    auto& list = RegistryOf(gameObject().engine()).canvases;
    std::erase_if(list, [this](const Handle<Canvas>& h) { return !h || h.get() == this; });
}

std::vector<Canvas*> Canvas::Layers() {
    Engine* engine = Engine::Current();
    if (!engine) {
        return {};
    }
    auto& list = RegistryOf(*engine).canvases;
    // Drops handles whose canvas is gone, so the loop below can dereference each one.
    std::erase_if(list, [](const Handle<Canvas>& h) { return !h; });
    std::vector<Canvas*> out;
    for (const auto& h : list) {
        Canvas* c = h.get();
        if (c->isActiveAndEnabled() && c->isLayer()) {
            out.push_back(c);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) {
            return a->sortingOrder_ < b->sortingOrder_;
        }
        return a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

}  // namespace engine::ui

namespace engine::ui {

void Canvas::ForceUpdateCanvases() {
    LayoutRebuilder::RebuildIfDirty();
}

}  // namespace engine::ui
