/*
 * Builds the warehouse keeper's menu as a hidden window with two service buttons and a close
 * button. Initialisation connects the seal button, whose click swaps this menu for the item seal
 * window, and disables the warehouse button. Both windows are found through UIWindowRegistry, so
 * the menu holds no reference to the seal window.
 */
#include "economy/storage/UIWarehouseMenu.h"

#include <string>

#include "core/ui/theme/Theme.h"
#include "core/ui/window/UIWindow.h"
#include "core/ui/window/UIWindowRegistry.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/controls/Button.h"
#include "items/seal/UIItemSealController.h"

namespace game {

void UIWarehouseMenu::InitializeInstance() {
    // A second run would wire the seal button again, and one click would then call OpenItemSeal
    // twice.
    if (initialised_) {
        return;
    }
    initialised_ = true;
    engine::Handle<UIWarehouseMenu> self(this);
    engine::ui::WireClick(_btnItemSealUnseal, self, &UIWarehouseMenu::OpenItemSeal);
    // The warehouse window is not part of the client yet: its button stands, but takes no taps.
    if (engine::ui::Button* open = _btnOpenWarehouse.get()) {
        open->SetInteractable(false);
    }
}

void UIWarehouseMenu::OpenItemSeal() {
    // The seal window is looked up before the menu closes, so if it is missing the menu stays open
    // and the player is not left with neither.
    UIWindow* seal = UIWindowRegistry::GetWindow(UIItemSealController::instance());
    if (seal == nullptr) {
        return;
    }
    if (UIWindow* menu = UIWindowRegistry::GetWindow(this)) {
        menu->Close();
    }
    seal->Open();
}

UIWarehouseMenu* BuildWarehouseMenu(engine::GameObject& interfaceRoot) {
    constexpr engine::Vector2 kSize{380.f, 240.f};
    engine::GameObject* window = engine::ui::MakePanel(interfaceRoot, "UIWarehouseMenu", kSize, {0.f, 40.f},
                                                       theme::Panel(), std::string("Warehouse"));
    auto* frame = window->AddComponent<UIWindow>();
    frame->_btnClose = engine::ui::MakeButton(*window, "btnClose", "X", {44.f, 40.f},
                                              {kSize.x / 2.f - 28.f, kSize.y / 2.f - 24.f},
                                              theme::Button(theme::Action::Refuse, 20.f));
    // The button handles are filled in after the component is added, and initialisation needs them
    // in place to wire and disable the buttons.
    auto* menu = window->AddComponent<UIWarehouseMenu>();
    menu->_btnOpenWarehouse = engine::ui::MakeButton(*window, "btnOpenWarehouse", "Warehouse", {280.f, 50.f},
                                                     {0.f, 20.f}, theme::Button(theme::Action::Main, 20.f));
    menu->_btnItemSealUnseal =
        engine::ui::MakeButton(*window, "btnItemSealUnseal", "Item Seal", {280.f, 50.f}, {0.f, -50.f},
                               theme::Button(theme::Action::Main, 20.f));
    window->SetActive(false);
    return menu;
}

}  // namespace game
