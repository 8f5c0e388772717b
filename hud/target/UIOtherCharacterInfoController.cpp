/*
 * Receives the server's answer about another player's equipment and puts it on screen. The handler
 * reads the whole packet, writes the name and the slots, tells the target detail panel that its
 * wait is over and opens the window. A touch on a slot goes to the item tooltip, and leaving the
 * world closes the window.
 */
#include "hud/target/UIOtherCharacterInfoController.h"

#include <array>

#include "core/services/WorldEvents.h"
#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/RichText.h"
#include "hud/target/UITargetDetailController.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/widgets/UIItemBasev2.h"
#include "items/widgets/UserItemValue.h"

namespace game {

UIOtherCharacterInfoController::UIOtherCharacterInfoController() {
    // From the constructor: the window is built hidden and may not be awake when the answer comes.
    receivers_.AddForInstance(ReceiveTarget::UIOtherCharacterInfoController_ReceivedOtherInfos,
                              &UIOtherCharacterInfoController::ReceivedOtherInfos);
}

void UIOtherCharacterInfoController::InitializeInstance() {
    // A second copy that is not the registered instance wires nothing, so it neither reacts to
    // world changes nor to touches.
    if (instanceSafely() != this) {
        return;
    }
    engine::Handle<UIOtherCharacterInfoController> self(this);
    // What another player wore belongs to the world just left.
    left_ = Subscription(WorldEvents::OnLeftWorld(), [self] {
        // The callbacks hold a handle instead of the bare pointer, so one that runs after this
        // object is destroyed finds null and does nothing.
        UIOtherCharacterInfoController* window = self.get();
        if (window != nullptr && window->IsShown()) {
            // IsShown has already found the window handle filled, so it can be followed here.
            window->_window->Close();
        }
    });
    for (const auto& slot : _itemBases) {
        if (UIItemBasev2* widget = slot.get()) {
            widget->OnItemPointerDown.Add([self](UIItemBasev2& touched) {
                if (UIOtherCharacterInfoController* window = self.get()) {
                    window->ShowTooltip(touched);
                }
            });
        }
    }
}

void UIOtherCharacterInfoController::OnDestroy() {
    receivers_.Clear();
}

void UIOtherCharacterInfoController::ShowTooltip(UIItemBasev2& slot) {
    UIItemTooltipController* tooltip = UIItemTooltipController::instance();
    if (tooltip == nullptr || !slot.ItemData) {
        return;
    }
    // The tooltip writes the name into rich text, and it is another player's.
    const engine::ui::Text* name = _txtCharacterName.get();
    // The name must be set before the slot shows the tooltip. Without a label it is empty.
    tooltip->userName = engine::ui::EscapeRichText(name != nullptr ? name->text() : std::string());
    slot.ShowTooltip();
}

void UIOtherCharacterInfoController::ReceivedOtherInfos(vnet::PacketReader& reader) {
    const std::string name = reader.ReadString();
    // Everything is read before anything is shown, so an answer cut short leaves the last view whole.
    std::array<UserItemValue, kSlotCount> records{};
    // The order and widths of these reads are the packet's layout; changing one shifts every field
    // after it, in all 49 records.
    for (UserItemValue& record : records) {
        record.ItemID = reader.ReadInt();
        record.Count = reader.ReadShort();
        record.Durability = reader.ReadShort();
        record.Flag = reader.ReadByte();
        record.iExpireTime = reader.ReadInt();
        record.iSerial = reader.ReadULong();
    }
    if (engine::ui::Text* text = _txtCharacterName.get()) {
        text->SetText(name);
    }
    // Bounded by both lists, so a window with fewer slots drops the surplus records. Every record
    // is handed on, so nothing of the previous player stays in a filled slot handle.
    for (std::size_t i = 0; i < records.size() && i < _itemBases.size(); ++i) {
        if (UIItemBasev2* slot = _itemBases[i].get()) {
            slot->SetItemData(records[i]);
        }
    }
    // Frees the equipment button at once and cancels its time-out, which would otherwise report
    // that nothing arrived.
    if (UITargetDetailController* detail = UITargetDetailController::instanceSafely()) {
        detail->EquipmentArrived();
    }
    if (UIWindow* window = _window.get()) {
        window->Open();
    }
}

bool UIOtherCharacterInfoController::IsShown() const {
    const UIWindow* window = _window.get();
    return window != nullptr && window->IsShown();
}

}  // namespace game
