// One member row of the party panel: name, class icon, HP and MP bars in the
// look of the member's HP bar state, the leader's kick and make-leader
// actions, and the member's buffs and debuffs (not drawn: the companion asks
// about them).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "net/PacketReader.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

// What the party keeps of a buff skill: its id and the kind of buff it gives.
struct PartyBuff {
    int32_t SkillID = 0;
    int32_t skillBuffType = 0;
    bool operator==(const PartyBuff&) const = default;
};

class UIPartyElement : public engine::Component {
public:
    // The skill table's answer for a buff id; empty for an id it does not hold. Installed by whoever
    // holds the skill table; without it no buff is recorded.
    static inline std::function<std::optional<PartyBuff>(int32_t skillId)> FindSkill;

    // Set by the layout builder.
    engine::Handle<engine::ui::Text> _txtName;
    engine::Handle<engine::ui::Image> _imgHpFill;
    engine::Handle<engine::ui::Image> _imgManaFill;
    engine::Handle<engine::ui::Image> _imgJob;
    engine::Handle<engine::ui::Image> _imgSymbol;
    engine::Handle<engine::ui::Toggle> _toggle;
    engine::Handle<engine::GameObject> _actionPanel;
    engine::Handle<engine::ui::Button> _btnActions;
    engine::Handle<engine::GameObject> _actionPanelInline;
    engine::Handle<engine::ui::Button> _btnKickout;
    engine::Handle<engine::ui::Button> _btnMakeLeader;
    // Index = class number - 1.
    std::vector<engine::ui::SpritePtr> _classSpritesNation1;
    std::vector<engine::ui::SpritePtr> _classSpritesNation2;
    engine::Handle<engine::ui::Image> _voiceIcon;

    std::vector<PartyBuff> buffs;
    std::vector<int32_t> debuffs;
    int32_t SocketID = -1;
    bool IsPartyLeader = false;
    std::string strName;
    // The member whose row was switched on last; -1 after the local player's own row or once the
    // selected row hides.
    static inline int32_t CurrentSelectedPartyPlayer = 0;

    engine::ui::Toggle* Toggle() const { return _toggle.get(); }
    engine::GameObject* ActionPanel() const { return _actionPanel.get(); }
    bool IsShown() const;

    // One member record of the party list. Throws the reader's errors.
    void ReadData(vnet::PacketReader& reader);
    void ChangeHP(int32_t value, int32_t maximum);
    void ChangeMP(int32_t value, int32_t maximum);
    void ChangeHPBarState(int32_t state);
    void AddBuff(int32_t skillId);
    void RemoveBuff(int32_t skillId);
    void AddDeBuff(int32_t skillId);
    void RemoveDeBuff(int32_t skillId);
    // Any recorded buff of the same kind as the skill counts.
    bool HasBuff(int32_t skillId) const;
    bool HasDeBuff(int32_t skillId) const;
    void ToggleVoiceIcon(bool on);
    // Shows or hides the row; a hidden row keeps its socket id but leaves the party.
    void SetShown(bool shown);
    // Re-decides the leader actions after the row's toggle or the leader changed.
    void RefreshActionPanel();

protected:
    void Awake() override;

private:
    void OnToggleChanged(bool on);
    void Kick();
    void MakeLeader();
    void FlipInlinePanel();
};

}  // namespace game
