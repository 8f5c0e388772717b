/*
 * Stores or drops a slot's item and keeps its text in step; an ItemID of 0 is stored too but shows
 * no text, while Clear leaves no item.
 */
#include "account/character/seal/UICharacterSealItemSlot.h"

#include <string>

#include "engine/ui/Text.h"

namespace game {

void UICharacterSealItemSlot::SetUserItem(const UserItemData& item) {
    item_ = item;
    if (auto* text = _txtItem.get()) {
        text->SetText(item.ItemID != 0 ? std::to_string(item.ItemID) : std::string());
    }
}

void UICharacterSealItemSlot::Clear() {
    item_.reset();
    if (auto* text = _txtItem.get()) {
        text->SetText("");
    }
}

}  // namespace game
