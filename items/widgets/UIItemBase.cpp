/*
 * Draws one item into a slot from either a shared inventory record or a plain id and amounts. Both
 * ways look the item up through ItemsController, then set the icon, count text and grade text, or
 * fall back to ShowEmpty when there is nothing to draw. ItemData and ItemCount hold the outcome,
 * and IsEmptySlot reads them rather than the visuals. The upgrade-grade text is a static helper
 * that depends on the item alone.
 */
#include "items/widgets/UIItemBase.h"

#include "core/items/ItemsController.h"
#include "core/ui/UIExtensions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/inventory/ItemAmount.h"
#include "items/inventory/UIInventoryController.h"
#include "items/tooltip/ItemTypeColors.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/widgets/UIItemBasev2.h"

namespace game {

namespace {

// A slot may lack some parts, so a handle that yields no label is skipped.
void SetLabel(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.get()) {
        t->SetText(text);
    }
}

}  // namespace

engine::ui::RectTransform* UIItemBase::RectTransform() const {
    return engine::ui::RectTransform::Of(gameObject());
}

// Clears the visuals only; callers set ItemData and ItemCount themselves.
void UIItemBase::ShowEmpty() {
    SetLabel(_txtItemUpgradeGrade, "");
    if (engine::ui::Image* icon = _imgIcon.get()) {
        icon->SetEnabled(false);
    }
    SetLabel(_txtCount, "");
}

// Shares ownership of the record instead of copying it. Tint and flag mask are reset first, so
// nothing of the previous item remains on the paths that return early.
void UIItemBase::SetUserItem(std::shared_ptr<game::UserItemData> record) {
    UserItemData = std::move(record);
    if (engine::ui::Image* icon = _imgIcon.get()) {
        icon->SetColor(engine::Color::white());
    }
    if (engine::ui::Image* mask = _imgItemFlagMask.get()) {
        mask->gameObject().SetActive(false);
    }
    if (!UserItemData) {
        if (engine::ui::Image* icon = _imgIcon.get()) {
            icon->SetSprite(nullptr);
        }
        ShowEmpty();
        ItemData = nullptr;
        ItemCount = 0;
        return;
    }
    ItemsController* items = ItemsController::instance();
    // Id 0 means no item and is not looked up. When nothing is found the record stays attached,
    // but the slot is drawn empty with a count of 0.
    ItemData = items != nullptr && UserItemData->ItemID != 0 ? items->GetItem(UserItemData->ItemID) : nullptr;
    if (!ItemData) {
        ItemCount = 0;
        ShowEmpty();
        return;
    }
    if (engine::ui::Image* icon = _imgIcon.get()) {
        icon->SetSprite(ItemData->Icon);
        icon->SetEnabled(true);
    }
    if (engine::ui::Image* mask = _imgItemFlagMask.get()) {
        mask->gameObject().SetActive(UserItemData->Flag == 1);
    }
    // Stays empty for items that are neither durability-counted nor countable, which wipes the
    // previous item's number from the label.
    std::string count;
    if (ItemData->Kind == kDurabilityAmountKind) {
        count = UIItemBasev2::CountText(UserItemData->Durability);
    } else if (ItemData->IsCountable) {
        count = UIItemBasev2::CountText(UserItemData->Count);
    }
    SetLabel(_txtCount, count);
    ItemCount = UserItemData->Count;
    SetLabel(_txtItemUpgradeGrade, GetItemUpgradeGrade(ItemData.get()));
}

void UIItemBase::SetItemData(std::int32_t itemId, std::int32_t count, std::int32_t durability) {
    ItemsController* items = ItemsController::instance();
    SetItemData(items != nullptr && itemId != 0 ? items->GetItem(itemId) : nullptr, count, durability);
}

