/*
 * Lets the player turn one bag item into another through three server exchanges: the list of
 * crossable ids on opening, the targets with rate and cost after a bag click, and the exchange
 * itself. The last two show the waiting panel, whose active state blocks further requests until an
 * answer or the timeout. Target ids go into _availableItems, whose page updates come back to
 * ShowPage. The current and new item slots hold the player's choice, and SendExchange reads it
 * from them.
 */
#include "items/exchange/UICrossExchangeController.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "core/services/InfoBar.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/ui/window/UIWindow.h"
#include "core/utils/FormatUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "items/inventory/InventoryHooks.h"
#include "items/inventory/UIInventoryController.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/widgets/UIItemBasev2.h"
#include "net/PacketErrors.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"

namespace game {

namespace {

using vnet::CROSS_EXCHANGE_OPCODES;

// The values follow the sub-opcode in the order given, so callers list them in the order the
// server expects.
void Send(CROSS_EXCHANGE_OPCODES sub, auto... values) {
    GameSend::Send(vnet::Packets::CROSS_EXCHANGE, static_cast<std::int32_t>(sub), values...);
}

// Accepts null, so callers can pass a handle's pointer unchecked; a true result means the pointer
// can be used.
bool Holds(const UIItemBasev2* slot) {
    return slot != nullptr && slot->ItemData && slot->ItemID() != 0;
}

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) {
        t->SetText(value);
    }
}

void ShowTooltipOf(UIItemBasev2& slot) {
    if (UIItemTooltipController* tooltip = UIItemTooltipController::instance();
        tooltip != nullptr && Holds(&slot)) {
        tooltip->Show(slot.RectTransform(), slot, "");
    }
}

}  // namespace

UICrossExchangeController::UICrossExchangeController() {
    receivers_.AddForInstance(ReceiveTarget::UICrossExchangeController_ReceivedCrossExchangePackets,
                              &UICrossExchangeController::ReceivedCrossExchangePackets);
    // The hook captures nothing and looks the window up when it is called, so it holds no pointer
    // to a destroyed controller.
    InventoryHooks::OpenCrossExchange = [] {
        if (UICrossExchangeController* window = instance()) {
            window->Open();
        }
    };
}

UICrossExchangeController::~UICrossExchangeController() {
    // Clears the shared hook only when this object is the registered instance or none is left. A
    // spare copy being destroyed must not cut off the live window.
    if (instanceSafely() == this || instanceSafely() == nullptr) {
        InventoryHooks::OpenCrossExchange = nullptr;
    }
}

// Whole-number division drops the fraction: 2550 gives %25 and 10000 gives %100.
std::string UICrossExchangeController::RateText(std::int32_t tenThousandths) {
    return fmt::format("%{0}", tenThousandths / 100);
}

// The guard keeps a repeated call from adding the widget callbacks twice.
void UICrossExchangeController::InitializeInstance() {
    if (initialised_) {
        return;
    }
    initialised_ = true;
    engine::Handle<UICrossExchangeController> self(this);
    engine::ui::WireClick(_btnExchange, self, &UICrossExchangeController::SendExchange);
    // Subscribed before Initialize, so a page update raised during that call already reaches
    // ShowPage.
    _availableItems.OnPageUpdated.Add([self](const std::vector<std::int32_t>& page) {
        if (UICrossExchangeController* window = self.get()) {
            window->ShowPage(page);
        }
    });
    _availableItems.Initialize(std::make_shared<const std::vector<std::int32_t>>());
    for (const auto& handle : _inventoryItemBases) {
        if (UIItemBasev2* widget = handle.get()) {
            widget->OnItemPointerDown.Add([self](UIItemBasev2& w) {
                if (UICrossExchangeController* window = self.get()) {
                    window->ChooseBagItem(w);
                }
            });
            // A slot the server redraws takes its mark again.
            widget->OnItemSettet.Add([self](UIItemBasev2& w) {
                if (UICrossExchangeController* window = self.get()) {
                    // Looked up at the time of the event, so it follows the latest list. Until the
                    // first list arrives nothing matches and each slot gets the passive mark, as
                    // do empty slots.
                    const bool crossable =
                        std::find(window->_crossableItemIds.begin(), window->_crossableItemIds.end(),
                                  w.ItemID()) != window->_crossableItemIds.end();
                    w.SetExtraImageSprite(crossable ? nullptr : window->_passiveSprite);
                }
            });
        }
    }
    for (const auto& handle : _availableItemBases) {
        if (UIItemBasev2* widget = handle.get()) {
            widget->OnItemPointerDown.Add([self](UIItemBasev2& w) {
                if (UICrossExchangeController* window = self.get()) {
                    window->ChooseTarget(w);
                }
            });
        }
    }
    // The braces copy the handles, not the widgets; both copies still point at the window's own
    // slots.
    for (const auto& handle : {_currentItem, _newItem}) {
        if (UIItemBasev2* widget = handle.get()) {
            widget->OnItemPointerDown.Add([](UIItemBasev2& w) { ShowTooltipOf(w); });
        }
    }
}

