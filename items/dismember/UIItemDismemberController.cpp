/*
 * Talks to the server in three steps under one packet type: OPEN fetches the ids that may be
 * dismembered and shows the window, DISMEMBER_REQ asks for the price and rewards whenever a slot
 * is filled, and DISMEMBER takes one item apart. A run is a chain: StartDismember calls
 * NextDismember, which sends one request and returns, and ReceivedDismember calls NextDismember
 * again. _currentItem is the slot whose answer is due, _nextIndex the place reached in the slot
 * list. If no answer comes, Update ends the run.
 */
#include "items/dismember/UIItemDismemberController.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/services/InfoBar.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/ui/window/UIWindow.h"
#include "core/utils/FormatUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "items/inventory/InventoryHooks.h"
#include "items/inventory/UIInventoryController.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/upgrade/SlotRun.h"
#include "items/upgrade/UpgradeItemRoles.h"
#include "items/widgets/UIItemBasev2.h"
#include "net/PacketErrors.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "platform/Browser.h"
#include "world/support/GameSend.h"

namespace game {

namespace {

using vnet::ITEM_DISMEMBER_OPCODE;

// The sub-opcode goes first as a 32-bit integer, which is also how ReceivedPackets reads it back.
void Send(ITEM_DISMEMBER_OPCODE sub, auto... values) {
    GameSend::Send(vnet::Packets::ITEM_DISMEMBER, static_cast<std::int32_t>(sub), values...);
}

// A count the server gives for a list of records of `recordBytes` each, checked against what is left.
std::int32_t CheckedCount(vnet::PacketReader& reader, std::size_t recordBytes, const char* what) {
    const std::int32_t n = reader.ReadInt();
    // A negative count is refused before the cast to size_t would turn it into a huge number.
    // Example: 10 records of 4 bytes need 40 bytes, so with 36 left this throws. The callers
    // reserve memory and loop only after this check, so a wrong count cannot make them claim
    // gigabytes first.
    if (n < 0 || static_cast<std::size_t>(n) * recordBytes > reader.Remaining()) {
        throw vnet::ProtocolError(fmt::format("ITEM_DISMEMBER: {} count {} does not fit the {} bytes left",
                                              what, n, reader.Remaining()));
    }
    return n;
}

}  // namespace

UIItemDismemberController::UIItemDismemberController() {
    receivers_.AddForInstance(ReceiveTarget::UIItemDismemberController_ReceivedPackets,
                              &UIItemDismemberController::ReceivedPackets);
    // The lambda captures nothing and looks the instance up at each call, so the hook never holds
    // a pointer to a destroyed window.
    InventoryHooks::OpenDismember = [] {
        if (UIItemDismemberController* window = instance()) {
            window->Open();
        }
    };
}

UIItemDismemberController::~UIItemDismemberController() {
    // When another instance has taken over, the hook serves that one and must stay. It is cleared
    // only by the current instance or when there is none left.
    if (instanceSafely() == this || instanceSafely() == nullptr) {
        InventoryHooks::OpenDismember = nullptr;
    }
}

// The list is empty until the first OPEN answer, so nothing qualifies before that. A widget with
// id 0 or count 0 fails as well, whatever the list says.
bool UIItemDismemberController::IsDismemberable(const UIItemBasev2* widget) const {
    return widget != nullptr && widget->ItemData && widget->ItemID() != 0 && widget->ItemCount() > 0 &&
           std::find(_dismemberableItemIds.begin(), _dismemberableItemIds.end(), widget->ItemID()) !=
               _dismemberableItemIds.end();
}

bool UIItemDismemberController::IsAllreadyActive(const UIItemBasev2& widget) const {
    // Compares the source widget and not the item id: two bag slots holding the same id can both
    // be put in, but one bag slot cannot be put in twice.
    return std::any_of(_dismemberItemList.begin(), _dismemberItemList.end(),
                       [&widget](const engine::Handle<UIItemBasev2>& slot) {
                           return slot && slot->SourceItemBase.get() == &widget;
                       });
}

void UIItemDismemberController::InitializeInstance() {
    // A second pass would add every listener again, and one click would then act twice.
    if (initialised_) {
        return;
    }
    initialised_ = true;
    // The listeners hold this handle and not `this`, so one that fires after the window is gone
    // finds null and does nothing.
    engine::Handle<UIItemDismemberController> self(this);
    engine::ui::WireClick(_btnOK, self, &UIItemDismemberController::OnOkClicked);
    engine::ui::WireClick(_btnCancel, self, &UIItemDismemberController::OnCancelClicked);
    if (engine::ui::Button* help = _btnHelpLink.get()) {
        // Only an http or https address opens, in the platform's browser.
        help->onClick.AddListener([self] {
            // The address is read at the click, so it is the one from the latest OPEN answer.
            if (UIItemDismemberController* window = self.get();
                window != nullptr && !window->_helpUrl.empty()) {
                platform::Browser::Open(window->_helpUrl);
            }
        });
    }
    engine::Handle<engine::GameObject> detail = _detailPanel;
    for (const auto& [button, shown] : {std::pair{_btnOpenDetail, true}, std::pair{_btnCloseDetail, false}}) {
        if (engine::ui::Button* b = button.get()) {
            b->onClick.AddListener([detail, shown = shown] {
                if (engine::GameObject* panel = detail.get()) {
                    panel->SetActive(shown);
                }
            });
        }
    }
    for (const auto& handle : _inventoryItemList) {
        if (UIItemBasev2* widget = handle.get()) {
            // An item set later gets its mark by the same test that ReceivedOpen applies to the
            // whole bag.
            widget->OnItemSettet.Add([self](UIItemBasev2& w) {
                if (UIItemDismemberController* window = self.get()) {
                    w.SetExtraImageSprite(window->IsDismemberable(&w) ? nullptr : window->_disableSprite);
                }
            });
            widget->OnItemPointerDown.Add([self](UIItemBasev2& w) {
                if (UIItemDismemberController* window = self.get()) {
                    window->OnInventoryItemPointerDown(w);
                }
            });
        }
    }
    for (const auto& handle : _rewardItemList) {
        if (UIItemBasev2* widget = handle.get()) {
            widget->OnItemPointerDown.Add([](UIItemBasev2& w) {
                UIItemTooltipController* tooltip = UIItemTooltipController::instance();
                if (tooltip != nullptr && w.ItemData && w.ItemCount() > 0) {
                    tooltip->Show(w.RectTransform(), w, "");
                }
            });
        }
    }
}

// Each time the window is enabled it starts with empty slots and no run. Clearing _currentItem
// matters most, because StartDismember refuses to begin while it is set.
void UIItemDismemberController::OnEnable() {
    if (engine::GameObject* panel = _detailPanel.get()) {
        panel->SetActive(false);
    }
    _isRunning = false;
    _nextIndex = 0;
    _currentItem = {};
    for (const auto* list : {&_dismemberItemList, &_rewardItemList}) {
        for (const auto& handle : *list) {
            if (UIItemBasev2* slot = handle.get()) {
                slot->ClearSourceItem();
                slot->SetExtraImageSprite(nullptr);
            }
        }
    }
    if (engine::ui::Text* price = _txtNeedPrice.get()) {
        price->SetText("");
    }
}

void UIItemDismemberController::Update() {
    // Time counts only while a request is out, as _currentItem is empty otherwise. Clearing it
    // lets the player confirm again; the slots not reached yet stay filled.
    if (_currentItem && engine::Time::realtimeSinceStartup() - sentAt_ >= SlotRun::kReplyTimeoutSeconds) {
        _currentItem = {};
        _isRunning = false;
        InfoBar::WriteText(kNoReply);
    }
}

void UIItemDismemberController::Open() {
    // This only asks. The window is shown by ReceivedOpen, once the list has come.
    Send(ITEM_DISMEMBER_OPCODE::OPEN);
}

void UIItemDismemberController::SendReq() {
    vnet::PacketWriter w(vnet::Packets::ITEM_DISMEMBER);
    w.WriteInt(static_cast<std::int32_t>(ITEM_DISMEMBER_OPCODE::DISMEMBER_REQ));
    // The ids are collected first because their number goes out ahead of them, as one byte. The
    // whole set is sent each time, not just the item added last.
    std::vector<std::int32_t> ids;
    for (const auto& handle : _dismemberItemList) {
        if (const UIItemBasev2* slot = handle.get(); slot != nullptr && SlotRun::Holds(*slot)) {
            ids.push_back(slot->ItemID());
        }
    }
    w.WriteByte(static_cast<std::uint8_t>(ids.size()));
    for (std::int32_t id : ids) {
        w.WriteInt(id);
    }
    GameSend::Send(w);
}

void UIItemDismemberController::OnInventoryItemPointerDown(UIItemBasev2& widget) {
    if (!IsDismemberable(&widget) || IsAllreadyActive(widget)) {
        return;
    }
    for (const auto& handle : _dismemberItemList) {
        if (UIItemBasev2* slot = handle.get(); slot != nullptr && !SlotRun::Holds(*slot)) {
            // The first free slot takes the item with a count of 1; if all slots are full, the tap
            // does nothing. The bag index is copied along because NextDismember needs it to find
            // the item again.
            slot->SetFromSource(&widget, 1);
            slot->SlotIndex = widget.SlotIndex;
            slot->SetExtraImageSprite(nullptr);
            SendReq();
            return;
        }
    }
}

void UIItemDismemberController::OnOkClicked() {
    for (const auto& handle : _dismemberItemList) {
        if (UIItemBasev2* slot = handle.get()) {
            slot->SetExtraImageSprite(nullptr);
        }
    }
    UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
        "Item Dismember", "Do you want to dismember item(s)?", MessageBoxType::OkCancel, "", false);
    if (box != nullptr) {
        engine::Handle<UIItemDismemberController> self(this);
        box->ActionOK([self] {
            if (UIItemDismemberController* window = self.get()) {
                window->StartDismember();
            }
        });
    }
}

