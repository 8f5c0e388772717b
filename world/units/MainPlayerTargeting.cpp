// The local player's targets and basic attack: the target buttons' searches, tap selection, the
// automatic attack (a melee walk-up and strike, an archer's shot), and the reports of the
// selected target (SELECT_TARGET) and requests for its details (TARGET_INFO).
#include <algorithm>

#include "core/game/GameController.h"
#include "core/items/ItemsController.h"
#include "core/ui/widgets/GraphicRaycasterController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/world/Camera.h"
#include "engine/world/CharacterController.h"
#include "net/Packets.h"
#include "world/support/GameSend.h"
#include "world/units/IClickable.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace game {

namespace {

// These waits are added to the clock and stored in nextAttackTime, which the stick strike, the
// melee step and the shot share. A strike in passing at 10.0 therefore also holds the automatic
// attack back until 10.7.
constexpr float kStickStrikeSeconds = 0.7f;
constexpr float kMeleeStrikeSeconds = 1.0f;
constexpr float kMeleeFirstStrikeSeconds = 0.45f;
constexpr float kRangedStopSeconds = 0.7f;
constexpr float kRangedSlackSeconds = 0.25f;
constexpr int kRightHandSlot = 6;
constexpr int kLeftHandSlot = 8;

float Now() {
    return static_cast<float>(engine::Time::time());
}

// An unset hook counts as not running, and FindClosestEnemy then takes its ordinary path around
// the player.
bool CompanionRunning() {
    return GameController::Links.companionRunning && GameController::Links.companionRunning();
}

// Nearest first; equal distances keep the registry's order.
void SortByDistance(std::vector<UnitBase*>& units, engine::Vector3 from) {
    std::stable_sort(units.begin(), units.end(), [from](const UnitBase* a, const UnitBase* b) {
        return a->Distance(from) < b->Distance(from);
    });
}

// The first IClickable on the object or its parents.
IClickable* ClickableOf(engine::GameObject& object) {
    for (engine::GameObject* o = &object; o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            // A disabled clickable does not end the walk; the next component or the parent may
            // still answer. That lets a collider on a child object reach the handler of the unit
            // above it.
            if (auto* clickable = dynamic_cast<IClickable*>(c.get());
                clickable != nullptr && c->isActiveAndEnabled()) {
                return clickable;
            }
        }
    }
    return nullptr;
}

}  // namespace

// A stealthed player is a valid target only while LupOn is set and the distance is strictly below
// LupViewRange. Units that are not players pass whatever their stealth state.
bool MainPlayer::Visible(const UnitBase& unit) const {
    return !unit.IsPlayer() || !unit.CurrentStealthState || (LupOn && unit.Distance(*this) < LupViewRange);
}

// skippedTargets lists the units the current round of presses has already visited. The enemy
// searches and the party search share it, so a change to how one fills or clears it affects the
// others.
bool MainPlayer::Skipped(const UnitBase* unit) const {
    return std::any_of(skippedTargets.begin(), skippedTargets.end(),
                       [unit](const engine::Handle<UnitBase>& h) { return h.get() == unit; });
}

bool MainPlayer::IsRangeWeapon() const {
    int weapon = 0;
    // A filled right hand decides alone: the left slot counts only if the right one is absent or
    // holds 0. Item kinds 70 to 89, both included, are ranged; empty hands or an item that cannot
    // be found count as melee.
    if (auto right = EquippedItems.find(kRightHandSlot); right != EquippedItems.end() && right->second != 0) {
        weapon = right->second;
    } else if (auto left = EquippedItems.find(kLeftHandSlot); left != EquippedItems.end()) {
        weapon = left->second;
    }
    ItemsController* items = weapon != 0 ? ItemsController::instance() : nullptr;
    const ItemDataPtr item = items != nullptr ? items->GetItem(weapon) : nullptr;
    return item != nullptr && item->Kind >= 70 && item->Kind <= 89;
}

// --- searches ---

