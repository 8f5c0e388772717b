/*
 * Upgrades a row of items one request at a time. A press on a bag widget lends its item to the
 * first empty slot, and a confirmed run then walks the row: NextUpgrade sends one slot, the RESULT
 * reply marks it and calls NextUpgrade again. _currentSlot is set only while a request is out, so
 * it blocks a second run and drives the timeout in Update, while _isUpgrading decides whether the
 * walk goes on. Prices are shared by the whole class: they start from built-in values and are
 * replaced by the table the server sends after OnEnable asks for it.
 */
#include "items/upgrade/UIFastItemUpgradeController.h"

#include "combat/CombatReceivers.h"
#include "core/items/ItemData.h"
#include "core/services/InfoBar.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/utils/FormatUtility.h"
#include "engine/GameObject.h"
#include "engine/StaticResets.h"
#include "engine/Time.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "items/inventory/UIInventoryController.h"
#include "items/upgrade/SlotRun.h"
#include "items/upgrade/UpgradeItemRoles.h"
#include "items/widgets/UIItemBasev2.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"

namespace game {

namespace {

using vnet::ITEM_UPGRADE_FAST_OPCODE;

// The constant exists only for its initialiser, which registers the price reset when the program's
// statics are set up.
[[maybe_unused]] const bool kStaticsResetRegistered = engine::StaticResets::Add(
    "UIFastItemUpgradeController", [] { UIFastItemUpgradeController::ResetPrices(); });

}  // namespace

// The prices are static and outlive a window, so a reset has to put the built-in values back
// explicitly.
void UIFastItemUpgradeController::ResetPrices() {
    LowClassUpgradePrice = kLowClassUpgradePrice;
    MiddleClassUpgradePrice = kMiddleClassUpgradePrice;
    HighClassUpgradePrice = kHighClassUpgradePrice;
    UniqueUpgradePrice = kUniqueUpgradePrice;
    ChitinMDUpgradePrice = kChitinMDUpgradePrice;
}

UIFastItemUpgradeController::UIFastItemUpgradeController() {
    receivers_.AddForInstance(ReceiveTarget::UIFastItemUpgradeController_ReceivedFastUpgradePacket,
                              &UIFastItemUpgradeController::ReceivedFastUpgradePacket);
}

// An item qualifies when its name carries a "(+" mark, it is no accessory, its type is 4 or 5 and
// its id ends in a digit below 5: an id ending in 4 passes, one ending in 5 does not.
bool UIFastItemUpgradeController::IsValidUpgradeItem(const UIItemBasev2& widget) {
    const ItemData* item = widget.ItemData.get();
    if (widget.IsEmptySlot() || item == nullptr) {
        return false;
    }
    return item->Name.find("(+") != std::string::npos && !UpgradeItemRoles::IsAccessory(*item) &&
           (item->ItemType == 4 || item->ItemType == 5) && widget.ItemID() % 10 < 5;
}

// Looks for a slot already borrowing from this very widget, so one bag item cannot fill two slots
// while another of the same id still can.
bool UIFastItemUpgradeController::IsAllreadyActive(const UIItemBasev2& widget) const {
    for (const auto& slot : _upgradeItemList) {
        if (slot && slot->SourceItemBase.get() == &widget) {
            return true;
        }
    }
    return false;
}

void UIFastItemUpgradeController::InitializeInstance() {
    // The listeners below are added, not replaced, so a second pass would make each press act
    // twice.
    if (initialised_) {
        return;
    }
    initialised_ = true;
    engine::Handle<UIFastItemUpgradeController> self(this);
    engine::ui::WireClick(_btnOK, self, &UIFastItemUpgradeController::OnUpgradeClicked);
    engine::ui::WireClick(_btnCancel, self, &UIFastItemUpgradeController::ResetPanel);
    for (const auto& handle : _inventoryItemList) {
        if (UIItemBasev2* widget = handle.get()) {
            // The callbacks hold a handle and not a bare pointer, so one that fires after the
            // window is gone does nothing.
            widget->OnItemSettet.Add([self](UIItemBasev2& w) {
                if (UIFastItemUpgradeController* window = self.get()) {
                    window->MarkInvalidItem(w);
                }
            });
            widget->OnItemPointerDown.Add([self](UIItemBasev2& w) {
                if (UIFastItemUpgradeController* window = self.get()) {
                    window->AddUpgradeItem(w);
                }
            });
        }
    }
}

// Opening the window drops whatever run or selection was left over, then asks the server for the
// current prices and title.
void UIFastItemUpgradeController::OnEnable() {
    _isUpgrading = false;
    _nextIndex = 0;
    _currentSlot = {};
    for (const auto& handle : _upgradeItemList) {
        if (UIItemBasev2* slot = handle.get()) {
            slot->ClearSourceItem();
            slot->SetExtraImageSprite(nullptr);
        }
    }
    if (engine::ui::Text* price = _txtReqCoin.get()) {
        price->SetText("");
    }
    GameSend::Send(vnet::Packets::ITEM_UPGRADE_FAST,
                   static_cast<std::int32_t>(ITEM_UPGRADE_FAST_OPCODE::UPGRADE_DATA));
}

void UIFastItemUpgradeController::Update() {
    // A request sent at 100.0 s is given up at 110.0 s. Clearing both fields means a late reply
    // marks no slot and NextUpgrade sends nothing more.
    if (_currentSlot && engine::Time::realtimeSinceStartup() - sentAt_ >= SlotRun::kReplyTimeoutSeconds) {
        _currentSlot = {};
        _isUpgrading = false;
        InfoBar::WriteText(kNoReply);
    }
}

void UIFastItemUpgradeController::MarkInvalidItem(UIItemBasev2& widget) {
    // A null sprite takes the mark away, so a widget whose item changes to a valid one loses its
    // old mark.
    widget.SetExtraImageSprite(IsValidUpgradeItem(widget) ? nullptr : _disableSprite);
}

void UIFastItemUpgradeController::AddUpgradeItem(UIItemBasev2& widget) {
    if (!IsValidUpgradeItem(widget) || IsAllreadyActive(widget)) {
        return;
    }
    for (const auto& handle : _upgradeItemList) {
        if (UIItemBasev2* slot = handle.get(); slot != nullptr && slot->IsEmptySlot()) {
            slot->SetFromSource(&widget, 1);
            // The bag index is copied because NextUpgrade later uses it to find the item's record
            // and to name it in the request.
            slot->SlotIndex = widget.SlotIndex;
            UpdateTotalNeedPrice();
            return;
        }
    }
}

// Sums the price of each filled slot in 64 bits, since several 32-bit prices together may exceed
// 32 bits.
std::int64_t UIFastItemUpgradeController::TotalNeedPrice() const {
    std::int64_t total = 0;
    for (const auto& handle : _upgradeItemList) {
        const UIItemBasev2* slot = handle.get();
        const ItemData* item = slot != nullptr && !slot->IsEmptySlot() ? slot->ItemData.get() : nullptr;
        if (item == nullptr) {
            continue;
        }
        // This charge comes on top of the class price: a unique item of grade 5 adds
        // ChitinMDUpgradePrice and UniqueUpgradePrice.
        if (item->ItemGrade == 5 || item->ItemGrade == 7) {
            total += ChitinMDUpgradePrice;
        }
        const std::int32_t upgradeClass = item->GetGradeClass();
        // Unique is tested first, so a unique item of class 3 pays the unique price and not the
        // high one. A class outside 1 to 3 adds nothing here.
        if (item->IsUnique()) {
            total += UniqueUpgradePrice;
        } else if (upgradeClass == 3) {
            total += HighClassUpgradePrice;
        } else if (upgradeClass == 2) {
            total += MiddleClassUpgradePrice;
        } else if (upgradeClass == 1) {
            total += LowClassUpgradePrice;
        }
    }
    return total;
}

void UIFastItemUpgradeController::UpdateTotalNeedPrice() {
    if (engine::ui::Text* price = _txtReqCoin.get()) {
        price->SetText(FormatUtility::FormatN0(TotalNeedPrice()));
    }
}

void UIFastItemUpgradeController::OnUpgradeClicked() {
    // The anti-macro prompt holds every upgrade window.
    if (UIRobotController::RobotActive) {
        InfoBar::WriteText("Are you Robot?");
        InfoBar::WriteText("Robot musun?");
        return;
    }
    // Marks from an earlier run are wiped before the question appears, so they are not taken for
    // new results.
    for (const auto& handle : _upgradeItemList) {
        if (UIItemBasev2* slot = handle.get()) {
            slot->SetExtraImageSprite(nullptr);
        }
    }
    UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
        "Fast Upgrade", "Do you want to fast upgrade?", MessageBoxType::OkCancel, "", false);
    if (box != nullptr) {
        engine::Handle<UIFastItemUpgradeController> self(this);
        // The run starts only from the box's OK. The window may be gone by then, hence the handle.
        box->ActionOK([self] {
            if (UIFastItemUpgradeController* window = self.get()) {
                window->StartFastUpgrade();
            }
        });
    }
}

