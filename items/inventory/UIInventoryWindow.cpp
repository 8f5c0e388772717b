// The bag window of the inventory: showing the list, dragging items between slots and onto the
// remove area, the tooltip and its buttons on a tap, and equip or unequip on a double tap.
#include <fmt/format.h>

#include "combat/genie/GenieController.h"
#include "combat/genie/UIGenieDetail.h"
#include "core/sound/SoundController.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/utils/FormatUtility.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/PointerEventData.h"
#include "items/inventory/UIInventoryController.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/widgets/UIItemBasev2.h"
#include "items/widgets/UIMoveArea.h"
#include "net/Packets.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"

namespace game {

namespace {

void PlayItemSound(ItemSound sound) {
    if (SoundController* sounds = SoundController::instanceSafely()) {
        sounds->PlayItemClips(sound);
    }
}

// Covers 0 to 13 and 42 to 48. The spare slot 49 is left out, although UnEquipItem accepts it.
bool IsWorn(std::int32_t slot) {
    return (slot >= UIInventoryController::RIGHTEAR && slot <= UIInventoryController::FOOT) ||
           (slot >= UIInventoryController::CWING && slot <= UIInventoryController::TATTO);
}

bool IsBag(std::int32_t slot) {
    return slot >= UIInventoryController::kBagFirst && slot <= UIInventoryController::kBagLast;
}

// An item that casts a skill (a potion) released over a slot of the companion's panel.
bool DropOnCompanion(const UIItemBasev2& dragged) {
    UIGenieDetail* detail = UIGenieDetail::instanceSafely();
    const ItemData* item = dragged.ItemData.get();
    if (detail == nullptr || item == nullptr || !item->ItemBase || item->ItemBase->SkillID == 0) {
        return false;
    }
    SkillDataPtr skill = GenieController::FindSkill(item->ItemBase->SkillID);
    // False, also when the skill is unknown, lets PointerUp go on to the remove area and the other
    // slots; true ends the drop here.
    return skill != nullptr && detail->DropOnHoveredSlot(std::move(skill));
}

// A part that the scene does not provide is skipped, so callers need no null checks of their own.
template <class T>
void SetShown(const engine::Handle<T>& part, bool shown) {
    if (T* p = part.get()) {
        p->gameObject().SetActive(shown);
    }
}

}  // namespace

// Runs its body once. A second pass would add the widget handlers again, and one release would
// then run PointerUp twice.
void UIInventoryController::InitializeInstance() {
    if (initialised_) {
        return;
    }
    initialised_ = true;
    engine::Handle<UIInventoryController> self(this);
    for (std::size_t k = 0; k < _itemList.size(); ++k) {
        UIItemBasev2* widget = _itemList[k].get();
        if (widget == nullptr) {
            continue;
        }
        // The slot is the position in the list, counting missing widgets too: with a null at 5,
        // the next widget still gets slot 6.
        widget->SlotIndex = static_cast<std::int32_t>(k);
        widget->OnItemDrag.Add([self](UIItemBasev2& w, engine::ui::PointerEventData& e) {
            if (UIInventoryController* bag = self.get()) {
                bag->OnDragging(w, e);
            }
        });
        widget->OnItemPointerUp.Add([self](UIItemBasev2& w) {
            if (UIInventoryController* bag = self.get()) {
                bag->PointerUp(w);
            }
        });
        widget->OnItemPointerEnter.Add([self](UIItemBasev2& w) {
            if (UIInventoryController* bag = self.get()) {
                bag->PointerHover(w);
            }
        });
        widget->OnItemPointerExit.Add([self](UIItemBasev2& w) {
            if (UIInventoryController* bag = self.get()) {
                bag->PointerExit(w);
            }
        });
    }
    engine::ui::WireClick(_btnExtraOpen, self, &UIInventoryController::ToggleMagicBagPanel);
    engine::ui::WireClick(_btnExtraClose, self, &UIInventoryController::ToggleMagicBagPanel);
    engine::ui::WireClick(_btnArrange, self, &UIInventoryController::OnArrangeClicked);
    engine::ui::WireClick(_btnRefund, self, &UIInventoryController::OnRefundClicked);
    engine::ui::WireClick(_btnCrossExchange, self, &UIInventoryController::OnCrossExchangeClicked);
    engine::ui::WireClick(_btnItemDismember, self, &UIInventoryController::OnDismemberClicked);
}

// Returns the window to its starting state, with the extra bag panel closed, and redraws it from
// the current data. The coin subscription and the party panel cover set up here are undone in
// OnDisable.
void UIInventoryController::OnEnable() {
    SetShown(_btnExtraOpen, true);
    SetShown(_btnExtraClose, false);
    if (engine::GameObject* bag = _magicbagPanel.get()) {
        bag->SetActive(false);
    }
    MainPlayer* me = MainPlayer::Instance();
    if (engine::ui::Image* background = _imgNationBG.get();
        background != nullptr && !_nationBgSprites.empty()) {
        // Nation 1 takes sprite 0; another nation, or no player yet, takes sprite 1. The min below
        // keeps the index valid when only one sprite is set.
        const std::size_t index = me != nullptr && me->bNation == 1 ? 0 : 1;
        background->SetSprite(_nationBgSprites[std::min(index, _nationBgSprites.size() - 1)]);
    }
    // The windows of features that are not there cannot be opened.
    auto available = [](const engine::Handle<engine::ui::Button>& button, bool there) {
        if (engine::ui::Button* b = button.get()) {
            b->SetInteractable(there);
        }
    };
    // The hooks are tested each time the window is enabled, so one installed while it is open
    // enables its button at the next showing.
    available(_btnRefund, static_cast<bool>(InventoryHooks::OpenRefund));
    available(_btnCrossExchange, static_cast<bool>(InventoryHooks::OpenCrossExchange));
    available(_btnItemDismember, static_cast<bool>(InventoryHooks::OpenDismember));
    RefreshAllSlots();
    // The token check prevents a second subscription, whose predecessor could no longer be removed
    // once its token was overwritten.
    if (me != nullptr && coinsToken_ == 0) {
        coinsToken_ = me->iCoins.SubscribeValueChangedWithoutParameters([] {
            if (UIInventoryController* bag = instanceSafely()) {
                bag->RefreshCoins();
            }
        });
        // Remembered so that OnDisable unsubscribes from this same player even if another has
        // become the current one.
        coinsOwner_ = engine::Handle<MainPlayer>(me);
    }
    RefreshCoins();
    UpdateMagicBagTimer();
    if (InventoryHooks::CoverPartyPanel) {
        InventoryHooks::CoverPartyPanel(true);
    }
}

void UIInventoryController::OnDisable() {
    // A tooltip opened on one of the bag's slots goes with the bag, and does not come back with it.
    if (UIItemTooltipController* tooltip = UIItemTooltipController::instanceSafely();
        tooltip != nullptr && tooltip->gameObject().IsChildOf(gameObject())) {
        tooltip->Hide();
    }
    if (MainPlayer* me = coinsOwner_.get(); me != nullptr && coinsToken_ != 0) {
        me->iCoins.UnsubscribeValueChangedWithoutParameters(coinsToken_);
    }
    coinsToken_ = 0;
    coinsOwner_ = {};
    if (InventoryHooks::CoverPartyPanel) {
        InventoryHooks::CoverPartyPanel(false);
    }
}

// With no list yet the widgets are left as they are. Otherwise each widget shows the record at its
// SlotIndex, and one beyond the end of the list is cleared.
void UIInventoryController::RefreshAllSlots() {
    if (userItems_.empty()) {
        return;
    }
    for (const auto& handle : _itemList) {
        UIItemBasev2* widget = handle.get();
        if (widget == nullptr) {
            continue;
        }
        if (const UserItemData* record = GetUserItem(widget->SlotIndex)) {
            widget->SetUserItem(*record);
        } else {
            widget->Clear();
        }
    }
}

void UIInventoryController::RefreshCoins() {
    if (engine::ui::Text* coins = _txtCoin.get()) {
        const MainPlayer* me = MainPlayer::Instance();
        coins->SetText(FormatUtility::FormatN0(me != nullptr ? me->iCoins.Value() : 0));
    }
}

void UIInventoryController::UpdateMagicBagTimer() {
    UpdateMagicBagTimer(std::time(nullptr));
}

// Shows whole hours, rounded down: 7199 seconds left give 1, and less than an hour gives 0. An
// expiry equal to now already counts as run out, and so does a missing player, whose expiry is
// taken as 0.
void UIInventoryController::UpdateMagicBagTimer(std::time_t now) {
    engine::ui::Text* timer = _txtMagicBagTimer.get();
    if (timer == nullptr) {
        return;
    }
    const MainPlayer* me = MainPlayer::Instance();
    const std::time_t expiry = me != nullptr ? me->MagicBagExpireTime() : 0;
    if (expiry > now) {
        timer->SetText(fmt::format("Expired Hour:{}(s)", (expiry - now) / 3600));
    } else {
        timer->SetText("Magic Bag (Don't Have)");
    }
}

// Serves both the open and the close button. The new state comes from the panel itself, and just
// the button for the opposite action stays visible.
void UIInventoryController::ToggleMagicBagPanel() {
    engine::GameObject* bag = _magicbagPanel.get();
    if (bag == nullptr) {
        return;
    }
    const bool show = !bag->activeSelf();
    bag->SetActive(show);
    SetShown(_btnExtraOpen, !show);
    SetShown(_btnExtraClose, show);
}

void UIInventoryController::OnRefundClicked() {
    if (InventoryHooks::OpenRefund) {
        InventoryHooks::OpenRefund();
    }
}

void UIInventoryController::OnCrossExchangeClicked() {
    if (InventoryHooks::OpenCrossExchange) {
        InventoryHooks::OpenCrossExchange();
    }
}

void UIInventoryController::OnDismemberClicked() {
    if (InventoryHooks::OpenDismember) {
        InventoryHooks::OpenDismember();
    }
}

// PointerUp takes this widget as the drop target of a drag.
void UIInventoryController::PointerHover(UIItemBasev2& widget) {
    _hoveredItem = engine::Handle<UIItemBasev2>(&widget);
}

void UIInventoryController::PointerExit(UIItemBasev2& widget) {
    // Clears only its own entry: if the next widget's enter event arrives before this exit, the
    // newer hover must survive.
    if (_hoveredItem.get() == &widget) {
        _hoveredItem = {};
    }
}

// The first event of a drag picks the item up, and the same call and later ones move the floating
// icon. _draggingItem tells the two apart and stays set until PointerUp.
void UIInventoryController::OnDragging(UIItemBasev2& widget, engine::ui::PointerEventData& pointer) {
    if (_draggingItem.get() == nullptr) {
        // An empty slot cannot start a drag, and leaving _draggingItem unset makes the release
        // count as a tap.
        if (widget.ItemID() == 0 || !widget.ItemData) {
            return;
        }
        SetShown(_itemRemoveArea, true);
        _draggingItem = engine::Handle<UIItemBasev2>(&widget);
        if (engine::ui::Image* icon = _imgDraggingIcon.get()) {
            icon->SetSprite(widget.ItemData->Icon);
            icon->gameObject().SetActive(true);
        }
        // Hides the icon in the slot while its copy follows the pointer; PointerUp shows it again.
        widget.ToggleIcon(false);
        PlayItemSound(ItemSound::ITEM_MOVE);
    }
    // Events from a widget other than the one picked up do not move the icon.
    if (_draggingItem.get() == &widget) {
        if (engine::ui::Image* icon = _imgDraggingIcon.get()) {
            if (auto* rect = engine::ui::RectTransform::Of(icon->gameObject())) {
                rect->SetPosition({pointer.position.x, pointer.position.y, 0.f});
            }
        }
    }
}

// Ends both a tap and a drag. Without a dragged item it opens the tooltip and counts the click;
// with one it decides where the item was dropped. Either way the drag state is reset at the end.
void UIInventoryController::PointerUp(UIItemBasev2& widget) {
    UIItemBasev2* dragged = _draggingItem.get();
    UIItemTooltipController* tooltip = UIItemTooltipController::instance();
    if (dragged != nullptr) {
        PlayItemSound(ItemSound::ITEM_RELEASE);
    } else if (tooltip != nullptr) {
        tooltip->Show(widget.RectTransform(), widget, "");
    }
    SetShown(_imgDraggingIcon, false);

    UIItemBasev2* hovered = _hoveredItem.get();
    UIMoveArea* removeArea = _itemRemoveArea.get();
    // The first matching outcome wins: tap, companion slot, remove area, another item slot. A drag
    // released on its own slot, or over none of these, sends nothing.
    if (dragged == nullptr) {
        if (widget.ItemID() > 0 && widget.ItemData) {
            const std::int32_t slot = widget.SlotIndex;
            engine::Handle<UIInventoryController> self(this);
            // The slot is copied, so the callback does not depend on the widget still being there
            // when it runs.
            _doubleClick.Click(widget.id().key(), [self, slot] {
                if (UIInventoryController* bag = self.get()) {
                    bag->ToggleEquip(slot);
                }
            });
            // Asked after the click is counted because ToggleEquip hides the tooltip, and a hidden
            // one gets no buttons.
            if (tooltip != nullptr && tooltip->IsShown()) {
                ShowItemButtons(widget);
            }
        }
    } else if (DropOnCompanion(*dragged)) {
        // The slot names the item's skill; the item itself stays in the bag.
    } else if (removeArea != nullptr && removeArea->IsHover) {
        AskRemove(*dragged);
    } else if (hovered != nullptr && hovered != dragged) {
        ReleaseOnSlot(*dragged, *hovered);
    }
    // Whatever came of it, the dragged item shows in its slot again until the server moves it.
    SetShown(_itemRemoveArea, false);
    if (dragged != nullptr) {
        dragged->ToggleIcon(true);
    }
    _draggingItem = {};
    // The hover is forgotten too, so the next drop needs a fresh enter event to have a target.
    _hoveredItem = {};
    SetShown(_imgDraggingIcon, false);
}

// Turns a drop into a swap request, or into nothing when the target does not suit the item. Bag
// targets and worn targets follow different rules.
void UIInventoryController::ReleaseOnSlot(UIItemBasev2& dragged, UIItemBasev2& hovered) {
    const std::int32_t from = dragged.SlotIndex;
    const std::int32_t to = hovered.SlotIndex;
    const ItemData* item = dragged.ItemData.get();
    if (item == nullptr || from < 0 || to < 0) {
        return;
    }
    if (IsBag(to) || to >= kSpareSlot) {
        const ItemDataPtr there = ItemInSlot(to);
        // A swap also carries the target's item back to the source, so from slots 0 to 13 it must
        // share the EquipSlot. Dragging an item with code 7 from HEAD onto one with code 9 is
        // refused, since the latter would land on the head. An empty target passes.
        if (from <= FOOT && there && there->EquipSlot != item->EquipSlot) {
            return;
        }
        SendSwap(from, to);
        return;
    }
    if (IsWorn(to)) {
        // The order matters: PrepareTwoHandedEquip may itself send a swap that clears a hand, so
        // it runs only once the slot is known to fit, and only for the two hands. A refused drop
        // thus moves nothing.
        if (IsValidEquipSlot(*item, to) &&
            ((to != RIGHTHAND && to != LEFTHAND) || PrepareTwoHandedEquip(*item))) {
            SendSwap(from, to);
        }
    }
}

// Slot, id and count are copied before the box opens, so the request names exactly what the player
// was asked about, even if the widget has changed by the time OK is pressed.
void UIInventoryController::AskRemove(UIItemBasev2& dragged) {
    const std::int32_t slot = dragged.SlotIndex;
    const std::int32_t itemId = dragged.ItemID();
    const std::int32_t count = dragged.ItemCount();
    const std::string name = dragged.ItemData ? dragged.ItemData->Name : std::string();
    UIMessageBox* box = UIMessageBoxController::Show(
        "Item Remove", fmt::format("Do You want remove this Item?\n{}\nCount:{}", name, count),
        MessageBoxType::OkCancel);
    // The slot travels as one byte; outside 0 to 255 no OK action is attached, since the cast
    // would wrap and name a different slot.
    if (box == nullptr || slot < 0 || slot > 255) {
        return;
    }
    box->ActionOK([slot, itemId, count] {
        GameSend::Send(vnet::Packets::INVENTORY_ITEM_REMOVE, static_cast<std::uint8_t>(slot), itemId, count);
    });
}

// Worn items come off and bag items go on; another slot, such as 49, does neither. The tooltip
// closes in each case, as its buttons were built for the item's place before the move.
void UIInventoryController::ToggleEquip(std::int32_t slot) {
    if (IsWorn(slot)) {
        UnEquipItem(slot);
    } else if (IsBag(slot)) {
        EquipItem(slot);
    }
    if (UIItemTooltipController* tooltip = UIItemTooltipController::instance()) {
        tooltip->Hide();
    }
}

void UIInventoryController::ShowItemButtons(UIItemBasev2& widget) {
    UIItemTooltipController* tooltip = UIItemTooltipController::instance();
    const ItemData* item = widget.ItemData.get();
    if (tooltip == nullptr || item == nullptr) {
        return;
    }
    const std::int32_t slot = widget.SlotIndex;
    const std::int32_t itemId = widget.ItemID();
    engine::Handle<UIInventoryController> self(this);
    // Builds a button callback from a member function and a slot. The window is looked up when the
    // button is pressed, so the callback may outlive it.
    auto call = [self](void (UIInventoryController::*method)(std::int32_t), std::int32_t arg) {
        return [self, method, arg] {
            if (UIInventoryController* bag = self.get()) {
                (bag->*method)(arg);
            }
        };
    };
    // Both hooks must be set for the button to appear, and ReqExchange is tested again on the
    // press because it may have been unset in between.
    if (InventoryHooks::IsExchangableItem && InventoryHooks::ReqExchange &&
        InventoryHooks::IsExchangableItem(itemId)) {
        tooltip->ShowExchangeButton([slot] {
            if (InventoryHooks::ReqExchange) {
                InventoryHooks::ReqExchange(slot);
            }
        });
    }
    // Slots 0 to 13 and 42 to 48 offer unequip and bag slots offer equip; slot 49 gets neither
    // button.
    if (slot >= RIGHTEAR && slot <= FOOT) {
        tooltip->ShowUnEquipButton(call(&UIInventoryController::UnEquipItem, slot));
    } else if (IsBag(slot)) {
        tooltip->ShowEquipButton(call(&UIInventoryController::EquipItem, slot));
    } else if (slot >= CWING && slot <= TATTO) {
        tooltip->ShowUnEquipButton(call(&UIInventoryController::UnEquipItem, slot));
    }
    // Called last, so for an id that has its own use, its ShowExchangeButton call comes after the
    // one above.
    ShowItemUseButtons(widget, *item);
}

}  // namespace game
