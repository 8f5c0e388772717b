/*
 * Handles an exchange the server offers for one bag item, from the request to the player's choice.
 * The server first sends the list of exchangeable ids; the inventory consults that list through
 * the InventoryHooks set here and asks for an exchange by bag slot. The reply replaces the stored
 * offer, rebuilds one toggle entry per reward and opens the window. The toggles then hold the
 * number picked to the offer's SelectCount, and the exchange button sends the picked reward ids.
 * The stored offer and the entries built from it have to match, so both are replaced in the same
 * method.
 */
#include "items/exchange/UIItemExchangeController.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/services/InfoBar.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "items/inventory/InventoryHooks.h"
#include "items/inventory/UIInventoryController.h"
#include "items/widgets/UIItemBasev2.h"
#include "net/PacketErrors.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"

namespace game {

namespace {

using vnet::EXCHANGE_ITEM_OPCODES;

// Five four-byte integers make up a reward, as Read takes them; a field added to or dropped from
// its loop has to change this too.
constexpr std::size_t kRewardBytes = 5 * 4;
constexpr const char* kStaleOffer =
    "The item to exchange has moved in the bag. Please open its exchange again.";

}  // namespace

// The reward count is tested before the loop, so a packet that claims 3 rewards needs at least 60
// bytes left or is refused. By then the fields before the list are already overwritten, which is
// why ReceivedExchangeData reads into a local offer first.
void ItemExchangeData::Read(vnet::PacketReader& reader) {
    InventorySlotIndex = reader.ReadByte();
    ExchangeID = reader.ReadInt();
    SelectCount = reader.ReadByte();
    const std::uint8_t n = reader.ReadByte();
    if (static_cast<std::size_t>(n) * kRewardBytes > reader.Remaining()) {
        throw vnet::ProtocolError(
            fmt::format("EXCHANGE_ITEM: {} rewards do not fit the {} bytes left", n, reader.Remaining()));
    }
    ItemExchangeItemDatas.clear();
    for (int k = 0; k < n; ++k) {
        game::ItemExchangeItemData reward;
        reward.ID = reader.ReadInt();
        reward.ItemID = reader.ReadInt();
        reward.ItemCount = reader.ReadInt();
        reward.ItemDuration = reader.ReadInt();
        reward.ItemDay = reader.ReadInt();
        ItemExchangeItemDatas.push_back(reward);
    }
}

void UIItemExchangeItemData::Awake() {
    // The listener keeps a handle instead of this, since entries are destroyed whenever a new
    // offer arrives.
    engine::Handle<UIItemExchangeItemData> self(this);
    if (engine::ui::Toggle* toggle = _toggle.get()) {
        toggle->onValueChanged.AddListener([self](bool on) {
            if (UIItemExchangeItemData* entry = self.get()) {
                entry->OnToggleChanged(on);
            }
        });
    }
    if (UIItemBasev2* slot = _itemBase.get()) {
        slot->OnItemPointerDown.Add([](UIItemBasev2& w) { w.ShowTooltip(); });
    }
}

// An entry that is hidden, itself or through a parent, does not count as picked even with its
// toggle on.
bool UIItemExchangeItemData::IsPicked() const {
    const engine::ui::Toggle* toggle = _toggle.get();
    return gameObject().activeInHierarchy() && toggle != nullptr && toggle->isOn();
}

void UIItemExchangeItemData::OnToggleChanged(bool on) {
    UIItemExchangeController* window = UIItemExchangeController::instance();
    engine::ui::Toggle* toggle = _toggle.get();
    if (window == nullptr || toggle == nullptr) {
        return;
    }
    // SelectCount decides how a click behaves. At 3, a fourth pick brings the total to 4 and is
    // switched back off; at 1, a new pick clears the others, like radio buttons; at 0, every
    // reward is given, so a toggle switched off goes back on. If SetIsOn raises the change event
    // again, the nested call matches no branch that acts, so it ends there.
    const int wanted = window->ItemExchangeData.SelectCount;
    if (on && wanted > 1) {
        if (window->TotalSelectedItemCount() > wanted) {
            toggle->SetIsOn(false);
        }
    } else if (on && wanted == 1) {
        window->DeSelectAll(this);
    } else if (!on && wanted == 0) {
        toggle->SetIsOn(true);
    }
}

UIItemExchangeController::UIItemExchangeController() {
    receivers_.AddForInstance(ReceiveTarget::UIItemExchangeController_ReceivedExchangeItemPackets,
                              &UIItemExchangeController::ReceivedExchangeItemPackets);
    // The hooks are shared by the whole program and look the window up at each call, so without a
    // window the answer is false and a request does nothing.
    InventoryHooks::IsExchangableItem = [](std::int32_t itemId) {
        UIItemExchangeController* window = instance();
        return window != nullptr && window->IsExchangableItem(itemId);
    };
    InventoryHooks::ReqExchange = [](std::int32_t slot) {
        if (UIItemExchangeController* window = instance()) {
            window->ReqExchange(slot);
        }
    };
}

UIItemExchangeController::~UIItemExchangeController() {
    // A destroyed duplicate must not take the hooks away from the instance still in use; they are
    // cleared when this is that instance or when none is left.
    if (instanceSafely() == this || instanceSafely() == nullptr) {
        InventoryHooks::IsExchangableItem = nullptr;
        InventoryHooks::ReqExchange = nullptr;
    }
}

void UIItemExchangeController::InitializeInstance() {
    // A second run would wire the buttons again, and one click would then send the exchange twice.
    if (initialised_) {
        return;
    }
    initialised_ = true;
    engine::Handle<UIItemExchangeController> self(this);
    engine::ui::WireClick(_btnExchange, self, &UIItemExchangeController::OnExchangeClicked);
    engine::ui::WireClick(_btnClose, self, &UIItemExchangeController::OnCloseClicked);
}

int UIItemExchangeController::TotalSelectedItemCount() const {
    return static_cast<int>(std::count_if(
        _selectableItems.begin(), _selectableItems.end(),
        [](const engine::Handle<UIItemExchangeItemData>& entry) { return entry && entry->IsPicked(); }));
}

// Until the server's list has arrived it is empty, so no item counts as exchangeable.
bool UIItemExchangeController::IsExchangableItem(std::int32_t itemId) const {
    return std::find(_exchangableItemIds.begin(), _exchangableItemIds.end(), itemId) !=
           _exchangableItemIds.end();
}

void UIItemExchangeController::ReqExchange(std::int32_t slotIndex) {
    UIInventoryController* bag = UIInventoryController::instance();
    const UserItemData* record = bag != nullptr ? bag->GetUserItem(slotIndex) : nullptr;
    // The slot travels as one byte, so a value outside 0 to 255 would be cut to another slot: 256
    // would ask for slot 0. A request that fails these tests is dropped without a message.
    if (record == nullptr || record->ItemID == 0 || !IsExchangableItem(record->ItemID) || slotIndex < 0 ||
        slotIndex > 255) {
        return;
    }
    GameSend::Send(vnet::Packets::EXCHANGE_ITEM,
                   static_cast<std::int32_t>(EXCHANGE_ITEM_OPCODES::REQ_EXCHANGE),
                   static_cast<std::uint8_t>(slotIndex), record->ItemID);
}

// The entry passed as except keeps its state; null spares none.
void UIItemExchangeController::DeSelectAll(const UIItemExchangeItemData* except) {
    for (const auto& handle : _selectableItems) {
        if (UIItemExchangeItemData* entry = handle.get();
            entry != nullptr && entry != except && entry->Toggle()) {
            entry->Toggle()->SetIsOn(false);
        }
    }
}

void UIItemExchangeController::SelectAll(const UIItemExchangeItemData* except) {
    for (const auto& handle : _selectableItems) {
        if (UIItemExchangeItemData* entry = handle.get();
            entry != nullptr && entry != except && entry->Toggle()) {
            entry->Toggle()->SetIsOn(true);
        }
    }
}

void UIItemExchangeController::ReceivedExchangeItemPackets(vnet::PacketReader& reader) {
    // The first integer picks the handler; an unknown value leaves the rest of the packet unread.
    switch (static_cast<EXCHANGE_ITEM_OPCODES>(reader.ReadInt())) {
        case EXCHANGE_ITEM_OPCODES::EXCHANGABLE_ITEM_LIST:
            ReceivedExchangableItemList(reader);
            break;
        case EXCHANGE_ITEM_OPCODES::EXCHANGE_DATA:
            ReceivedExchangeData(reader);
            break;
        default:
            break;
    }
}

void UIItemExchangeController::ReceivedExchangableItemList(vnet::PacketReader& reader) {
    const std::int32_t n = reader.ReadInt();
    // The sign is tested before the cast, because a negative count would turn into a huge unsigned
    // one. A refused packet leaves the previous list in place, while a count of 0 is valid and
    // empties it.
    if (n < 0 || static_cast<std::size_t>(n) * 4 > reader.Remaining()) {
        throw vnet::ProtocolError(
            fmt::format("EXCHANGE_ITEM: an exchangeable list of {} ids does not fit the "
                        "{} bytes left",
                        n, reader.Remaining()));
    }
    _exchangableItemIds.clear();
    for (std::int32_t k = 0; k < n; ++k) {
        _exchangableItemIds.push_back(reader.ReadInt());
    }
}

std::string UIItemExchangeController::SelectText() const {
    // With a SelectCount of 3 this reads "Select 3 Item(s)"; the byte is formatted as a number,
    // not as a character.
    return fmt::format(fmt::runtime(kSelectText), ItemExchangeData.SelectCount);
}

void UIItemExchangeController::ReceivedExchangeData(vnet::PacketReader& reader) {
    // Reading into a local first means that a packet refused halfway leaves the current offer and
    // its entries untouched.
    game::ItemExchangeData offer;
    offer.Read(reader);
    ItemExchangeData = std::move(offer);
    if (UIItemBasev2* item = _exchangeItemBase.get()) {
        // ExchangeID is used as an item id here, and OnExchangeClicked compares it with the id in
        // the bag slot.
        item->SetItemData(ItemExchangeData.ExchangeID, 1, 0);
    }
    for (const auto& handle : _selectableItems) {
        if (UIItemExchangeItemData* entry = handle.get()) {
            engine::Destroy(&entry->gameObject());
        }
    }
    _selectableItems.clear();
    engine::GameObject* prefab = _exchangeItemDataPrefab.get();
    // New entries go under the template's own parent; without a template, its parent or a builder
    // the window still opens, but with no rewards.
    engine::GameObject* parent = prefab != nullptr ? prefab->parent() : nullptr;
    for (const game::ItemExchangeItemData& reward : ItemExchangeData.ItemExchangeItemDatas) {
        if (parent == nullptr || !_exchangeItemDataBuilder) {
            break;
        }
        UIItemExchangeItemData* entry = _exchangeItemDataBuilder(*parent);
        if (entry == nullptr) {
            continue;
        }
        entry->ItemExchangeItemData = reward;
        if (UIItemBasev2* slot = entry->_itemBase.get()) {
            slot->SetItemData(reward.ItemID, reward.ItemCount, reward.ItemDuration, 0, 0, 0);
        }
        entry->gameObject().SetActive(true);
        // When everything is given, all toggles start on, so the ids collected on the click cover
        // every entry that is showing.
        if (ItemExchangeData.SelectCount == 0 && entry->Toggle() != nullptr) {
            entry->Toggle()->SetIsOn(true);
        }
        _selectableItems.emplace_back(entry);
    }
    if (engine::ui::Text* text = _txtSelectItemCount.get()) {
        text->SetText(SelectText());
        text->gameObject().SetActive(ItemExchangeData.SelectCount != 0);
    }
    if (UIWindow* window = gameObject().GetComponent<UIWindow>()) {
        window->Open();
    } else {
        gameObject().SetActive(true);
    }
    // The inner groups are laid out before the window's own rectangle, whose size can depend on
    // theirs, and after the window has opened.
    for (const auto& handle : _layoutGroup) {
        if (engine::ui::RectTransform* rect = handle.get()) {
            engine::ui::LayoutRebuilder::ForceRebuild(*rect);
        }
    }
    if (auto* rect = engine::ui::RectTransform::Of(gameObject())) {
        engine::ui::LayoutRebuilder::ForceRebuild(*rect);
    }
}

void UIItemExchangeController::OnExchangeClicked() {
    const int wanted = ItemExchangeData.SelectCount;
    // The number picked must match exactly, so too few is refused as well. The window stays open
    // for the player to correct the choice.
    if (wanted != 0 && TotalSelectedItemCount() != wanted) {
        InfoBar::WriteText(UIExtensions::Colorize(SelectText(), engine::Color{1.f, 0.f, 0.f, 1.f}));
        return;
    }
    // The offer names its item by bag slot and id together: a slot that changed since the offer came
    // would exchange something the player did not choose.
    UIInventoryController* bag = UIInventoryController::instance();
    const UserItemData* record =
        bag != nullptr ? bag->GetUserItem(ItemExchangeData.InventorySlotIndex) : nullptr;
    if (record == nullptr || record->ItemID == 0 || record->ItemID != ItemExchangeData.ExchangeID) {
        engine::Log::Warning("item exchange: the offered item left its bag slot; the choice is not sent");
        InfoBar::WriteText(kStaleOffer);
        OnCloseClicked();
        return;
    }
    // The packet holds the sub-opcode, the slot byte, the item id, a count byte and that many
    // reward ids. Those are each reward's ID, not its ItemID.
    vnet::PacketWriter w(vnet::Packets::EXCHANGE_ITEM);
    w.WriteInt(static_cast<std::int32_t>(EXCHANGE_ITEM_OPCODES::EXCHANGE_ITEM));
    w.WriteByte(ItemExchangeData.InventorySlotIndex);
    w.WriteInt(ItemExchangeData.ExchangeID);
    // The ids are gathered first because their count is written ahead of them, and before the
    // window closes because IsPicked is false for hidden entries.
    std::vector<std::int32_t> chosen;
    for (const auto& handle : _selectableItems) {
        if (const UIItemExchangeItemData* entry = handle.get(); entry != nullptr && entry->IsPicked()) {
            chosen.push_back(entry->ItemExchangeItemData.ID);
        }
    }
    w.WriteByte(static_cast<std::uint8_t>(chosen.size()));
    for (std::int32_t id : chosen) {
        w.WriteInt(id);
    }
    GameSend::Send(w);
    OnCloseClicked();
}

void UIItemExchangeController::OnCloseClicked() {
    // Hiding keeps the offer and its entries; the next offer replaces them.
    gameObject().SetActive(false);
}

}  // namespace game
