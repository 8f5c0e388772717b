// The nation and character screens behind the login screen: receives what the
// game client controller hands the character road (through the login screen's
// CharacterScreens slot) and passes it to the four windows. It lives on the
// screens' root object, survives zone loads, loads the zone scene while no
// zone scene controller is installed, and calls a start off when the game
// connection goes while the zone is loading.
#pragma once

#include <cstdint>
#include <functional>

#include "account/character/ZoneEntry.h"
#include "core/singleton/Singleton.h"
#include "engine/Coroutine.h"
#include "net/controllers/LoginEvents.h"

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
    void GameServerDisconnected() override;

    // ZoneEntry: "Zone_<id>" through the scene files, with its finishing wait.
    void LoadScene(int32_t zoneId, std::function<void()> onLoaded) override;
    void Cancel() override;
    bool ZoneLoadPending() const { return pendingLoad_ != 0; }

protected:
    void InitializeInstance() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Coroutine LoadZone(int32_t zoneId, uint64_t load);

    uint64_t loads_ = 0;
    uint64_t pendingLoad_ = 0;
    uint64_t sceneLoaded_ = 0;
    std::function<void()> onLoaded_;
    bool installedAsZoneEntry_ = false;
};

}  // namespace game