void UIFastItemUpgradeController::StartFastUpgrade() {
    // One run at a time: a second confirmation while a request is out starts nothing.
    if (_currentSlot) {
        return;
    }
    for (const auto& handle : _upgradeItemList) {
        if (UIItemBasev2* slot = handle.get()) {
            slot->SetExtraImageSprite(nullptr);
        }
    }
    // Each run starts at the head of the row; slots without an item are passed over by NextFilled.
    _nextIndex = 0;
    _isUpgrading = true;
    NextUpgrade();
}

// Sends the next request, or ends the run. The current slot is cleared first, so that when the row
// is used up, or the run was stopped or the window hidden, no request counts as out and Update has
// nothing to time.
void UIFastItemUpgradeController::NextUpgrade() {
    _currentSlot = {};
    if (!_isUpgrading || !gameObject().activeInHierarchy()) {
        return;
    }
    UIInventoryController* bag = UIInventoryController::instance();
    while (UIItemBasev2* next = SlotRun::NextFilled(_upgradeItemList, _nextIndex)) {
        // The bag slot and the id it held when pressed name the item together.
        const UserItemData* record = bag != nullptr ? bag->GetUserItem(next->SlotIndex) : nullptr;
        // The record must still hold the id seen when the item was pressed, and the index must fit
        // the single byte it is sent in. A slot that fails is reported and skipped, and the loop
        // tries the next one.
        if (record == nullptr || record->ItemID != next->ItemID() || next->SlotIndex < 0 ||
            next->SlotIndex > 255) {
            InfoBar::WriteText(kStaleSlot);
            continue;
        }
        // The slot and the time are noted before sending, because the reply carries no slot of its
        // own and is matched to _currentSlot.
        _currentSlot = engine::Handle<UIItemBasev2>(next);
        sentAt_ = engine::Time::realtimeSinceStartup();
        GameSend::Send(vnet::Packets::ITEM_UPGRADE_FAST,
                       static_cast<std::int32_t>(ITEM_UPGRADE_FAST_OPCODE::UPGRADE), next->ItemID(),
                       static_cast<std::uint8_t>(next->SlotIndex));
        return;
    }
}

