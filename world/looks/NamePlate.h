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
    bool seekingParty = false;
    int seekingMinLevel = 0;
    int seekingMaxLevel = 0;

    bool IsShown() const { return shown_; }
    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }
    void ToggleVisible(bool visible) { shown_ = visible; }

    void ChangeName(const std::string& name) { shownName = name; }
    void SetClanName(const std::string& name, engine::Color color) {
        clanName = name;
        clanColor = color;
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
