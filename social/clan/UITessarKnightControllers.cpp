/*
 * Applies the server's word on one player's order to that player's stored name and name plate and,
 * for the local player, to TessarKnightsActive and the clan label. InitializeInstance hooks
 * ReceivedTessarKnights to its receive target; OnDestroy lets it go. The fields are read strictly
 * in order: opcode, socket id, member flag, then a name if the flag is set.
 */
#include "social/clan/UITessarKnightControllers.h"

#include "engine/ui/Text.h"
#include "net/SubOpcodes.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace game {

namespace {

// The local player is tried first, so its own id resolves even while there is no UnitController.
// Null when neither source knows the id.
PlayerBase* FindPlayer(int32_t socketId) {
    MainPlayer* me = MainPlayer::Instance();
    if (me != nullptr && me->SocketID == socketId) {
        return me;
    }
    // The registry sets its slot when it wakes; a search per line would cost a walk of every object.
    UnitController* units = UnitController::instanceSafely();
    return units != nullptr ? units->GetPlayer(socketId) : nullptr;
}

}  // namespace

void UITessarKnightControllers::InitializeInstance() {
    if (instanceSafely() != this) {
        return;
    }
    receivers_.AddForInstance(ReceiveTarget::UITessarKnightControllers_ReceivedTessarKnights,
                              &UITessarKnightControllers::ReceivedTessarKnights);
}

void UITessarKnightControllers::OnDestroy() {
    receivers_.Clear();
}

void UITessarKnightControllers::ReceivedTessarKnights(vnet::PacketReader& reader) {
    if (static_cast<vnet::OSSEL_KNIGHTS_OPCODES>(reader.ReadInt()) != vnet::OSSEL_KNIGHTS_OPCODES::UPDATE) {
        return;
    }
    PlayerBase* player = FindPlayer(reader.ReadInt());
    // An update for an unknown player is dropped with its remaining fields unread; nothing is kept
    // for later.
    if (player == nullptr) {
        return;
    }
    const bool member = reader.ReadBool();
    const bool local = player->IsMainPlayer();
    if (local) {
        TessarKnightsActive = member;
    }
    player->SpecialClanUser = member;
    if (member) {
        const std::string name = reader.ReadString();
        player->SpecialClanName = name;
        player->NamePlateBehaviour.SetSpecialClanName(name, true);
        if (local && _txtClan) {
            _txtClan->SetText(name);
        }
    } else {
        player->SpecialClanName.clear();
        player->NamePlateBehaviour.SetSpecialClanName("", false);
        if (local && _txtClan) {
            _txtClan->SetText(kClanLabel);
        }
    }
}

}  // namespace game
