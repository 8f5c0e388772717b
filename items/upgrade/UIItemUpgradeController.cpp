/*
 * Drags and double presses on bag widgets fill three roles here: the item, the scroll and the
 * extra. The _placed handles point at the bag widgets themselves, while the window's slots show
 * one unit taken from them, so both sides are cleared together. After a placing attempt the server
 * is asked for a quote, and before each send ReadPlaced compares the placed records with the bag.
 * Replies come in through ReceivedItemUpgradePackets, and the base window's helpers handle the
 * waiting state, the covers and the line.
 */
#include "items/upgrade/UIItemUpgradeController.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/events/PointerEventData.h"
#include "items/inventory/UIInventoryController.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/upgrade/UIAccessoryUpgradeController.h"
#include "items/upgrade/UpgradeItemRoles.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"

namespace game {

namespace {

using vnet::ITEM_UPGRADE_OPCODES;

bool HasRole(const UIItemBasev2& widget) {
    const ItemData* item = widget.ItemData.get();
    return item != nullptr && widget.ItemID() != 0 &&
           (item->IsUpgradeable() || item->IsUpgradeScroll() || item->IsUpgradeExtra());
}

bool IsEmpty(const UIItemBasev2& widget) {
    return !widget.ItemData || widget.ItemID() == 0;
}

}  // namespace

UIItemUpgradeController::UIItemUpgradeController() {
    // Installed at once, so the window built hidden still hears the server.
    receivers_.AddForInstance(ReceiveTarget::UIItemUpgradeController_ReceivedItemUpgradePackets,
                              &UIItemUpgradeController::ReceivedItemUpgradePackets);
}

void UIItemUpgradeController::InitializeInstance() {
    // The handlers below are added to the widgets' events, so a second pass would make each of
    // them run twice.
    if (initialised_) {
        return;
    }
    initialised_ = true;
    engine::Handle<UIItemUpgradeController> self(this);
    WireButtons();
    WireBagWidgets(_inventoryItems);
    std::vector<engine::Handle<UIItemBasev2>> targets = _scrollItembaseList;
    targets.push_back(_upgradeItemBase);
    // PointerUpUpgradeItem reads _hoverTarget to learn where a drag ended, so only the slots in
    // this list can take a drop. The result slot is left out and gets a tooltip alone.
    for (const auto& handle : targets) {
        if (UIItemBasev2* widget = handle.get()) {
            widget->OnItemPointerEnter.Add([self](UIItemBasev2& w) {
                if (UIItemUpgradeController* window = self.get()) {
                    window->HoveredUpgradeItem(w);
                }
            });
            widget->OnItemPointerExit.Add([self](UIItemBasev2&) {
                if (UIItemUpgradeController* window = self.get()) {
                    window->_hoverTarget = {};
                }
            });
            widget->ShowTooltipOnPointerDown();
        }
    }
    if (UIItemBasev2* result = _resultItemBase.get()) {
        result->ShowTooltipOnPointerDown();
    }
}

void UIItemUpgradeController::ReceivedItemUpgradePackets(vnet::PacketReader& reader) {
    // The sub-opcode has to come off the reader first, because each handler reads on from the
    // field after it.
    const std::int32_t sub = reader.ReadInt();
    // The accessory window may not exist; its replies are then dropped, while the item replies are
    // handled all the same.
    UIAccessoryUpgradeController* accessory = UIAccessoryUpgradeController::instance();
    switch (static_cast<ITEM_UPGRADE_OPCODES>(sub)) {
        case ITEM_UPGRADE_OPCODES::REQ_ITEM_UPGRADE_DATA:
            ReceivedUpgradeData(reader);
            break;
        case ITEM_UPGRADE_OPCODES::ITEM_UPGRADE:
            ReceivedUpgradeResult(reader);
            break;
        case ITEM_UPGRADE_OPCODES::ITEM_PREVIEW:
            ReceivedUpgradePreview(reader);
            break;
        case ITEM_UPGRADE_OPCODES::REQ_ITEM_ACCESSORY_UPGRADE_DATA:
            if (accessory != nullptr) {
                accessory->ReceivedAccessoryUpgradeData(reader);
            }
            break;
        case ITEM_UPGRADE_OPCODES::ITEM_ACCESSORY_UPGRADE:
            if (accessory != nullptr) {
                accessory->ReceivedItemUpgrade(reader);
            }
            break;
        case ITEM_UPGRADE_OPCODES::ITEM_ACCESSORY_PREVIEW:
            if (accessory != nullptr) {
                accessory->ReceivedPreview(reader);
            }
            break;
        default:
            break;
    }
}

void UIItemUpgradeController::ReceivedUpgradeData(vnet::PacketReader& reader) {
    // With false, a refused quote leaves the last shown rate and cost in place.
    ShowQuote(reader, false);
}

void UIItemUpgradeController::ReceivedUpgradeResult(vnet::PacketReader& reader) {
    // A refusal keeps the placed items, so the player can try again without placing them anew.
    if (!reader.ReadBool()) {
        RefusedRun();
        return;
    }
    const std::int32_t result = reader.ReadInt();
    UIItemBasev2* upgradeSlot = _upgradeItemBase.get();
    // This must run before the slots are cleared: the lender is found through the upgrade slot's
    // source, which ClearSourceItem is about to drop. A result of 0 or less plays the fail line
    // and leaves the result slot empty.
    ShowResult(result, upgradeSlot != nullptr ? upgradeSlot->SourceItemBase.get() : nullptr);
    if (upgradeSlot != nullptr) {
        upgradeSlot->ClearSourceItem();
    }
    for (const auto& handle : _scrollItembaseList) {
        if (UIItemBasev2* slot = handle.get()) {
            slot->ClearSourceItem();
        }
    }
    // Forgetting the roles makes IsReady false until a new item and scroll are placed. ResetPanel
    // would not do here, since it also empties the result slot that was just filled.
    _placedUpgradeItem = {};
    _placedScroll = {};
    _placedExtra = {};
}

void UIItemUpgradeController::ReceivedUpgradePreview(vnet::PacketReader& reader) {
    ShowPreview(reader);
}

void UIItemUpgradeController::ResetPanel() {
    // A reset is ignored while a request is out or the line is moving, so Cancel cannot pull items
    // from under a running upgrade.
    if (_isWaitingReply || _isLinePlaying) {
        return;
    }
    std::vector<engine::Handle<UIItemBasev2>> slots = _scrollItembaseList;
    slots.push_back(_upgradeItemBase);
    // The result slot is included because ShowResult borrowed a unit from the bag widget for it
    // after a success.
    slots.push_back(_resultItemBase);
    for (const auto& handle : slots) {
        if (UIItemBasev2* slot = handle.get()) {
            slot->GiveBackAndClear();
        }
    }
    _placedUpgradeItem = {};
    _placedScroll = {};
    _placedExtra = {};
    ClearRateAndCost();
    HideResultButton();
}

bool UIItemUpgradeController::ReadPlaced(PlacedRecords& out) {
    // What a material slot shows of a placed bag widget, or the widget's own item when every
    // material slot was taken and the role was recorded without one.
    auto placedId = [this](const engine::Handle<UIItemBasev2>& placed) {
        // Slots are matched by their source widget, not by item id, so two bag widgets holding the
        // same item are not confused. A dead handle gives 0, and ReadBagSlot refuses its null
        // source as well.
        const UIItemBasev2* source = placed.get();
        std::vector<engine::Handle<UIItemBasev2>> slots = _scrollItembaseList;
        slots.push_back(_upgradeItemBase);
        for (const auto& handle : slots) {
            if (const UIItemBasev2* slot = handle.get();
                slot != nullptr && source != nullptr && slot->SourceItemBase.get() == source) {
                return slot->ItemID();
            }
        }
        return source != nullptr ? source->ItemID() : 0;
    };
    // The checks stop at the first failure, so `out` may be partly filled when the result is false
    // and must not be used then.
    bool ok = ReadBagSlot(_placedUpgradeItem.get(), placedId(_placedUpgradeItem), out.itemSlot, out.itemId) &&
              ReadBagSlot(_placedScroll.get(), placedId(_placedScroll), out.scrollSlot, out.scrollId);
    // The extra is optional: without one, its slot and id stay 0 and are sent that way.
    if (ok && _placedExtra) {
        ok = ReadBagSlot(_placedExtra.get(), placedId(_placedExtra), out.extraSlot, out.extraId);
    }
    if (!ok) {
        RefuseStale();
        ResetPanel();
    }
    return ok;
}

void UIItemUpgradeController::StartUpgrade(bool preview) {
    if (!_placedUpgradeItem || !_placedScroll) {
        return;
    }
    // This removes the item left by an earlier preview, so the slot is empty while the new request
    // runs.
    if (UIItemBasev2* resultSlot = _resultItemBase.get()) {
        resultSlot->SetItemData(0, 0, 0);
    }
    PlacedRecords placed;
    // The check has to come before StartWaiting, because ResetPanel does nothing while a reply is
    // awaited and a stale item would stay placed.
    if (!ReadPlaced(placed)) {
        return;
    }
    // Waiting starts before the covers move, so the buttons are locked during the slide as well.
    // The 10 second reply limit therefore includes the 0.2 seconds of closing.
    StartWaiting();
    // The records are captured by value because the send normally runs when the slide ends, after
    // this function has returned. If the covers are already closed, it runs at once. Preview and
    // real upgrade share one sub-opcode and differ only in the last flag.
    CloseCovers([placed, preview] {
        GameSend::Send(vnet::Packets::ITEM_UPGRADE,
                       static_cast<std::int32_t>(ITEM_UPGRADE_OPCODES::ITEM_UPGRADE), placed.itemSlot,
                       placed.itemId, placed.scrollSlot, placed.scrollId, placed.extraSlot, placed.extraId,
                       preview);
    });
}

void UIItemUpgradeController::RequestUpgradeData() {
    if (!_placedUpgradeItem || !_placedScroll) {
        return;
    }
    PlacedRecords placed;
    if (!ReadPlaced(placed)) {
        return;
    }
    // This carries the same six values as an upgrade but no preview flag. It starts no wait, so
    // the window stays usable until the quote arrives.
    GameSend::Send(vnet::Packets::ITEM_UPGRADE,
                   static_cast<std::int32_t>(ITEM_UPGRADE_OPCODES::REQ_ITEM_UPGRADE_DATA), placed.itemSlot,
                   placed.itemId, placed.scrollSlot, placed.scrollId, placed.extraSlot, placed.extraId);
}

void UIItemUpgradeController::DraggingUpgradeItem(UIItemBasev2& widget,
                                                  engine::ui::PointerEventData& pointer) {
    // An item without a role never becomes _draggingItem, so letting it go counts as a plain press
    // and shows its tooltip.
    if (!HasRole(widget)) {
        return;
    }
    FollowDrag(widget, pointer);
}

bool UIItemUpgradeController::IsMaterialSlot(const UIItemBasev2* widget) const {
    for (const auto& handle : _scrollItembaseList) {
        // The null test keeps a null widget from matching an empty handle in the list.
        if (widget != nullptr && handle.get() == widget) {
            return true;
        }
    }
    return false;
}

UIItemBasev2* UIItemUpgradeController::FirstFreeMaterialSlot() const {
    for (const auto& handle : _scrollItembaseList) {
        // A slot is free when it has no source, whatever it displays; the first one in list order
        // wins, and null means all are taken.
        if (UIItemBasev2* slot = handle.get(); slot != nullptr && !slot->SourceItemBase) {
            return slot;
        }
    }
    return nullptr;
}

void UIItemUpgradeController::PointerUpUpgradeItem(UIItemBasev2& widget) {
    UIItemBasev2* dragged = _draggingItem.get();
    // No drag was under way, so this release is a press: it shows the tooltip, and a second one
    // soon after leads to PlaceByDoubleClick.
    if (dragged == nullptr && widget.ItemData && widget.ItemID() != 0) {
        PressedBagWidget(widget, true);
    }
    HideDraggingIcon();
    if (dragged == nullptr) {
        return;
    }
    // FollowDrag hides the widget's icon when it holds a single unit, so the icon is brought back
    // wherever the drag ended.
    dragged->ToggleIcon(true);
    UIItemBasev2* target = _hoverTarget.get();
    const ItemData* item = dragged->ItemData.get();
    if (target != nullptr && target != dragged && IsEmpty(*target) && item != nullptr) {
        if (target == _upgradeItemBase.get() && item->IsUpgradeable()) {
            if (!_placedUpgradeItem) {
                target->SetFromSource(dragged, 1);
                _placedUpgradeItem = engine::Handle<UIItemBasev2>(dragged);
            }
        } else if (IsMaterialSlot(target)) {
            // Material slots are not tied to a role: a scroll or an extra fits in whichever is
            // empty, but only one of each is accepted.
            if (item->IsUpgradeScroll() && !_placedScroll) {
                target->SetFromSource(dragged, 1);
                _placedScroll = engine::Handle<UIItemBasev2>(dragged);
            } else if (item->IsUpgradeExtra() && !_placedExtra) {
                target->SetFromSource(dragged, 1);
                _placedExtra = engine::Handle<UIItemBasev2>(dragged);
            }
        }
    }
    // This also runs when the drop placed nothing; it returns early until both an item and a
    // scroll are there.
    RequestUpgradeData();
    // Both must be cleared, since FollowDrag picks up a new widget only while _draggingItem is
    // null.
    _hoverTarget = {};
    _draggingItem = {};
}

void UIItemUpgradeController::HoveredUpgradeItem(UIItemBasev2& widget) {
    _hoverTarget = engine::Handle<UIItemBasev2>(&widget);
}

void UIItemUpgradeController::PlaceByDoubleClick(UIItemBasev2& widget) {
    if (_isLinePlaying) {
        return;
    }
    if (UIItemTooltipController* tooltip = UIItemTooltipController::instanceSafely()) {
        tooltip->Hide();
    }
    const ItemData* item = widget.ItemData.get();
    if (item == nullptr || widget.ItemID() == 0) {
        return;
    }
    // A filled role is not replaced: with a scroll already placed, pressing another scroll twice
    // changes nothing until the window is cleared.
    if (item->IsUpgradeable() && !_placedUpgradeItem) {
        if (UIItemBasev2* slot = _upgradeItemBase.get()) {
            slot->SetFromSource(&widget, 1);
        }
        _placedUpgradeItem = engine::Handle<UIItemBasev2>(&widget);
    } else if (item->IsUpgradeScroll() && !_placedScroll) {
        // The role is recorded even if no material slot is free; ReadPlaced then falls back to the
        // widget's own id.
        _placedScroll = engine::Handle<UIItemBasev2>(&widget);
        if (UIItemBasev2* slot = FirstFreeMaterialSlot()) {
            slot->SetFromSource(&widget, 1);
        }
    } else if (item->IsUpgradeExtra() && !_placedExtra) {
        _placedExtra = engine::Handle<UIItemBasev2>(&widget);
        if (UIItemBasev2* slot = FirstFreeMaterialSlot()) {
            slot->SetFromSource(&widget, 1);
        }
    }
    RequestUpgradeData();
}

}  // namespace game
