// The slot widget of the bag and of most item panels: it draws a value copy of an owned item (icon,
// count, upgrade grade, frame, background, flag mask and expiry mark), raises its pointer events for
// the panel that holds it, can borrow part of a stack from another widget and give it back, and
// opens the item tooltip.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/items/ItemData.h"
#include "core/items/UserItemData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/events/EventHandlers.h"
#include "items/widgets/UserItemValue.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class UIItemBasev2 : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IPointerEnterHandler,
                     public engine::ui::IPointerExitHandler {
public:
    // Counts from here on are shown in the short form (10K).
    static constexpr std::int32_t kShortCountFrom = 10000;

    engine::Event<UIItemBasev2&> OnItemPointerDown;
    engine::Event<UIItemBasev2&> OnItemPointerUp;
    engine::Event<UIItemBasev2&> OnItemPointerEnter;
    engine::Event<UIItemBasev2&> OnItemPointerExit;
    engine::Event<UIItemBasev2&, engine::ui::PointerEventData&> OnItemDrag;
    // After an item was drawn (not after a clear).
    engine::Event<UIItemBasev2&> OnItemSettet;

    engine::Handle<engine::ui::Image> _imgIcon;
    engine::Handle<engine::ui::Image> _imgItemFlagMask;
    engine::Handle<engine::ui::Image> _imgItemBG;
    engine::Handle<engine::ui::Image> _imgItemFrame;
    engine::Handle<engine::ui::Image> _imgExtraImage;
    engine::Handle<engine::ui::Image> _imgItemExtraIcon;
    engine::Handle<engine::ui::Image> _imgItemGradeBG;
    engine::Handle<engine::ui::Text> _txtItemUpgradeGrade;
    engine::Handle<engine::ui::Text> _txtCount;

    ItemDataPtr ItemData;
    UserItemValue userItemDataRef;
    std::int32_t SlotIndex = -1;
    std::int32_t ItemHour = 0;
    // A tag a panel attaches to its widgets.
    std::int64_t SpecialObject = 0;
    engine::Handle<UIItemBasev2> SourceItemBase;

    std::int32_t ItemID() const { return userItemDataRef.ItemID; }
    std::int32_t ItemCount() const { return userItemDataRef.Count; }
    std::int32_t ItemDuration() const { return userItemDataRef.Durability; }
    std::int32_t iExpireTime() const { return userItemDataRef.iExpireTime; }
    std::uint64_t iSerial() const { return userItemDataRef.iSerial; }
    engine::ui::Image* ExtraImage() const;
    engine::ui::RectTransform* RectTransform() const;

    void SetItemData(const UserItemValue& value);
    void SetItemData(std::int32_t itemId, std::int32_t count, std::int32_t durability, std::int32_t flag = 0,
                     std::int32_t expireTime = 0, std::uint64_t serial = 0);
    // A copy of the record; the widget keeps its own slot index.
    void SetUserItem(const UserItemData& record);
    // A copy of the other widget's value, and its slot index.
    void SetUserItem(const UIItemBasev2& other);

    // Takes `count` units of the source's item for display; the source shows what is left.
    void SetFromSource(UIItemBasev2* source, std::int32_t count);
    void GiveBackSource();
    void GiveBackAndClear();
    void ClearSourceItem();
    void Clear();

    void SetExtraImageSprite(const engine::ui::SpritePtr& sprite,
                             const std::function<void(engine::ui::Image&)>& callback = nullptr);
    void SetItemCountText(const std::string& text);
    void SetItemHour(std::int32_t hours) { ItemHour = hours; }
    void ToggleIcon(bool show);
    bool IsEmptySlot() const;
    void ShowTooltip();
    void ShowTooltipOnPointerDown();

    // The count text of an amount: plain below 10000, short from there, never negative.
    static std::string CountText(std::int32_t amount);

    void OnPointerDown(engine::ui::PointerEventData& e) override { OnItemPointerDown.Invoke(*this); }
    void OnPointerUp(engine::ui::PointerEventData& e) override { OnItemPointerUp.Invoke(*this); }
    void OnDrag(engine::ui::PointerEventData& e) override { OnItemDrag.Invoke(*this, e); }
    void OnPointerEnter(engine::ui::PointerEventData& e) override { OnItemPointerEnter.Invoke(*this); }
    void OnPointerExit(engine::ui::PointerEventData& e) override { OnItemPointerExit.Invoke(*this); }

protected:
    void OnDestroy() override;

private:
    bool tooltipOnDown_ = false;
};

}  // namespace game
