// The older one-unit slot of the upgrade layouts: it shows one unit of another slot's item and
// gives it back when cleared. It takes no pointer input of its own.
#pragma once

#include "engine/Handle.h"
#include "items/widgets/UIItemBase.h"

namespace game {

class UIUpgradeItemBase : public UIItemBase {
public:
    bool _canHover = true;
    bool _canMove = true;

    UIUpgradeItemBase* Source() const { return source_.get(); }

    // Shows one unit of the source's item; the source shows one less. Nothing for an empty source.
    void SetUpgradeItemData(UIUpgradeItemBase* source);
    // Gives the unit back to the source, then shows nothing.
    void Clear();
    // Forgets the source without giving anything back.
    void RemoveSource();

    void OnPointerDown(engine::ui::PointerEventData&) override {}
    void OnPointerUp(engine::ui::PointerEventData&) override {}
    void OnDrag(engine::ui::PointerEventData&) override {}
    void OnPointerEnter(engine::ui::PointerEventData&) override {}
    void OnPointerExit(engine::ui::PointerEventData&) override {}

private:
    static bool HasItem(const UIUpgradeItemBase* slot) {
        return slot != nullptr && slot->ItemData != nullptr;
    }

    engine::Handle<UIUpgradeItemBase> source_;
};

}  // namespace game
