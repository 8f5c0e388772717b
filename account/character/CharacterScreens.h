// The nation and character screens behind the login screen: receives what the
// game client controller hands the character road (through the login screen's
// CharacterScreens slot) and passes it to the four windows. It lives on the
// screens' root object (which survives zone loads), has zones loaded by the
// zone scene controller, and calls a start off when the game connection goes
// while the zone is loading.
#pragma once

#include <cstdint>
#include <functional>

#include "account/character/ZoneEntry.h"
#include "core/singleton/Singleton.h"
#include "netclient/LoginEvents.h"

namespace game {

class CharacterScreens : public Singleton<CharacterScreens>, public LoginEvents, public ZoneEntry {
public:
    // LoginEvents of the nation and character screens.
    void SetSelectedNation(uint8_t bNation) override;
    void DestroyNationSelectingMsgBox() override;
    void SetNationSelectVisible(bool visible) override;
    void SetCharacterSelectVisible(bool visible) override;
    void ReceivedCharacterCreate(vnet::PacketReader& reader) override;
    void ReceiveCharacterSelect(vnet::PacketReader& reader) override;
    void ReceivedCharacterInfos(vnet::PacketReader& reader) override;
    void ReceivedDeleteCharacterPacket(vnet::PacketReader& reader) override;
    void ReceivedNationChangePackets(vnet::PacketReader& reader) override;
    // The account windows of the game screen, reached by their receiver names.
    void ReceivedSafeDevicePackets(vnet::PacketReader& reader) override;
    void ReceivedCSSPackets(vnet::PacketReader& reader) override;
    void ReceivedEmailVerifyPackets(vnet::PacketReader& reader) override;
    void GameServerDisconnected() override;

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
};

}  // namespace game
