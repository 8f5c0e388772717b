// The item upgrade window at the anvil: one upgradeable item, one scroll and an optional extra
// material placed from the window's own bag widgets; the server's rate and coin cost after each
// drop, a preview of what a success gives, and the upgrade itself behind the sliding covers with
// its success or fail line and the result slot. It receives opcode 140 for the accessory window too.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "items/upgrade/UIUpgradeWindow.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace game {

class UIItemUpgradeController : public UIUpgradeWindow<UIItemUpgradeController> {
public:
    engine::Handle<UIItemBasev2> _upgradeItemBase;
    std::vector<engine::Handle<UIItemBasev2>> _scrollItembaseList;
    std::vector<engine::Handle<UIItemBasev2>> _inventoryItems;
    engine::Handle<UIItemBasev2> _placedUpgradeItem;
    engine::Handle<UIItemBasev2> _placedScroll;
    engine::Handle<UIItemBasev2> _placedExtra;
    engine::Handle<UIItemBasev2> _hoverTarget;

    UIItemUpgradeController();

    void ReceivedItemUpgradePackets(vnet::PacketReader& reader);
    void ReceivedUpgradeData(vnet::PacketReader& reader);
    void ReceivedUpgradeResult(vnet::PacketReader& reader);
    void ReceivedUpgradePreview(vnet::PacketReader& reader);

    // An item and a scroll are placed.
    bool IsReady() const { return _placedUpgradeItem && _placedScroll; }
    void ResetPanel();
    void StartUpgrade(bool preview);
    void RequestUpgradeData();

    void DraggingUpgradeItem(UIItemBasev2& widget, engine::ui::PointerEventData& pointer);
    void PointerUpUpgradeItem(UIItemBasev2& widget);
    void HoveredUpgradeItem(UIItemBasev2& widget);
    void PlaceByDoubleClick(UIItemBasev2& widget);

protected:
    void InitializeInstance() override;

private:
    // The owned records of the placed item, scroll and extra; false (and the window cleared, with a
    // line) when a bag slot no longer holds what was placed from it.
    struct PlacedRecords {
        std::uint8_t itemSlot = 0;
        std::int32_t itemId = 0;
        std::uint8_t scrollSlot = 0;
        std::int32_t scrollId = 0;
        std::uint8_t extraSlot = 0;
        std::int32_t extraId = 0;
    };
    bool ReadPlaced(PlacedRecords& out);
    bool IsMaterialSlot(const UIItemBasev2* widget) const;
    UIItemBasev2* FirstFreeMaterialSlot() const;

    ReceiverSet receivers_;
    bool initialised_ = false;
};

}  // namespace game
