/*
 * Seals or unseals one bag item at a time, after the player has entered a code the server accepts.
 * Opening the window asks for the code; then a bag item is dragged onto the seal slot, the button
 * opens a confirmation, and its OK sends the request. waiting_ and sentAt_ track the request in
 * flight, for either the code or the seal, and the seal button is usable only when there is none.
 * The server's replies end the wait, and Update ends it if they do not come.
 */
#include "items/seal/UIItemSealController.h"

#include "boot/config/RemoteConfigController.h"
#include "core/services/InfoBar.h"
#include "core/sound/SoundController.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/events/PointerEventData.h"
#include "items/inventory/UIInventoryController.h"
#include "items/widgets/UIItemBasev2.h"
#include "items/widgets/UIMoveArea.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"

namespace game {

namespace {

using vnet::ITEM_SEAL_OPCODES;

// Accepts null, so callers can pass a handle's result straight in. A true result also means
// ItemData can be dereferenced.
bool HoldsItem(const UIItemBasev2* widget) {
    return widget != nullptr && widget->ItemData && widget->ItemID() != 0 && widget->ItemCount() > 0;
}

// Only an item that is not sealed (0) or sealed (1) can change here.
bool SealableFlag(std::int32_t flag) {
    return flag == 0 || flag == 1;
}

}  // namespace

UIItemSealController::UIItemSealController() {
    receivers_.AddForInstance(ReceiveTarget::UIItemSealController_ReceivedItemSealPackets,
                              &UIItemSealController::ReceivedItemSealPackets);
}

void UIItemSealController::InitializeInstance() {
    // A second run would add the listeners again, and one drag or release would then be handled
    // twice.
    if (initialised_) {
        return;
    }
    initialised_ = true;
    engine::Handle<UIItemSealController> self(this);
    engine::ui::WireClick(_btnSeal, self, &UIItemSealController::SendSealUnSealPacket);
    engine::ui::WireClick(_btnCancel, self, &UIItemSealController::RemoveSealableItem);
    if (UIItemBasev2* slot = _sealableItem.get()) {
        slot->SetItemData(0, 0, 0);
        slot->OnItemPointerEnter.Add([self](UIItemBasev2& w) {
            if (UIItemSealController* window = self.get()) {
                window->HoverItemBase(w);
            }
        });
    }
    for (const auto& handle : _inventoryItems) {
        UIItemBasev2* widget = handle.get();
        if (widget == nullptr) {
            continue;
        }
        widget->OnItemPointerEnter.Add([self](UIItemBasev2& w) {
            if (UIItemSealController* window = self.get()) {
                window->HoverItemBase(w);
            }
        });
        widget->OnItemDrag.Add([self](UIItemBasev2& w, engine::ui::PointerEventData& e) {
            if (UIItemSealController* window = self.get()) {
                window->DraggingItem(w, e);
            }
        });
        widget->OnItemPointerUp.Add([self](UIItemBasev2& w) {
            if (UIItemSealController* window = self.get()) {
                window->PointerUp(w);
            }
        });
    }
}

// The window opens with an empty seal slot. The prompt comes back on opening until
// _passwordActivated is set, and is skipped from then on.
void UIItemSealController::OnEnable() {
    ShowPasswordPrompt();
    RemoveSealableItem();
}

void UIItemSealController::Update() {
    if (waiting_ == Waiting::None || engine::Time::realtimeSinceStartup() - sentAt_ < kReplyTimeoutSeconds) {
        return;
    }
    // waiting_ is cleared first, so the kind of request is kept for the choice below. A lost code
    // needs a fresh prompt, while a lost seal request leaves the item in the slot for another try.
    const Waiting was = waiting_;
    waiting_ = Waiting::None;
    if (was == Waiting::Code) {
        InfoBar::WriteText(kCodeNoReply);
        ShowPasswordPrompt();
    } else {
        InfoBar::WriteText(kNoReply);
    }
    RefreshSealButton();
}

// Starts the reply timeout and locks the seal button; a wait for the code locks it just as a seal
// request does.
void UIItemSealController::Wait(Waiting what) {
    waiting_ = what;
    sentAt_ = engine::Time::realtimeSinceStartup();
    RefreshSealButton();
}

void UIItemSealController::RefreshSealButton() {
    if (engine::ui::Button* button = _btnSeal.get()) {
        button->SetInteractable(waiting_ == Waiting::None);
    }
}

// Brings the panel in line with _passwordActivated: hides it once the code is accepted, otherwise
// puts a new box on it. It runs on opening, after a refusal and after a timeout, so an earlier box
// may still be there.
void UIItemSealController::ShowPasswordPrompt() {
    engine::GameObject* panel = _itemSealPasswordPanel.get();
    if (_passwordActivated) {
        if (panel != nullptr) {
            panel->SetActive(false);
        }
        return;
    }
    if (panel != nullptr) {
        panel->SetActive(true);
    }
    if (UIMessageBox* old = _passwordBox.get()) {
        UIExtensions::ScaleOutAndDestroy(old, 0.25f, engine::Ease::InBack);
        // The old box lives on while it shrinks for 0.25 s; dropping the handle now keeps
        // SendSealPassword from reading it.
        _passwordBox = {};
    }
    const std::string text =
        "Please enter your 6-8 digit security code using The security code is same as your seal/unseal You "
        "may "
        "not be able to use your old seal/unseal.\nPlease go to " +
        RemoteConfigController::GameUrl("WebSite") + " Website and update your code.";
    UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(kPasswordTitle, text,
                                                                            MessageBoxType::Ok, "", false);
    if (box == nullptr) {
        return;
    }
    if (panel != nullptr) {
        // Centres the box on the panel. As the panel's child, the box disappears when the panel is
        // hidden.
        if (auto* rect = engine::ui::RectTransform::Of(box->gameObject())) {
            rect->SetParent(panel, false);
            rect->SetAnchoredPosition({0.f, 0.f});
        } else {
            box->gameObject().SetParent(panel, false);
        }
    }
    _passwordBox = engine::Handle<UIMessageBox>(box);
    box->SetInputField(kPasswordTitle, nullptr);
    if (engine::ui::InputField* field = box->GetInputField()) {
        field->SetContentType(engine::ui::InputField::ContentType::Password);
    }
    engine::Handle<UIItemSealController> self(this);
    box->ActionOK([self] {
        if (UIItemSealController* window = self.get()) {
            window->SendSealPassword();
        }
    });
}

void UIItemSealController::SendSealPassword() {
    UIMessageBox* box = _passwordBox.get();
    // With no box left the code goes out empty; in either case the server judges it and answers
    // through ReceivedPasswordResult.
    const std::string code = box != nullptr ? box->GetInputFieldValue() : std::string();
    GameSend::Send(vnet::Packets::ITEM_SEAL,
                   static_cast<std::int32_t>(ITEM_SEAL_OPCODES::SEAL_PASSWORD_ACTIVATE), code);
    Wait(Waiting::Code);
}

// Notes the widget the pointer last entered, which PointerUp compares with the seal slot.
void UIItemSealController::HoverItemBase(UIItemBasev2& widget) {
    _hoverTarget = engine::Handle<UIItemBasev2>(&widget);
}

void UIItemSealController::DraggingItem(UIItemBasev2& widget, engine::ui::PointerEventData& pointer) {
    if (widget.ItemID() == 0 || widget.ItemCount() <= 0) {
        return;
    }
    engine::ui::Image* icon = _movingItemIcon.get();
    // The first event of a drag picks the item up: it fixes the widget, hides its icon in the bag
    // and plays the sound. Later events only move the floating icon.
    if (_draggingItem.get() == nullptr) {
        _draggingItem = engine::Handle<UIItemBasev2>(&widget);
        if (icon != nullptr) {
            icon->SetSprite(widget.ItemData ? widget.ItemData->Icon : nullptr);
            icon->gameObject().SetActive(true);
        }
        widget.ToggleIcon(false);
        if (SoundController* sounds = SoundController::instanceSafely()) {
            sounds->PlayItemClips(ItemSound::ITEM_MOVE);
        }
    }
    if (icon != nullptr) {
        if (auto* rect = engine::ui::RectTransform::Of(icon->gameObject())) {
            rect->SetPosition({pointer.position.x, pointer.position.y, 0.f});
        }
    }
}

// Without a drag under way, only the cleanup at the end has any effect. With one, the bag icon
// comes back whether or not the drop counts.
void UIItemSealController::PointerUp(UIItemBasev2&) {
    if (UIItemBasev2* dragged = _draggingItem.get()) {
        dragged->ToggleIcon(true);
        const UIMoveArea* area = _itemSealArea.get();
        if ((area != nullptr && area->IsHover) ||
            (_hoverTarget.get() != nullptr && _hoverTarget.get() == _sealableItem.get())) {
            AddSealableItem(*dragged);
        }
    }
    if (engine::ui::Image* icon = _movingItemIcon.get()) {
        icon->gameObject().SetActive(false);
    }
    _draggingItem = {};
}

// Countable items are refused, and an occupied slot keeps its item: it must be emptied before
// another can be placed. Nothing is sent yet.
void UIItemSealController::AddSealableItem(UIItemBasev2& widget) {
    if (!HoldsItem(&widget) || widget.ItemData->IsCountable) {
        return;
    }
    UIItemBasev2* slot = _sealableItem.get();
    if (slot == nullptr || HoldsItem(slot)) {
        return;
    }
    slot->SetUserItem(widget);
}

void UIItemSealController::RemoveSealableItem() {
    if (UIItemBasev2* slot = _sealableItem.get()) {
        slot->Clear();
        // No earlier bag index may stay behind with the emptied slot; -1 stands for none.
        slot->SlotIndex = -1;
    }
}

// Only asks for confirmation; the packet goes out in SendSealRequest.
void UIItemSealController::SendSealUnSealPacket() {
    const UIItemBasev2* slot = _sealableItem.get();
    if (!HoldsItem(slot) || !SealableFlag(slot->userItemDataRef.Flag) || IsWaiting()) {
        return;
    }
    UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
        kConfirmTitle, "Do you want to seal/unseal your item for 1.000.000 Coins?", MessageBoxType::OkCancel,
        "", false);
    if (box == nullptr) {
        return;
    }
    engine::Handle<UIItemSealController> self(this);
    box->ActionOK([self] {
        if (UIItemSealController* window = self.get()) {
            window->SendSealRequest();
        }
    });
}

