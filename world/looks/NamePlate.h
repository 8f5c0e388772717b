// What a unit's name plate shows and whether it is shown. The plate pool hands
// the drawn plate out and follows the unit's head point; units decide
// visibility by distance and write their name and clan line here.
#pragma once

#include <string>

#include "engine/Math.h"

namespace game {

struct NamePlate {
    std::string shownName;
    std::string clanName;
    engine::Color clanColor;
    // The plate belongs to a member of the local player's party (kept shown by distance).
    bool IsInParty = false;
    // The party leader's crown beside the name.
    bool partyLeaderSymbol = false;
    bool seekingParty = false;
    int seekingMinLevel = 0;
    int seekingMaxLevel = 0;
    static constexpr double kChatBubbleSeconds = 2.0;
    std::string chatMessage;
    double chatMessageUntil = 0.0;
    std::string specialClanName;
    bool specialClanShown = false;

    bool IsShown() const { return shown_; }
    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }
    void ToggleVisible(bool visible) { shown_ = visible; }

    void ChangeName(const std::string& name) { shownName = name; }
    void TogglePartyLeaderSymbol(bool shown) { partyLeaderSymbol = shown; }
    void SetClanName(const std::string& name, engine::Color color) {
        clanName = name;
        clanColor = color;
    }
    // The chat bubble: `text` (other players' words come escaped) in a colour tag of `color`, shown
    // until kChatBubbleSeconds of real time after the newest line.
    void SetTextMessage(const std::string& text, engine::Color color);
    bool ChatMessageShown() const;
    // The special clan (knights order) line under the name, with its badge.
    void SetSpecialClanName(const std::string& name, bool show) {
        specialClanName = name;
        specialClanShown = show;
    }
    void SetSeekingParty(bool seeking, int minLevel, int maxLevel) {
        seekingParty = seeking;
        seekingMinLevel = minLevel;
        seekingMaxLevel = maxLevel;
    }

private:
    bool shown_ = false;
};

}  // namespace game