void MainPlayer::FindClosestEnemy() {
    // A press steps outward through the enemies: the current target joins skippedTargets and the
    // nearest one not listed is picked. With A, B and C at rising distances, three presses give A,
    // B, C. The fourth finds nobody left, clears the list and loops once more to reach A.
    while (true) {
        if (CompanionRunning()) {
            FindClosestEnemyByPosition(LocalPlayerServices::GenieStartPosition
                                           ? LocalPlayerServices::GenieStartPosition()
                                           : transform().position());
            return;
        }
        UnitBase* current = SelectedTarget();
        // Under ZFix the list is neither filled nor consulted here, so a press takes the nearest
        // enemy again instead of stepping on.
        if (!ZFix && current != nullptr && !Skipped(current)) {
            skippedTargets.emplace_back(current);
        }
        std::vector<UnitBase*> candidates;
        for (UnitBase* unit : RegisteredUnits()) {
            if (IsEnemy(unit) && unit->IsAlive() && Visible(*unit) && (ZFix || !Skipped(unit))) {
                candidates.push_back(unit);
            }
        }
        SortByDistance(candidates, transform().position());
        UnitBase* pick = candidates.empty() ? nullptr : candidates.front();
        // The list is sorted, so the first player met is the nearest one. With a monster at 3 and
        // players at 8 and 12, the player at 8 is taken.
        if (pick != nullptr && TargetPriorityPlayer && !pick->IsPlayer()) {
            for (UnitBase* unit : candidates) {
                if (unit->IsPlayer()) {
                    pick = unit;
                    break;
                }
            }
        }
        // Covers nothing found while nothing is selected, and the same enemy still being the
        // choice under ZFix. Neither needs a new selection.
        if (pick == current) {
            return;
        }
        if (pick != nullptr || skippedTargets.empty()) {
            SetSelectedTarget(pick);
            return;
        }
        // Every enemy has been visited: start the round again from the nearest.
        if (current != nullptr) {
            // Dropping the selection lets the loop end. Otherwise a lone enemy would go back on
            // the list at the top of the next pass, leave no candidate again, and repeat forever.
            SetSelectedTarget(nullptr);
        }
        skippedTargets.clear();
    }
}

void MainPlayer::FindClosestEnemyByPosition(engine::Vector3 centre) {
    // Without the hook the range is 0, and only a unit exactly at the centre could pass the
    // distance test.
    const float range =
        LocalPlayerServices::GenieAttackRange ? LocalPlayerServices::GenieAttackRange() : 0.0f;
    UnitBase* current = SelectedTarget();
    UnitBase* pick = nullptr;
    while (true) {
        pick = nullptr;
        bool search = true;
        // Following applies to an ordinary member whose leader is known to be alive. If the
        // PartyLeaderIsDead hook is unset, the member searches for itself.
        const bool followLeader = LocalPlayerServices::AttackToPartyLeaderTarget &&
                                  LocalPlayerServices::AttackToPartyLeaderTarget() && IsInParty() &&
                                  !IsPartyLeader && LocalPlayerServices::PartyLeaderIsDead &&
                                  !LocalPlayerServices::PartyLeaderIsDead();
        if (followLeader) {
            pick = LocalPlayerServices::GetPartyLeaderTarget ? LocalPlayerServices::GetPartyLeaderTarget()
                                                             : nullptr;
            if (pick != nullptr) {
                if (LocalPlayerServices::SetPartyLeaderSelectedTargetTime) {
                    LocalPlayerServices::SetPartyLeaderSelectedTargetTime(Now());
                }
                search = false;
            } else {
                // The leader has no target now, so the member waits, counting from the last moment
                // the leader was seen with one. With a timer of 3 and a stamp of 20.0, a call at
                // 22.0 finds nothing and drops the current target, while one at 23.5 searches.
                const float since = LocalPlayerServices::PartyLeaderSelectedTargetTime
                                        ? LocalPlayerServices::PartyLeaderSelectedTargetTime()
                                        : 0.0f;
                search = Now() - since > static_cast<float>(PartyLeaderTargetSelectWaitTimer);
            }
        }
        if (search) {
            std::vector<UnitBase*> candidates;
            for (UnitBase* unit : RegisteredUnits()) {
                if (!Skipped(unit) && unit->Distance(centre) <= range && IsEnemy(unit) && unit->IsAlive() &&
                    Visible(*unit)) {
                    candidates.push_back(unit);
                }
            }
            SortByDistance(candidates, centre);
            pick = candidates.empty() ? nullptr : candidates.front();
        }
        if (pick == current) {
            return;
        }
        if (pick != nullptr || skippedTargets.empty()) {
            break;
        }
        // The next pass starts with an empty list, so it must end in the return or the break
        // above.
        skippedTargets.clear();
    }
    SetSelectedTarget(pick);
}

