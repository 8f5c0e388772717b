// One worn-item slot of the sealed-character information window: keeps the
// item it was given and shows its id until the inventory's slot widget takes
// over this place.
#pragma once

#include <optional>

#include "core/items/UserItemData.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Text;
}

namespace game {

class UICharacterSealItemSlot : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _txtItem;

    void SetUserItem(const UserItemData& item);
    void Clear();
    const std::optional<UserItemData>& Item() const { return item_; }

private:
    std::optional<UserItemData> item_;
};

}  // namespace game
