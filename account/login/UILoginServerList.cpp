// The server-list half of the login screen: building the list, choosing a
// server and connecting to it.
#include <fmt/format.h>

#include <memory>

#include "account/login/GameServerLink.h"
#include "account/login/LoginTransition.h"
#include "account/login/UILoginController.h"
#include "account/login/UIServerListElement.h"
#include "account/login/UIServerNameElement.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/ui/window/UIAnimatedPanel.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "netclient/LoginClientController.h"

namespace game {

// Both ways out of BuildServerList end with a FadeOut, which undoes the FadeIn started here. The
// screen is held by handle and looked up again when the fade calls back, because it can be
// destroyed in between.
void UILoginController::ReceiveServerList(vnet::PacketReader& reader) {
    // The rows are read after the fade, when this reader is long gone.
    auto copy = std::make_shared<vnet::PacketReader>(reader);
    engine::Handle<UILoginController> self(this);
    LoginTransition& transition = LoginTransition::Get();
    transition.SetImage("serverlist");
    transition.FadeIn([self, copy] {
        if (UILoginController* screen = self.get()) {
            screen->BuildServerList(*copy);
        }
    });
}

// Reads the whole reply into groups before touching the screen, so a reply that fails halfway
// destroys no line and leaves no half-built list; the player is sent back to the login panel
// instead.
void UILoginController::BuildServerList(vnet::PacketReader& reader) {
    std::vector<ServerGroup> groups;
    try {
        groups = ReadServerGroups(reader);
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("UILoginController: server list dropped - {0}", e.what()));
        SetWaiting(false);
        OpenLoginPanel();
        LoginTransition::Get().FadeOut(nullptr);
        return;
    }

    SetWaiting(false);
    if (_loginPanel) {
        _loginPanel->Close(true);
    }
    // Two lists have to go: the group lines held by this screen, and the server entries, which sit
    // in a static list shared by every line and would otherwise outlive the lines that made them.
    UIExtensions::DestroyAllAndClear(serverListElements);
    UIServerListElement::DestroyAllElements();

    UIServerListElement* prefab = _serverListElementsPrefab.get();
    engine::GameObject* parent = prefab ? prefab->gameObject().parent() : nullptr;
    for (const ServerGroup& group : groups) {
        // Without a prefab no line is made, yet the steps after the loop still run: the panel
        // opens empty and the login connection is closed.
        if (prefab == nullptr) {
            break;
        }
        engine::GameObject* object = engine::Templates::Instantiate(UIServerListElement::kTemplate, parent);
        UIServerListElement* line = object ? object->GetComponent<UIServerListElement>() : nullptr;
        if (line == nullptr) {
            engine::Log::Error("UILoginController: the server line template makes no line");
            break;
        }
        if (line->Toggle()) {
            // Set silently, since a notified change would reach OnToggleChanged, which clears the
            // chosen server and rebuilds the shared entries.
            line->Toggle()->SetIsOnWithoutNotify(false);
            if (parent != nullptr) {
                line->Toggle()->SetGroup(parent->GetComponent<engine::ui::ToggleGroup>());
            }
        }
        engine::Handle<UIServerListElement> handle(line);
        // SetData calls this before it returns, for a row whose ID is the stored last server. The
        // toggle is switched on silently and the entries are loaded directly, bypassing
        // OnToggleChanged, which would go on to choose the first entry. With rows 5 and 7 and a
        // stored ID of 7, server 7 therefore stays chosen.
        line->SetData(group, [handle](bool on) {
            UIServerListElement* l = handle.get();
            if (l == nullptr || !on) {
                return;
            }
            if (l->Toggle()) {
                l->Toggle()->SetIsOnWithoutNotify(true);
            }
            l->LoadAllSubServer();
        });
        serverListElements.push_back(handle);
        object->SetActive(true);
    }

    // Has to follow the loop: filling the lines can set LastSelectedServer through
    // LoadAllSubServer, and the label reads it.
    RefreshLastServerLabel();
    InstantiateOgre();
    if (_serverListPanel) {
        _serverListPanel->Open();
    }
    if (LoginClientController* login = LoginClientController::Instance()) {
        login->Disconnect();
    }
    LoginTransition::Get().FadeOut(nullptr);
}

// Changes the label only. Unlike RefreshLastServerLabel it leaves the full list's visibility
// alone, so the list does not fold away while the player is choosing in it.
void UILoginController::OnSelectedServerChanged() {
    if (_txtLastSelectedServerName) {
        _txtLastSelectedServerName->SetText(LastSelectedServer.ServerName);
    }
}

void UILoginController::RefreshLastServerLabel() {
    // An ID of -1 is the starting value of LastSelectedServer, meaning no server has been chosen
    // yet; only then is the full list shown at once.
    const bool none = LastSelectedServer.ID == -1;
    if (_txtLastSelectedServerName) {
        _txtLastSelectedServerName->SetText(none ? std::string("Select Server")
                                                 : LastSelectedServer.ServerName);
    }
    UIExtensions::SetVisible(_allServerListParent, none);
}

