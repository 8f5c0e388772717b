// The choice the magic anvil offers: the item upgrade, the accessory upgrade or the fast upgrade.
// Each button opens its window and the choice closes itself.
#pragma once

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
}

namespace game {

class UIWindow;

class UIItemUpgradeSelect : public Singleton<UIItemUpgradeSelect> {
public:
    engine::Handle<engine::ui::Button> _btnItemUpgrade;
    engine::Handle<engine::ui::Button> _btnAccessoryUpgrade;
    engine::Handle<engine::ui::Button> _btnFastItemUpgrade;
    // The windows the buttons open.
    engine::Handle<UIWindow> _itemUpgradeWindow;
    engine::Handle<UIWindow> _accessoryUpgradeWindow;
    engine::Handle<UIWindow> _fastItemUpgradeWindow;

    UIItemUpgradeSelect();
    ~UIItemUpgradeSelect() override;

    // Shows the choice (the anvil's "Open" button).
    void Show();
    void OpenItemUpgrade() { OpenAndHide(_itemUpgradeWindow); }
    void OpenAccessoryUpgrade() { OpenAndHide(_accessoryUpgradeWindow); }
    void OpenFastItemUpgrade() { OpenAndHide(_fastItemUpgradeWindow); }

protected:
    void InitializeInstance() override;

private:
    void OpenAndHide(const engine::Handle<UIWindow>& window);

    bool initialised_ = false;
};

}  // namespace game
