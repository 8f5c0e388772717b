// The safe-device panel of the game screen: binds the account to the device
// in use, or removes the binding, as the game server reports. A report that
// the account is limited (play from a foreign device) ends the session.
#pragma once

#include <cstdint>
#include <string>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace game {

class UISafeDeviceController : public Singleton<UISafeDeviceController> {
public:
    // Installs the window's receiver, which reaches the instance even while
    // the window is hidden.
    UISafeDeviceController();

    static constexpr const char* kLineColor = "FFEB04FF";

    static constexpr const char* kTitle = "Safe Device";
    static constexpr const char* kSetText =
        "Suan Oynadıgınız Cihazı Güvenli Olarak Tanimak İstiyor musunuz ?\r\nBaşka Cihazlardan Charınıza "
        "Giris "
        "Yapılamayacaktır. İptal Etmek İstersenız Panele Giriş Yaparak Kaldırabilirsiniz.\n";
    static constexpr const char* kSetLine =
        "Do you want to securely recognize the device you are currently playing on?You will not be able to "
        "enter "
        "your char from other devices. If you want to cancel it, you can remove it by logging into the "
        "panel.";
    static constexpr const char* kRemoveText =
        "Guvenli Cihazi Kaldirmak Istedigine Emin Misin ? ( ÖNERİLMEZ )\nAre you sure you want to remove the "
        "secure device? (NOT RECOMMENDED)";
    static constexpr const char* kLimitedTitle = "Account Limited";
    static constexpr const char* kLimitedText =
        "Yabanci Cihaz Tespit Edildi. Hesap Kisitlandi.\r\nGuvenli Cihazi iptal etmek icin panele giris "
        "yaparak "
        "kaldirabilirsiniz.\n";
    static constexpr const char* kLimitedLine =
        "Foreign Device Detected. Account Restricted.To cancel the Secure Device, you can remove it by "
        "logging "
        "into the panel.";

    // Set by the layout builder.
    engine::Handle<engine::ui::Button> _btnSetDevice;
    engine::Handle<engine::ui::Button> _btnRemoveDevice;

    // Handler of SAFE_DEVICE from the game server. Throws the reader's errors.
    void ReceivedSafeDevicePackets(vnet::PacketReader& reader);
    void ConfirmSetDevice();
    void ConfirmRemoveDevice();
    void ShowAccountLimited();

    // The line as the chat bar shows it, in the panel's yellow.
    static std::string ColoredLine(const std::string& text);

protected:
    void InitializeInstance() override;

private:
    static void WriteChatLine(const std::string& text);

    ReceiverSet receivers_;
};

// The panel: the set and remove buttons (remove hidden until the server
// reports a binding); it starts hidden, opened from the game screen.
void BuildSafeDevicePanel(engine::GameObject& root);

}  // namespace game
