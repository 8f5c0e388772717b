/*
 * Runs the e-mail verification window as a small conversation with the game server. A SHOW packet
 * opens the address page, SendCode and VerifyCode check the typed text and send it, and the reply
 * handled by ReceivedEmailVerifyPackets moves on to the code page or hides the window. The
 * processing page goes up with each request and comes down with the reply, so the server's
 * answers, not the buttons, drive the page changes. BuildEmailVerifyWindow creates the pages and
 * assigns the handles the other methods use.
 */
#include "account/security/UIEmailVerifyController.h"

#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"

namespace game {

namespace {

void SendToGame(vnet::EMAIL_VERIFY_OPCODES sub, const std::string& text) {
    if (GameClientController::Instance() == nullptr) {
        // The warning leaves the text out, since it can be a verification code and codes must not
        // reach the log.
        engine::Log::Warning("UIEmailVerifyController: no game connection; the request is not sent");
        return;
    }
    GameClientController::Send(vnet::Packets::EMAIL_VERIFY, sub, text);
}

std::string TextOf(const engine::Handle<engine::ui::InputField>& field) {
    return field ? field->text() : std::string();
}

void Clear(const engine::Handle<engine::ui::InputField>& field) {
    if (field) {
        field->SetText("");
    }
}

}  // namespace

// Looks only for the presence of both characters: "a@b" is refused for its missing dot. Whether
// the address exists is for the mailed code to prove.
bool UIEmailVerifyController::IsAcceptableAddress(std::string_view address) {
    return address.find('@') != std::string_view::npos && address.find('.') != std::string_view::npos;
}

// Counts the bytes that start a UTF-8 character. "şif" is the four bytes C5 9F 69 66; 9F is a
// continuation byte and is skipped, so the count is 3 and the code is refused, while "şifr"
// reaches 4 and passes.
bool UIEmailVerifyController::IsAcceptableCode(std::string_view code) {
    std::size_t characters = 0;
    for (unsigned char c : code) {
        // Continuation bytes of UTF-8 do not start a character.
        if ((c & 0xC0u) != 0x80u) {
            ++characters;
        }
    }
    return characters >= kMinimumCodeLength;
}

UIEmailVerifyController::UIEmailVerifyController() {
    // Registered at construction because the builder leaves the window inactive, and the SHOW
    // packet that activates it must already find a receiver.
    receivers_.AddForInstance(ReceiveTarget::UIEmailVerifyController_ReceivedEmailVerifyPackets,
                              &UIEmailVerifyController::ReceivedEmailVerifyPackets);
}

// Needs the button handles, which the builder assigns only after AddComponent, so initialisation
// has to come later than that assignment.
void UIEmailVerifyController::InitializeInstance() {
    engine::Handle<UIEmailVerifyController> self(this);
    engine::ui::WireClick(_btnSendCode, self, &UIEmailVerifyController::SendCode);
    engine::ui::WireClick(_btnVerifyCode, self, &UIEmailVerifyController::VerifyCode);
    engine::ui::WireClick(_btnClose, self, &UIEmailVerifyController::Close);
}

void UIEmailVerifyController::ReceivedEmailVerifyPackets(vnet::PacketReader& reader) {
    const int32_t sub = reader.ReadInt();
    switch (static_cast<vnet::EMAIL_VERIFY_OPCODES>(sub)) {
        case vnet::EMAIL_VERIFY_OPCODES::SHOW: {
            // Read before anything changes, so a short payload leaves the window as it was.
            const bool needsAddress = reader.ReadBool();
            const std::string address = reader.ReadString();
            UIExtensions::SetVisible(_processPage, false);
            gameObject().SetActive(true);
            UIExtensions::SetVisible(_emailPage, true);
            UIExtensions::SetVisible(_verifyPage, false);
            Clear(_inpEmail);
            Clear(_inpVerifyCode);
            if (_inpEmail) {
                if (!needsAddress) {
                    _inpEmail->SetText(address);
                }
                // An address supplied by the server is shown but cannot be edited; SendCode then
                // sends it back unchanged from the field.
                _inpEmail->readOnly = !needsAddress;
            }
            break;
        }
        case vnet::EMAIL_VERIFY_OPCODES::SEND_CODE: {
            const bool sent = reader.ReadBool();
            UIExtensions::SetVisible(_processPage, false);
            // On failure only the processing page goes away, which leaves the address page ready
            // for another try.
            if (sent) {
                UIExtensions::SetVisible(_verifyPage, true);
                UIExtensions::SetVisible(_emailPage, false);
                Clear(_inpVerifyCode);
            }
            break;
        }
        case vnet::EMAIL_VERIFY_OPCODES::VERYFY_CODE: {
            const bool verified = reader.ReadBool();
            UIExtensions::SetVisible(_processPage, false);
            if (verified) {
                gameObject().SetActive(false);
            }
            break;
        }
        default:
            // An unknown reply still ends the wait, otherwise the processing page would keep the
            // pages under it blocked.
            UIExtensions::SetVisible(_processPage, false);
            break;
    }
}

void UIEmailVerifyController::SendCode() {
    const std::string address = TextOf(_inpEmail);
    if (!IsAcceptableAddress(address)) {
        UIMessageBoxController::Show(kErrorTitle, kBadAddress, MessageBoxType::Ok);
        return;
    }
    SendToGame(vnet::EMAIL_VERIFY_OPCODES::SEND_CODE, address);
    UIExtensions::SetVisible(_processPage, true);
}

void UIEmailVerifyController::VerifyCode() {
    const std::string code = TextOf(_inpVerifyCode);
    if (!IsAcceptableCode(code)) {
        UIMessageBoxController::Show(kErrorTitle, kBadCode, MessageBoxType::Ok);
        return;
    }
    SendToGame(vnet::EMAIL_VERIFY_OPCODES::VERYFY_CODE, code);
    UIExtensions::SetVisible(_processPage, true);
}

void UIEmailVerifyController::Close() {
    // Only hides the window and tells the server nothing; the next SHOW resets pages and fields.
    gameObject().SetActive(false);
}

// --- layout --------------------------------------------------------------------

namespace {

engine::GameObject* AddPage(engine::GameObject& root, const char* name) {
    return engine::ui::MakeStretchedChild(root, name);
}

// Both pages use this size and position, so the field stays in the same place when the window
// changes page.
engine::ui::InputField* AddInput(engine::GameObject& page, const char* name, const std::string& hint) {
    return engine::ui::MakeInputField(page, name, {460.f, 60.f}, {0.f, 30.f}, theme::Field(22.f), hint);
}

engine::ui::Button* AddButton(engine::GameObject& page, const char* name, const std::string& caption) {
    return engine::ui::MakeButton(page, name, caption, {260.f, 64.f}, {0.f, -90.f},
                                  theme::Button(theme::Action::Main));
}

}  // namespace

void BuildEmailVerifyWindow(engine::GameObject& root) {
    root.SetActive(false);
    // The close button's offset depends on this size: its right edge lies at 284 + 20 = 304 of 320
    // and its top edge at 174 + 20 = 194 of 210, a margin of 16 on both sides.
    engine::ui::PlaceRect(root, {640.f, 420.f});
    engine::ui::AddPanel(root, theme::Panel());

    engine::GameObject* emailPage = AddPage(root, "EmailPage");
    auto* email = AddInput(*emailPage, "inpEmail", "E-mail");
    auto* send = AddButton(*emailPage, "btnSendCode", "Send Code");

    engine::GameObject* verifyPage = AddPage(root, "VerifyPage");
    auto* code = AddInput(*verifyPage, "inpVerifyCode", "Code");
    auto* verify = AddButton(*verifyPage, "btnVerifyCode", "Verify");
    verifyPage->SetActive(false);

    // Over both pages, and taking their presses while a request is out.
    engine::GameObject* processPage = AddPage(root, "ProcessPage");
    engine::ui::AddImage(*processPage, palette::kDim);
    engine::ui::MakeLabel(*processPage, "Text", {400.f, 60.f}, {}, 24.f, theme::Text(), "Processing...");
    processPage->SetActive(false);

    // Above the processing page: the window can be closed at any time.
    auto* close = engine::ui::MakeButton(root, "btnClose", "X", {40.f, 40.f}, {284.f, 174.f},
                                         theme::Button(theme::Action::Refuse, 18.f));

    auto* window = root.AddComponent<UIEmailVerifyController>();
    window->_emailPage = emailPage;
    window->_verifyPage = verifyPage;
    window->_processPage = processPage;
    window->_inpEmail = email;
    window->_inpVerifyCode = code;
    window->_btnSendCode = send;
    window->_btnVerifyCode = verify;
    window->_btnClose = close;
}

}  // namespace game
