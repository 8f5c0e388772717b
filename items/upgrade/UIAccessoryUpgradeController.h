// The accessory upgrade window at the anvil: three copies of one accessory, the accessory scroll and
// an optional extra scroll placed from the window's own bag widgets into one server-side attempt,
// with the rate and cost, a preview, the sliding covers, the line and the result slot. Its replies
// come through the item upgrade window, which receives opcode 140.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "items/upgrade/UIUpgradeWindow.h"
#include "net/PacketReader.h"

namespace game {

class UIMoveArea;

class UIAccessoryUpgradeController : public UIUpgradeWindow<UIAccessoryUpgradeController> {
public:
    static constexpr float kCoverCloseFrom = 140.f;

    std::array<engine::Handle<UIItemBasev2>, 3> _upgradeItemBases;
    std::vector<engine::Handle<UIItemBasev2>> _inventoryItems;
    engine::Handle<UIItemBasev2> _scrollItemBase;
    engine::Handle<UIItemBasev2> _extraScrollItemBase;
    engine::Handle<UIMoveArea> _moveArea;

    UIAccessoryUpgradeController() : UIUpgradeWindow(kCoverCloseFrom) {}

    void ReceivedAccessoryUpgradeData(vnet::PacketReader& reader);
    void ReceivedItemUpgrade(vnet::PacketReader& reader);
    void ReceivedPreview(vnet::PacketReader& reader);

    // The scroll and all three accessories are placed.
    bool IsReady() const;
    void ResetPanel();
    void StartUpgrade(bool preview);
    void RequestAccessoryData();
    bool IsPlacedSource(const UIItemBasev2& widget) const;

    void DraggingUpgradeItem(UIItemBasev2& widget, engine::ui::PointerEventData& pointer);
    void PointerUpUpgradeItem(UIItemBasev2& widget);
    void PlaceByDoubleClick(UIItemBasev2& widget);
    // The placement rule: the scroll, the extra scroll, or the next copy of the accessory in slot 0.
    void Place(UIItemBasev2& widget);

protected:
    void InitializeInstance() override;

private:
    static bool IsFilled(const UIItemBasev2* slot);
    // The ten fields both requests carry; false (and the window cleared, with a line) when a bag slot
    // no longer holds what was placed from it.
    struct Placed {
        std::array<std::uint8_t, 3> slots{};
        std::array<std::int32_t, 3> ids{};
        std::uint8_t scrollSlot = 0;
        std::int32_t scrollId = 0;
        std::uint8_t extraSlot = 0;
        std::int32_t extraId = 0;
    };
    bool ReadPlaced(Placed& out);

    bool initialised_ = false;
};

}  // namespace game
