#include "app/client/road/BagLooks.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "hud/frame/UITaskBarController.h"
#include "items/inventory/UIInventoryController.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/widgets/UIItemBasev2.h"

namespace app {

const engine::GameObject* BagOpener(const game::UIInventoryController& bag) {
    const game::UITaskBarController* bar = game::UITaskBarController::instanceSafely();
    if (bar != nullptr && bar->_btnInventory) {
        return &bar->_btnInventory->gameObject();
    }
    return ObjectOf(bag._btnOpenBag);
}

bool TooltipSettled(const game::UIItemTooltipController* tooltip) {
    if (tooltip == nullptr || !tooltip->IsShown() || tooltip->_positioning) {
        return false;
    }
    const engine::ui::CanvasGroup* group = tooltip->_canvasGroup.get();
    return group == nullptr || group->alpha() >= 0.99f;
}

const engine::GameObject* SlotObject(const game::UIInventoryController& bag, std::int32_t slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= bag._itemList.size()) {
        return nullptr;
    }
    return ObjectOf(bag._itemList[static_cast<std::size_t>(slot)]);
}

}  // namespace app
