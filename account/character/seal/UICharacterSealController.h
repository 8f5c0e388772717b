// The character seal window: after the account's activation code is
// confirmed it lists the account's characters and seals the chosen one into
// an item. Everything travels on CHARACTER_SEAL with a sub-opcode first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "account/character/seal/UICharacterSealCharacterLine.h"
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

class UICharacterSealController : public Singleton<UICharacterSealController> {
public:
    // Installs the window's receiver, which reaches the instance even while
    // the window is hidden.
    UICharacterSealController();

    static constexpr std::size_t kCodeLength = 6;
    static constexpr const char* kWrongCodeText = "Check Your Activation Code.";

    bool IsActivated = false;
    bool CodeSended = false;
    engine::Handle<engine::GameObject> _charactersPanel;
    engine::Handle<engine::GameObject> _sendActivateCodePanel;
    engine::Handle<engine::GameObject> _activatePanel;
    engine::Handle<engine::ui::Button> _btnClose;
    engine::Handle<engine::ui::Button> _btnActivate;
    engine::Handle<engine::ui::Button> _btnSendMail;
    engine::Handle<engine::ui::InputField> _inputCode;
    std::vector<engine::Handle<UICharacterSealCharacterLine>> _characterSealCharacterLines;
    engine::Handle<engine::ui::Button> _btnSealCharacter;

    // "Warrior" ... "Master Priest"; other numbers read "Unkown->" and the number.
    static std::string GetClassTitle(int32_t bClass);

    void Open();
    void ReceivedCSSPackets(vnet::PacketReader& reader);
    void RequestActivationMail();
    void ActivateCode();
    void AskSealCharacter();
    void SendSeal(int32_t userId);
    void Hide();

protected:
    void InitializeInstance() override;

private:
    void ReceivedOpen(vnet::PacketReader& reader);
    void ReceivedCodeRequest(vnet::PacketReader& reader);
    void ReceivedCodeActivation(vnet::PacketReader& reader);
    void ReceivedCharacterLists(vnet::PacketReader& reader);
    void ShowCharacterList();
    void ShowCodePanels();
    void HideAllLines();

    ReceiverSet receivers_;
};

}  // namespace game
