// One drop slot of the drop search: an item with its chance (pressed, it shows the item's tooltip
// with the chance), or a drop group with the group's icon (clicked, it lists the group's items).
#pragma once

#include <cstdint>

#include "core/items/ItemData.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class UIDropItemBase : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::Handle<engine::ui::Button> _button;
    engine::Handle<engine::ui::Image> _imgItemIcon;
    engine::Handle<engine::ui::Text> _txtPercent;
    engine::ui::SpritePtr _defaultSprite;
    ItemDataPtr Item;
    std::int32_t Rate = 0;
    // 0: not a group.
    std::int32_t GroupId = 0;

    void SetData(const ItemDataPtr& item, std::int32_t rate);
    void SetIcon(const engine::ui::SpritePtr& sprite, std::int32_t groupId, std::int32_t rate);
    void OnClicked();

    void OnPointerDown(engine::ui::PointerEventData&) override;

protected:
    void Awake() override;
};

}  // namespace game