void UILoginController::ConnectToSelectedServer() {
    // An ID of 0 means nothing is chosen: opening or closing a group and switching off the chosen
    // entry both write it.
    if (CurrentSelectedServerData.ID == 0) {
        return;
    }
    // Copied because the static selection can change during the 0.5 s delay and the connect
    // attempts; the whole chain keeps the server that was chosen at the press.
    const ServerData target = CurrentSelectedServerData;
    // The box's own close is the same 0.25 s in-back shrink, and marks it closing.
    if (UIMessageBox* old = connectingMessageBox.get()) {
        old->Destroy();
    }
    UIMessageBox* box =
        UIMessageBoxController::Instance().CreateMessageBox("-", "Connecting...", MessageBoxType::None);
    if (box != nullptr) {
        box->ToggleRaycastTarget(true, false);
    }
    connectingMessageBox = engine::Handle<UIMessageBox>(box);

    // A second press replaces the pending attempt instead of adding one.
    pendingConnect_.Kill(false);
    engine::Handle<UILoginController> self(this);
    pendingConnect_ = engine::Tweens::DelayedCall(
        engine::TweenTarget(gameObject()), kConnectDelaySeconds,
        [self, target] {
            if (UILoginController* screen = self.get()) {
                screen->ConnectAttempts(target);
            }
        },
        /*realtime=*/true);
}

void UILoginController::ConnectAttempts(ServerData target) {
    // Killing pendingConnect_ stops only a delayed call that has not fired yet. A press made while
    // probes or attempts are running gets past that, and this flag keeps it from starting a second
    // chain.
    if (gameConnectUnderWay_) {
        engine::Log::Warning("UILoginController: a game server connect is already under way");
        return;
    }
    if (GameServerLink::HasConnection()) {
        // A refused login that the server did not close: ask again on the same
        // connection; any other server needs the old connection gone first,
        // and its loss brings the login panel back.
        if (target == ConnectedServerData) {
            GameServerLink::SendLogin(loginKey, BuildVersion());
        } else {
            engine::Log::Warning("UILoginController: closing the previous game connection");
            DestroyGameServerConnectingMSGBox();
            GameServerLink::Disconnect();
        }
        return;
    }
    // The probes and the connects wait on workers, so the "Connecting..." box stays live.
    gameConnectUnderWay_ = true;
    engine::Handle<UILoginController> self(this);
    // The probe's result is ignored: whatever it reports, the attempts start at number 1.
    LoginClientController::CheckConnectionChallange(target.ServerIP, target.Port, [self, target](bool) {
        if (UILoginController* screen = self.get()) {
            screen->ConnectAttempt(target, 1);
        }
    });
}

// Attempts are numbered from 1 and each failure calls this again with the next number. With
// kConnectAttempts at 4, attempts 1 to 4 try to connect; the call with 5 connects nothing, clears
// the flag so that a new press can work, and reports the failure.
void UILoginController::ConnectAttempt(ServerData target, int attempt) {
    if (attempt > kConnectAttempts) {
        gameConnectUnderWay_ = false;
        DestroyGameServerConnectingMSGBox();
        ShowConnectionFailed();
        return;
    }
    engine::Handle<UILoginController> self(this);
    const bool started =
        GameServerLink::ConnectAsync(target.ServerIP, target.Port, [self, target, attempt](bool connected) {
            UILoginController* screen = self.get();
            if (screen == nullptr) {
                return;
            }
            if (!connected) {
                screen->ConnectAttempt(target, attempt + 1);
                return;
            }
            // The "Connecting..." box stays up here, because a connection is not yet a login;
            // GameServerConnected removes it when the result arrives. ConnectedServerData is what
            // lets ConnectAttempts recognise a later press for the same server.
            screen->gameConnectUnderWay_ = false;
            ConnectedServerData = target;
            GameServerLink::SendLogin(screen->loginKey, BuildVersion());
        });
    // A connect that could not even start counts as a failed attempt, and the next follows at
    // once; the attempt limit also bounds this recursion.
    if (!started) {
        ConnectAttempt(target, attempt + 1);
    }
}

void UILoginController::ShowConnectionFailed() {
    if (UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox("-", "Connection Failed",
                                                                                MessageBoxType::Ok)) {
        box->ToggleRaycastTarget(true, true);
    }
}

void UILoginController::ReceivedGameLogin(vnet::PacketReader& reader) {
    GameServerConnected(reader.ReadInt() == 1);
}

// A refusal leaves the server list open and the connection untouched, so another press for the
// same server can send the login again through ConnectAttempts.
void UILoginController::GameServerConnected(bool accepted) {
    DestroyGameServerConnectingMSGBox();
    if (accepted) {
        if (_serverListPanel) {
            _serverListPanel->Close(true);
        }
        return;
    }
    ShowConnectionFailed();
}

// Can be called with no box up: the handle is checked first and emptied afterwards, so a repeated
// call finds nothing to destroy.
void UILoginController::DestroyGameServerConnectingMSGBox() {
    if (UIMessageBox* box = connectingMessageBox.get()) {
        box->Destroy();
    }
    connectingMessageBox.reset();
}

}  // namespace game
