// One result row of the merchant item search: the item with its grade, count and price, the stall's
// owner, and the buttons that ask the server for a message to the owner or a move to the stall.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/events/EventHandlers.h"
#include "items/search/ItemSearchMerchantItemData.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class UIItemSearchLineElement : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    static constexpr std::int32_t kSealedCharacterItem = 800112000;

    engine::Handle<engine::ui::Button> _btnPM;
    engine::Handle<engine::ui::Button> _btnTP;
    engine::Handle<engine::ui::Text> _txtItemName;
    engine::Handle<engine::ui::Text> _txtUserName;
    engine::Handle<engine::ui::Text> _txtItemCount;
    engine::Handle<engine::ui::Text> _txtItemPrice;
    engine::Handle<engine::ui::Text> _txtItemGrade;
    engine::Handle<engine::ui::Image> _imgItemIcon;
    ItemSearchMerchantItemData Data;

    void SetData(const ItemSearchMerchantItemData& record);
    void OnMessageClicked();
    void OnMoveToClicked();
    void RequestSealedCharacterInfo();
    // The tooltip's price line: green-violet when the player can pay, red when not.
    static std::string PriceLine(std::int32_t price, bool affordable);

    void OnPointerDown(engine::ui::PointerEventData&) override;

protected:
    void Awake() override;
};

}  // namespace game
