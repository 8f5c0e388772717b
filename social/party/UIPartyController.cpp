#include "social/party/UIPartyController.h"

#include <algorithm>

#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"
#include "world/WorldServices.h"
#include "world/units/MainPlayer.h"

namespace game {

void UIPartyController::InitializeInstance() {
    if (instanceSafely() == this) {
        WorldServices::IsInParty = [](int socketId) {
            UIPartyController* party = instance();
            return party != nullptr && party->IsInParty(socketId);
        };
    }
}

void UIPartyController::OnDestroy() {
    if (instanceSafely() == this) {
        WorldServices::IsInParty = nullptr;
    }
}

bool UIPartyController::IsInParty(int32_t socketId) const {
    return std::any_of(shownRows.begin(), shownRows.end(),
                       [socketId](const Member& m) { return m.socketId == socketId; });
}

bool UIPartyController::CanSendParty() const {
    MainPlayer* me = MainPlayer::Instance();
    const bool inParty = me != nullptr && IsInParty(me->SocketID);
    return !inParty || (me != nullptr && me->IsPartyLeader);
}

bool UIPartyController::IsPartyKill(const std::string& killerName) const {
    return panelShown && std::any_of(shownRows.begin(), shownRows.end(),
                                     [&killerName](const Member& m) { return m.strName == killerName; });
}

void UIPartyController::SendPartyRequest(int32_t socketId) {
    GameClientController::Send(vnet::Packets::PARTY, vnet::PARTY_OPCODES::REQUEST_USER_ADD, socketId);
}

}  // namespace game
