#include "account/security/UISafeDeviceController.h"

#include "core/services/ChatBar.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/ui/theme/Theme.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"

namespace game {

namespace {

void SendToGame(vnet::SAFE_DEVICE_OPCODES sub) {
    if (GameClientController::Instance() == nullptr) {
        engine::Log::Warning("UISafeDeviceController: no game connection; the request is not sent");
        return;
    }
    GameClientController::Send(vnet::Packets::SAFE_DEVICE, sub);
}

}  // namespace

std::string UISafeDeviceController::ColoredLine(const std::string& text) {
    return UIExtensions::Colorize(text, engine::Color{1.f, 0.92156863f, 0.015686275f, 1.f});
}

void UISafeDeviceController::WriteChatLine(const std::string& text) {
    ChatBar::WriteSystemLine(ColoredLine(text));
}

UISafeDeviceController::UISafeDeviceController() {
    receivers_.AddForInstance(ReceiveTarget::UISafeDeviceController_ReceivedSafeDevicePackets,
                              &UISafeDeviceController::ReceivedSafeDevicePackets);
}

void UISafeDeviceController::InitializeInstance() {
    engine::Handle<UISafeDeviceController> self(this);
    engine::ui::WireClick(_btnSetDevice, self, &UISafeDeviceController::ConfirmSetDevice);
    engine::ui::WireClick(_btnRemoveDevice, self, &UISafeDeviceController::ConfirmRemoveDevice);
}

void UISafeDeviceController::ReceivedSafeDevicePackets(vnet::PacketReader& reader) {
    const int32_t sub = reader.ReadInt();
    switch (static_cast<vnet::SAFE_DEVICE_OPCODES>(sub)) {
        case vnet::SAFE_DEVICE_OPCODES::DISABLED:
            UIExtensions::SetVisible(_btnSetDevice, true);
            UIExtensions::SetVisible(_btnRemoveDevice, false);
            break;
        case vnet::SAFE_DEVICE_OPCODES::ENABLED:
            UIExtensions::SetVisible(_btnSetDevice, false);
            UIExtensions::SetVisible(_btnRemoveDevice, true);
            break;
        case vnet::SAFE_DEVICE_OPCODES::LIMITED:
            ShowAccountLimited();
            break;
        default:
            break;
    }
}

void UISafeDeviceController::ConfirmSetDevice() {
    if (UIMessageBox* box = UIMessageBoxController::Show(kTitle, kSetText, MessageBoxType::OkCancel)) {
        box->ActionOK([] { SendToGame(vnet::SAFE_DEVICE_OPCODES::SET_CURRENT_DEVICE); });
    }
    WriteChatLine(kSetLine);
}

void UISafeDeviceController::ConfirmRemoveDevice() {
    if (UIMessageBox* box = UIMessageBoxController::Show(kTitle, kRemoveText, MessageBoxType::OkCancel)) {
        box->ActionOK([] { SendToGame(vnet::SAFE_DEVICE_OPCODES::REMOVE_CURRENT_DEVICE); });
    }
}

void UISafeDeviceController::ShowAccountLimited() {
    if (UIMessageBox* box = UIMessageBoxController::Show(kLimitedTitle, kLimitedText, MessageBoxType::Ok)) {
        box->ToggleRaycastTarget(true, false).ActionOK([] { engine::Application::Quit(); });
    } else {
        // Without the box there is no way to confirm; the session still ends.
        engine::Application::Quit();
    }
    WriteChatLine(kLimitedLine);
}

// --- layout --------------------------------------------------------------------

void BuildSafeDevicePanel(engine::GameObject& root) {
    root.SetActive(false);
    engine::ui::PlaceRect(root, {480.f, 260.f});
    engine::ui::AddPanel(root, theme::Panel());
    auto* set = engine::ui::MakeButton(root, "btnSetDevice", "Set Safe Device", {360.f, 80.f}, {0.f, 50.f},
                                       theme::Button(theme::Action::Main));
    auto* remove = engine::ui::MakeButton(root, "btnRemoveDevice", "Remove Safe Device", {360.f, 80.f},
                                          {0.f, -50.f}, theme::Button(theme::Action::Refuse));
    remove->gameObject().SetActive(false);
    auto* panel = root.AddComponent<UISafeDeviceController>();
    panel->_btnSetDevice = set;
    panel->_btnRemoveDevice = remove;
}

}  // namespace game