void MainPlayer::FindClosestMonster() {
    // This search ignores skippedTargets, so repeated presses stay on the nearest monster. If
    // there is none, the selection is cleared.
    std::vector<UnitBase*> candidates;
    for (UnitBase* unit : RegisteredUnits()) {
        if (unit->IsMonster() && IsEnemy(unit) && unit->IsAlive() && Visible(*unit)) {
            candidates.push_back(unit);
        }
    }
    SortByDistance(candidates, transform().position());
    SetSelectedTarget(candidates.empty() ? nullptr : candidates.front());
}

void MainPlayer::ChangePartyTarget() {
    // The current target is listed before the loop and not inside it. After the list is cleared
    // below it can be chosen again, so a party list with one member selects that member anew.
    if (UnitBase* current = SelectedTarget(); current != nullptr && !Skipped(current)) {
        skippedTargets.emplace_back(current);
    }
    const std::vector<PlayerBase*> party = LocalPlayerServices::GetPartyPlayerList
                                               ? LocalPlayerServices::GetPartyPlayerList()
                                               : std::vector<PlayerBase*>{};
    while (true) {
        std::vector<UnitBase*> members;
        for (PlayerBase* member : party) {
            if (member != nullptr && !Skipped(member)) {
                members.push_back(member);
            }
        }
        SortByDistance(members, transform().position());
        if (!members.empty()) {
            SetSelectedTarget(members.front());
            return;
        }
        // An empty skip list here means nobody was filtered out by it, so another pass could find
        // no one either.
        if (skippedTargets.empty() || party.empty()) {
            SetSelectedTarget(nullptr);
            return;
        }
        skippedTargets.clear();
    }
}

void MainPlayer::RemoveTarget() {
    if (SelectedTarget() == nullptr) {
        return;
    }
    // Emptying the list makes the next enemy press begin at the nearest again. The selection goes
    // before the attack is switched off, so BasicAttackToggle finds no target and does not fire
    // the cancel trigger.
    skippedTargets.clear();
    SetSelectedTarget(nullptr);
    BasicAttackToggle(false);
}

// --- the basic attack ---

void MainPlayer::BasicAttack() {
    UnitBase* target = SelectedTarget();
    // A missing or dead target is replaced first, and the same press then goes on to attack the
    // one found.
    if (target == nullptr || target->iCurrentHealth.Value() <= 0) {
        FindClosestEnemy();
        target = SelectedTarget();
        if (target == nullptr) {
            return;
        }
    }
    const bool ranged = IsRangeWeapon();
    if (!IsMovingByJoystick || ranged) {
        // A second press stops a melee attack but leaves a ranged one running. An archer comes
        // through here even while walking by the stick.
        if (!BasicAttacStarted) {
            BasicAttackToggle(true);
        } else if (!ranged) {
            BasicAttackToggle(false);
        }
        return;
    }
    // Walking by the stick with a melee weapon: strike in passing, when close enough.
    if (AnimationInSkillClip()) {
        PlayClip("run");
    }
    const float now = Now();
    // This path leaves BasicAttacStarted alone, so a press sends at most one strike, and a press
    // during the wait or out of reach sends none.
    if (now >= nextAttackTime && Distance(*target) < kStickStrikeDistance) {
        GameSend::Send(vnet::Packets::BASIC_ATTACK, target->SocketID);
        nextAttackTime = now + kStickStrikeSeconds;
    }
}