// Goes through the UIWindow when there is one and only otherwise switches the object on directly.
void UICrossExchangeController::Open() {
    if (UIWindow* window = gameObject().GetComponent<UIWindow>()) {
        window->Open();
    } else {
        gameObject().SetActive(true);
    }
}

// The whole bag is marked passive until the server's list comes, so a click made too early only
// resets the view. This request does not raise the waiting panel, so the timeout does not cover
// it.
void UICrossExchangeController::OnEnable() {
    ShowWaiting(false);
    ResetView();
    for (const auto& handle : _inventoryItemBases) {
        if (UIItemBasev2* widget = handle.get()) {
            widget->SetExtraImageSprite(_passiveSprite);
        }
    }
    Send(CROSS_EXCHANGE_OPCODES::CROSSABLE_ITEMS);
}

void UICrossExchangeController::Update() {
    if (IsWaiting() && engine::Time::realtimeSinceStartup() - sentAt_ >= kReplyTimeoutSeconds) {
        engine::Log::Warning("cross exchange: the server did not answer; the view is reset");
        ShowWaiting(false);
        ResetView();
        InfoBar::WriteText(kNoReply);
    }
}

// The panel is the only record of an open request. Without a panel this is false, so requests are
// not held back and never time out.
bool UICrossExchangeController::IsWaiting() const {
    const engine::GameObject* panel = _waitingPanel.get();
    return panel != nullptr && panel->activeSelf();
}

void UICrossExchangeController::ShowWaiting(bool shown) {
    if (engine::GameObject* panel = _waitingPanel.get()) {
        panel->SetActive(shown);
    }
    // The clock is set only when waiting begins; hiding the panel leaves the old time, which is
    // not read while the panel is down.
    if (shown) {
        sentAt_ = engine::Time::realtimeSinceStartup();
    }
    if (engine::ui::Button* exchange = _btnExchange.get()) {
        exchange->SetInteractable(!shown);
    }
}

// The extra image must exist, be active and carry the passive sprite. Looking at the sprite alone
// would misjudge a slot whose mark is merely hidden.
bool UICrossExchangeController::IsPassive(const UIItemBasev2& slot) const {
    const engine::ui::Image* mark = slot.ExtraImage();
    return mark != nullptr && mark->gameObject().activeSelf() && mark->sprite() == _passiveSprite;
}

// Resets what is shown but leaves the ids inside _availableItems, which ChooseBagItem empties
// separately.
void UICrossExchangeController::ResetView() {
    SetText(_txtNeedCoins, "-");
    SetText(_txtSuccessRate, "-");
    for (const auto& handle : _availableItemBases) {
        if (UIItemBasev2* slot = handle.get()) {
            slot->Clear();
        }
    }
    for (const auto& handle : {_newItem, _currentItem}) {
        if (UIItemBasev2* slot = handle.get()) {
            slot->Clear();
            // An index of -1 fails the range test in SendExchange, so a cleared slot cannot name a
            // bag position.
            slot->SlotIndex = -1;
        }
    }
}

