/*
 * Asks the server for the list of party seekers, sends the local player's own registration, and
 * rebuilds the window from the answers. Each request raises its own waiting flag, and Awaiting
 * locks the three request buttons until both flags are down, lowered by the matching reply or by
 * the timeout in Update. Rows report their toggle to the controller, which keeps the selected one
 * for whispers and invitations. Showing the window requests a fresh list and, after a delay, puts
 * the party panel out of sight; hiding the window brings the panel back.
 */
#include "social/party/UISeekingPartyController.h"

#include "core/data/GameDatas.h"
#include "core/services/InfoBar.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"
#include "social/party/UIPartyController.h"
#include "social/pm/UIPrivateMessageController.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace game {

namespace {

using vnet::SEEKING_PARTY_OPCODES;

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) {
        t->SetText(value);
    }
}

void SetShown(const engine::Handle<engine::ui::Button>& button, bool shown) {
    if (engine::ui::Button* b = button.get()) {
        b->gameObject().SetActive(shown);
    }
}

}  // namespace

std::string UISeekingPartyElement::GetClassName(uint8_t bClass) {
    return GameDatas::GetClassName(bClass);
}

void UISeekingPartyElement::Awake() {
    engine::Handle<UISeekingPartyElement> self(this);
    if (engine::ui::Toggle* toggle = _toggle.get()) {
        // The listener holds a handle instead of a bare pointer, so an event that arrives after
        // the row or the window is gone does nothing.
        toggle->onValueChanged.AddListener([self](bool on) {
            UISeekingPartyController* panel = UISeekingPartyController::instanceSafely();
            if (self && panel != nullptr) {
                panel->OnRowToggled(*self, on);
            }
        });
    }
}

// The read order is the record's layout: an int, a string, then three bytes. The loop that skips
// records in ReceivedSeekingPartyPackets repeats it, so a change here must be made there too. The
// nation is stored but not shown.
void UISeekingPartyElement::Read(vnet::PacketReader& reader) {
    SocketID = reader.ReadInt();
    strUserID = reader.ReadString();
    bNation = reader.ReadByte();
    bClass = reader.ReadByte();
    bLevel = reader.ReadByte();
    SetText(_txtCharacterName, strUserID);
    // std::to_string promotes the byte to int, so level 60 appears as the digits "60" and not as a
    // character.
    SetText(_txtLevel, std::to_string(bLevel));
    SetText(_txtClass, GetClassName(bClass));
    gameObject().SetActive(true);
}

void UISeekingPartyController::InitializeInstance() {
    // Only the registered instance wires the buttons and the packet receiver; another copy stays
    // inert.
    if (instanceSafely() != this) {
        return;
    }
    engine::Handle<UISeekingPartyController> self(this);
    engine::ui::WireClick(_btnWhisper, self, &UISeekingPartyController::WhisperSelected);
    engine::ui::WireClick(_btnInvite, self, &UISeekingPartyController::InviteSelected);
    engine::ui::WireClick(_btnRemove, self, &UISeekingPartyController::Unregister);
    engine::ui::WireClick(_btnRegister, self, &UISeekingPartyController::Register);
    engine::ui::WireClick(_btnRefresh, self, &UISeekingPartyController::Refresh);
    engine::ui::WireClick(_btnClose, self, &UISeekingPartyController::Close);
    receivers_.AddForInstance(ReceiveTarget::UISeekingPartyController_ReceivedSeekingPartyPackets,
                              &UISeekingPartyController::ReceivedSeekingPartyPackets);
    // Awake and hidden: state changes of the players arrive before the window is first opened.
    gameObject().SetActive(false);
}

void UISeekingPartyController::OnDestroy() {
    receivers_.Clear();
}

void UISeekingPartyController::Open() {
    gameObject().SetActive(true);
}

void UISeekingPartyController::Close() {
    gameObject().SetActive(false);
}

void UISeekingPartyController::OnEnable() {
    const MainPlayer* me = MainPlayer::Instance();
    // Without a main player nothing is requested and the party panel stays where it is.
    if (me == nullptr) {
        return;
    }
    ShowStateButtons();
    Refresh();
    engine::Handle<UISeekingPartyController> self(this);
    engine::Tweens::DelayedCall(
        engine::TweenTarget(gameObject()), kHidePartySeconds,
        [self] {
            // The window may have been closed during the delay; hiding the party panel then would
            // leave it hidden with no OnDisable to follow.
            if (self && self->gameObject().activeInHierarchy()) {
                self->SetPartyPanelAside(true);
            }
        },
        true);
}

void UISeekingPartyController::OnDisable() {
    SetPartyPanelAside(false);
}

void UISeekingPartyController::SetPartyPanelAside(bool aside) {
    UIPartyController* party = UIPartyController::instanceSafely();
    engine::ui::CanvasGroup* group = party != nullptr ? party->CanvasGroup() : nullptr;
    if (group == nullptr) {
        return;
    }
    // Out of sight and out of the way of the pointer, as if turned edge-on.
    group->SetAlpha(aside ? 0.f : 1.f);
    group->SetBlocksRaycasts(!aside);
}

