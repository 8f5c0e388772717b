// The item exchange: a bag item the server lists as exchangeable opens, from its tooltip, into the
// server's offer of rewards; the window shows them as toggles, keeps the number picked to what the
// offer asks, and sends the choice.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class UIItemBasev2;

// One reward of an offer.
struct ItemExchangeItemData {
    std::int32_t ID = 0;
    std::int32_t ItemID = 0;
    std::int32_t ItemCount = 0;
    std::int32_t ItemDuration = 0;
    std::int32_t ItemDay = 0;
};

// The offer the server makes for one bag item.
struct ItemExchangeData {
    std::int32_t ExchangeID = 0;
    std::uint8_t InventorySlotIndex = 0;
    // 0: every reward is given.
    std::uint8_t SelectCount = 0;
    std::vector<ItemExchangeItemData> ItemExchangeItemDatas;

    // Replaces every field; the reward count is checked against the bytes left.
    void Read(vnet::PacketReader& reader);
};

// A reward entry: the slot widget on its object, with the toggle that picks it.
class UIItemExchangeItemData : public engine::Component {
public:
    engine::Handle<engine::ui::Toggle> _toggle;
    engine::Handle<UIItemBasev2> _itemBase;
    game::ItemExchangeItemData ItemExchangeItemData;
    std::int32_t SlotIndex = -1;

    engine::ui::Toggle* Toggle() const { return _toggle.get(); }
    bool IsPicked() const;
    void OnToggleChanged(bool on);

protected:
    void Awake() override;
};

class UIItemExchangeController : public Singleton<UIItemExchangeController> {
public:
    static constexpr const char* kSelectText = "Select {0} Item(s)";

    engine::Handle<engine::ui::Button> _btnExchange;
    engine::Handle<engine::ui::Button> _btnClose;
    engine::Handle<engine::ui::Text> _txtSelectItemCount;
    engine::Handle<UIItemBasev2> _exchangeItemBase;
    std::vector<engine::Handle<UIItemExchangeItemData>> _selectableItems;
    // The hidden template entry; copies are made under its parent by the builder.
    engine::Handle<engine::GameObject> _exchangeItemDataPrefab;
    std::function<UIItemExchangeItemData*(engine::GameObject& parent)> _exchangeItemDataBuilder;
    std::vector<engine::Handle<engine::ui::RectTransform>> _layoutGroup;
    std::vector<std::int32_t> _exchangableItemIds;
    game::ItemExchangeData ItemExchangeData;

    UIItemExchangeController();
    ~UIItemExchangeController() override;

    int TotalSelectedItemCount() const;
    bool IsExchangableItem(std::int32_t itemId) const;
    void ReqExchange(std::int32_t slotIndex);
    void DeSelectAll(const UIItemExchangeItemData* except);
    void SelectAll(const UIItemExchangeItemData* except);
    void ReceivedExchangeItemPackets(vnet::PacketReader& reader);
    void OnExchangeClicked();
    void OnCloseClicked();

protected:
    void InitializeInstance() override;

private:
    void ReceivedExchangableItemList(vnet::PacketReader& reader);
    void ReceivedExchangeData(vnet::PacketReader& reader);
    std::string SelectText() const;

    ReceiverSet receivers_;
    bool initialised_ = false;
};

}  // namespace game