void MainPlayer::BasicAttackToggle(bool on) {
    // Repeated calls with the same state must not restart animations. Switching on only raises the
    // flag, and AttackStep does the work on its later calls.
    if (on == BasicAttacStarted) {
        return;
    }
    BasicAttacStarted = on;
    if (on) {
        return;
    }
    if (BasicAttackToIdle) {
        SetAnimation(UnitAnimationState::IDLE);
    }
    UnitBase* target = SelectedTarget();
    // The cancel trigger is meant for a living player standing before an enemy; while moving, dead
    // or without an enemy selected, it stays unfired.
    if (target != nullptr && IsEnemy(target) && !IsMoving && iCurrentHealth.Value() > 0) {
        if (game::PlayerAnimationController* animation = PlayerAnimationController()) {
            animation->SetTrigger("BasicAttackCancelled");
        }
    }
}

void MainPlayer::AttackStep() {
    if (!BasicAttacStarted) {
        return;
    }
    // An active robot pauses the attack without lowering the flag, so it resumes by itself
    // afterwards. A lost or dead target, by contrast, ends it just below.
    if (LocalPlayerServices::RobotActive && LocalPlayerServices::RobotActive()) {
        return;
    }
    UnitBase* target = SelectedTarget();
    if (target == nullptr || target->iCurrentHealth.Value() <= 0 || iCurrentHealth.Value() <= 0 ||
        !IsEnemy(target)) {
        BasicAttackToggle(false);
        return;
    }
    if (Casting()) {
        SetAnimation(UnitAnimationState::IDLE);
        return;
    }
    if (Now() < nextAttackTime) {
        return;
    }
    if (IsRangeWeapon()) {
        RangedStep(*target);
    } else {
        MeleeStep(*target);
    }
}

void MainPlayer::MeleeStep(UnitBase& target) {
    if (Distance(target) > kMeleeStrikeDistance) {
        // The walk to the target (after the base step) takes the unit there.
        moveToTarget = true;
        chasing = true;
    } else if (IsMoving) {
        chasing = false;
        const float now = Now();
        // Arrival stops the walk and leaves the strike to a later call: stopping at 12.0 allows
        // the first one at 12.45. A wait that already reaches further is kept.
        if (nextAttackTime < now) {
            nextAttackTime = now + kMeleeFirstStrikeSeconds;
        }
        moveToTarget = false;
        IsMoving = false;
        SetAnimation(UnitAnimationState::BASIC_ATTACK);
        SendMovePacket(true);
        return;
    }
    // A skill clip still playing postpones the strike without touching nextAttackTime, so the next
    // call tries again.
    if (AnimationInSkillClip()) {
        return;
    }
    SetAnimation(UnitAnimationState::BASIC_ATTACK);
    nextAttackTime = Now() + kMeleeStrikeSeconds;
    TurnTo(target);
    GameSend::Send(vnet::Packets::BASIC_ATTACK, target.SocketID);
}

