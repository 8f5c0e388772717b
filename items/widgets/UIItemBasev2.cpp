/*
 * Draws a slot from its own UserItemValue and moves displayed amounts between widgets. The setters
 * for records, other widgets and loose numbers all end in SetItemData by value, which resets the
 * parts, looks the item up and raises OnItemSettet once an item is drawn. Borrowing works on two
 * widgets: SetFromSource splits the amount and remembers the source, and the give-back methods add
 * it back. These steps change only the widgets' copies, never an owned record.
 */
#include "items/widgets/UIItemBasev2.h"

#include "core/game/GameController.h"
#include "core/items/ItemsController.h"
#include "core/utils/FormatUtility.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/inventory/ItemAmount.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/widgets/UIItemBase.h"

namespace game {

namespace {

// Switches the object a part sits on and skips parts the slot was built without.
template <class T>
void Show(const engine::Handle<T>& part, bool visible) {
    if (T* p = part.get()) {
        p->gameObject().SetActive(visible);
    }
}

void SetLabel(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.get()) {
        t->SetText(text);
    }
}

// Without a game controller the settings are default ones, so drawing still works.
ItemBaseDatas WidgetSettings() {
    GameController* game = GameController::instanceSafely();
    return game != nullptr ? game->ItemBaseDatas : ItemBaseDatas{};
}

}  // namespace

// The threshold applies to the amount after ShownAmount: 9999 is written out in full, while 10000
// goes to the short format.
std::string UIItemBasev2::CountText(std::int32_t amount) {
    const std::int32_t shown = ShownAmount(amount);
    return shown < kShortCountFrom ? std::to_string(shown) : FormatUtility::FormatShortNumber(shown);
}

engine::ui::Image* UIItemBasev2::ExtraImage() const {
    return _imgExtraImage.get();
}

engine::ui::RectTransform* UIItemBasev2::RectTransform() const {
    return engine::ui::RectTransform::Of(gameObject());
}

void UIItemBasev2::SetItemData(const UserItemValue& value) {
    // The optional parts are put back to their defaults and hidden first, so a frame, mask or
    // expiry mark of the previous item cannot survive on an item that has none.
    const ItemBaseDatas settings = WidgetSettings();
    if (engine::ui::Image* frame = _imgItemFrame.get()) {
        frame->SetSprite(settings.DefaultFrame);
        frame->gameObject().SetActive(false);
    }
    if (engine::ui::Image* bg = _imgItemBG.get()) {
        bg->SetSprite(settings.DefaultBG);
        bg->gameObject().SetActive(false);
    }
    Show(_imgItemFlagMask, false);
    Show(_imgItemGradeBG, false);
    Show(_imgItemExtraIcon, false);

    // Stored before the lookup, so ItemID() and ItemCount() report the given value even when the
    // item is unknown.
    userItemDataRef = value;
    ItemsController* items = ItemsController::instance();
    ItemData = items != nullptr && value.ItemID != 0 ? items->GetItem(value.ItemID) : nullptr;
    engine::ui::Image* icon = _imgIcon.get();
    // A count of 0 draws an empty slot but keeps ItemData. Borrowing depends on this: a fully lent
    // source still knows which item it held. OnItemSettet is not raised on this path.
    if (!ItemData || value.Count == 0) {
        SetLabel(_txtItemUpgradeGrade, "");
        if (icon != nullptr) {
            icon->SetEnabled(false);
        }
        SetLabel(_txtCount, "");
        return;
    }
    if (icon != nullptr) {
        icon->SetSprite(ItemData->Icon);
        icon->SetEnabled(true);
    }
    std::string count;
    if (ItemData->Kind == kDurabilityAmountKind) {
        // A durability of 0 is replaced by the item's full Duration, in the widget's copy only.
        // SetFromSource and the give-back methods pass 0, so they show the full value for such
        // items.
        if (userItemDataRef.Durability == 0) {
            userItemDataRef.Durability = static_cast<std::int32_t>(ItemData->Duration);
        }
        count = CountText(userItemDataRef.Durability);
    } else if (ItemData->IsCountable) {
        count = CountText(userItemDataRef.Count);
    }
    SetLabel(_txtCount, count);
    if (engine::ui::Text* grade = _txtItemUpgradeGrade.get()) {
        grade->SetText(UIItemBase::GetItemUpgradeGrade(ItemData.get()));
        // Must follow SetText, because the background appears only when the new text is not empty
        // and the label is really visible.
        Show(_imgItemGradeBG, grade->gameObject().activeInHierarchy() && !grade->text().empty());
    }
    if (ItemData->Frame) {
        if (engine::ui::Image* frame = _imgItemFrame.get()) {
            frame->SetSprite(ItemData->Frame);
            frame->gameObject().SetActive(true);
        }
    }
    if (ItemData->BG) {
        if (engine::ui::Image* bg = _imgItemBG.get()) {
            bg->SetSprite(ItemData->BG);
            bg->gameObject().SetActive(true);
        }
    }
    Show(_imgItemFlagMask, userItemDataRef.Flag == 1);
    if (userItemDataRef.iExpireTime > 0) {
        if (engine::ui::Image* mark = _imgItemExtraIcon.get()) {
            mark->SetSprite(settings.ItemTimeIconSprite);
            mark->gameObject().SetActive(true);
        }
    }
    // Raised last, so listeners find all parts and values in their final state and may adjust
    // them.
    OnItemSettet.Invoke(*this);
}

