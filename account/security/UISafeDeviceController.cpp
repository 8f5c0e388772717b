#include "account/security/UISafeDeviceController.h"

#include "core/services/ChatBar.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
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

namespace {

engine::ui::Button* AddButton(engine::GameObject& parent, const char* name, const char* label, float y) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({360.f, 80.f});
    rect->SetAnchoredPosition({0.f, y});
    object->AddComponent<engine::ui::Image>();
    engine::GameObject* text = engine::GameObject::Create("Text", object);
    text->AddComponent<engine::ui::RectTransform>()->StretchToParent();
    auto* t = text->AddComponent<engine::ui::Text>();
    t->SetText(label);
    t->SetRaycastTarget(false);
    return object->AddComponent<engine::ui::Button>();
}

}  // namespace

void BuildSafeDevicePanel(engine::GameObject& root) {
    root.SetActive(false);
    auto* rect = root.AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({480.f, 260.f});
    root.AddComponent<engine::ui::Image>()->SetColor({0.f, 0.f, 0.f, 0.8f});
    auto* set = AddButton(root, "btnSetDevice", "Set Safe Device", 50.f);
    auto* remove = AddButton(root, "btnRemoveDevice", "Remove Safe Device", -50.f);
    remove->gameObject().SetActive(false);
    auto* panel = root.AddComponent<UISafeDeviceController>();
    panel->_btnSetDevice = set;
    panel->_btnRemoveDevice = remove;
}

}  // namespace game