void MainPlayer::RangedStep(UnitBase& target) {
    if (Distance(target) > _archerySkill.Range) {
        // The step below follows the unit's forward direction, so the turn has to come first. At
        // speed 4.5 and a frame of 0.02 seconds the step is 0.09 units long.
        TurnTo(target);
        const engine::Vector3 step = transform().forward() * (MoveSpeed.Value() * engine::Time::deltaTime());
        if (engine::CharacterController* walker = Walker()) {
            walker->Move(step);
        } else {
            transform().Translate(step);
        }
        IsMoving = true;
        SetAnimation(UnitAnimationState::RUN);
        SendMovePacket(false);
        return;
    }
    if (!IsMoving) {
        const bool coolingDown =
            LocalPlayerServices::IsCoolingDown && LocalPlayerServices::IsCoolingDown(_archerySkill);
        // While one of these holds, nextAttackTime is left as it is, so the shot is tried again on
        // the next call.
        if (!coolingDown && !Casting() && !AnimationInSkillClip()) {
            if (LocalPlayerServices::UseSkill) {
                LocalPlayerServices::UseSkill(_archerySkill, target);
            }
            // With a recast of 1.0 and a cast of 0.5, the next attempt comes 1.75 seconds later.
            // The slack keeps it from falling right on the end of the cooldown.
            nextAttackTime = Now() + _archerySkill.ReCastTime + _archerySkill.CastTime + kRangedSlackSeconds;
            TurnTo(target);
        }
        return;
    }
    // In range but still moving: this call only stops the archer, and the shot waits 0.7 seconds
    // for a call that finds it standing.
    IsMoving = false;
    nextAttackTime = Now() + kRangedStopSeconds;
    SetAnimation(UnitAnimationState::IDLE);
    SendMovePacket(true);
}

// --- taps and the reports ---

void MainPlayer::TapInput() {
    if (LocalPlayerServices::SkillBarAreaActive && LocalPlayerServices::SkillBarAreaActive()) {
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        pressPosition = engine::Input::mouseDownPosition(0);
    }
    if (!engine::Input::GetMouseButtonUp(0)) {
        return;
    }
    const engine::Vector2 at = engine::Input::mousePosition();
    GraphicRaycasterController* ui = GraphicRaycasterController::instance();
    // A press that travelled further than the slop is a drag and selects nothing; a travel exactly
    // equal to it still counts as a tap.
    if ((ui != nullptr && ui->IsHoverOnUI()) || (at - pressPosition).magnitude() > kTapSlopPixels) {
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(at), hit, kTapRayLength, _layerFingerInput)) {
        return;
    }
    if (IClickable* clickable = ClickableOf(hit.collider->gameObject())) {
        clickable->OnClicked();
        return;
    }
    // A tap beside a unit (on the ground at its feet) still selects it.
    std::vector<engine::Collider*> near =
        engine::Physics::OverlapSphere(hit.point, kTapNeighbourRadius, _layerFingerInput);
    // Distance is measured to the collider's transform, not to its surface. Squared lengths give
    // the same order without a square root.
    std::stable_sort(near.begin(), near.end(), [&](const engine::Collider* a, const engine::Collider* b) {
        return (a->transform().position() - hit.point).sqrMagnitude() <
               (b->transform().position() - hit.point).sqrMagnitude();
    });
    for (engine::Collider* c : near) {
        if (IClickable* clickable = ClickableOf(c->gameObject())) {
            clickable->OnClicked();
            return;
        }
    }
}

void MainPlayer::CheckReqTargetInfo(bool force) {
    UnitBase* target = SelectedTarget();
    if (target == nullptr) {
        return;
    }
    const float now = Now();
    if (force || now >= nextTargetInfoTime) {
        // A forced request restarts the wait too: sent at 5.0 and forced at 5.4, the next unforced
        // one goes out from 6.4.
        nextTargetInfoTime = now + 1.0f;
        GameSend::Send(vnet::Packets::TARGET_INFO, target->SocketID);
    }
}

void MainPlayer::SelectedTargetReport() {
    const float now = Now();
    if (now < nextSelectReportTime) {
        return;
    }
    // The wait restarts even if nothing is sent, so quick changes merge. If A was reported at 5.0
    // and the player picks B and then A again before 6.0, the server hears nothing new. No target
    // is reported as -1.
    nextSelectReportTime = now + 1.0f;
    const UnitBase* target = SelectedTarget();
    const int32_t id = target != nullptr ? target->SocketID : -1;
    if (id != lastReportedTargetID) {
        lastReportedTargetID = id;
        GameSend::Send(vnet::Packets::SELECT_TARGET, id);
    }
}

}  // namespace game
