// The task bar of the game screen: the row of buttons that opens the main windows (the
// character information, the command menu, the exit panel, and in a second row the bag, the
// skill tree, the clan, friends, party finder and settings windows) and sends the one-tap
// requests: back to town (once per half second, refused at half the hit points or less),
// a trade request to the selected player, sitting down and leaving the party.
#pragma once

#include <utility>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Tween.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

namespace game {

class UnitBase;

class UITaskBarController : public Singleton<UITaskBarController> {
public:
    static constexpr float kTownDelaySeconds = 0.5f;
    // The field of FIELD_CHANGED that carries the sit state.
    static constexpr int32_t kSitField = 23;
    static constexpr const char* kTownRefused =
        "You cannot teleport back to town when you have half the HP or less";

    engine::Handle<engine::ui::Button> _btnInventory;
    engine::Handle<engine::ui::Button> _btnCharacter;
    engine::Handle<engine::ui::Button> _btnSkill;
    engine::Handle<engine::ui::Button> _btnMap;
    engine::Handle<engine::ui::Button> _btnDisband;
    engine::Handle<engine::ui::Button> _btnCommand;
    engine::Handle<engine::ui::Button> _btnTown;
    engine::Handle<engine::ui::Button> _btnTrade;
    engine::Handle<engine::ui::Button> _btnAttack;
    engine::Handle<engine::ui::Button> _btnRun;
    engine::Handle<engine::ui::Button> _btnCamera;
    engine::Handle<engine::ui::Button> _btnSit;
    engine::Handle<engine::ui::Button> _btnExit;
    engine::Handle<engine::ui::Toggle> _toggleSitdown;
    // The windows' row: each opens or closes its window, and shows only where that window is built.
    engine::Handle<engine::ui::Button> _btnClan;
    engine::Handle<engine::ui::Button> _btnFriends;
    engine::Handle<engine::ui::Button> _btnSeekingParty;
    engine::Handle<engine::ui::Button> _btnSettings;

    // Schedules the town request; taps while one is scheduled add nothing.
    void Town();
    bool TownPending() const { return static_cast<bool>(_pendingTownRequest); }
    void TradeRequest();
    // A trade request to the player, where the zone lets the two nations trade.
    static void RequestTrade(UnitBase* target);
    void Disband();
    // The local player's sit state changed (from its animation): the toggle follows quietly.
    void SitToggleChangeValue(bool seated);
    bool LastSentSitState() const { return _lastSentSitState; }
    // Shows the windows' buttons whose windows are there to open.
    void RefreshWindowButtons();

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Each button of the windows' row with the finder of its window.
    std::vector<std::pair<engine::Handle<engine::ui::Button>, engine::GameObject* (*)()>> WindowButtons()
        const;
    void BindWindowButtons();
    void RunTown();
    void OnSitToggle(bool seated);
    void SendSitState(bool seated);

    engine::TweenRef _pendingTownRequest;
    bool _lastSentSitState = false;
};

}  // namespace game
