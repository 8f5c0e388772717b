// The dismember window, opened from the bag: items of the server's list tapped into dismember slots,
// the price and the possible rewards with their chances, and after one confirmation one request per
// filled slot, each sent once the previous one is answered, every slot marked with its outcome.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class UIItemBasev2;

class UIItemDismemberController : public Singleton<UIItemDismemberController> {
public:
    static constexpr const char* kNoReply = "The dismember got no answer from the server and stopped.";
    static constexpr const char* kStaleSlot = "An item to dismember has moved in the bag; it is left out.";

    engine::Handle<engine::ui::Text> _txtDescTR;
    engine::Handle<engine::ui::Text> _txtDescEN;
    engine::Handle<engine::ui::Text> _txtNeedPrice;
    engine::Handle<engine::ui::Button> _btnOK;
    engine::Handle<engine::ui::Button> _btnCancel;
    engine::Handle<engine::ui::Button> _btnHelpLink;
    engine::Handle<engine::ui::Button> _btnOpenDetail;
    engine::Handle<engine::ui::Button> _btnCloseDetail;
    engine::Handle<engine::GameObject> _detailPanel;
    std::vector<engine::Handle<UIItemBasev2>> _inventoryItemList;
    std::vector<engine::Handle<UIItemBasev2>> _dismemberItemList;
    std::vector<engine::Handle<UIItemBasev2>> _rewardItemList;
    engine::ui::SpritePtr _disableSprite;
    engine::ui::SpritePtr _successSprite;
    engine::ui::SpritePtr _failedSprite;
    std::string _helpUrl;
    std::vector<std::int32_t> _dismemberableItemIds;
    int _nextIndex = 0;
    bool _isRunning = false;
    engine::Handle<UIItemBasev2> _currentItem;

    UIItemDismemberController();
    ~UIItemDismemberController() override;

    void Open();
    void SendReq();
    void NextDismember();
    void ReceivedPackets(vnet::PacketReader& reader);
    void ItemUpgradeState(UIItemBasev2& widget, bool success);
    bool IsAllreadyActive(const UIItemBasev2& widget) const;
    bool IsDismemberable(const UIItemBasev2* widget) const;
    void OnInventoryItemPointerDown(UIItemBasev2& widget);
    void OnOkClicked();
    void StartDismember();
    void OnCancelClicked();

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void Update() override;

private:
    void ReceivedOpen(vnet::PacketReader& reader);
    void ReceivedPreview(vnet::PacketReader& reader);
    void ReceivedDismember(vnet::PacketReader& reader);

    ReceiverSet receivers_;
    bool initialised_ = false;
    double sentAt_ = 0.0;
};

}  // namespace game
