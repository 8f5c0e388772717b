// One dot of the pattern grid. It hands the pointer to the pattern lock panel:
// a press starts or extends the path, a drag stretches the growing segment,
// entering the dot while drawing adds it, and the release ends the path.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine::ui {
class Image;
}

namespace game {

class UIPatternNode : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler {
public:
    engine::Handle<engine::ui::Image> _img;
    // Shown while the dot is part of the path.
    engine::Handle<engine::ui::Image> _imgSelected;
    // The value that stands for this dot in a pattern.
    int32_t Index = 0;

    bool isSelected() const { return isSelected_; }
    void SetSelected(bool selected);

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override {}
    void OnDrag(engine::ui::PointerEventData& e) override;

private:
    bool isSelected_ = false;
};

}  // namespace game
