// The seeking-party window: registers the local player as looking for a
// party or takes it off, lists the players who are looking (name, class,
// level), and whispers to or invites the one selected. Every player's state
// also shows on its name plate as the server announces it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Templates.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine::ui {
class Button;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class UISeekingPartyElement : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _txtCharacterName;
    engine::Handle<engine::ui::Text> _txtClass;
    engine::Handle<engine::ui::Text> _txtLevel;
    engine::Handle<engine::ui::Toggle> _toggle;
    int32_t SocketID = -1;
    std::string strUserID;
    uint8_t bNation = 0;
    uint8_t bClass = 0;
    uint8_t bLevel = 0;

    // One row of the list. Throws the reader's errors.
    void Read(vnet::PacketReader& reader);
    static std::string GetClassName(uint8_t bClass);

protected:
    void Awake() override;
};

class UISeekingPartyController : public Singleton<UISeekingPartyController> {
public:
    // The party panel steps aside this long after the window shows.
    static constexpr float kHidePartySeconds = 1.0f;
    // A list or a state change not answered within this time is given up, with a line saying so.
    static constexpr double kReplySeconds = 10.0;
    static constexpr const char* kNoReplyLine = "The party finder did not answer; try again.";

    // Set by the layout builder: rows are made from the template under `_rowsParent`.
    engine::Handle<engine::ui::Button> _btnWhisper;
    engine::Handle<engine::ui::Button> _btnInvite;
    engine::Handle<engine::ui::Button> _btnRemove;
    engine::Handle<engine::ui::Button> _btnRegister;
    engine::Handle<engine::ui::Button> _btnRefresh;
    engine::Handle<engine::ui::Button> _btnClose;
    engine::TemplateBuilder _seekingPartyElementPrefab;
    engine::Handle<engine::GameObject> _rowsParent;

    std::vector<engine::Handle<UISeekingPartyElement>> elements;
    engine::Handle<UISeekingPartyElement> CurrentSelectedElement;

    void Open();
    void Close();
    void Refresh();
    void Register();
    void Unregister();
    void WhisperSelected();
    void InviteSelected();
    void OnRowToggled(UISeekingPartyElement& row, bool on);
    bool AwaitingReply() const { return awaitingList_ || awaitingState_; }
    // SEEKING_PARTY from the server. Throws the reader's errors.
    void ReceivedSeekingPartyPackets(vnet::PacketReader& reader);

    void Update() override;

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ReceiverSet receivers_;
    bool awaitingList_ = false;
    bool awaitingState_ = false;
    double awaitingSince_ = 0.0;

    void ShowStateButtons();
    void DestroyRows();
    void SendState(bool seeking);
    void SetPartyPanelAside(bool aside);
    void Awaiting();
};

// The window's layout, hidden until it is opened.
void BuildSeekingPartyPanel(engine::GameObject& root);

}  // namespace game
