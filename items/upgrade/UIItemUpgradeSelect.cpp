/*
 * Offers the upgrade windows through buttons and lets the world code open that choice through a
 * hook in WorldServices. The constructor sets the hook, InitializeInstance wires the buttons, and
 * OpenAndHide swaps the choice for the chosen window.
 */
#include "items/upgrade/UIItemUpgradeSelect.h"

#include <utility>

#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/controls/Button.h"
#include "world/WorldServices.h"

namespace game {

UIItemUpgradeSelect::UIItemUpgradeSelect() {
    // Installed at once: the choice is built hidden and wakes only when first shown.
    WorldServices::OpenUpgradeSelect = [] {
        // The instance is looked up at each call, so the hook holds no pointer to an object that
        // may be gone.
        if (UIItemUpgradeSelect* select = instance()) {
            select->Show();
        }
    };
}

UIItemUpgradeSelect::~UIItemUpgradeSelect() {
    // A duplicate being destroyed must not remove the hook while another instance is still live.
    if (instanceSafely() == this || instanceSafely() == nullptr) {
        WorldServices::OpenUpgradeSelect = nullptr;
    }
}

void UIItemUpgradeSelect::InitializeInstance() {
    if (initialised_) {
        return;
    }
    initialised_ = true;
    engine::Handle<UIItemUpgradeSelect> self(this);
    engine::ui::WireClick(_btnItemUpgrade, self, &UIItemUpgradeSelect::OpenItemUpgrade);
    engine::ui::WireClick(_btnAccessoryUpgrade, self, &UIItemUpgradeSelect::OpenAccessoryUpgrade);
    engine::ui::WireClick(_btnFastItemUpgrade, self, &UIItemUpgradeSelect::OpenFastItemUpgrade);
    // A choice whose window the layout lacks cannot be taken.
    for (const auto& [button, window] : {std::pair{_btnItemUpgrade, _itemUpgradeWindow},
                                         std::pair{_btnAccessoryUpgrade, _accessoryUpgradeWindow},
                                         std::pair{_btnFastItemUpgrade, _fastItemUpgradeWindow}}) {
        if (engine::ui::Button* b = button.get()) {
            // This is decided once, here; a window handle assigned later does not enable its
            // button.
            b->SetInteractable(static_cast<bool>(window));
        }
    }
}

void UIItemUpgradeSelect::Show() {
    // Without a UIWindow component the object is simply switched on, and OpenAndHide mirrors this
    // when closing.
    if (UIWindow* window = gameObject().GetComponent<UIWindow>()) {
        window->Open();
    } else {
        gameObject().SetActive(true);
    }
}

void UIItemUpgradeSelect::OpenAndHide(const engine::Handle<UIWindow>& window) {
    if (UIWindow* w = window.get()) {
        w->Open();
    }
    if (UIWindow* own = gameObject().GetComponent<UIWindow>()) {
        own->Close();
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace game
