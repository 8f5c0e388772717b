// The older slot widget, base of the panel-specific slots: it shows an owned record it shares with
// the inventory (so a slot update shows at once), tells the kind of panel it belongs to, and holds
// the upgrade-grade text every item line uses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/items/ItemData.h"
#include "core/items/UserItemData.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/events/EventHandlers.h"
#include "items/inventory/ItemContainerType.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class UIItemBase : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler,
                   public engine::ui::IDragHandler,
                   public engine::ui::IPointerEnterHandler,
                   public engine::ui::IPointerExitHandler {
public:
    engine::Handle<engine::ui::Image> _imgIcon;
    engine::Handle<engine::ui::Image> _imgItemFlagMask;
    engine::Handle<engine::ui::Text> _txtCount;
    engine::Handle<engine::ui::Text> _txtItemUpgradeGrade;

    std::shared_ptr<game::UserItemData> UserItemData;
    ItemContainerType ItemSlotType = ItemContainerType::NONE;
    ItemDataPtr ItemData;
    std::int32_t ItemCount = 0;

    std::int32_t SlotIndex() const { return slotIndex_; }
    void SetSlotIndex(std::int32_t slot) { slotIndex_ = slot; }
    engine::ui::RectTransform* RectTransform() const;

    virtual void SetUserItem(std::shared_ptr<game::UserItemData> record);
    virtual void SetItemData(std::int32_t itemId, std::int32_t count, std::int32_t durability);
    void SetItemData(ItemDataPtr item, std::int32_t count, std::int32_t durability);
    bool IsEmptySlot() const;
    void ToggleIcon(bool show);
    // Shows the tooltip for the panels whose slots only show items (another player's, the seal's).
    virtual void OnClicked();

    // "+N" (or "Old") in the item type's colour, for upgradeable kinds; empty otherwise.
    static std::string GetItemUpgradeGrade(const game::ItemData* item);

    void OnPointerDown(engine::ui::PointerEventData& e) override {}
    void OnPointerUp(engine::ui::PointerEventData& e) override { OnClicked(); }
    void OnDrag(engine::ui::PointerEventData& e) override {}
    void OnPointerEnter(engine::ui::PointerEventData& e) override {}
    void OnPointerExit(engine::ui::PointerEventData& e) override;

private:
    void ShowEmpty();

    std::int32_t slotIndex_ = -1;
};

}  // namespace game
