// The warehouse keeper's menu, opened by the server's answer to a talk with a warehouse NPC: the
// services the keeper offers (the warehouse itself, and the item seal window).
#pragma once

#include <cstdint>

#include "core/singleton/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
}

namespace game {

class UIWarehouseMenu : public Singleton<UIWarehouseMenu> {
public:
    // The NPC type the game screen maps to this menu.
    static constexpr std::int32_t kNpcType = 31;

    engine::Handle<engine::ui::Button> _btnOpenWarehouse;
    engine::Handle<engine::ui::Button> _btnItemSealUnseal;

    void OpenItemSeal();

protected:
    void InitializeInstance() override;

private:
    bool initialised_ = false;
};

// Builds the menu hidden under the in-game interface.
UIWarehouseMenu* BuildWarehouseMenu(engine::GameObject& interfaceRoot);

}  // namespace game