void UIItemDismemberController::StartDismember() {
    // One request out at a time: a second confirmation during a run starts nothing.
    if (_currentItem) {
        // _isRunning cannot serve as the test, as it stays true after the last slot is done; a set
        // _currentItem tells that an answer is still due. After a cancel this also holds back a
        // new run until the old answer or the time-out is in, so the old answer is not taken for
        // one of the new run.
        return;
    }
    for (const auto& handle : _dismemberItemList) {
        if (UIItemBasev2* slot = handle.get()) {
            slot->SetExtraImageSprite(nullptr);
        }
    }
    _nextIndex = 0;
    _isRunning = true;
    NextDismember();
}

void UIItemDismemberController::NextDismember() {
    // Cleared before any return, so that StartDismember can begin again however this run ends.
    _currentItem = {};
    // A cancel, a time-out or a hidden window breaks the chain here, even though an answer has
    // just come in.
    if (!_isRunning || !gameObject().activeInHierarchy()) {
        return;
    }
    UIInventoryController* bag = UIInventoryController::instance();
    // At most one request leaves this loop. Nothing else in the class moves _nextIndex forward, so
    // skipping a stale slot with `continue` relies on NextFilled to advance it. A null result
    // means the run is through.
    while (UIItemBasev2* next = SlotRun::NextFilled(_dismemberItemList, _nextIndex)) {
        // The bag slot and the id it held when tapped name the item together.
        const UserItemData* record = bag != nullptr ? bag->GetUserItem(next->SlotIndex) : nullptr;
        // If a slot was filled from bag index 12 and another item lies there now, the ids differ
        // and the slot is left out with a notice. The index travels as one byte, where 256 would
        // arrive as 0, hence the range check.
        if (record == nullptr || record->ItemID != next->ItemID() || next->SlotIndex < 0 ||
            next->SlotIndex > 255) {
            InfoBar::WriteText(kStaleSlot);
            continue;
        }
        // Both are set before the request goes out. Update measures from sentAt_ as soon as
        // _currentItem is set, so a time left from an earlier request could end the run at once.
        _currentItem = engine::Handle<UIItemBasev2>(next);
        sentAt_ = engine::Time::realtimeSinceStartup();
        Send(ITEM_DISMEMBER_OPCODE::DISMEMBER, next->ItemID(), static_cast<std::uint8_t>(next->SlotIndex));
        return;
    }
}

