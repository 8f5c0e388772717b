/*
 * Shows slots 14 to 41 of the inventory controller's list in another panel's widgets. Showing the
 * panel draws each slot and the coins, then subscribes to slot updates and to the player's coin
 * value; hiding it ends both subscriptions. First draw and later updates share one redraw path,
 * which reads the record afresh from the controller and keeps no copy here.
 */
#include "items/inventory/UIInventoryItemsLoader.h"

#include "core/services/InventoryService.h"
#include "core/utils/FormatUtility.h"
#include "engine/ui/Text.h"
#include "items/inventory/UIInventoryController.h"
#include "items/widgets/UIItemBasev2.h"
#include "world/units/MainPlayer.h"

namespace game {

// Widget 0 gets slot 14 and widget 27 gets slot 41. Redraw works from the list position, so it
// does not depend on these numbers.
void UIInventoryItemsLoader::Start() {
    for (std::size_t k = 0; k < _itemList.size(); ++k) {
        if (UIItemBasev2* widget = _itemList[k].get()) {
            widget->SlotIndex = UIInventoryController::kBagFirst + static_cast<std::int32_t>(k);
        }
    }
}

void UIInventoryItemsLoader::OnEnable() {
    for (std::size_t k = 0; k < _itemList.size(); ++k) {
        Redraw(UIInventoryController::kBagFirst + static_cast<std::int32_t>(k));
    }
    RefreshCoins();
    if (MainPlayer* me = MainPlayer::Instance(); me != nullptr && coinsToken_ == 0) {
        engine::Handle<UIInventoryItemsLoader> self(this);
        coinsToken_ = me->iCoins.SubscribeValueChangedWithoutParameters([self] {
            if (UIInventoryItemsLoader* loader = self.get()) {
                loader->RefreshCoins();
            }
        });
        coinsOwner_ = me;
    }
    slotUpdates_ = Subscription(InventoryService::OnInventorySlotItemUpdated(), [this](std::int32_t slot) {
        if (slot >= UIInventoryController::kBagFirst && slot <= UIInventoryController::kBagLast) {
            Redraw(slot);
        }
    });
}

void UIInventoryItemsLoader::OnDisable() {
    slotUpdates_.Reset();
    // Unsubscribes from the player that was subscribed to, which need not be the current
    // MainPlayer::Instance().
    if (MainPlayer* me = coinsOwner_.get(); me != nullptr && coinsToken_ != 0) {
        me->iCoins.UnsubscribeValueChangedWithoutParameters(coinsToken_);
    }
    coinsToken_ = 0;
    coinsOwner_ = {};
}

void UIInventoryItemsLoader::Redraw(std::int32_t slot) {
    // A slot below 14 turns into a huge unsigned number, so the single size check below rejects
    // both ends.
    const std::size_t k = static_cast<std::size_t>(slot - UIInventoryController::kBagFirst);
    UIInventoryController* bag = UIInventoryController::instance();
    if (k >= _itemList.size() || bag == nullptr) {
        return;
    }
    if (UIItemBasev2* widget = _itemList[k].get()) {
        if (const UserItemData* record = bag->GetUserItem(slot)) {
            widget->SetUserItem(*record);
        } else {
            widget->Clear();
        }
    }
}

void UIInventoryItemsLoader::RefreshCoins() {
    if (engine::ui::Text* coins = _txtCoins.get()) {
        const MainPlayer* me = MainPlayer::Instance();
        coins->SetText(FormatUtility::FormatN0(me != nullptr ? me->iCoins.Value() : 0));
    }
}

}  // namespace game