void UIFastItemUpgradeController::ItemUpgradeState(UIItemBasev2& slot, bool success) {
    SlotRun::Mark(slot, success ? _successSprite : _failedSprite);
}

void UIFastItemUpgradeController::ResetPanel() {
    // With the flag cleared, a reply still on its way makes NextUpgrade stop instead of sending
    // another slot.
    _isUpgrading = false;
    _nextIndex = 0;
    for (const auto& handle : _upgradeItemList) {
        if (UIItemBasev2* slot = handle.get()) {
            // The borrowed piece goes back to its bag widget before the mark is removed.
            slot->GiveBackSource();
            slot->SetExtraImageSprite(nullptr);
        }
    }
    if (engine::ui::Text* price = _txtReqCoin.get()) {
        price->SetText("");
    }
}

void UIFastItemUpgradeController::ReceivedFastUpgradePacket(vnet::PacketReader& reader) {
    switch (static_cast<ITEM_UPGRADE_FAST_OPCODE>(reader.ReadInt())) {
        case ITEM_UPGRADE_FAST_OPCODE::RESULT: {
            // The result is present only when the flag is true. When it is false no slot changes,
            // but the run still moves on.
            if (reader.ReadBool()) {
                const std::int32_t result = reader.ReadInt();
                if (UIItemBasev2* slot = _currentSlot.get()) {
                    ItemUpgradeState(*slot, result > 0);
                    // A positive result becomes the slot's new item id with a count of 1; zero or
                    // less empties the slot. So a result of 0 shows the failed mark over an empty
                    // slot.
                    slot->SetItemData(result > 0 ? result : 0, result > 0 ? 1 : 0, 0);
                }
            }
            NextUpgrade();
            break;
        }
        case ITEM_UPGRADE_FAST_OPCODE::UPGRADE_DATA: {
            // Read whole first: a short table changes nothing.
            const std::int32_t low = reader.ReadInt();
            const std::int32_t middle = reader.ReadInt();
            const std::int32_t high = reader.ReadInt();
            const std::int32_t unique = reader.ReadInt();
            // The title sits between the fourth and fifth price in the packet, so it must be read
            // here to keep the last price aligned.
            const std::string title = reader.ReadString();
            const std::int32_t chitin = reader.ReadInt();
            LowClassUpgradePrice = low;
            MiddleClassUpgradePrice = middle;
            HighClassUpgradePrice = high;
            UniqueUpgradePrice = unique;
            ChitinMDUpgradePrice = chitin;
            if (engine::ui::Text* text = _txtTittle.get()) {
                text->SetText(title);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace game
