/*
 * Fills one row of the unlock window from the item table, blanking it first so that nothing from
 * an earlier item remains.
 */
#include "combat/tree/UISkillUnlockItemBase.h"

#include "core/items/ItemsController.h"
#include "core/utils/FormatUtility.h"

namespace game {

void UISkillUnlockItemBase::SetItemData(int32_t itemId, int32_t count) {
    engine::ui::Image* icon = _imgIcon.get();
    engine::ui::Text* name = _txtItemName.get();
    engine::ui::Text* amount = _txtItemCount.get();
    if (icon != nullptr) {
        icon->SetSprite(nullptr);
    }
    for (engine::ui::Text* text : {name, amount}) {
        if (text != nullptr) {
            text->SetText("");
        }
    }
    ItemsController* items = ItemsController::instanceSafely();
    ItemDataPtr item = items != nullptr ? items->GetItem(itemId) : nullptr;
    // Reached when the table is not there or lacks the id. The icon and count were blanked above,
    // so only the name needs its marker.
    if (item == nullptr) {
        if (name != nullptr) {
            name->SetText("NULL");
        }
        return;
    }
    if (name != nullptr) {
        name->SetText(item->Name);
    }
    if (icon != nullptr) {
        icon->SetSprite(item->Icon);
    }
    if (amount != nullptr) {
        // Counts up to 9999 are written in full; from 10000 on the short form is used.
        amount->SetText(count > 9999 ? FormatUtility::FormatShortNumber(count)
                                     : FormatUtility::FormatN0(count));
    }
}

}  // namespace game
