// What the client controllers ask of the login, server-list, nation and
// character screens. The account screens implement it and install themselves
// with LoginEvents::Set; without one the handlers that need it fail at the
// dispatch edge (logged, payload dropped) and the reset steps skip it.
#pragma once

#include <cstdint>

#include "net/PacketReader.h"

namespace game {

class LoginEvents {
public:
    virtual ~LoginEvents() = default;

    // The installed screens, or null.
    static LoginEvents* Get() { return current_; }
    static void Set(LoginEvents* events) { current_ = events; }
    // The installed screens; throws TargetMissing naming `target` when none.
    static LoginEvents& Require(const char* target);

    // Login server replies.
    virtual void ReceiveLoginPacket(vnet::PacketReader& reader) {}
    virtual void ReceivedOTP() {}
    virtual void ReceivedChangePassword(vnet::PacketReader& reader) {}
    virtual void ReceivedDeleteAccount(vnet::PacketReader& reader) {}
    virtual void ReceivedPatternPackets(vnet::PacketReader& reader) {}
    virtual void ReceiveServerList(vnet::PacketReader& reader) {}
    // The login connection could not be set up; the error box is already shown.
    virtual void OnConnectionFailed() {}
    // The login connection dropped before anything arrived.
    virtual void DisconnectedWithPacketless() {}

    // Game server: login result, queue, return to the login panel.
    virtual void GameServerConnected(bool success) {}
    virtual void GameServerDisconnected() {}
    virtual void DestroyGameServerConnectingMSGBox() {}

    // Nation select.
    virtual void SetSelectedNation(uint8_t bNation) {}
    virtual void SetLoginPanelVisible(bool visible) {}
    virtual void DestroyNationSelectingMsgBox() {}
    virtual void SetNationSelectVisible(bool visible) {}
    virtual void SetCharacterSelectVisible(bool visible) {}

    // Character screens and account windows on the game connection.
    virtual void ReceivedCharacterCreate(vnet::PacketReader& reader) {}
    virtual void ReceiveCharacterSelect(vnet::PacketReader& reader) {}
    virtual void ReceivedCharacterInfos(vnet::PacketReader& reader) {}
    virtual void ReceivedDeleteCharacterPacket(vnet::PacketReader& reader) {}
    virtual void ReceivedNationChangePackets(vnet::PacketReader& reader) {}
    virtual void ReceivedSafeDevicePackets(vnet::PacketReader& reader) {}
    virtual void ReceivedCSSPackets(vnet::PacketReader& reader) {}
    virtual void ReceivedEmailVerifyPackets(vnet::PacketReader& reader) {}

private:
    static inline LoginEvents* current_ = nullptr;
};

}  // namespace game