void UIItemBasev2::SetItemData(std::int32_t itemId, std::int32_t count, std::int32_t durability,
                               std::int32_t flag, std::int32_t expireTime, std::uint64_t serial) {
    SetItemData(UserItemValue{itemId, count, durability, flag, expireTime, serial});
}

void UIItemBasev2::SetUserItem(const UserItemData& record) {
    SetItemData(UserItemValue::From(record));
}

void UIItemBasev2::SetUserItem(const UIItemBasev2& other) {
    const UserItemValue value = other.userItemDataRef;
    // Set before drawing, so listeners of OnItemSettet already see the new slot index.
    SlotIndex = other.SlotIndex;
    SetItemData(value);
}

// Splits the source's displayed amount: taking 3 from 10 leaves 3 here and 7 there. The count is
// expected to lie between 0 and the source's amount, as it is not checked here. Both widgets are
// redrawn from id and count alone, so durability, flag, expiry and serial restart from 0 in their
// copies.
void UIItemBasev2::SetFromSource(UIItemBasev2* source, std::int32_t count) {
    SourceItemBase = engine::Handle<UIItemBasev2>(source);
    if (source == nullptr || !source->ItemData) {
        Clear();
        // Clear has just dropped the link, so it is set again; a source without an item stays
        // remembered.
        SourceItemBase = engine::Handle<UIItemBasev2>(source);
        return;
    }
    const std::int32_t id = source->ItemID();
    const std::int32_t left = source->ItemCount() - count;
    SetItemData(id, count, 0);
    source->SetItemData(id, left, 0);
}

void UIItemBasev2::GiveBackSource() {
    if (UIItemBasev2* source = SourceItemBase.get()) {
        // Takes the id from this widget, so the source gets its item back even if it was cleared
        // meanwhile. A source showing 7 and a loan of 3 give 10 again.
        const std::int32_t id = ItemData ? ItemID() : 0;
        source->SetItemData(id, source->ItemCount() + ItemCount(), 0);
    }
    SourceItemBase = {};
    Clear();
}

void UIItemBasev2::GiveBackAndClear() {
    // Here the source's own id is used, and a source that no longer holds an item is left
    // untouched. The amount is read before Clear sets it to 0.
    if (UIItemBasev2* source = SourceItemBase.get(); source != nullptr && source->ItemData) {
        source->SetItemData(source->ItemID(), source->ItemCount() + ItemCount(), 0);
    }
    SourceItemBase = {};
    Clear();
}

void UIItemBasev2::ClearSourceItem() {
    SourceItemBase = {};
    Clear();
}

// Drops the loan without returning it and draws an empty slot. SlotIndex, ItemHour, SpecialObject
// and the extra image keep their values.
void UIItemBasev2::Clear() {
    SourceItemBase = {};
    SetItemData(UserItemValue{});
}

void UIItemBasev2::SetExtraImageSprite(const engine::ui::SpritePtr& sprite,
                                       const std::function<void(engine::ui::Image&)>& callback) {
    engine::ui::Image* extra = _imgExtraImage.get();
    if (extra == nullptr) {
        return;
    }
    // A null sprite hides the image, but the callback still runs, so it must cope with an image
    // that has no sprite.
    extra->gameObject().SetActive(sprite != nullptr);
    extra->SetSprite(sprite);
    if (callback) {
        callback(*extra);
    }
}

// Replaces the text only; the next SetItemData overwrites it and ItemCount() does not change.
void UIItemBasev2::SetItemCountText(const std::string& text) {
    SetLabel(_txtCount, text);
}

void UIItemBasev2::ToggleIcon(bool show) {
    Show(_imgIcon, show);
    Show(_txtCount, show);
}

bool UIItemBasev2::IsEmptySlot() const {
    return !ItemData || ItemID() == 0 || ItemCount() <= 0;
}

void UIItemBasev2::ShowTooltip() {
    // With ItemHour at 3 the extra line reads "Item Hour(s):3"; at 0 or below it is empty.
    const std::string custom = ItemHour > 0 ? "Item Hour(s):" + std::to_string(ItemHour) : std::string();
    if (UIItemTooltipController* tooltip = UIItemTooltipController::instance()) {
        tooltip->Show(RectTransform(), *this, custom);
    }
}

void UIItemBasev2::ShowTooltipOnPointerDown() {
    // Each added handler would run on every press, so repeated calls must not add a second one.
    if (tooltipOnDown_) {
        return;
    }
    tooltipOnDown_ = true;
    OnItemPointerDown.Add([](UIItemBasev2& self) { self.ShowTooltip(); });
}

void UIItemBasev2::OnDestroy() {
    // A tooltip shown inside this widget must not go with it.
    if (UIItemTooltipController* tooltip = UIItemTooltipController::instanceSafely()) {
        if (tooltip->gameObject().IsChildOf(gameObject())) {
            tooltip->SetDefaultParent();
        }
    }
}

}  // namespace game
