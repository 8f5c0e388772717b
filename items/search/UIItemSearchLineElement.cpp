/*
 * Shows one search record in a result row and turns presses on it into server requests or a
 * tooltip. SetData keeps a copy of the record in Data, and the handlers read from it, so they act
 * on the record last given to the row. The two buttons send the stall's SlaveID; a press on the
 * row opens the item tooltip with a price line. For a sealed character the tooltip also gets a
 * button that asks for its details by serial.
 */
#include "items/search/UIItemSearchLineElement.h"

#include "core/utils/FormatUtility.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/RichText.h"
#include "items/inventory/ItemAmount.h"
#include "items/tooltip/ItemTypeColors.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/widgets/UIItemBase.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"

namespace game {

namespace {

using vnet::MERCHANT_ITEM_SEARCH_OPCODES;

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) {
        t->SetText(value);
    }
}

}  // namespace

void UIItemSearchLineElement::Awake() {
    engine::Handle<UIItemSearchLineElement> self(this);
    engine::ui::WireClick(_btnPM, self, &UIItemSearchLineElement::OnMessageClicked);
    engine::ui::WireClick(_btnTP, self, &UIItemSearchLineElement::OnMoveToClicked);
}

// Stores the record before the item check, so Data is replaced even when there is no table entry
// to draw.
void UIItemSearchLineElement::SetData(const ItemSearchMerchantItemData& record) {
    Data = record;
    const ItemData* item = record.ItemData.get();
    if (item == nullptr) {
        return;
    }
    SetText(_txtItemName, ItemTypeColors::Name(item->ItemType, item->Name));
    // Items of the durability kind show their durability instead of a count: a record with count 1
    // and duration 5000 shows 5000.
    SetText(_txtItemCount,
            std::to_string(item->Kind == kDurabilityAmountKind ? record.ItemDuration : record.ItemCount));
    // Escaped so that markup typed into a name is shown as plain text and cannot restyle the row.
    SetText(_txtItemPrice, FormatUtility::FormatN0(record.ItemPrice));
    // The owner's name is another player's text.
    SetText(_txtUserName, engine::ui::EscapeRichText(record.strUserID));
    if (engine::ui::Image* icon = _imgItemIcon.get()) {
        icon->SetSprite(item->Icon);
    }
    SetText(_txtItemGrade, UIItemBase::GetItemUpgradeGrade(item));
}

void UIItemSearchLineElement::OnMessageClicked() {
    GameSend::Send(vnet::Packets::MERCHANT_ITEM_SEARCH,
                   static_cast<std::int32_t>(MERCHANT_ITEM_SEARCH_OPCODES::SEND_PM), Data.SlaveID);
}

void UIItemSearchLineElement::OnMoveToClicked() {
    GameSend::Send(vnet::Packets::MERCHANT_ITEM_SEARCH,
                   static_cast<std::int32_t>(MERCHANT_ITEM_SEARCH_OPCODES::MOVE_TO), Data.SlaveID);
}

// Sends the serial because sealed characters share one item id, which could not tell them apart.
void UIItemSearchLineElement::RequestSealedCharacterInfo() {
    GameSend::Send(vnet::Packets::CHARACTER_SEAL,
                   static_cast<std::int32_t>(vnet::CHARACTER_SEAL_OPCODES::CHARACTER_INFO), Data.Serial);
}

std::string UIItemSearchLineElement::PriceLine(std::int32_t price, bool affordable) {
    return std::string("<color=#") + (affordable ? "b436ac" : "FF0000") +
           ">Purchase Price : " + FormatUtility::FormatN0(price) + "</color>";
}

void UIItemSearchLineElement::OnPointerDown(engine::ui::PointerEventData&) {
    UIItemTooltipController* tooltip = UIItemTooltipController::instanceSafely();
    const ItemData* item = Data.ItemData.get();
    if (tooltip == nullptr || item == nullptr) {
        return;
    }
    const MainPlayer* me = MainPlayer::Instance();
    // With no main player the price counts as not affordable and is shown in red.
    const bool affordable = me != nullptr && me->HasCoins(Data.ItemPrice);
    tooltip->ShowTooltip(item, engine::ui::RectTransform::Of(gameObject()), -1,
                         PriceLine(Data.ItemPrice, affordable));
    if (Data.ItemID == kSealedCharacterItem) {
        // The tooltip's button may outlive this row, so the callback holds a handle and does
        // nothing once the row is gone.
        engine::Handle<UIItemSearchLineElement> self(this);
        tooltip->ShowCustomButton("Info", [self] {
            if (UIItemSearchLineElement* row = self.get()) {
                row->RequestSealedCharacterInfo();
            }
        });
    }
}

}  // namespace game
