// One drawn name plate: a group of screen-space labels that follows a unit's head point and shows
// the unit's plate state (NamePlate): the name in the colour that tells self, party, friend and foe
// apart with the clan, party leader, rank, newcomer and special-clan symbols beside it, the title
// tag, the clan or team line (underlined for the clan's leader and assistants), the special clan,
// the seeking-party line and the chat bubble. The pool (NamePlatesController) hands plates out and steps them
// after every update.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Camera;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class UnitBase;
struct NamePlate;

class NamePlateBehaviour : public engine::Component {
public:
    // Enemy players of a team event are shown under an alias, the same one each time they come
    // into view, until the zone changes.
    static inline std::map<std::string, std::string> TeamNicks;
    static inline int EventNameIndex = 1;
    // The settings' switch for the local player's HP and MP bar on its plate.
    static inline bool ShowHpMpBarHud = true;
    static void ClearTeamIDNicks();

    engine::Handle<engine::GameObject> _inline;
    engine::Handle<engine::ui::Text> _txtName;
    engine::Handle<engine::ui::Text> _txtClanName;
    engine::Handle<engine::ui::Text> _txtSpecialClanName;
    engine::Handle<engine::ui::Text> _txtSeekingParty;
    engine::Handle<engine::ui::Text> _txtChatMessage;
    engine::Handle<engine::ui::Text> _txtTag;
    // The symbols in a row left of the name, in this order from the name outwards.
    engine::Handle<engine::ui::Image> _imgClan;
    engine::Handle<engine::ui::Image> _imgParty;
    engine::Handle<engine::ui::Image> _imgRank;
    engine::Handle<engine::ui::Image> _imgBird;
    engine::Handle<engine::ui::Image> _imgSpecialClan;
    engine::Handle<engine::ui::Image> _imgClanLeaderAsistLine;
    // The local player's own HP and MP bar under its name (fills 0 to 1).
    engine::Handle<engine::GameObject> _suvHpMpBarParent;
    engine::Handle<engine::ui::Image> _imgHpBarFill;
    engine::Handle<engine::ui::Image> _imgMpBarFill;
    engine::Color _clanLeaderColor{1.0f, 0.78f, 0.1f, 1.0f};
    engine::Color _clanAsistColor{0.55f, 0.8f, 1.0f, 1.0f};
    engine::Color _enemyColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color _friendColor{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Color _selfColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color _partyColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Color _friendNpcColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    // Placed by the window that owns it; never follows a unit.
    bool IsCustom = false;
    // 0 after a content change; the plate hides for one frame and comes back, so its layout is
    // rebuilt around the changed texts.
    uint8_t refreshStep = 3;

    // Builds the plate's labels under `plate` (the pool's template).
    static NamePlateBehaviour* Build(engine::GameObject& plate);

    UnitBase* Unit() const { return unit_.get(); }
    // A full rebuild for `unit`: everything beside the name hidden, then what the unit's record
    // says shown again.
    void SetUnit(UnitBase* unit, bool showCustomNicks = false);
    void SetNull();
    engine::Color GetColor();
    void UpdateNameColor();
    void ToggleVisible(bool on) { inlineShown_ = on; }
    // Only the local player's plate ever shows the bar.
    void ToggleHpMpBarHud(bool on);
    bool InlineShown() const { return inlineShown_; }

    // One frame of the plate, after every update: its texts from the unit's plate state, the
    // one-frame re-layout, and its place on screen.
    void Step(const engine::Camera* camera, float deltaTime);
    void RefreshLayout();
    void UpdatePosition(const engine::Camera* camera, float deltaTime);
    engine::Vector2 ScreenPosition() const { return position_; }

private:
    void Show(const engine::Handle<engine::ui::Text>& text, bool shown, const std::string& content = {});
    void ShowSymbols(const NamePlate* plate);
    void UpdateHpMpBar();

    engine::Handle<UnitBase> unit_;
    bool isMainPlayerPlate_ = false;
    bool customNicks_ = false;
    bool inlineShown_ = true;
    int seenVersion_ = -1;
    engine::Vector2 position_{};
};

}  // namespace game