void UIItemDismemberController::ItemUpgradeState(UIItemBasev2& widget, bool success) {
    SlotRun::Mark(widget, success ? _successSprite : _failedSprite);
}

void UIItemDismemberController::OnCancelClicked() {
    // _currentItem is left alone, since a request already sent cannot be called back. Its answer
    // still reaches ReceivedDismember, and NextDismember then clears the field and sends nothing
    // more.
    _isRunning = false;
    _nextIndex = 0;
    for (const auto& handle : _dismemberItemList) {
        if (UIItemBasev2* slot = handle.get()) {
            slot->GiveBackSource();
            slot->SetExtraImageSprite(nullptr);
        }
    }
    for (const auto& handle : _rewardItemList) {
        if (UIItemBasev2* slot = handle.get()) {
            // Reward slots were filled from the preview and have no bag widget behind them, so
            // there is nothing to give back.
            slot->Clear();
            slot->SetExtraImageSprite(nullptr);
        }
    }
    if (engine::ui::Text* price = _txtNeedPrice.get()) {
        price->SetText("");
    }
}

void UIItemDismemberController::ReceivedPackets(vnet::PacketReader& reader) {
    const auto sub = static_cast<ITEM_DISMEMBER_OPCODE>(reader.ReadInt());
    engine::Log::Info("ReceivedDismemberPackets -> " + std::string(vnet::NameOf(sub)));
    switch (sub) {
        case ITEM_DISMEMBER_OPCODE::OPEN:
            ReceivedOpen(reader);
            break;
        case ITEM_DISMEMBER_OPCODE::DISMEMBER_REQ:
            ReceivedPreview(reader);
            break;
        case ITEM_DISMEMBER_OPCODE::DISMEMBER:
            ReceivedDismember(reader);
            break;
        default:
            break;
    }
}

