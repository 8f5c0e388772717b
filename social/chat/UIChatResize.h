// The drag handle that resizes the chat panel between a smallest and a
// largest size; the size is stored under the panel's name when a drag ends
// and restored (within the bounds) each time the handle shows.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class UIChatResize : public engine::Component,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
public:
    // Line rectangles stay this much narrower than the panel.
    static constexpr float kLineMargin = 50.0f;

    // Set by the layout builder.
    engine::Handle<engine::ui::RectTransform> _sizeRectTransform;
    engine::Handle<engine::ui::RectTransform> _layoutGroup;
    engine::Vector2 _minSize{360.f, 160.f};
    engine::Vector2 _maxSize{1100.f, 640.f};
    std::vector<engine::Handle<engine::ui::RectTransform>> _textLines;

    engine::Vector2 Clamp(engine::Vector2 size) const;

    void OnEnable() override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

private:
    void SetSize(engine::Vector2 size);
    void EndDrag();
};

}  // namespace game
