/*
 * Lets the player drag bag items into combination slots, shows the server's preview of the result
 * and its rate, and sends the combine. A drag runs from OnDragging through OnPointerUp to Place,
 * which fills a slot and asks for a new preview through Send. The combine button uses the same
 * Send, which then sets waiting_ and locks the button. While waiting_ is set, no drag starts and
 * nothing is placed or sent again. The wait ends through EndWaiting, on the server's answer, on
 * the timeout in Update or on a reset of the panel.
 */
#include "items/exchange/UIShojinController.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "account/login/UILoginController.h"
#include "core/items/ItemsController.h"
#include "core/services/InfoBar.h"
#include "core/ui/messagebox/UIQuantityMessageBox.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "items/inventory/UIInventoryController.h"
#include "items/widgets/UIItemBasev2.h"
#include "items/widgets/UIMoveArea.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "platform/Browser.h"
#include "world/support/GameSend.h"

namespace game {

namespace {

using vnet::SHOJIN_EXCHANGE_OPCODES;

// A slot counts as filled when it has item data, a non-zero id and a positive count; null counts
// as empty.
bool Holds(const UIItemBasev2* slot) {
    return slot != nullptr && slot->ItemData && slot->ItemID() != 0 && slot->ItemCount() > 0;
}

}  // namespace

UIShojinController::UIShojinController() {
    receivers_.AddForInstance(ReceiveTarget::UIShojinController_ReceivedShojinPackets,
                              &UIShojinController::ReceivedShojinPackets);
}

// The rate comes in ten-thousandths, and two decimals are kept: 2550 reads "Rate : %25.50".
std::string UIShojinController::RateText(std::int32_t tenThousandths) {
    return "Rate : %" + fmt::format("{:.2f}", static_cast<double>(tenThousandths) / 10000.0 * 100.0);
}

void UIShojinController::InitializeInstance() {
    if (initialised_) {
        return;
    }
    // Set before the wiring, so a repeated call cannot add the listeners twice and make one click
    // or drag act twice.
    initialised_ = true;
    // The game's one quantity prompt, unless the layout gave the window its own.
    if (!_quantityMessageBox) {
        _quantityMessageBox = engine::FindFirstObjectOfType<UIQuantityMessageBox>(true);
    }
    // The drag helper gets its parts after the search for a prompt above, or it could be left
    // without one.
    drag_.icon = _movingItemIcon;
    drag_.area = _moveArea;
    drag_.quantity = _quantityMessageBox;
    engine::Handle<UIShojinController> self(this);
    if (engine::ui::Button* formula = _btnFormula.get()) {
        // Only an http or https address opens, in the platform's browser.
        formula->onClick.AddListener(
            [] { platform::Browser::Open(UILoginController::GameURLDatas.FormulaURL); });
    }
    engine::ui::WireClick(_btnCombination, self, &UIShojinController::SendExchange);
    engine::ui::WireClick(_btnCancel, self, &UIShojinController::ResetPanel);
    for (const auto& handle : _inventoryItems) {
        if (UIItemBasev2* widget = handle.get()) {
            widget->OnItemDrag.Add([self](UIItemBasev2& w, engine::ui::PointerEventData& e) {
                if (UIShojinController* window = self.get()) {
                    window->OnDragging(w, e);
                }
            });
            widget->OnItemPointerUp.Add([self](UIItemBasev2& w) {
                if (UIShojinController* window = self.get()) {
                    window->OnPointerUp(w);
                }
            });
        }
    }
    // A copy is extended here, because _combinationItems itself must keep to the slots Place may
    // fill and Send reads.
    std::vector<engine::Handle<UIItemBasev2>> shown = _combinationItems;
    shown.push_back(_previewItem);
    shown.push_back(_resultItem);
    for (const auto& handle : shown) {
        if (UIItemBasev2* widget = handle.get()) {
            widget->OnItemPointerDown.Add([](UIItemBasev2& w) {
                if (Holds(&w)) {
                    w.ShowTooltip();
                }
            });
        }
    }
}

void UIShojinController::OnEnable() {
    ResetPanel();
}

// Disabling resets as enabling does, so a placed item or a pending wait is not held while the
// window is hidden.
void UIShojinController::OnDisable() {
    ResetPanel();
}

void UIShojinController::Update() {
    // ResetPanel clears waiting_, so a missed answer is reported once and not on every later
    // frame.
    if (waiting_ && engine::Time::realtimeSinceStartup() - sentAt_ >= kReplyTimeoutSeconds) {
        engine::Log::Warning("combination: the server did not answer the combine; the window is cleared");
        ResetPanel();
        InfoBar::WriteText(kNoReply);
    }
}

void UIShojinController::SetBar(float fill) {
    if (engine::ui::Image* bar = _imgSuccessFail.get()) {
        bar->SetFillAmount(fill);
    }
}

// Undoes what Send sets for an exchange. The flag and the button change together, or the button
// could stay locked with nothing pending.
void UIShojinController::EndWaiting() {
    waiting_ = false;
    if (engine::ui::Button* combine = _btnCombination.get()) {
        combine->SetInteractable(true);
    }
}

// Leaves the combination slots alone, so Place can drop an outdated preview while the items stay
// where they are.
void UIShojinController::ResetPreview() {
    SetBar(0.f);
    if (engine::ui::Text* rate = _txtRate.get()) {
        rate->SetText("Rate : --");
    }
    if (UIItemBasev2* preview = _previewItem.get()) {
        preview->SetItemData(0, 0, 0);
    }
}

// Used for every way of abandoning a combination: enabling, disabling, cancelling, a timeout, a
// refusal or a stale bag slot. The combination slots go through GiveBackAndClear because they were
// filled from the bag; the result slot has no source and is just cleared.
void UIShojinController::ResetPanel() {
    SetBar(0.f);
    for (const auto& handle : _combinationItems) {
        if (UIItemBasev2* slot = handle.get()) {
            slot->GiveBackAndClear();
        }
    }
    if (UIItemBasev2* result = _resultItem.get()) {
        result->Clear();
    }
    drag_.Reset();
    ResetPreview();
    EndWaiting();
}

void UIShojinController::OnDragging(UIItemBasev2& slot, engine::ui::PointerEventData& pointer) {
    const bool ownBag =
        std::any_of(_inventoryItems.begin(), _inventoryItems.end(),
                    [&slot](const engine::Handle<UIItemBasev2>& h) { return h.get() == &slot; });
    // A drag starts on the first event from one of this window's own filled bag slots; later
    // events find an item already dragged and go straight to Follow. Starting one also removes the
    // previous result.
    if (drag_.dragged() == nullptr && ownBag && Holds(&slot) && !waiting_) {
        if (UIItemBasev2* result = _resultItem.get()) {
            result->Clear();
        }
        drag_.Begin(slot);
    }
    drag_.Follow(pointer);
}

void UIShojinController::OnPointerUp(UIItemBasev2& slot) {
    engine::Handle<UIShojinController> self(this);
    // The callback holds a handle rather than this, so a release completed after the window is
    // gone places nothing. Place tests waiting_ again for itself.
    drag_.Release(
        [self](UIItemBasev2& from, std::int32_t count, bool countable) {
            if (UIShojinController* window = self.get()) {
                window->Place(from, count, countable);
            }
        },
        !waiting_);
}

// With merge set, an item already placed from the same bag slot grows instead of taking another
// slot. Otherwise the first slot without a source is used, so one bag slot can feed several
// combination slots. If none is free, nothing is placed.
void UIShojinController::Place(UIItemBasev2& slot, std::int32_t count, bool merge) {
    if (waiting_ || count <= 0) {
        return;
    }
    SetBar(0.f);
    ResetPreview();
    UIItemBasev2* free = nullptr;
    for (const auto& handle : _combinationItems) {
        UIItemBasev2* combination = handle.get();
        if (combination == nullptr) {
            continue;
        }
        UIItemBasev2* source = combination->SourceItemBase.get();
        if (source == nullptr && free == nullptr) {
            free = combination;
        }
        if (merge && source == &slot) {
            // Never more than the bag slot still shows.
            const std::int32_t added = std::min(count, slot.ItemCount());
            // The amount moves from one widget to the other, so their sum stays the same. With 3
            // placed, 5 left in the bag slot and 10 asked for, 5 are added: 8 placed and 0 left.
            combination->SetItemData(combination->ItemID(), combination->ItemCount() + added, 0);
            slot.SetItemData(slot.ItemID(), slot.ItemCount() - added, 0);
            Send(static_cast<std::int32_t>(SHOJIN_EXCHANGE_OPCODES::PREWIEW));
            return;
        }
    }
    if (free != nullptr) {
        free->SetFromSource(&slot, std::min(count, slot.ItemCount()));
        free->SlotIndex = slot.SlotIndex;
        Send(static_cast<std::int32_t>(SHOJIN_EXCHANGE_OPCODES::PREWIEW));
    }
}

void UIShojinController::SendExchange() {
    if (waiting_) {
        return;
    }
    Send(static_cast<std::int32_t>(SHOJIN_EXCHANGE_OPCODES::EXCHANGE));
}

// Builds the same packet for a preview and for an exchange. Everything placed is checked against
// the bag first, and a single mismatch cancels the whole send and resets the panel.
void UIShojinController::Send(std::int32_t sub) {
    struct Entry {
        std::uint8_t slot;
        std::int32_t id;
        std::int32_t count;
    };
    std::vector<Entry> entries;
    std::map<std::int32_t, std::int32_t> takenPerSlot;
    UIInventoryController* bag = UIInventoryController::instance();
    for (const auto& handle : _combinationItems) {
        const UIItemBasev2* combination = handle.get();
        const UIItemBasev2* source = combination != nullptr ? combination->SourceItemBase.get() : nullptr;
        if (!Holds(combination) || source == nullptr) {
            continue;
        }
        // A bag slot and the item it held when placed name the item together; a slot the server
        // changed since would combine something the player did not choose.
        const UserItemData* record = bag != nullptr ? bag->GetUserItem(source->SlotIndex) : nullptr;
        // The total runs across combination slots because several may draw on one bag slot. With
        // 10 in the bag, slots taking 6 and 5 each fit alone, but the second brings the total to
        // 11 and fails.
        takenPerSlot[source->SlotIndex] += combination->ItemCount();
        // The range tests match the packet, where the slot is one byte and the count a signed
        // short, so at most 32767 per entry.
        if (record == nullptr || record->ItemID != combination->ItemID() || source->SlotIndex < 0 ||
            source->SlotIndex > 255 || record->Count < takenPerSlot[source->SlotIndex] ||
            combination->ItemCount() > INT16_MAX) {
            engine::Log::Warning(
                "combination: a placed bag slot no longer holds its item; the window is cleared");
            InfoBar::WriteText(kStaleSlot);
            ResetPanel();
            return;
        }
        entries.push_back(
            {static_cast<std::uint8_t>(source->SlotIndex), combination->ItemID(), combination->ItemCount()});
    }
    if (sub == static_cast<std::int32_t>(SHOJIN_EXCHANGE_OPCODES::EXCHANGE) && entries.empty()) {
        return;
    }
    // Sorting by id makes the packet independent of which slots the items were dropped in; entries
    // with the same id keep their slot order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.id < b.id; });
    // After the sub-opcode and a count byte, each entry takes seven bytes: slot, item id and
    // count.
    vnet::PacketWriter w(vnet::Packets::SHOJIN_EXCHANGE);
    w.WriteInt(sub);
    w.WriteByte(static_cast<std::uint8_t>(entries.size()));
    for (const Entry& e : entries) {
        w.WriteByte(e.slot);
        w.WriteInt(e.id);
        w.WriteShort(static_cast<std::int16_t>(e.count));
    }
    GameSend::Send(w);
    // A preview does not lock the window, so more items can be placed before its answer arrives.
    // For an exchange, the time noted here is what Update measures from.
    if (sub == static_cast<std::int32_t>(SHOJIN_EXCHANGE_OPCODES::EXCHANGE)) {
        waiting_ = true;
        sentAt_ = engine::Time::realtimeSinceStartup();
        if (engine::ui::Button* combine = _btnCombination.get()) {
            combine->SetInteractable(false);
        }
    }
}

void UIShojinController::ReceivedShojinPackets(vnet::PacketReader& reader) {
    switch (static_cast<SHOJIN_EXCHANGE_OPCODES>(reader.ReadInt())) {
        case SHOJIN_EXCHANGE_OPCODES::PREWIEW_RESULT:
            ReceivedPreviewResult(reader);
            break;
        case SHOJIN_EXCHANGE_OPCODES::EXCHANGE_RESULT:
            ReceivedExchangeResult(reader);
            break;
        default:
            break;
    }
}

void UIShojinController::ReceivedPreviewResult(vnet::PacketReader& reader) {
    // A false flag means there is no preview to show, and no id or rate is read after it.
    if (!reader.ReadBool()) {
        ResetPreview();
        return;
    }
    const std::int32_t id = reader.ReadInt();
    const std::int32_t rate = reader.ReadInt();
    if (UIItemBasev2* preview = _previewItem.get()) {
        // The limit itself passes: 100000000 is shown as it is, while 99999999 is replaced by the
        // constant item.
        preview->SetItemData(id < 100000000 ? kPreviewStandIn : id, 1, 0);
    }
    if (engine::ui::Text* text = _txtRate.get()) {
        text->SetText(RateText(rate));
    }
}

void UIShojinController::ReceivedExchangeResult(vnet::PacketReader& reader) {
    // This flag tells whether the combine took place, not whether it succeeded. A refusal resets
    // the panel, which also ends the wait.
    const bool accepted = reader.ReadBool();
    ResetPreview();
    if (!accepted) {
        ResetPanel();
        return;
    }
    EndWaiting();
    // ClearSourceItem is called here where a reset uses GiveBackAndClear. It runs before the
    // result is known, so a failed combine treats the placed items just as a successful one does.
    for (const auto& handle : _combinationItems) {
        if (UIItemBasev2* slot = handle.get()) {
            slot->ClearSourceItem();
        }
    }
    const std::int32_t result = reader.ReadInt();
    ItemsController* items = ItemsController::instance();
    // An id the item table does not know is not put in the slot. The bar's colour depends on the
    // result alone: green above 0, red otherwise.
    if (UIItemBasev2* slot = _resultItem.get();
        slot != nullptr && result > 0 && items != nullptr && items->GetItem(result)) {
        slot->SetItemData(result, 1, 0);
    }
    engine::ui::Image* bar = _imgSuccessFail.get();
    if (bar == nullptr) {
        return;
    }
    // A tween left from an earlier combine would write the same fill as the new one, so it is
    // stopped first. It is found by the target set at the end of the chain.
    engine::Tweens::KillTweensOf(engine::TweenTarget(bar->gameObject()));
    bar->SetColor(result > 0 ? engine::Color{0.f, 1.f, 0.f, 1.f} : engine::Color{1.f, 0.f, 0.f, 1.f});
    bar->SetFillAmount(0.f);
    // The tween outlives this call, so its callbacks test a handle in case the bar is destroyed
    // before it is full.
    engine::Handle<engine::ui::Image> handle(bar);
    engine::Tweens::To<float>([handle] { return handle ? handle->fillAmount() : 0.f; },
                              [handle](float fill) {
                                  if (handle) {
                                      handle->SetFillAmount(fill);
                                  }
                              },
                              1.f, kBarSeconds)
        .SetTarget(engine::TweenTarget(bar->gameObject()));
}

}  // namespace game