void UIItemSealController::SendSealRequest() {
    const UIItemBasev2* slot = _sealableItem.get();
    // Checked again because things can change while the confirmation is open. The seal button
    // stays enabled until a request is sent, so a second box could be confirmed after the first.
    if (!HoldsItem(slot) || IsWaiting()) {
        return;
    }
    // The bag slot and the item id it held when placed name the item together; the seal state is
    // taken from the bag as it is now, so a slot the server changed since is not sent on its old state.
    const UIInventoryController* bag = UIInventoryController::instanceSafely();
    const UserItemData* record = bag != nullptr ? bag->GetUserItem(slot->SlotIndex) : nullptr;
    // For example, an item placed with flag 0 whose bag record now has flag 1 stops here: the
    // player is told, the slot is emptied and nothing is sent.
    if (record == nullptr || record->ItemID != slot->ItemID() || record->Flag != slot->userItemDataRef.Flag ||
        !SealableFlag(record->Flag)) {
        InfoBar::WriteText(kStaleSlot);
        RemoveSealableItem();
        return;
    }
    // SealableFlag has passed, so the flag is 0 or 1: 0 asks for sealing, 1 for unsealing.
    const ITEM_SEAL_OPCODES sub =
        record->Flag != 0 ? ITEM_SEAL_OPCODES::ITEM_UNSEAL : ITEM_SEAL_OPCODES::ITEM_SEAL;
    GameSend::Send(vnet::Packets::ITEM_SEAL, static_cast<std::int32_t>(sub), slot->ItemID(), slot->SlotIndex);
    Wait(Waiting::Seal);
}

