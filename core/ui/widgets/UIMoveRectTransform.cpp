#include "core/ui/widgets/UIMoveRectTransform.h"

#include <algorithm>

#include "core/prefs/PrefsBackend.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Screen.h"

namespace game {

namespace {
engine::Vector3 Flat(engine::Vector2 v) {
    return {v.x, v.y, 0.f};
}
}  // namespace

void UIMoveRectTransform::Awake() {
    Initialize();
}

void UIMoveRectTransform::OnEnable() {
    if (_updateOnEnable)
        Dragging(engine::Vector3::zero());
}

void UIMoveRectTransform::Initialize() {
    if (initialized_)
        return;
    initialized_ = true;
    engine::ui::RectTransform* rect = _moveRectTransform.get();
    if (rect == nullptr) {
        engine::Log::Warning("UIMoveRectTransform on " + name() + " has no element to move");
        return;
    }
    const engine::Vector2 current = rect->anchoredPosition();
    defaultPosition_ = Flat(current);
    const std::string& key = rect->gameObject().name();
    // Raw reads: a missing key gives the current place and writes nothing.
    const float x = prefs::ReadFloat(key + "_x", current.x);
    const float y = prefs::ReadFloat(key + "_y", current.y);
    rect->SetAnchoredPosition({x, y});
    lastPosition_ = Flat(rect->anchoredPosition());
}

void UIMoveRectTransform::Dragging(engine::Vector3 delta) {
    engine::ui::RectTransform* rect = _moveRectTransform.get();
    if (rect == nullptr)
        return;
    const engine::Vector3 p = rect->position();
    const engine::Vector2 s = rect->sizeDelta();
    const engine::Vector2 v = rect->pivot();
    const engine::Vector3 k = rect->localScale();
    const float w = engine::ui::Screen::width();
    const float h = engine::ui::Screen::height();

    float x = p.x + delta.x;
    float y = p.y + delta.y;
    // Lower bounds follow the reference layout's scale; upper bounds use the
    // unscaled size, as the stored positions of existing players expect.
    const float minX = s.x * v.x * k.x * (w / kReferenceWidth);
    const float minY = s.y * v.y * k.y * (h / kReferenceHeight);
    const float maxX = w - s.x * (1.f - v.x) * k.x;
    const float maxY = h - s.y * (1.f - v.y) * k.y;
    // Upper bound first, so that the lower bound wins when an element is
    // larger than the screen (even when it already sits on that bound).
    x = std::max(std::min(x, maxX), minX);
    y = std::max(std::min(y, maxY), minY);
    rect->SetPosition({x, y, 0.f});
    Store(rect->anchoredPosition());
}

void UIMoveRectTransform::Store(engine::Vector2 anchored) {
    const std::string& key = _moveRectTransform->gameObject().name();
    prefs::WriteFloat(key + "_x", anchored.x);
    prefs::WriteFloat(key + "_y", anchored.y);
    lastPosition_ = Flat(anchored);
}

void UIMoveRectTransform::SetDefaultPos(bool save) {
    engine::ui::RectTransform* rect = _moveRectTransform.get();
    if (rect == nullptr)
        return;
    rect->SetAnchoredPosition({defaultPosition_.x, defaultPosition_.y});
    if (save)
        Store(rect->anchoredPosition());
}

void UIMoveRectTransform::SetLastPos() {
    if (engine::ui::RectTransform* rect = _moveRectTransform.get())
        rect->SetAnchoredPosition({lastPosition_.x, lastPosition_.y});
}

void UIMoveRectTransform::OnDrag(engine::ui::PointerEventData& e) {
    Dragging({e.delta.x, e.delta.y, 0.f});
}

}  // namespace game