void UIItemDismemberController::ReceivedOpen(vnet::PacketReader& reader) {
    // The flag is not used, but it must be read to get to the texts behind it.
    reader.ReadBool();
    const std::string tr = reader.ReadString();
    const std::string en = reader.ReadString();
    const std::string help = reader.ReadString();
    // The whole answer is read into locals before any field changes. If the count does not fit,
    // the exception leaves the earlier texts and list in place.
    const std::int32_t n = CheckedCount(reader, 4, "item");
    std::vector<std::int32_t> ids;
    ids.reserve(static_cast<std::size_t>(n));
    for (std::int32_t k = 0; k < n; ++k) {
        ids.push_back(reader.ReadInt());
    }
    if (engine::ui::Text* text = _txtDescTR.get()) {
        text->SetText(tr);
    }
    if (engine::ui::Text* text = _txtDescEN.get()) {
        text->SetText(en);
    }
    _helpUrl = help;
    // Replaced before the window opens and the bag is marked, because IsDismemberable looks items
    // up in this list.
    _dismemberableItemIds = std::move(ids);
    if (UIWindow* window = gameObject().GetComponent<UIWindow>()) {
        window->Open();
    } else {
        gameObject().SetActive(true);
    }
    // Bag widgets drawn before the list came take their marks now.
    for (const auto& handle : _inventoryItemList) {
        if (UIItemBasev2* widget = handle.get()) {
            widget->SetExtraImageSprite(IsDismemberable(widget) ? nullptr : _disableSprite);
        }
    }
}

void UIItemDismemberController::ReceivedPreview(vnet::PacketReader& reader) {
    reader.ReadBool();
    const std::int32_t price = reader.ReadInt();
    // One reward is three 32-bit integers, hence 12 bytes.
    const std::int32_t n = CheckedCount(reader, 12, "reward");
    struct Reward {
        std::int32_t id, count, chance;
    };
    std::vector<Reward> rewards;
    for (std::int32_t k = 0; k < n; ++k) {
        Reward r{};
        r.id = reader.ReadInt();
        r.count = reader.ReadInt();
        r.chance = reader.ReadInt();
        rewards.push_back(r);
    }
    if (engine::ui::Text* text = _txtNeedPrice.get()) {
        text->SetText(FormatUtility::FormatN0(price));
    }
    // Rewards beyond the number of slots are read but not shown.
    for (std::size_t k = 0; k < rewards.size() && k < _rewardItemList.size(); ++k) {
        if (UIItemBasev2* slot = _rewardItemList[k].get()) {
            slot->SetItemData(rewards[k].id, rewards[k].count, 0);
            // Comes after the item data, as the count text is to show the chance and not the
            // count.
            slot->SetItemCountText(UpgradeItemRoles::RateText(rewards[k].chance));
        }
    }
}

void UIItemDismemberController::ReceivedDismember(vnet::PacketReader& reader) {
    // The second flag is read only if the first is true. If it is false the slot gets no mark, yet
    // the run still goes on to the next one.
    if (reader.ReadBool()) {
        const bool success = reader.ReadBool();
        // Empty when the time-out came before the answer. Such a late answer marks nothing, and
        // NextDismember stops because _isRunning is false by then.
        if (UIItemBasev2* slot = _currentItem.get()) {
            ItemUpgradeState(*slot, success);
            slot->ClearSourceItem();
        }
    }
    // Must come last: it replaces _currentItem, and the outcome would otherwise land on the
    // following slot.
    NextDismember();
}

}  // namespace game
