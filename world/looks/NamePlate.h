// What a unit's name plate shows and whether it is shown. The plate pool
// (NamePlatesController) hands a drawn plate out and draws this state over the
// unit's head point; units decide visibility by distance, and the packets, the
// party, clan and chat write the name, clan line, marks and chat bubble here.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/Math.h"
#include "engine/ui/Sprite.h"

namespace game {

class PlayerBase;

struct NamePlate {
    static constexpr int kSeekingMaxLevel = 83;
    static constexpr double kChatBubbleSeconds = 2.0;
    static inline const engine::Color kSeekingPartyColor{0.0f, 1.0f, 0.0f, 1.0f};

    std::string shownName;
    std::string clanName;
    engine::Color clanColor;
    bool clanShown = false;
    // The plate belongs to a member of the local player's party (kept shown by distance).
    bool IsInParty = false;
    // The party leader's crown beside the name.
    bool partyLeaderSymbol = false;
    bool seekingParty = false;
    int seekingMinLevel = 0;
    int seekingMaxLevel = 0;
    std::string chatMessage;
    double chatMessageUntil = 0.0;
    std::string specialClanName;
    bool specialClanShown = false;
    std::string tag;
    engine::Color tagColor = engine::Color::white();
    bool tagShown = false;
    bool chickenShown = false;
    // Drawn beside the name when set.
    engine::ui::SpritePtr clanSymbol;
    engine::ui::SpritePtr rankSymbol;
    // The line under the clan name: 1 for the clan leader, 2 for an assistant, else none.
    uint8_t clanFame = 0;
    // Bumped by every change of what the plate shows: the drawn plate lays itself out again.
    int contentVersion = 0;

    bool IsShown() const { return shown_; }
    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }
    void ToggleVisible(bool visible) { shown_ = visible; }

    void ChangeName(const std::string& name) { Changed(shownName = name); }
    void SetClanName(const std::string& name, engine::Color color) {
        clanName = name;
        clanColor = color;
        clanShown = true;
        ++contentVersion;
    }
    void HideClanName() { Changed(clanShown = false); }
    // The clan line of a player: its clan name in red, or nothing outside a clan; in a team event
    // (both teams set) the team's name instead.
    void UpdateClanInfo(const PlayerBase& player, int localTeamId);
    void SetTag(const std::string& text, engine::Color color, bool show) {
        tag = text;
        tagColor = color;
        Changed(tagShown = show);
    }
    // The chat bubble: `text` (other players' words come escaped) in a colour tag of `color`, shown
    // until kChatBubbleSeconds of real time after the newest line.
    void SetTextMessage(const std::string& text, engine::Color color);
    bool ChatMessageShown() const;
    // The special clan (knights order) line under the name, with its badge.
    void SetSpecialClanName(const std::string& name, bool show) {
        specialClanName = name;
        Changed(specialClanShown = show);
    }
    // The levels a seeking player looks for, kept within 1 and the highest level.
    void SetSeekingParty(bool seeking, int minLevel, int maxLevel);
    void HideSeekingParty() { Changed(seekingParty = false); }
    // "Seeking Party : Level {min} ~ {max}" in the seeking colour.
    std::string SeekingPartyText() const;
    void ToggleChickenSymbol(bool on) { Changed(chickenShown = on); }
    void SetClanSymbol(engine::ui::SpritePtr sprite) { Changed(clanSymbol = std::move(sprite)); }
    void SetRankSymbol(engine::ui::SpritePtr sprite) { Changed(rankSymbol = std::move(sprite)); }
    bool ClanLeaderLineShown() const { return clanShown && (clanFame == 1 || clanFame == 2); }
    void TogglePartyLeaderSymbol(bool on) { Changed(partyLeaderSymbol = on); }
    // Back to an empty plate (nothing beside the name shown).
    void Clear();

private:
    template <class T>
    void Changed(const T&) {
        ++contentVersion;
    }

    bool shown_ = false;
};

}  // namespace game
