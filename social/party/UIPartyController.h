// The party as the chat asks about it: who is in it, whether the local player
// may invite, and the invitation itself. Membership is the set of shown rows
// of the party panel; until the panel is built there are none, so nobody is
// in a party with the local player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"

namespace game {

class UIPartyController : public Singleton<UIPartyController> {
public:
    struct Member {
        int32_t socketId = 0;
        std::string strName;
    };
    // The shown rows of the party panel.
    std::vector<Member> shownRows;
    bool panelShown = false;

    bool IsInParty(int32_t socketId) const;
    // The local player is in no party or leads it.
    bool CanSendParty() const;
    // A shown row carries the killer's name (ordinal comparison); false while the panel is hidden.
    bool IsPartyKill(const std::string& killerName) const;
    // Invites the player; the server decides.
    static void SendPartyRequest(int32_t socketId);

protected:
    void InitializeInstance() override;
    void OnDestroy() override;
};

}  // namespace game
