// A bag item dragged from a window's own bag widgets onto its drop zone (the combination and
// generator windows): the icon that follows the pointer, the zone shown while a drag lasts, the
// move and release sounds, and the count prompt a stack asks for before it is placed.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Handle.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine::ui {
class Image;
}

namespace game {

class UIItemBasev2;
class UIMoveArea;
class UIQuantityMessageBox;

class BagItemDrag {
public:
    using Place = std::function<void(UIItemBasev2& from, std::int32_t count, bool countable)>;

    engine::Handle<engine::ui::Image> icon;
    engine::Handle<UIMoveArea> area;
    engine::Handle<UIQuantityMessageBox> quantity;

    UIItemBasev2* dragged() const { return dragged_.get(); }
    // The first drag event of a slot picks it up (false when a drag is already on); every event
    // moves the icon to the pointer.
    bool Begin(UIItemBasev2& slot);
    void Follow(const engine::ui::PointerEventData& pointer);
    // The pointer is up: over the zone, a countable stack asks for its count ("Enter Item Quantity",
    // 1 up to the slot's count) and `place` gets it on confirmation, anything else is placed as one.
    // The drag ends either way; a window that takes nothing now passes `accepting` false.
    void Release(const Place& place, bool accepting = true);
    // Ends a drag without placing anything; the prompt goes too.
    void Reset();

private:
    void End();

    engine::Handle<UIItemBasev2> dragged_;
};

}  // namespace game