// The first integer picks the handler, which reads the rest of the packet. Other codes are
// ignored.
void UIItemSealController::ReceivedItemSealPackets(vnet::PacketReader& reader) {
    const auto sub = static_cast<ITEM_SEAL_OPCODES>(reader.ReadInt());
    switch (sub) {
        case ITEM_SEAL_OPCODES::SEAL_PASSWORD_ACTIVATE_RESULT:
            ReceivedPasswordResult(reader);
            break;
        case ITEM_SEAL_OPCODES::ITEM_SEAL:
        case ITEM_SEAL_OPCODES::ITEM_UNSEAL:
            ReceivedSealResult(sub == ITEM_SEAL_OPCODES::ITEM_UNSEAL, reader);
            break;
        default:
            break;
    }
}

void UIItemSealController::ReceivedPasswordResult(vnet::PacketReader& reader) {
    _passwordActivated = reader.ReadBool();
    // A late answer still updates _passwordActivated, but a seal request then in flight keeps its
    // wait.
    if (waiting_ == Waiting::Code) {
        waiting_ = Waiting::None;
        RefreshSealButton();
    }
    ShowPasswordPrompt();
}

void UIItemSealController::ReceivedSealResult(bool unseal, vnet::PacketReader& reader) {
    const bool ok = reader.ReadBool();
    if (waiting_ == Waiting::Seal) {
        waiting_ = Waiting::None;
        RefreshSealButton();
    }
    // The server's answer is shown as it is: a refused seal must never read as done.
    InfoBar::WriteText(ok ? (unseal ? kUnsealed : kSealed) : (unseal ? kUnsealFailed : kSealFailed));
    // Emptied on refusal as well as success, so the item has to be dragged in again for another
    // attempt.
    RemoveSealableItem();
}

}  // namespace game