// Passes over the whole bag when a new list arrives. Slots that change later are marked by the
// callback from InitializeInstance, so the rule there and here has to stay the same.
void UICrossExchangeController::MarkBag() {
    for (const auto& handle : _inventoryItemBases) {
        if (UIItemBasev2* widget = handle.get()) {
            const bool crossable = std::find(_crossableItemIds.begin(), _crossableItemIds.end(),
                                             widget->ItemID()) != _crossableItemIds.end();
            widget->SetExtraImageSprite(crossable ? nullptr : _passiveSprite);
        }
    }
}

// A click on an empty or passive slot drops the current choice; one made while waiting is ignored,
// so the answer on its way still belongs to the item shown.
void UICrossExchangeController::ChooseBagItem(UIItemBasev2& slot) {
    if (IsWaiting()) {
        return;
    }
    if (!Holds(&slot) || IsPassive(slot)) {
        ResetView();
        return;
    }
    // Removes the previous item's targets from the pager, so that turning pages during the wait
    // cannot bring them back.
    _availableItems.SetElements(std::make_shared<const std::vector<std::int32_t>>());
    ResetView();
    // Has to follow ResetView, which would clear this slot again. The bag index is remembered
    // because the request below sends only the id, while the exchange needs both.
    if (UIItemBasev2* current = _currentItem.get()) {
        current->SetItemData(slot.ItemID(), 1, 1);
        current->SlotIndex = slot.SlotIndex;
    }
    ShowWaiting(true);
    Send(CROSS_EXCHANGE_OPCODES::REQ_DATA, slot.ItemID());
}

void UICrossExchangeController::ShowPage(const std::vector<std::int32_t>& page) {
    for (std::size_t k = 0; k < _availableItemBases.size(); ++k) {
        if (UIItemBasev2* slot = _availableItemBases[k].get()) {
            // Each slot is cleared before it is filled, so a short page leaves no old targets: two
            // ids fill slots 0 and 1, and slots 2 and 3 stay empty.
            slot->Clear();
            if (k < page.size()) {
                slot->SetItemData(page[k], 1, 1);
            }
        }
    }
}

// Changes only the local choice; the server hears of it when the exchange is sent. A click on an
// empty slot takes the choice back.
void UICrossExchangeController::ChooseTarget(UIItemBasev2& slot) {
    UIItemBasev2* chosen = _newItem.get();
    if (!Holds(&slot)) {
        if (chosen != nullptr) {
            chosen->Clear();
        }
        return;
    }
    ShowTooltipOf(slot);
    if (chosen != nullptr) {
        chosen->SetItemData(slot.ItemID(), 1, 0);
    }
}

void UICrossExchangeController::SendExchange() {
    const UIItemBasev2* current = _currentItem.get();
    const UIItemBasev2* target = _newItem.get();
    if (IsWaiting() || !Holds(current) || !Holds(target)) {
        return;
    }
    // The bag slot and the id chosen name the item together: a slot the server changed since would
    // exchange something the player did not choose.
    UIInventoryController* bag = UIInventoryController::instance();
    const UserItemData* record = bag != nullptr ? bag->GetUserItem(current->SlotIndex) : nullptr;
    // A missing bag, an empty record and a changed id are all treated as a stale slot. The range
    // matters because the index is sent as one byte, where 256 would turn into 0.
    if (record == nullptr || record->ItemID != current->ItemID() || current->SlotIndex < 0 ||
        current->SlotIndex > 255) {
        engine::Log::Warning("cross exchange: the chosen bag slot no longer holds its item; nothing is sent");
        InfoBar::WriteText(kStaleSlot);
        ResetView();
        return;
    }
    // Raised before sending, which also disables the button, so a second click cannot repeat the
    // exchange.
    ShowWaiting(true);
    Send(CROSS_EXCHANGE_OPCODES::EXCHANGE, current->ItemID(), static_cast<std::uint8_t>(current->SlotIndex),
         target->ItemID());
}

void UICrossExchangeController::ReceivedCrossExchangePackets(vnet::PacketReader& reader) {
    // The first number selects the reader for the rest of the packet; other values are ignored.
    switch (static_cast<CROSS_EXCHANGE_OPCODES>(reader.ReadInt())) {
        case CROSS_EXCHANGE_OPCODES::CROSSABLE_ITEMS:
            ReceivedCrossableItems(reader);
            break;
        case CROSS_EXCHANGE_OPCODES::REQ_DATA:
            ReceivedData(reader);
            break;
        case CROSS_EXCHANGE_OPCODES::EXCHANGE:
            ReceivedExchange(reader);
            break;
        default:
            break;
    }
}

