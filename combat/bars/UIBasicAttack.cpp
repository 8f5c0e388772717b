/*
 * Passes presses on the attack and target buttons to the local player. OnEnable wires the clicks
 * and subscribes to the player's target event, OnDisable undoes both, and Update runs the pair
 * again when the local player is a different object. A swap of the first two buttons changes one
 * flag and their pictures; the press handlers read the flag at the moment of the press, so nothing
 * is wired anew.
 */
#include "combat/bars/UIBasicAttack.h"

#include <algorithm>

#include "combat/CombatReceivers.h"
#include "core/ui/theme/UITheme.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "world/units/MainPlayer.h"

namespace game {

namespace {

// A picture of the theme as the content has it now (the content may restyle it after the build).
engine::ui::SpritePtr Current(const engine::ui::SpritePtr& sprite) {
    // Looks the sprite up again by name and falls back to the given one when there is no theme or
    // no match. A null sprite stays null.
    UITheme* theme = UITheme::instance();
    engine::ui::SpritePtr now =
        sprite != nullptr && theme != nullptr ? theme->Sprite(sprite->name()) : nullptr;
    return now != nullptr ? now : sprite;
}

// Presses count only while the local player plays by hand.
MainPlayer* Player() {
    // Null stands both for automatic play and for no player, so the handlers need a single check.
    return GenieController::GenieStarted ? nullptr : MainPlayer::Instance();
}

}  // namespace

void UIBasicAttack::InitializeInstance() {
    if (engine::ui::Button* cancel = _btnCancelTarget.get()) {
        cancel->gameObject().SetActive(false);
    }
}

int UIBasicAttack::NationIndex() const {
    const MainPlayer* me = MainPlayer::Instance();
    const int nation = me != nullptr ? me->GetNation() : 1;
    // Clamps to the two sprite entries: nations 0 and 1 give 0, nation 2 and above give 1. Without
    // a player the first is used.
    return std::min(std::max(nation, 1), 2) - 1;
}

void UIBasicAttack::ChangeBasicAttackSlot(bool swapped) {
    // The pictures come from the stored sprites and not from each other, so repeating a call with
    // the same value changes nothing.
    ChangedBasicAttackSlot = swapped;
    const engine::ui::SpritePtr attack = Current(_basicAttakSprites[static_cast<std::size_t>(NationIndex())]);
    const engine::ui::SpritePtr change = Current(_spChangeTarget);
    if (engine::ui::Image* first = _basicAttackImage.get()) {
        first->SetSprite(swapped ? change : attack);
    }
    if (engine::ui::Image* second = _changeTargetImage.get()) {
        second->SetSprite(swapped ? attack : change);
    }
}

void UIBasicAttack::ChangeTargetSize(float scale) {
    if (engine::ui::Button* change = _btnChangeTarget.get()) {
        // The scale is absolute: setting 1.5 twice still gives 1.5.
        change->gameObject().transform().SetLocalScale({scale, scale, scale});
    }
}

void UIBasicAttack::TargetSelected(UnitBase* unit) {
    if (engine::ui::Button* cancel = _btnCancelTarget.get()) {
        cancel->gameObject().SetActive(unit != nullptr);
    }
}

void UIBasicAttack::BasicAttackPressed() {
    if (MainPlayer* me = Player()) {
        ChangedBasicAttackSlot ? me->ChangeTarget() : me->BasicAttack();
    }
}

void UIBasicAttack::ChangeTargetPressed() {
    if (MainPlayer* me = Player()) {
        ChangedBasicAttackSlot ? me->BasicAttack() : me->ChangeTarget();
    }
}

void UIBasicAttack::ClosestMonsterPressed() {
    if (MainPlayer* me = Player()) {
        me->FindClosestMonster();
    }
}

void UIBasicAttack::PartyTargetPressed() {
    if (MainPlayer* me = Player()) {
        me->ChangePartyTarget();
    }
}

void UIBasicAttack::CancelTargetPressed() {
    if (MainPlayer* me = Player()) {
        me->RemoveTarget();
    }
}

void UIBasicAttack::OnEnable() {
    // A duplicate of the singleton stays unwired, and a second call adds no second set of
    // listeners, which would make one press act twice.
    if (instanceSafely() != this || wired_) {
        return;
    }
    wired_ = true;
    engine::Handle<UIBasicAttack> self(this);
    engine::ui::WireClick(_btnBasicAttack, self, &UIBasicAttack::BasicAttackPressed);
    engine::ui::WireClick(_btnChangeTarget, self, &UIBasicAttack::ChangeTargetPressed);
    engine::ui::WireClick(_btnChangeTargetMonster, self, &UIBasicAttack::ClosestMonsterPressed);
    engine::ui::WireClick(_btnChangePartyTarget, self, &UIBasicAttack::PartyTargetPressed);
    engine::ui::WireClick(_btnCancelTarget, self, &UIBasicAttack::CancelTargetPressed);
    if (MainPlayer* me = MainPlayer::Instance()) {
        subscribedPlayer_ = me;
        targetToken_ = me->TargetSelected.Add([self](UnitBase* unit) {
            if (UIBasicAttack* panel = self.get()) {
                panel->TargetSelected(unit);
            }
        });
        // The event reports only later changes, so a target chosen before subscribing is applied
        // here.
        TargetSelected(me->SelectedTarget());
    }
    ChangeBasicAttackSlot(ChangedBasicAttackSlot);
}

void UIBasicAttack::Update() {
    // The handle gives null once the old player is destroyed. With no new player both sides are
    // null and nothing happens; when one arrives they differ and the panel is wired to it.
    if (wired_ && MainPlayer::Instance() != subscribedPlayer_.get()) {
        OnDisable();
        OnEnable();
    }
}

void UIBasicAttack::OnDisable() {
    if (!wired_) {
        return;
    }
    wired_ = false;
    for (const auto* b : {&_btnBasicAttack, &_btnChangeTarget, &_btnChangeTargetMonster,
                          &_btnChangePartyTarget, &_btnCancelTarget}) {
        if (engine::ui::Button* button = b->get()) {
            // Clears every listener on these buttons, also ones added from elsewhere.
            button->onClick.RemoveAllListeners();
        }
    }
    // The token belongs to this player's event, so it is removed there and only if that player
    // still exists.
    if (MainPlayer* me = subscribedPlayer_.get()) {
        me->TargetSelected.Remove(targetToken_);
    }
    subscribedPlayer_ = nullptr;
}

}  // namespace game
