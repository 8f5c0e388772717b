/*
 * Fills the window's slots from bag widgets, asks the server for a quote, and sends the attempt or
 * its preview. Slots borrow from a source widget: Place lends one piece, ResetPanel gives the
 * pieces back, and an answered attempt clears the slots instead. Both requests go through IsReady
 * and then ReadPlaced, which checks the slots against the bag just before sending. Waiting,
 * covers, the result line and the drag icon come from the base window, whose flags hold off a
 * reset while an attempt is under way.
 */
#include "items/upgrade/UIAccessoryUpgradeController.h"

#include "engine/ui/LayoutKit.h"
#include "engine/ui/events/PointerEventData.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/upgrade/UpgradeItemRoles.h"
#include "items/widgets/UIMoveArea.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"

namespace game {

namespace {

using vnet::ITEM_UPGRADE_OPCODES;

// Decides which widgets may be dragged at all: an accessory or one of the two scrolls. Place
// applies the finer rule on which slot takes them.
bool HasRole(const UIItemBasev2& widget) {
    const ItemData* item = widget.ItemData.get();
    return item != nullptr && widget.ItemID() != 0 &&
           (UpgradeItemRoles::IsAccessory(*item) || widget.ItemID() == UpgradeItemRoles::kAccessoryScroll ||
            widget.ItemID() == UpgradeItemRoles::kExtraScroll);
}

}  // namespace

bool UIAccessoryUpgradeController::IsFilled(const UIItemBasev2* slot) {
    return slot != nullptr && slot->ItemData && slot->ItemID() != 0;
}

// The extra scroll is not tested here because an attempt may go ahead without it.
bool UIAccessoryUpgradeController::IsReady() const {
    if (!IsFilled(_scrollItemBase.get())) {
        return false;
    }
    for (const auto& slot : _upgradeItemBases) {
        if (!IsFilled(slot.get())) {
            return false;
        }
    }
    return true;
}

void UIAccessoryUpgradeController::InitializeInstance() {
    // A second call would wire the buttons and bag widgets again, so only the first one does the
    // work.
    if (initialised_) {
        return;
    }
    initialised_ = true;
    std::vector<UIItemBasev2*> slots = {_scrollItemBase.get(), _extraScrollItemBase.get(),
                                        _resultItemBase.get()};
    for (const auto& slot : _upgradeItemBases) {
        slots.push_back(slot.get());
    }
    for (UIItemBasev2* slot : slots) {
        if (slot != nullptr) {
            slot->SetItemData(0, 0, 0);
            slot->ShowTooltipOnPointerDown();
        }
    }
    WireButtons();
    WireBagWidgets(_inventoryItems);
}

void UIAccessoryUpgradeController::ReceivedAccessoryUpgradeData(vnet::PacketReader& reader) {
    ShowQuote(reader, true);
}

void UIAccessoryUpgradeController::ReceivedItemUpgrade(vnet::PacketReader& reader) {
    // The flag comes first in the packet, and the result follows only when it is true; a refusal
    // therefore returns before reading further.
    if (!reader.ReadBool()) {
        RefusedRun();
        return;
    }
    const std::int32_t result = reader.ReadInt();
    UIItemBasev2* first = _upgradeItemBases[0].get();
    // The result is shown before the loop below clears the slots, because it needs slot 0's source
    // widget, which that loop drops.
    ShowResult(result, first != nullptr ? first->SourceItemBase.get() : nullptr);
    std::vector<UIItemBasev2*> slots = {_scrollItemBase.get(), _extraScrollItemBase.get()};
    for (const auto& slot : _upgradeItemBases) {
        slots.push_back(slot.get());
    }
    for (UIItemBasev2* slot : slots) {
        if (slot != nullptr) {
            slot->ClearSourceItem();
        }
    }
}

void UIAccessoryUpgradeController::ReceivedPreview(vnet::PacketReader& reader) {
    ShowPreview(reader);
}

void UIAccessoryUpgradeController::ResetPanel() {
    // While a reply is awaited or the line plays, the placed items must stay where they are, so
    // the call does nothing.
    if (_isWaitingReply || _isLinePlaying) {
        return;
    }
    if (UIItemBasev2* scroll = _scrollItemBase.get()) {
        scroll->GiveBackAndClear();
    }
    for (const auto& handle : _upgradeItemBases) {
        if (UIItemBasev2* slot = handle.get()) {
            slot->GiveBackAndClear();
        }
    }
    if (UIItemBasev2* result = _resultItemBase.get()) {
        // The result slot is only cleared, while the input slots also hand their borrowed pieces
        // back to the bag widgets.
        result->ClearSourceItem();
    }
    if (UIItemBasev2* extra = _extraScrollItemBase.get()) {
        extra->GiveBackAndClear();
    }
    ClearRateAndCost();
    HideResultButton();
}

// Gathers the bag slot and item id behind each placed piece. The first mismatch stops the checks
// that follow, tells the player and resets the window, so a caller that gets false has only to
// return.
bool UIAccessoryUpgradeController::ReadPlaced(Placed& out) {
    bool ok = true;
    for (std::size_t k = 0; k < _upgradeItemBases.size() && ok; ++k) {
        const UIItemBasev2* slot = _upgradeItemBases[k].get();
        ok = slot != nullptr &&
             ReadBagSlot(slot->SourceItemBase.get(), slot->ItemID(), out.slots[k], out.ids[k]);
    }
    const UIItemBasev2* scroll = _scrollItemBase.get();
    ok = ok && scroll != nullptr &&
         ReadBagSlot(scroll->SourceItemBase.get(), scroll->ItemID(), out.scrollSlot, out.scrollId);
    // An empty extra slot is not an error: its slot and id stay 0 in the request. Once a source is
    // set, though, it must pass the same check as the others.
    if (const UIItemBasev2* extra = _extraScrollItemBase.get();
        ok && extra != nullptr && extra->SourceItemBase) {
        ok = ReadBagSlot(extra->SourceItemBase.get(), extra->ItemID(), out.extraSlot, out.extraId);
    }
    if (!ok) {
        RefuseStale();
        ResetPanel();
    }
    return ok;
}

void UIAccessoryUpgradeController::StartUpgrade(bool preview) {
    if (!IsReady()) {
        return;
    }
    Placed placed;
    if (!ReadPlaced(placed)) {
        return;
    }
    // Waiting starts before the covers move, since the request itself is sent from the callback
    // given to CloseCovers. The placed values are captured by copy because the local struct does
    // not outlive this function.
    StartWaiting();
    CloseCovers([placed, preview] {
        GameSend::Send(vnet::Packets::ITEM_UPGRADE,
                       static_cast<std::int32_t>(ITEM_UPGRADE_OPCODES::ITEM_ACCESSORY_UPGRADE),
                       placed.slots[0], placed.ids[0], placed.slots[1], placed.ids[1], placed.slots[2],
                       placed.ids[2], placed.scrollSlot, placed.scrollId, placed.extraSlot, placed.extraId,
                       preview);
    });
}

// Asks for the quote with the same ten fields, in the same order, as the upgrade request, but
// without the preview flag. Callers may use it after any placement, as an incomplete set sends
// nothing.
void UIAccessoryUpgradeController::RequestAccessoryData() {
    if (!IsReady()) {
        return;
    }
    Placed placed;
    if (!ReadPlaced(placed)) {
        return;
    }
    GameSend::Send(vnet::Packets::ITEM_UPGRADE,
                   static_cast<std::int32_t>(ITEM_UPGRADE_OPCODES::REQ_ITEM_ACCESSORY_UPGRADE_DATA),
                   placed.slots[0], placed.ids[0], placed.slots[1], placed.ids[1], placed.slots[2],
                   placed.ids[2], placed.scrollSlot, placed.scrollId, placed.extraSlot, placed.extraId);
}

// Compares widget addresses, not item ids, so a second bag widget holding the same accessory still
// counts as free.
bool UIAccessoryUpgradeController::IsPlacedSource(const UIItemBasev2& widget) const {
    auto sourced = [&widget](const engine::Handle<UIItemBasev2>& slot) {
        return slot && slot->SourceItemBase.get() == &widget;
    };
    if (sourced(_scrollItemBase) || sourced(_extraScrollItemBase)) {
        return true;
    }
    for (const auto& slot : _upgradeItemBases) {
        if (sourced(slot)) {
            return true;
        }
    }
    return false;
}

void UIAccessoryUpgradeController::Place(UIItemBasev2& widget) {
    const ItemData* item = widget.ItemData.get();
    if (item == nullptr || widget.ItemID() == 0) {
        return;
    }
    UIItemBasev2* scroll = _scrollItemBase.get();
    UIItemBasev2* extra = _extraScrollItemBase.get();
    // Each scroll goes to its own slot only while that slot is empty. A scroll that finds it taken
    // falls through to the accessory test below.
    if (widget.ItemID() == UpgradeItemRoles::kAccessoryScroll && scroll != nullptr && !IsFilled(scroll)) {
        scroll->SetFromSource(&widget, 1);
        return;
    }
    if (widget.ItemID() == UpgradeItemRoles::kExtraScroll && extra != nullptr && !IsFilled(extra)) {
        extra->SetFromSource(&widget, 1);
        return;
    }
    if (!UpgradeItemRoles::IsAccessory(*item)) {
        return;
    }
    UIItemBasev2* first = _upgradeItemBases[0].get();
    if (first == nullptr) {
        return;
    }
    UIItemBasev2* chosen = nullptr;
    // Slot 0 decides which accessory the set is made of. With slot 0 and slot 1 holding the same
    // id, a third copy goes to slot 2; a widget with a different id is not placed, and neither is
    // a fourth copy.
    if (!IsFilled(first)) {
        chosen = first;
    } else if (first->ItemID() == widget.ItemID()) {
        for (std::size_t k = 1; k < _upgradeItemBases.size() && chosen == nullptr; ++k) {
            if (UIItemBasev2* slot = _upgradeItemBases[k].get(); slot != nullptr && !IsFilled(slot)) {
                chosen = slot;
            }
        }
    }
    if (chosen != nullptr) {
        chosen->SetFromSource(&widget, 1);
    }
}

void UIAccessoryUpgradeController::DraggingUpgradeItem(UIItemBasev2& widget,
                                                       engine::ui::PointerEventData& pointer) {
    if (!HasRole(widget)) {
        return;
    }
    FollowDrag(widget, pointer);
}

void UIAccessoryUpgradeController::PointerUpUpgradeItem(UIItemBasev2& widget) {
    // The dragged widget is read before HideDraggingIcon, and its absence means that this release
    // ended a press and not a drag.
    UIItemBasev2* dragged = _draggingItem.get();
    if (dragged == nullptr && widget.ItemData && widget.ItemID() != 0) {
        // A widget already lending to a slot has nothing more to place.
        PressedBagWidget(widget, !IsPlacedSource(widget));
    }
    HideDraggingIcon();
    if (dragged == nullptr) {
        return;
    }
    // The icon comes back wherever the drag ended; only a release over the move area also places
    // the item.
    dragged->ToggleIcon(true);
    if (const UIMoveArea* area = _moveArea.get(); area != nullptr && area->IsHover) {
        Place(*dragged);
    }
    // The quote is requested even when nothing was placed, provided the set is already complete.
    RequestAccessoryData();
    _draggingItem = {};
}

void UIAccessoryUpgradeController::PlaceByDoubleClick(UIItemBasev2& widget) {
    // The slots must not change while the line is playing.
    if (_isLinePlaying) {
        return;
    }
    // The tooltip opened by the first press would otherwise stay over the window after the item is
    // placed.
    if (UIItemTooltipController* tooltip = UIItemTooltipController::instanceSafely()) {
        tooltip->Hide();
    }
    Place(widget);
    RequestAccessoryData();
}

}  // namespace game