void UICrossExchangeController::ReceivedCrossableItems(vnet::PacketReader& reader) {
    const std::string tr = reader.ReadString();
    const std::string en = reader.ReadString();
    const std::int32_t n = reader.ReadInt();
    // Each id takes 4 bytes, so 3 ids need at least 12 left. The sign is tested first, since a
    // negative count would become a huge unsigned one. Failing here leaves the old list and texts
    // as they were.
    if (n < 0 || static_cast<std::size_t>(n) * 4 > reader.Remaining()) {
        throw vnet::ProtocolError(fmt::format("CROSS_EXCHANGE: {} crossable ids do not fit the {} bytes left",
                                              n, reader.Remaining()));
    }
    _crossableItemIds.clear();
    for (std::int32_t k = 0; k < n; ++k) {
        _crossableItemIds.push_back(reader.ReadInt());
    }
    SetText(_txtTRDesc, tr);
    SetText(_txtENDesc, en);
    // Comes after the new ids are stored, because the marks are worked out from them.
    MarkBag();
}

// A refusal carries no further data: rate and cost stay at the dash, the chosen target is cleared
// and the player's own item remains, so another bag item can be picked at once.
void UICrossExchangeController::ReceivedData(vnet::PacketReader& reader) {
    const bool ok = reader.ReadBool();
    SetText(_txtNeedCoins, "-");
    SetText(_txtSuccessRate, "-");
    if (UIItemBasev2* chosen = _newItem.get()) {
        chosen->Clear();
    }
    if (ok) {
        const std::int32_t rate = reader.ReadInt();
        const std::int32_t cost = reader.ReadInt();
        const std::uint8_t n = reader.ReadByte();
        if (static_cast<std::size_t>(n) * 4 > reader.Remaining()) {
            // Lowered before the throw, which skips the call at the end. Otherwise the window
            // would stay blocked until the timeout.
            ShowWaiting(false);
            throw vnet::ProtocolError(fmt::format("CROSS_EXCHANGE: {} targets do not fit the {} bytes left",
                                                  n, reader.Remaining()));
        }
        auto targets = std::make_shared<std::vector<std::int32_t>>();
        for (int k = 0; k < n; ++k) {
            targets->push_back(reader.ReadInt());
        }
        SetText(_txtSuccessRate, RateText(rate));
        SetText(_txtNeedCoins, FormatUtility::FormatN0(cost));
        // The pager takes over the list and the slots are then drawn through ShowPage, not from
        // here.
        _availableItems.SetElements(std::move(targets));
    }
    ShowWaiting(false);
}

void UICrossExchangeController::ReceivedExchange(vnet::PacketReader& reader) {
    // Done before the rest is read, so the window is usable again whatever the answer contains.
    ShowWaiting(false);
    // Two flags with different meanings: the first says whether there is a result to show, the
    // second whether the exchange succeeded. If the first is false no box appears and the view is
    // only reset.
    if (reader.ReadBool()) {
        const bool success = reader.ReadBool();
        reader.ReadInt();
        const std::string text =
            success ? UIExtensions::Colorize("Exchange Success!", engine::Color{0.f, 1.f, 0.f, 1.f})
                    : UIExtensions::Colorize("Exchange Failed!", engine::Color{1.f, 0.f, 0.f, 1.f});
        UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
            "Exchange Result", text, MessageBoxType::Ok, "", false);
        if (box != nullptr) {
            if (engine::ui::RectTransform* place = _messageboxTransform.get()) {
                // The parent is set first, because the anchored position counts from the parent;
                // zero then puts the box on the anchor the layout made.
                box->gameObject().SetParent(&place->gameObject(), false);
                if (auto* rect = engine::ui::RectTransform::Of(box->gameObject())) {
                    rect->SetAnchoredPosition({0.f, 0.f});
                }
            }
        }
    }
    // Runs for success, failure and refusal alike. The bag slot may hold something else now, so
    // the player has to choose again.
    ResetView();
}

}  // namespace game
