/*
 * Moves one unit between a source slot and this one by rewriting both displayed counts.
 */
#include "items/upgrade/UIUpgradeItemBase.h"

namespace game {

void UIUpgradeItemBase::SetUpgradeItemData(UIUpgradeItemBase* source) {
    source_ = engine::Handle<UIUpgradeItemBase>(source);
    if (!HasItem(source)) {
        SetItemData(0, 0, 0);
        return;
    }
    const std::int32_t id = source->ItemData->ID;
    SetItemData(id, 1, 0);
    // A source showing 5 drops to 4 while this slot shows 1, and Clear later brings it back to 5.
    source->SetItemData(id, source->ItemCount - 1, 0);
}

void UIUpgradeItemBase::Clear() {
    if (UIUpgradeItemBase* source = source_.get(); HasItem(source)) {
        source->SetItemData(source->ItemData->ID, source->ItemCount + 1, 0);
    }
    RemoveSource();
}

void UIUpgradeItemBase::RemoveSource() {
    source_ = {};
    SetItemData(0, 0, 0);
}

}  // namespace game