void UISeekingPartyController::ShowStateButtons() {
    const MainPlayer* me = MainPlayer::Instance();
    // A missing main player counts as not seeking, so exactly one of the two buttons is meant to
    // show: Register here, Remove once the player is registered.
    const bool seeking = me != nullptr && me->IsSeekingParty;
    SetShown(_btnRemove, seeking);
    SetShown(_btnRegister, !seeking);
}

void UISeekingPartyController::DestroyRows() {
    for (const auto& row : elements) {
        if (UISeekingPartyElement* r = row.get()) {
            engine::Destroy(&r->gameObject());
        }
    }
    elements.clear();
    // The selection pointed at one of the destroyed rows. Until another row is switched on,
    // whisper and invite do nothing.
    CurrentSelectedElement.reset();
}

// Call this after changing either waiting flag. It sets the buttons from both flags and restarts
// the one clock they share: with a state change sent at 0 s and the window reopened at 4 s, the
// new list request moves the limit for both to 14 s.
void UISeekingPartyController::Awaiting() {
    awaitingSince_ = engine::Time::unscaledTime();
    for (const auto& button : {_btnRefresh, _btnRegister, _btnRemove}) {
        if (engine::ui::Button* b = button.get()) {
            b->SetInteractable(!AwaitingReply());
        }
    }
}

void UISeekingPartyController::Update() {
    if (AwaitingReply() && engine::Time::unscaledTime() - awaitingSince_ >= kReplySeconds) {
        // Both flags must fall before Awaiting runs, or the buttons would stay locked. With them
        // down the condition above fails, so the line is written once per timeout.
        awaitingList_ = false;
        awaitingState_ = false;
        Awaiting();
        InfoBar::WriteText(kNoReplyLine);
    }
}

void UISeekingPartyController::Refresh() {
    // The old rows go as soon as the request is sent, so the list is empty while waiting and no
    // outdated player can be picked.
    DestroyRows();
    GameClientController::Send(vnet::Packets::SEEKING_PARTY, SEEKING_PARTY_OPCODES::REQUEST_SEEKINGS);
    awaitingList_ = true;
    Awaiting();
}

void UISeekingPartyController::SendState(bool seeking) {
    GameClientController::Send(vnet::Packets::SEEKING_PARTY, SEEKING_PARTY_OPCODES::STATE_CHANGE, seeking);
    awaitingState_ = true;
    Awaiting();
}

void UISeekingPartyController::Register() {
    SendState(true);
}

void UISeekingPartyController::Unregister() {
    SendState(false);
}

void UISeekingPartyController::WhisperSelected() {
    if (const UISeekingPartyElement* row = CurrentSelectedElement.get()) {
        UIPrivateMessageController::RequestPM(row->SocketID);
    }
}

void UISeekingPartyController::InviteSelected() {
    if (const UISeekingPartyElement* row = CurrentSelectedElement.get()) {
        UIPartyController::SendPartyRequest(row->SocketID);
    }
}

void UISeekingPartyController::OnRowToggled(UISeekingPartyElement& row, bool on) {
    if (on) {
        CurrentSelectedElement = &row;
    } else if (CurrentSelectedElement.get() == &row) {
        CurrentSelectedElement.reset();
    }
}

void UISeekingPartyController::ReceivedSeekingPartyPackets(vnet::PacketReader& reader) {
    switch (static_cast<SEEKING_PARTY_OPCODES>(reader.ReadInt())) {
        case SEEKING_PARTY_OPCODES::STATE_CHANGE: {
            UnitController* units = UnitController::instanceSafely();
            PlayerBase* player = units != nullptr ? units->GetPlayer(reader.ReadInt()) : nullptr;
            // An announcement about a player who is not known here is dropped.
            if (player == nullptr) {
                return;
            }
            player->ChangeSeekingPartyState(reader.ReadBool());
            // Only the local player's own change ends the wait. The Register and Remove buttons
            // therefore swap on the server's word, not on the click, and after the state has been
            // passed to the player they read it from.
            if (player->IsMainPlayer()) {
                awaitingState_ = false;
                Awaiting();
                ShowStateButtons();
            }
            break;
        }
        case SEEKING_PARTY_OPCODES::REQUEST_SEEKINGS: {
            // Cleared again although Refresh already did so, so a second list replaces the first
            // instead of adding to it.
            DestroyRows();
            awaitingList_ = false;
            Awaiting();
            engine::GameObject* parent = _rowsParent.get();
            for (int count = reader.ReadShort(); count > 0; --count) {
                if (parent == nullptr || !_seekingPartyElementPrefab) {
                    // Without a place for rows the records are still read through.
                    reader.ReadInt();
                    reader.ReadString();
                    reader.ReadByte();
                    reader.ReadByte();
                    reader.ReadByte();
                    continue;
                }
                engine::GameObject* object =
                    engine::Templates::Instantiate(_seekingPartyElementPrefab, parent, "Row");
                auto* row = object->GetComponent<UISeekingPartyElement>();
                if (row == nullptr) {
                    engine::Destroy(object);
                    continue;
                }
                // Listed before it is read: if the reader throws, the next DestroyRows still finds
                // the half-filled row.
                elements.emplace_back(row);
                row->Read(reader);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace game
