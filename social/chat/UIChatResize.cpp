/*
 * Resizes a panel by dragging, keeps its size within bounds and remembers it between showings.
 * Enabling and dragging both clamp a size and hand it to SetSize, while EndDrag fits the text
 * lines and stores the result. The panel's own rectangle is the working state, so no separate copy
 * of the size is held.
 */
#include "social/chat/UIChatResize.h"

#include <algorithm>

#include "core/prefs/LocalPrefs.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace game {

namespace {

// A panel named Chat gives Chat_ReSize_X, so renaming the object drops its stored size and two
// panels of one name share it.
std::string KeyOf(const engine::ui::RectTransform& rect, const char* axis) {
    return rect.gameObject().name() + axis;
}

}  // namespace

// Each axis is bounded by itself: {1200, 100} becomes {1100, 160} with the default bounds. The
// minimum must not exceed the maximum, as std::clamp requires.
engine::Vector2 UIChatResize::Clamp(engine::Vector2 size) const {
    return {std::clamp(size.x, _minSize.x, _maxSize.x), std::clamp(size.y, _minSize.y, _maxSize.y)};
}

void UIChatResize::SetSize(engine::Vector2 size) {
    engine::ui::RectTransform* rect = _sizeRectTransform.get();
    if (rect == nullptr) {
        return;
    }
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, size.y);
    if (engine::ui::RectTransform* layout = _layoutGroup.get()) {
        engine::ui::LayoutRebuilder::ForceRebuild(*layout);
    }
}

void UIChatResize::OnEnable() {
    engine::ui::RectTransform* rect = _sizeRectTransform.get();
    if (rect == nullptr) {
        return;
    }
    const engine::Vector2 current{rect->rect().width, rect->rect().height};
    const engine::Settings& stored = engine::Settings::Default();
    SetSize(Clamp({stored.GetFloat(KeyOf(*rect, "_ReSize_X"), current.x),
                   stored.GetFloat(KeyOf(*rect, "_ReSize_Y"), current.y)}));
    // Run here without a drag so that the lines take their width from the restored panel; it also
    // stores the clamped size.
    EndDrag();
}

void UIChatResize::OnDrag(engine::ui::PointerEventData& eventData) {
    engine::ui::RectTransform* rect = _sizeRectTransform.get();
    if (rect == nullptr) {
        return;
    }
    // Each event starts from the size already clamped, so movement beyond a bound is not saved up
    // and dragging back takes effect at once.
    SetSize(Clamp(engine::Vector2{rect->rect().width, rect->rect().height} + eventData.delta));
}

void UIChatResize::OnEndDrag(engine::ui::PointerEventData&) {
    EndDrag();
}

void UIChatResize::EndDrag() {
    engine::ui::RectTransform* rect = _sizeRectTransform.get();
    if (rect == nullptr) {
        return;
    }
    // Lines are refitted here and not during the drag; a panel 360 wide gives lines of 310.
    const float width = rect->rect().width;
    for (const auto& handle : _textLines) {
        if (engine::ui::RectTransform* line = handle.get()) {
            line->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, width - kLineMargin);
        }
    }
    LocalPrefs::SetFloat(KeyOf(*rect, "_ReSize_X"), width);
    LocalPrefs::SetFloat(KeyOf(*rect, "_ReSize_Y"), rect->rect().height);
}

}  // namespace game
