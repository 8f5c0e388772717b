// Stands in for the world's local player in the account tests: it answers
// what the character windows ask of the player and, as the world does, takes
// GAME_START's answer to enter the world.
#pragma once

#include <cstdint>

#include "core/services/LocalPlayer.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "netclient/ReceiveTargets.h"

namespace game::testing {

class FakeLocalPlayer : public engine::Component, public LocalPlayerInfo {
public:
    uint8_t bNation = 0;
    uint8_t bClass = 0;
    int32_t ZoneID = -1;
    bool IsInGame = false;

    FakeLocalPlayer() {
        LocalPlayer::Install(*this);
        receivers_.Add(ReceiveTarget::GAME_START, [this](vnet::PacketReader& reader) {
            if (reader.ReadInt() == 1) {
                gameObject().SetActive(true);
                IsInGame = true;
            }
        });
    }
    ~FakeLocalPlayer() override { LocalPlayer::Remove(*this); }

    uint8_t Nation() const override { return bNation; }
    uint8_t Class() const override { return bClass; }
    void SetZoneID(int32_t zoneId) override { ZoneID = zoneId; }

private:
    ReceiverSet receivers_;
};

}  // namespace game::testing
