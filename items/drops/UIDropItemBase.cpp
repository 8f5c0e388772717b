/*
 * Fills one reusable drop slot and answers presses on it. SetData turns the slot into an item and
 * SetIcon into a group; each clears what the other left, so a click opens a group only while
 * GroupId is set and a press shows a tooltip only while Item is. Both keep the rate, which the
 * tooltip or the opened group needs later.
 */
#include "items/drops/UIDropItemBase.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "items/drops/DropTables.h"
#include "items/drops/UIDropSearchController.h"
#include "items/tooltip/UIItemTooltipController.h"

namespace game {

void UIDropItemBase::Awake() {
    // The sprite the icon starts with is kept as the picture for a slot without an item.
    if (engine::ui::Image* icon = _imgItemIcon.get()) {
        _defaultSprite = icon->sprite();
    }
    engine::Handle<UIDropItemBase> self(this);
    engine::ui::WireClick(_button, self, &UIDropItemBase::OnClicked);
}

void UIDropItemBase::SetData(const ItemDataPtr& item, std::int32_t rate) {
    Item = item;
    Rate = rate;
    // Without this, a slot that showed a group before would still open it when clicked.
    GroupId = 0;
    engine::ui::Text* percent = _txtPercent.get();
    if (percent != nullptr) {
        // Emptied first, so that a null item leaves no chance from the slot's earlier use.
        percent->SetText("");
    }
    engine::ui::Image* icon = _imgItemIcon.get();
    if (item) {
        if (icon != nullptr) {
            icon->SetSprite(item->Icon);
        }
        if (percent != nullptr) {
            percent->SetText(GetStrDropRate(rate));
        }
    } else if (icon != nullptr) {
        icon->SetSprite(_defaultSprite);
    }
}

void UIDropItemBase::SetIcon(const engine::ui::SpritePtr& sprite, std::int32_t groupId, std::int32_t rate) {
    Rate = rate;
    GroupId = groupId;
    // A group shows its icon and chance only; the item of an earlier use of the slot is forgotten.
    Item = nullptr;
    if (engine::ui::Image* icon = _imgItemIcon.get()) {
        icon->SetSprite(sprite);
    }
    if (engine::ui::Text* percent = _txtPercent.get()) {
        percent->SetText(GetStrDropRate(rate));
    }
}

void UIDropItemBase::OnClicked() {
    if (GroupId == 0) {
        return;
    }
    if (UIDropSearchController* search = UIDropSearchController::instance()) {
        // The group's own rate goes along, because group rows carry none.
        search->ShowDropGroup(GroupId, Rate);
    }
}

void UIDropItemBase::OnPointerDown(engine::ui::PointerEventData&) {
    UIItemTooltipController* tooltip = UIItemTooltipController::instanceSafely();
    // A group slot stops here, as its Item is null; an item with id 0 counts as no item.
    if (tooltip == nullptr || !Item || Item->ID == 0) {
        return;
    }
    tooltip->ShowTooltip(Item.get(), engine::ui::RectTransform::Of(gameObject()), -1,
                         "Drop Rate : " + GetStrDropRate(Rate));
}

}  // namespace game
