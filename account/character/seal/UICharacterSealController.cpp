/*
 * Runs the character seal dialogue with the server, where each message on CHARACTER_SEAL starts
 * with a sub-opcode. Open sends a request, and the reply shows the window on the page that fits
 * the account: mail request, code entry or character list. IsActivated and CodeSended hold the
 * last reported state and decide the page. Entering the list page requests the characters, whose
 * reply fills the lines; a confirmed choice is sent as SEAL. Messages for the info and unseal
 * windows also arrive here and are passed on.
 */
#include "account/character/seal/UICharacterSealController.h"

#include <fmt/format.h>

#include "account/character/seal/UICharacterSealInfo.h"
#include "account/character/seal/UICharacterUnSealController.h"
#include "core/services/InfoBar.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"

namespace game {

namespace {

using Sub = vnet::CHARACTER_SEAL_OPCODES;

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) {
        o->SetActive(shown);
    }
}

// For requests that consist of the sub-opcode alone; those with more fields build their own
// packet.
void SendSub(Sub sub) {
    vnet::PacketWriter writer(vnet::Packets::CHARACTER_SEAL);
    writer.WriteInt(static_cast<int32_t>(sub));
    GameClientController::Send(writer);
}

// Codes are counted as the player sees them: one per code point.
std::size_t CodePoints(const std::string& utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so only the first byte
        // of a character counts: the two bytes C3 A9 of an accented e add 1.
        if ((c & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

}  // namespace

std::string UICharacterSealController::GetClassTitle(int32_t bClass) {
    switch (bClass) {
        case 1:
            return "Warrior";
        case 2:
            return "Rogue";
        case 3:
            return "Magician";
        case 4:
            return "Priest";
        case 6:
            return "Master Warrior";
        case 8:
            return "Master Rogue";
        case 10:
            return "Master Magician";
        case 12:
            return "Master Priest";
        default:
            return "Unkown->" + std::to_string(bClass);
    }
}

UICharacterSealController::UICharacterSealController() {
    // Registered on construction and not on opening, because the window is still hidden when the
    // reply that shows it comes in.
    receivers_.AddForInstance(ReceiveTarget::UICharacterSealController_ReceivedCSSPackets,
                              &UICharacterSealController::ReceivedCSSPackets);
}

void UICharacterSealController::InitializeInstance() {
    engine::Handle<UICharacterSealController> self(this);
    engine::ui::WireClick(_btnClose, self, &UICharacterSealController::Hide);
    engine::ui::WireClick(_btnActivate, self, &UICharacterSealController::ActivateCode);
    engine::ui::WireClick(_btnSendMail, self, &UICharacterSealController::RequestActivationMail);
    engine::ui::WireClick(_btnSealCharacter, self, &UICharacterSealController::AskSealCharacter);
}

void UICharacterSealController::Hide() {
    gameObject().SetActive(false);
}

void UICharacterSealController::Open() {
    // Nothing is shown yet; ReceivedOpen activates the window once the server has answered.
    SendSub(Sub::REQ_OPEN);
}

void UICharacterSealController::ReceivedCSSPackets(vnet::PacketReader& reader) {
    // Reading the sub-opcode moves the reader on, so each handler starts at its own first field
    // and must not read the sub-opcode again.
    const int32_t sub = reader.ReadInt();
    switch (static_cast<Sub>(sub)) {
        case Sub::REQ_OPEN:
            ReceivedOpen(reader);
            break;
        case Sub::CHARACTER_LISTS:
            ReceivedCharacterLists(reader);
            break;
        case Sub::CHARACTER_INFO:
            if (UICharacterSealInfo* info = UICharacterSealInfo::instance()) {
                info->ReceivedCharacterSealInfoPacket(reader);
            } else {
                engine::Log::Warning(
                    "UICharacterSealController: no seal info window; CHARACTER_INFO dropped");
            }
            break;
        case Sub::CODE_ACTIVATION:
            ReceivedCodeActivation(reader);
            break;
        case Sub::REQ_CODE_ACTIVATION:
            ReceivedCodeRequest(reader);
            break;
        case Sub::CHARACTER_LIST_FOR_UNSEAL:
            if (UICharacterUnSealController* unseal = UICharacterUnSealController::instance()) {
                unseal->ReceivedPackets(reader);
            } else {
                engine::Log::Warning("UICharacterSealController: no unseal window; the list is dropped");
            }
            break;
        default:
            // SEAL, UNSEAL and unknown values carry nothing for the client.
            break;
    }
}

void UICharacterSealController::ReceivedOpen(vnet::PacketReader& reader) {
    // Both flags are read before any state changes, and in the order they were written: activated,
    // then code sent.
    const bool activated = reader.ReadBool();
    const bool codeSent = reader.ReadBool();
    IsActivated = activated;
    CodeSended = codeSent;
    // The panels may still be as an earlier opening left them, so all three are hidden before one
    // is chosen.
    SetShown(_charactersPanel, false);
    SetShown(_sendActivateCodePanel, false);
    SetShown(_activatePanel, false);
    if (IsActivated) {
        ShowCharacterList();
    } else {
        SetShown(_sendActivateCodePanel, !CodeSended);
        SetShown(_activatePanel, CodeSended);
    }
    gameObject().SetActive(true);
}

void UICharacterSealController::RequestActivationMail() {
    SendSub(Sub::REQ_CODE_ACTIVATION);
}

void UICharacterSealController::ReceivedCodeRequest(vnet::PacketReader& reader) {
    CodeSended = reader.ReadBool();
    // A refusal leaves the panels alone, so the player can still use the mail button to try again.
    if (CodeSended) {
        SetShown(_sendActivateCodePanel, false);
        SetShown(_activatePanel, true);
    }
}

void UICharacterSealController::ActivateCode() {
    const engine::ui::InputField* input = _inputCode.get();
    const std::string code = input != nullptr ? input->text() : std::string();
    // The length must match exactly. A missing input field counts as an empty code, and a code of
    // the wrong length is reported on the info bar without troubling the server.
    if (CodePoints(code) != kCodeLength) {
        InfoBar::WriteText(kWrongCodeText);
        return;
    }
    vnet::PacketWriter writer(vnet::Packets::CHARACTER_SEAL);
    writer.WriteInt(static_cast<int32_t>(Sub::CODE_ACTIVATION));
    writer.WriteString(code);
    GameClientController::Send(writer);
}

void UICharacterSealController::ReceivedCodeActivation(vnet::PacketReader& reader) {
    IsActivated = reader.ReadBool();
    if (IsActivated) {
        ShowCharacterList();
    } else {
        SetShown(_charactersPanel, false);
        // After a failed activation CodeSended decides the page: the code entry stays if a code
        // was sent, otherwise the mail request comes back.
        ShowCodePanels();
    }
}

void UICharacterSealController::ShowCodePanels() {
    SetShown(_sendActivateCodePanel, !CodeSended);
    SetShown(_activatePanel, CodeSended);
}

void UICharacterSealController::ShowCharacterList() {
    SetShown(_charactersPanel, true);
    SetShown(_sendActivateCodePanel, false);
    SetShown(_activatePanel, false);
    // The lines still hold the previous list, so they stay hidden until the answer to the request
    // below arrives.
    HideAllLines();
    SendSub(Sub::CHARACTER_LISTS);
}

void UICharacterSealController::HideAllLines() {
    for (const auto& handle : _characterSealCharacterLines) {
        if (auto* line = handle.get()) {
            line->gameObject().SetActive(false);
        }
    }
}

void UICharacterSealController::ReceivedCharacterLists(vnet::PacketReader& reader) {
    struct Record {
        int32_t userId;
        std::string name;
        uint8_t level;
        uint8_t cls;
        bool disabled;
    };
    // The whole list first: a cut-off one leaves the lines as they were.
    const uint8_t count = reader.ReadByte();
    std::vector<Record> records;
    records.reserve(count);
    for (uint8_t i = 0; i < count; ++i) {
        Record r{};
        // The reads must keep this order, id, name, level, class and disabled flag, because the
        // fields follow each other without markers and a swap would shift everything after it.
        r.userId = reader.ReadInt();
        r.name = reader.ReadString();
        r.level = reader.ReadByte();
        r.cls = reader.ReadByte();
        r.disabled = reader.ReadBool();
        records.push_back(std::move(r));
    }
    if (records.size() > _characterSealCharacterLines.size()) {
        engine::Log::Warning(fmt::format("Character seal list has {0} characters; the window shows {1}",
                                         records.size(), _characterSealCharacterLines.size()));
        // Extra characters are cut off so that the index below stays within the lines: with 8
        // lines and 10 records, the last two are not shown.
        records.resize(_characterSealCharacterLines.size());
    }
    HideAllLines();
    for (std::size_t i = 0; i < records.size(); ++i) {
        UICharacterSealCharacterLine* line = _characterSealCharacterLines[i].get();
        if (line == nullptr) {
            continue;
        }
        const Record& r = records[i];
        // Data goes in before the line is shown; SetData also clears the toggle, so a new list
        // starts with nothing chosen.
        line->SetData(r.userId, r.name, r.level, r.cls, r.disabled);
        line->gameObject().SetActive(true);
    }
}

void UICharacterSealController::AskSealCharacter() {
    const UICharacterSealCharacterLine* chosen = nullptr;
    for (const auto& handle : _characterSealCharacterLines) {
        if (const auto* line = handle.get(); line != nullptr && line->IsChosen()) {
            chosen = line;
            break;
        }
    }
    // With no line chosen the button does nothing and no box appears.
    if (chosen == nullptr) {
        return;
    }
    // Here strUserID is the character's name, while the number sent to the server is UserID.
    const std::string message = fmt::format("{0}\nLevel:{1}\nClass:{2}\nDo you want to seal this character?",
                                            chosen->strUserID, chosen->bLevel, GetClassTitle(chosen->bClass));
    UIMessageBox* box = UIMessageBoxController::Show("Character Seal", message, MessageBoxType::OkCancel);
    if (box == nullptr) {
        return;
    }
    // The id is taken now: a list that arrives while the box is open must not change who is sealed.
    const int32_t userId = chosen->UserID;
    // The window may be gone by the time the player answers, so the action goes through a handle
    // and does nothing if it is.
    engine::Handle<UICharacterSealController> self(this);
    box->ActionOK([self, userId] {
        if (auto* window = self.get()) {
            window->SendSeal(userId);
        }
    });
}

void UICharacterSealController::SendSeal(int32_t userId) {
    vnet::PacketWriter writer(vnet::Packets::CHARACTER_SEAL);
    writer.WriteInt(static_cast<int32_t>(Sub::SEAL));
    writer.WriteInt(userId);
    GameClientController::Send(writer);
    // The window closes at once without waiting for a result; the list is requested afresh the
    // next time an activated account opens it.
    Hide();
}

}  // namespace game
