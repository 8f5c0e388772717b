// The combination window, opened by its NPC: items dragged from the window's own bag into a row of
// combination slots, the server's preview of what they would make and at what rate after every
// change, and the combine request whose outcome fills the result bar green or red. Nothing leaves
// the bag before the server confirms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/ui/events/PointerEventData.h"
#include "items/exchange/BagItemDrag.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class UIItemBasev2;
class UIMoveArea;
class UIQuantityMessageBox;

class UIShojinController : public Singleton<UIShojinController> {
public:
    // A combine the server leaves unanswered ends by then and says so.
    static constexpr double kReplyTimeoutSeconds = 10.0;
    static constexpr float kBarSeconds = 0.35f;
    static constexpr std::int32_t kPreviewStandIn = 900004000;
    static constexpr const char* kNoReply =
        "The combination got no answer from the server. Please try again.";
    static constexpr const char* kStaleSlot =
        "An item to combine has moved in the bag. Please place it again.";

    engine::Handle<engine::ui::Button> _btnFormula;
    engine::Handle<engine::ui::Button> _btnCombination;
    engine::Handle<engine::ui::Button> _btnCancel;
    std::vector<engine::Handle<UIItemBasev2>> _combinationItems;
    std::vector<engine::Handle<UIItemBasev2>> _inventoryItems;
    engine::Handle<UIItemBasev2> _resultItem;
    engine::Handle<UIItemBasev2> _previewItem;
    engine::Handle<engine::ui::Text> _txtRate;
    engine::Handle<UIMoveArea> _moveArea;
    engine::Handle<engine::ui::Image> _movingItemIcon;
    engine::Handle<engine::ui::Image> _imgSuccessFail;
    engine::Handle<UIQuantityMessageBox> _quantityMessageBox;

    UIShojinController();

    bool IsWaitingReply() const { return waiting_; }
    void OnDragging(UIItemBasev2& slot, engine::ui::PointerEventData& pointer);
    void OnPointerUp(UIItemBasev2& slot);
    void Place(UIItemBasev2& slot, std::int32_t count, bool merge);
    void SendExchange();
    void ResetPanel();
    void ResetPreview();
    void ReceivedShojinPackets(vnet::PacketReader& reader);
    // "Rate : %" and the percentage with two decimals (2500 reads "Rate : %25.00").
    static std::string RateText(std::int32_t tenThousandths);

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Send(std::int32_t sub);
    void ReceivedPreviewResult(vnet::PacketReader& reader);
    void ReceivedExchangeResult(vnet::PacketReader& reader);
    void SetBar(float fill);
    void EndWaiting();

    ReceiverSet receivers_;
    BagItemDrag drag_;
    bool initialised_ = false;
    bool waiting_ = false;
    double sentAt_ = 0.0;
};

}  // namespace game
