#include "account/security/UIPatternNode.h"

#include "account/security/UIPatternLockController.h"
#include "core/ui/UIExtensions.h"
#include "engine/ui/Image.h"

namespace game {

void UIPatternNode::SetSelected(bool selected) {
    isSelected_ = selected;
    UIExtensions::SetVisible(_imgSelected, selected);
}

void UIPatternNode::OnPointerDown(engine::ui::PointerEventData& e) {
    if (UIPatternLockController* lock = UIPatternLockController::instance()) {
        lock->PointerDown(*this, e.position);
    }
}

void UIPatternNode::OnPointerUp(engine::ui::PointerEventData&) {
    if (UIPatternLockController* lock = UIPatternLockController::instance()) {
        lock->PointerUp();
    }
}

void UIPatternNode::OnPointerEnter(engine::ui::PointerEventData& e) {
    if (UIPatternLockController* lock = UIPatternLockController::instance()) {
        lock->PointerEnter(*this, e.position);
    }
}

void UIPatternNode::OnDrag(engine::ui::PointerEventData& e) {
    if (UIPatternLockController* lock = UIPatternLockController::instance()) {
        lock->Dragging(e.position);
    }
}

}  // namespace game
