// The panel beside the skill bar with the basic attack and the target buttons (change target,
// nearest monster, the party leader's target, drop the target). It only hands the presses to the
// local player's own targeting and attack; the settings can swap the first two buttons and size
// the change-target button.
#pragma once

#include <array>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"

namespace game {

class MainPlayer;
class UnitBase;

class UIBasicAttack : public Singleton<UIBasicAttack> {
public:
    engine::Handle<engine::ui::Button> _btnBasicAttack;
    engine::Handle<engine::ui::Button> _btnChangeTarget;
    engine::Handle<engine::ui::Button> _btnChangeTargetMonster;
    engine::Handle<engine::ui::Button> _btnChangePartyTarget;
    engine::Handle<engine::ui::Button> _btnCancelTarget;
    engine::Handle<engine::ui::Image> _basicAttackImage;
    engine::Handle<engine::ui::Image> _changeTargetImage;
    std::array<engine::ui::SpritePtr, 2> _basicAttakSprites{};
    engine::ui::SpritePtr _spChangeTarget;
    bool ChangedBasicAttackSlot = false;

    engine::ui::Button* ChangePartyTargetButton() const { return _btnChangePartyTarget.get(); }
    void ChangeBasicAttackSlot(bool swapped);
    void ChangeTargetSize(float scale);
    // Shows the cancel button while a unit is selected.
    void TargetSelected(UnitBase* unit);

    void OnEnable() override;
    void OnDisable() override;
    // Follows a new local player (a zone change brings one).
    void Update() override;

protected:
    void InitializeInstance() override;

private:
    void BasicAttackPressed();
    void ChangeTargetPressed();
    void ClosestMonsterPressed();
    void PartyTargetPressed();
    void CancelTargetPressed();
    int NationIndex() const;

    engine::Handle<MainPlayer> subscribedPlayer_;
    std::size_t targetToken_ = 0;
    bool wired_ = false;
};

}  // namespace game
