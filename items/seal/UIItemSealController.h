// The item seal window, opened from the warehouse menu: it asks for the seal code until the server
// has accepted one in this run, then seals or unseals the one bag item dropped on its seal slot for
// the server's coin fee.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
struct PointerEventData;
}  // namespace engine::ui

namespace game {

class UIItemBasev2;
class UIMessageBox;
class UIMoveArea;

class UIItemSealController : public Singleton<UIItemSealController> {
public:
    // A request later than this gets a line and frees the window, so it never waits for ever.
    static constexpr double kReplyTimeoutSeconds = 10.0;
    static constexpr const char* kPasswordTitle = "Item Seal Password";
    static constexpr const char* kConfirmTitle = "Item Seal / Unseal";
    static constexpr const char* kSealed = "The item is sealed.";
    static constexpr const char* kUnsealed = "The item is unsealed.";
    static constexpr const char* kSealFailed = "The item could not be sealed.";
    static constexpr const char* kUnsealFailed = "The item could not be unsealed.";
    static constexpr const char* kNoReply = "The item seal got no answer from the server; try again.";
    static constexpr const char* kCodeNoReply =
        "The seal code got no answer from the server; enter it again.";
    static constexpr const char* kStaleSlot = "The item to seal has moved in the bag; place it again.";

    engine::Handle<UIItemBasev2> _sealableItem;
    std::vector<engine::Handle<UIItemBasev2>> _inventoryItems;
    engine::Handle<engine::ui::Button> _btnSeal;
    engine::Handle<engine::ui::Button> _btnCancel;
    engine::Handle<engine::ui::Image> _movingItemIcon;
    engine::Handle<UIMoveArea> _itemSealArea;
    engine::Handle<engine::GameObject> _itemSealPasswordPanel;
    bool _passwordActivated = false;
    engine::Handle<UIMessageBox> _passwordBox;
    engine::Handle<UIItemBasev2> _draggingItem;
    engine::Handle<UIItemBasev2> _hoverTarget;

    UIItemSealController();

    void ReceivedItemSealPackets(vnet::PacketReader& reader);
    void AddSealableItem(UIItemBasev2& widget);
    void RemoveSealableItem();
    void SendSealUnSealPacket();
    void DraggingItem(UIItemBasev2& widget, engine::ui::PointerEventData& pointer);
    void PointerUp(UIItemBasev2& widget);
    void HoverItemBase(UIItemBasev2& widget);
    void ShowPasswordPrompt();
    void SendSealPassword();
    void SendSealRequest();

    // A seal code or a seal request is on its way to the server.
    bool IsWaiting() const { return waiting_ != Waiting::None; }

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void Update() override;

private:
    enum class Waiting { None, Code, Seal };

    void ReceivedPasswordResult(vnet::PacketReader& reader);
    void ReceivedSealResult(bool unseal, vnet::PacketReader& reader);
    void Wait(Waiting what);
    void RefreshSealButton();

    ReceiverSet receivers_;
    bool initialised_ = false;
    Waiting waiting_ = Waiting::None;
    double sentAt_ = 0.0;
};

}  // namespace game
