// The cross exchange, opened from the bag: the server names the items that can be exchanged (the
// others are greyed in the window's bag), a chosen bag item is quoted with its rate, its coin cost
// and the items of its set it can become, and the exchange of one of them ends in a result box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "core/ui/widgets/PageViewer.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class UIItemBasev2;

class UICrossExchangeController : public Singleton<UICrossExchangeController> {
public:
    // A quote or an exchange the server leaves unanswered ends by then and says so.
    static constexpr double kReplyTimeoutSeconds = 10.0;
    static constexpr const char* kNoReply =
        "The cross exchange got no answer from the server. Please try again.";
    static constexpr const char* kStaleSlot =
        "The item to exchange has moved in the bag. Please choose it again.";

    engine::Handle<UIItemBasev2> _currentItem;
    engine::Handle<UIItemBasev2> _newItem;
    PageViewer<std::int32_t> _availableItems;
    std::vector<engine::Handle<UIItemBasev2>> _availableItemBases;
    std::vector<engine::Handle<UIItemBasev2>> _inventoryItemBases;
    engine::Handle<engine::ui::Text> _txtNeedCoins;
    engine::Handle<engine::ui::Text> _txtSuccessRate;
    engine::Handle<engine::ui::Button> _btnExchange;
    engine::Handle<engine::GameObject> _waitingPanel;
    engine::Handle<engine::ui::RectTransform> _messageboxTransform;
    engine::ui::SpritePtr _passiveSprite;
    engine::Handle<engine::ui::Text> _txtTRDesc;
    engine::Handle<engine::ui::Text> _txtENDesc;
    std::vector<std::int32_t> _crossableItemIds;

    UICrossExchangeController();
    ~UICrossExchangeController() override;

    bool IsWaiting() const;
    bool IsPassive(const UIItemBasev2& slot) const;
    void Open();
    void ResetView();
    void ChooseBagItem(UIItemBasev2& slot);
    void ChooseTarget(UIItemBasev2& slot);
    void SendExchange();
    void ReceivedCrossExchangePackets(vnet::PacketReader& reader);
    // "%" and the whole percentage, truncated (2550 reads "%25").
    static std::string RateText(std::int32_t tenThousandths);

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void Update() override;

private:
    void ShowPage(const std::vector<std::int32_t>& page);
    void MarkBag();
    void ShowWaiting(bool shown);
    void ReceivedCrossableItems(vnet::PacketReader& reader);
    void ReceivedData(vnet::PacketReader& reader);
    void ReceivedExchange(vnet::PacketReader& reader);

    ReceiverSet receivers_;
    bool initialised_ = false;
    double sentAt_ = 0.0;
};

}  // namespace game
