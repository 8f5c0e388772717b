/*
 * Keeps the text and marks of a plate as plain state, without touching any drawn object. Changes
 * raise contentVersion, which the drawing side compares with the version it last drew. The chat
 * bubble is the exception: it runs out by the clock, so a reader also has to ask ChatMessageShown.
 */
#include "world/looks/NamePlate.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/ui/UIExtensions.h"
#include "engine/Time.h"
#include "world/units/PlayerBase.h"

namespace game {

void NamePlate::SetTextMessage(const std::string& text, engine::Color color) {
    chatMessage = UIExtensions::Colorize(text, color);
    // A new line replaces the old end time: lines at 10.0 and 11.0 seconds leave the bubble up
    // until 13.0.
    chatMessageUntil = engine::Time::unscaledTime() + kChatBubbleSeconds;
    ++contentVersion;
}

bool NamePlate::ChatMessageShown() const {
    return !chatMessage.empty() && engine::Time::unscaledTime() < chatMessageUntil;
}

void NamePlate::SetSeekingParty(bool seeking, int minLevel, int maxLevel) {
    seekingParty = seeking;
    seekingMinLevel = std::max(minLevel, 1);
    seekingMaxLevel = std::min(maxLevel, kSeekingMaxLevel);
    ++contentVersion;
}

std::string NamePlate::SeekingPartyText() const {
    return UIExtensions::Colorize(
        fmt::format("Seeking Party : Level {} ~ {}", seekingMinLevel, seekingMaxLevel), kSeekingPartyColor);
}

void NamePlate::UpdateClanInfo(const PlayerBase& player, int localTeamId) {
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    if (player.IsInClan) {
        SetClanName(player.ClanName, red);
        clanFame = player.Fame;
    } else {
        HideClanName();
        clanFame = 0;
    }
    // This comes last so the team name replaces the clan name set above, while clanFame keeps its
    // value.
    if (localTeamId > 0 && player.TeamID > 0) {
        SetClanName(player.TeamID == 1 ? "RED_TEAM" : "BLUE_TEAM", red);
    }
}

// The version goes on counting instead of returning to 0, so a plate already drawn notices the
// change. The name and the shown state are kept.
void NamePlate::Clear() {
    clanShown = false;
    seekingParty = false;
    chatMessage.clear();
    chatMessageUntil = 0.0;
    specialClanShown = false;
    tagShown = false;
    chickenShown = false;
    clanSymbol = nullptr;
    rankSymbol = nullptr;
    clanFame = 0;
    partyLeaderSymbol = false;
    ++contentVersion;
}

}  // namespace game
