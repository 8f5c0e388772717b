// The e-mail verification window, opened by the game server: the player
// gives an address, the server mails a code, the player types it back. Three
// pages: the address, the code, and "processing" while a request is out.
// Codes are secrets: never logged.
#pragma once

#include <string>
#include <string_view>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

namespace game {

class UIEmailVerifyController : public Singleton<UIEmailVerifyController> {
public:
    // Installs the window's receiver, which reaches the instance even while
    // the window is hidden.
    UIEmailVerifyController();

    static constexpr std::size_t kMinimumCodeLength = 4;
    static constexpr const char* kErrorTitle = "Error";
    static constexpr const char* kBadAddress =
        "Lütfen Gecerli bir mail adresi giriniz.\nPlease enter a valid email address.";
    static constexpr const char* kBadCode = "Lütfen Geçerli Bir Kod Girin.\nPlease Enter a Valid Code.";

    // Set by the layout builder.
    engine::Handle<engine::GameObject> _emailPage;
    engine::Handle<engine::GameObject> _verifyPage;
    engine::Handle<engine::GameObject> _processPage;
    engine::Handle<engine::ui::InputField> _inpEmail;
    engine::Handle<engine::ui::InputField> _inpVerifyCode;
    engine::Handle<engine::ui::Button> _btnSendCode;
    engine::Handle<engine::ui::Button> _btnVerifyCode;
    engine::Handle<engine::ui::Button> _btnClose;

    // Handler of EMAIL_VERIFY from the game server. Throws the reader's errors.
    void ReceivedEmailVerifyPackets(vnet::PacketReader& reader);
    void SendCode();
    void VerifyCode();
    void Close();

    static bool IsAcceptableAddress(std::string_view address);
    // At least four characters (code points, not bytes).
    static bool IsAcceptableCode(std::string_view code);

protected:
    void InitializeInstance() override;

private:
    ReceiverSet receivers_;
};

// The window: the address page (input, Send Code), the code page (input,
// Verify), the processing page over both, and a close button; it starts hidden.
void BuildEmailVerifyWindow(engine::GameObject& root);

}  // namespace game
