// The bag's 28 slots mirrored into the widgets of another panel (warehouse, storage, the upgrade
// windows): drawn from the owned list when the panel shows, redrawn on every bag slot update while
// it is shown, with the coins when the panel has a line for them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/data/Subscription.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Text;
}

namespace game {

class MainPlayer;
class UIItemBasev2;

class UIInventoryItemsLoader : public engine::Component {
public:
    std::vector<engine::Handle<UIItemBasev2>> _itemList;
    engine::Handle<engine::ui::Text> _txtCoins;

    const std::vector<engine::Handle<UIItemBasev2>>& ItemList() const { return _itemList; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Redraw(std::int32_t slot);
    void RefreshCoins();

    Subscription slotUpdates_;
    std::uint64_t coinsToken_ = 0;
    engine::Handle<MainPlayer> coinsOwner_;
};

}  // namespace game
