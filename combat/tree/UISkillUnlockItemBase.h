// One item the unlock window asks for: its icon, name and count.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class UISkillUnlockItemBase : public engine::Component {
public:
    engine::Handle<engine::ui::Image> _imgIcon;
    engine::Handle<engine::ui::Text> _txtItemName;
    engine::Handle<engine::ui::Text> _txtItemCount;

    // An id the item table lacks reads "NULL", with no icon and no count.
    void SetItemData(int32_t itemId, int32_t count);
};

}  // namespace game
