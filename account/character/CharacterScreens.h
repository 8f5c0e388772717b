// The nation and character screens behind the login screen: installs the
// receivers of the character road's packets (nation, create, select, delete,
// nation change) and passes them to the windows, shows the window the
// account's nation calls for, and hides them when the client returns to the
// login panel. The windows start hidden and so cannot listen themselves. It lives on the screens' root object
// (which survives zone loads), has zones loaded by the zone scene
// controller, and calls a start off when the game connection goes while the
// zone is loading.
#pragma once

#include <cstdint>
#include <functional>

#include "account/character/ZoneEntry.h"
#include "core/data/ObservableEvent.h"
#include "core/data/Subscription.h"
#include "core/singleton/Singleton.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace game {

class CharacterScreens : public Singleton<CharacterScreens>, public ZoneEntry {
public:
    // The game server reported the account's nation (0 none yet, 1 or 2): the
    // login screen goes, and nation select or character select shows.
    static ObservableEvent<uint8_t>& OnNationReported();

    // NATION_SELECT: stores the nation (low byte) and raises OnNationReported.
    void ReceivedNationSelect(vnet::PacketReader& reader);
    void ReceivedCharacterCreate(vnet::PacketReader& reader);
    void ReceiveCharacterSelect(vnet::PacketReader& reader);
    void ReceivedCharacterInfos(vnet::PacketReader& reader);
    void ReceivedDeleteCharacterPacket(vnet::PacketReader& reader);
    void ReceivedNationChangePackets(vnet::PacketReader& reader);
    // Back at the login panel: a pending start is called off and the screens hide.
    void GameServerDisconnected();

    // ZoneEntry: through the zone scene controller (added to this object when
    // the scenes hold none), leaving the loading screen up for GAME_START.
    void LoadScene(int32_t zoneId, std::function<void()> onLoaded) override;
    void Cancel() override;

protected:
    void InitializeInstance() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool installedAsZoneEntry_ = false;
    ReceiverSet receivers_;
    Subscription leftWorld_;
    Subscription nationReported_;
};

}  // namespace game
