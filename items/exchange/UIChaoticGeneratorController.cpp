/*
 * Runs the generator window from three pieces of state: the input slot, the running flag and
 * pending_, the number of unanswered requests. Drag events go through drag_ to Fill, which
 * reserves part of a bag stack in the input while the stack itself stays in the bag. Start only
 * sets the flag; Update then spins pictures or sends at intervals, and in manual mode
 * OnStopClicked sends the single request. Each good answer takes one unit from the input, and
 * KeepSourceInStep compares input and bag every frame.
 */
#include "items/exchange/UIChaoticGeneratorController.h"

#include <algorithm>

#include "core/services/InfoBar.h"
#include "core/ui/messagebox/UIQuantityMessageBox.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "items/inventory/UIInventoryController.h"
#include "items/widgets/UIItemBasev2.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"

namespace game {

namespace {

using vnet::CHAOTIC_EXCHANGE_OPCODES;

}  // namespace

UIChaoticGeneratorController::UIChaoticGeneratorController() {
    receivers_.AddForInstance(ReceiveTarget::UIChaoticGeneratorController_ReceivedChaoticExchangePackets,
                              &UIChaoticGeneratorController::ReceivedChaoticExchangePackets);
}

// Must run after the layout has filled the public handles, because drag_ takes its copies here and
// the guard prevents a second pass. The guard also keeps the callbacks from being added twice,
// which would handle each release two times.
void UIChaoticGeneratorController::InitializeInstance() {
    if (initialised_) {
        return;
    }
    initialised_ = true;
    // The game's one quantity prompt, unless the layout gave the window its own.
    if (!_quantityMessageBox) {
        _quantityMessageBox = engine::FindFirstObjectOfType<UIQuantityMessageBox>(true);
    }
    drag_.icon = _draggingImage;
    drag_.area = _moveArea;
    drag_.quantity = _quantityMessageBox;
    // The callbacks hold a handle, not this, so a widget that outlives the window finds an empty
    // handle and does nothing.
    engine::Handle<UIChaoticGeneratorController> self(this);
    engine::ui::WireClick(_btnStart, self, &UIChaoticGeneratorController::OnStartClicked);
    engine::ui::WireClick(_btnStop, self, &UIChaoticGeneratorController::OnStopClicked);
    for (const auto& handle : _inventoryItems) {
        if (UIItemBasev2* widget = handle.get()) {
            widget->OnItemDrag.Add([self](UIItemBasev2& w, engine::ui::PointerEventData& e) {
                if (UIChaoticGeneratorController* window = self.get()) {
                    window->OnDrag(w, e);
                }
            });
            widget->OnItemPointerUp.Add([self](UIItemBasev2& w) {
                if (UIChaoticGeneratorController* window = self.get()) {
                    window->PointerUp(w);
                }
            });
        }
    }
}

// Every opening starts from an empty input, manual mode and no open requests. An answer to a
// request from before can still arrive; the clamp in ReceivedChaoticExchangePackets keeps pending_
// from going below zero then.
void UIChaoticGeneratorController::OnEnable() {
    if (UIItemBasev2* input = _exchangeItem.get()) {
        input->ClearSourceItem();
    }
    if (engine::ui::Toggle* manual = _toggleManuel.get()) {
        manual->SetIsOn(true);
    }
    if (engine::ui::Toggle* stock = _toggleStockInnHostes.get()) {
        stock->SetIsOn(false);
    }
    ClearDisplay();
    drag_.Reset();
    running = false;
    pending_ = 0;
}

// A window without the toggle counts as manual, so it cannot send repeatedly by itself.
bool UIChaoticGeneratorController::IsManual() const {
    const engine::ui::Toggle* manual = _toggleManuel.get();
    return manual == nullptr || manual->isOn();
}

// A true result also proves that the input widget exists, and callers rely on that to use it
// without another null check.
bool UIChaoticGeneratorController::InputHolds() const {
    const UIItemBasev2* input = _exchangeItem.get();
    return input != nullptr && input->ItemData && input->ItemID() != 0 && input->ItemCount() > 0;
}

void UIChaoticGeneratorController::ClearDisplay() {
    for (const auto& handle : _animationItems) {
        if (UIItemBasev2* slot = handle.get()) {
            slot->Clear();
        }
    }
}

void UIChaoticGeneratorController::OnStartClicked() {
    // A run waits until the last one is answered, so a stop never sends past what the input holds.
    if (InputHolds() && pending_ == 0) {
        running = true;
        // Both timers start at zero, so the first Update after this acts at once instead of
        // waiting a full interval.
        spinTimer_ = 0.f;
        autoTimer_ = 0.f;
    }
}

// Stop has three outcomes. In a manual run it sends the one exchange; in an automatic run it only
// ends further sending, and requests already out are still answered. With no run and nothing
// pending it gives the reserved units back.
void UIChaoticGeneratorController::OnStopClicked() {
    UIItemBasev2* input = _exchangeItem.get();
    if (!InputHolds()) {
        return;
    }
    ClearDisplay();
    if (!running) {
        if (pending_ == 0) {
            input->GiveBackSource();
        }
        return;
    }
    running = false;
    if (IsManual()) {
        SendExchange();
    }
}

void UIChaoticGeneratorController::SendExchange() {
    const UIItemBasev2* input = _exchangeItem.get();
    // Each open request has already claimed a unit. With 3 in the input and 2 pending one more may
    // go; with 3 pending nothing is sent until an answer arrives.
    if (!InputHolds() || input->ItemCount() - pending_ <= 0) {
        return;
    }
    const UIItemBasev2* source = input->SourceItemBase.get();
    UIInventoryController* bag = UIInventoryController::instance();
    const UserItemData* record =
        bag != nullptr && source != nullptr ? bag->GetUserItem(source->SlotIndex) : nullptr;
    // The slot travels as one byte, so an index of 256 would arrive as 0 and name another item.
    // The id is compared as well, because the slot's content may have changed since the drag.
    if (record == nullptr || record->ItemID != input->ItemID() || source->SlotIndex < 0 ||
        source->SlotIndex > 255) {
        KeepSourceInStep();
        return;
    }
    const engine::ui::Toggle* stock = _toggleStockInnHostes.get();
    GameSend::Send(
        vnet::Packets::CHAOTIC_EXCHANGE, static_cast<std::int32_t>(CHAOTIC_EXCHANGE_OPCODES::EXCHANGE),
        static_cast<std::uint8_t>(source->SlotIndex), input->ItemID(), stock != nullptr && stock->isOn());
    ++pending_;
    // Overwritten by each request, so the timeout counts from the latest one.
    sentAt_ = engine::Time::realtimeSinceStartup();
}

// The bag is the authority and the source widget is derived from it. With 10 in the bag and 4 in
// the input the source shows 6. If an answer lowers the input to 3 before the bag changes, it
// shows 7, and returns to 6 once the bag says 9.
void UIChaoticGeneratorController::KeepSourceInStep() {
    UIItemBasev2* input = _exchangeItem.get();
    if (!InputHolds()) {
        return;
    }
    UIItemBasev2* source = input->SourceItemBase.get();
    UIInventoryController* bag = UIInventoryController::instance();
    const UserItemData* record =
        bag != nullptr && source != nullptr ? bag->GetUserItem(source->SlotIndex) : nullptr;
    if (record == nullptr || record->ItemID != input->ItemID()) {
        // The server may empty the slot for the last units before their answers come.
        if (pending_ > 0 && record != nullptr && record->ItemID == 0) {
            return;
        }
        engine::Log::Warning(
            "chaotic generator: the input's bag slot no longer holds its item; the input is cleared");
        InfoBar::WriteText(kStaleSlot);
        running = false;
        pending_ = 0;
        input->ClearSourceItem();
        ClearDisplay();
        return;
    }
    const std::int32_t shown = std::max<std::int32_t>(0, record->Count - input->ItemCount());
    // Written only on a difference, as this runs every frame and would otherwise set the widget
    // again each time.
    if (source->ItemCount() != shown) {
        source->SetItemData(source->ItemID(), shown, 0);
    }
}

void UIChaoticGeneratorController::Update() {
    KeepSourceInStep();
    // Tested before the running check, because a manual run has already cleared running when its
    // request goes out.
    if (pending_ > 0 && engine::Time::realtimeSinceStartup() - sentAt_ >= kReplyTimeoutSeconds) {
        engine::Log::Warning("chaotic generator: the server did not answer; the run stops");
        pending_ = 0;
        running = false;
        ClearDisplay();
        InfoBar::WriteText(kNoReply);
    }
    if (!running) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (IsManual()) {
        // At the default speed of 5 the timer falls from 1 to 0 in 0.2 s, so the row changes about
        // five times a second.
        spinTimer_ -= dt * _animationSpeed;
        if (spinTimer_ <= 0.f) {
            spinTimer_ = 1.f;
            ClearDisplay();
            if (!_animationItems.empty()) {
                // The remainder keeps both indexes in range; the empty test above is what prevents
                // a division by zero.
                const std::size_t slot = random_() % _animationItems.size();
                const std::int32_t id = kDisplayItemIds[random_() % kDisplayItemIds.size()];
                if (UIItemBasev2* shown = _animationItems[slot].get()) {
                    shown->SetItemData(id, 1, 0);
                }
            }
        }
        return;
    }
    // The run stays on after the last unit is requested, since the input keeps its units until
    // they are answered. SendExchange refuses in the meantime.
    if (!InputHolds()) {
        running = false;
        ClearDisplay();
        return;
    }
    autoTimer_ -= dt * kAutoSpeed;
    if (autoTimer_ <= 0.f) {
        // Reset to 1 instead of adding the interval, so a slow frame of one second sends one
        // request, not five.
        autoTimer_ = 1.f;
        SendExchange();
    }
}

// The first event of a drag picks the slot up and later ones only move the icon. An empty slot
// never begins a drag.
void UIChaoticGeneratorController::OnDrag(UIItemBasev2& slot, engine::ui::PointerEventData& pointer) {
    if (drag_.dragged() == nullptr) {
        if (!slot.ItemData || slot.ItemID() == 0 || slot.ItemCount() <= 0) {
            return;
        }
        drag_.Begin(slot);
    }
    drag_.Follow(pointer);
}

// The dragged item comes from drag_, not from the slot passed in. Release is told whether the
// input is free, and Fill tests that again when the callback runs.
void UIChaoticGeneratorController::PointerUp(UIItemBasev2& slot) {
    engine::Handle<UIChaoticGeneratorController> self(this);
    drag_.Release(
        [self](UIItemBasev2& from, std::int32_t count, bool) {
            if (UIChaoticGeneratorController* window = self.get()) {
                window->Fill(from, count);
            }
        },
        !InputHolds());
}

void UIChaoticGeneratorController::Fill(UIItemBasev2& from, std::int32_t count) {
    UIItemBasev2* input = _exchangeItem.get();
    if (input == nullptr || InputHolds() || count <= 0) {
        return;
    }
    // Asking for 50 from a slot that shows 20 places 20. Only one stack fits at a time, since a
    // filled input is refused above.
    input->SetFromSource(&from, std::min(count, from.ItemCount()));
    input->SlotIndex = from.SlotIndex;
}

void UIChaoticGeneratorController::ReceivedChaoticExchangePackets(vnet::PacketReader& reader) {
    if (static_cast<CHAOTIC_EXCHANGE_OPCODES>(reader.ReadInt()) !=
        CHAOTIC_EXCHANGE_OPCODES::EXCHANGE_RESULT) {
        return;
    }
    // Falls together with the input's count below, so the units still free to send stay the same:
    // 3 held and 3 pending become 2 and 2.
    pending_ = std::max(0, pending_ - 1);
    UIItemBasev2* input = _exchangeItem.get();
    // One refusal ends the whole run. The units go back and the other open requests are forgotten.
    if (!reader.ReadBool()) {
        if (input != nullptr) {
            input->GiveBackSource();
        }
        running = false;
        pending_ = 0;
        return;
    }
    const std::int32_t id = reader.ReadInt();
    const std::int32_t count = reader.ReadInt();
    ClearDisplay();
    if (_animationItems.size() > 1) {
        if (UIItemBasev2* middle = _animationItems[1].get()) {
            middle->SetItemData(id, count, 0);
        }
    }
    // The result was shown already, so an answer that comes after the input was emptied still
    // appears but takes nothing.
    if (input == nullptr || !InputHolds()) {
        return;
    }
    input->SetItemData(input->ItemID(), input->ItemCount() - 1, 0);
    if (input->ItemCount() <= 0) {
        input->ClearSourceItem();
        running = false;
        pending_ = 0;
        return;
    }
    KeepSourceInStep();
}

}  // namespace game