// ItemCount is stored before the checks. With a count of 0 a valid item stays in ItemData, yet
// IsEmptySlot reports true because of the count.
void UIItemBase::SetItemData(ItemDataPtr item, std::int32_t count, std::int32_t durability) {
    ItemData = std::move(item);
    ItemCount = count;
    if (count == 0 || !ItemData) {
        ShowEmpty();
        if (!ItemData) {
            engine::Log::Info("itemData null : ");
        }
        return;
    }
    if (engine::ui::Image* icon = _imgIcon.get()) {
        icon->SetSprite(ItemData->Icon);
        icon->SetEnabled(true);
    }
    std::string text;
    // Countable is tested first here, so an item that is both countable and of the durability kind
    // shows its count.
    if (ItemData->IsCountable) {
        text = UIItemBasev2::CountText(count);
    } else if (ItemData->Kind == kDurabilityAmountKind) {
        text = UIItemBasev2::CountText(durability);
    } else if (ItemCount > 1) {
        // An item that does not stack counts as one: a count of 5 is stored as 1 and no number is
        // drawn.
        ItemCount = 1;
    }
    SetLabel(_txtCount, text);
    SetLabel(_txtItemUpgradeGrade, GetItemUpgradeGrade(ItemData.get()));
}

bool UIItemBase::IsEmptySlot() const {
    return !ItemData || ItemData->ID == 0 || ItemCount <= 0;
}

// Switches the part's whole object, separately from the enabled state that ShowEmpty and the
// setters change. An empty slot therefore stays without an icon after being toggled on.
void UIItemBase::ToggleIcon(bool show) {
    if (engine::ui::Image* icon = _imgIcon.get()) {
        icon->gameObject().SetActive(show);
    }
    if (engine::ui::Text* count = _txtCount.get()) {
        count->gameObject().SetActive(show);
    }
}

void UIItemBase::OnClicked() {
    // Relies on the order of the ItemContainerType values: only kinds listed after
    // ACCESSORY_UPGRADE_INVENTORY open the tooltip from here, so moving an enumerator changes
    // which panels do.
    if (static_cast<std::int32_t>(ItemSlotType) >
        static_cast<std::int32_t>(ItemContainerType::ACCESSORY_UPGRADE_INVENTORY)) {
        if (UIItemTooltipController* tooltip = UIItemTooltipController::instance()) {
            tooltip->Show(RectTransform(), *this, "");
        }
    }
}

void UIItemBase::OnPointerExit(engine::ui::PointerEventData&) {
    if (UIInventoryController* bag = UIInventoryController::instanceSafely()) {
        bag->_hoveredItem = {};
    }
}

// Only item types 4, 5, 11 and 12 can carry a grade, and durability-counted items never do. The
// result already includes the colour of the type.
std::string UIItemBase::GetItemUpgradeGrade(const game::ItemData* item) {
    if (item == nullptr || item->Kind == kDurabilityAmountKind) {
        return "";
    }
    const std::int32_t type = item->ItemType;
    if (type != 4 && type != 5 && type != 11 && type != 12) {
        return "";
    }
    std::string text;
    // Searching backwards from position 0 makes this a prefix test, so "Old" elsewhere in the name
    // does not count.
    if (item->Name.rfind("Old", 0) == 0) {
        text = "Old";
    } else {
        // A positive rebirth grade wins. Otherwise the last digit of the id is the grade, so an id
        // ending in 7 gives "+7". Type 4 uses that digit only if its name contains "(+"; without
        // it the text is "+0" for a positive Kind and empty for the rest.
        std::int32_t grade = 0;
        if (item->RebirthItemGrade() > 0) {
            grade = item->RebirthItemGrade();
        } else if (type != 4) {
            grade = item->ID % 10;
        } else if (item->Name.find("(+") != std::string::npos) {
            grade = item->ID % 10;
        } else if (item->Kind <= 0) {
            return "";
        }
        text = "+" + std::to_string(grade);
    }
    return UIExtensions::Colorize(text, ItemTypeColors::Of(type));
}

}  // namespace game
