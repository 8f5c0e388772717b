// The local player's side of the skill controller: the checks of a use, instant skills, casts and
// their end (the effect, or a projectile), blinks, cancelling, and the anti-macro heal count.
#include <algorithm>
#include <cmath>

#include "combat/CombatReceivers.h"
#include "combat/CombatServices.h"
#include "combat/skills/SkillController.h"
#include "combat/skills/SkillCooldownController.h"
#include "combat/skills/areas/MultipleArrowBehaviour.h"
#include "combat/skills/areas/TargetFollowerBehaviour.h"
#include "core/game/GameController.h"
#include "core/services/InfoBar.h"
#include "core/ui/UIExtensions.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/world/Physics.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"
#include "world/zone/WorldLayers.h"
#include "world/zone/ZoneSettings.h"

namespace game {

namespace {

// Engine time narrowed to float, the type _healCountResetTime is compared in.
float Now() {
    return static_cast<float>(engine::Time::time());
}

// The link is tested before it is called, so while nobody has set it the companion counts as not
// running.
bool CompanionRunning() {
    return GameController::Links.companionRunning && GameController::Links.companionRunning();
}

void InfoLine(const std::string& text) {
    InfoBar::WriteText(UIExtensions::Colorize(text, SkillController::kInfoColor));
}

bool IsEnemyOrFriend(const SkillData& skill) {
    return skill.TargetType == TargetType::Enemy || skill.TargetType == TargetType::Friend;
}

bool LiveEnemy(const MainPlayer& me, UnitBase* unit) {
    return unit != nullptr && me.IsEnemy(unit) && unit->IsAlive();
}

// Aims at the body instead of the unit's root. A unit without effect points falls back to its root
// position.
engine::Vector3 HipsOf(UnitBase& unit) {
    if (UnitFXTransformBehaviour* points = unit._fxTransformBehaviour.get()) {
        return points->GetTransform(FXTransformType::Hips).transform().position();
    }
    return unit.transform().position();
}

// The flying object of a projectile. A hidden or missing effect still needs something to fly, or
// the skill would never land: an empty carrier takes its place.
engine::GameObject* FlyingObject(SkillData& skill, MainPlayer& me) {
    // Set before the spawn, and on the skill record itself, so it stays set for later uses.
    skill.FlyFX.IsFlyFX = true;
    engine::GameObject* fly = skill.FlyFX.SpawnOnUnit(&me, &me, false);
    if (fly == nullptr) {
        fly = engine::GameObject::Create("SkillCarrier");
        fly->transform().SetPosition(HipsOf(me));
        // A carrier for a single projectile stays bare, because the caller adds the follower to
        // it. Any other count gets a volley with that many child arrows: a ProjectileCount of 3
        // makes three. Each arrow later reports its own hit, so the count decides how many hits
        // the skill can land.
        if (skill.ProjectileCount != 1) {
            auto* volley = fly->AddComponent<MultipleArrowBehaviour>();
            for (int i = 0; i < skill.ProjectileCount; ++i) {
                engine::GameObject* arrow = engine::GameObject::Create("Arrow", fly);
                volley->_arrows.emplace_back(arrow);
            }
        }
    }
    // Detached from the caster, or the player's own movement would drag the projectile along.
    fly->SetParent(nullptr, true);
    return fly;
}

// Moves the object to the point at the skill's speed, then runs `arrived`.
void FlyTo(engine::GameObject& fly, engine::Vector3 point, float speed, std::function<void()> arrived) {
    // The duration comes from the distance: 30 units at speed 15 take 2 seconds. A speed of zero
    // or less gives a duration of 0 instead of a division by zero.
    const float distance = (point - fly.transform().position()).magnitude();
    const float seconds = speed > 0.0f ? distance / speed : 0.0f;
    // Held by handle because the object may be destroyed elsewhere during the flight. On
    // completion `arrived` runs first, whether or not the object is still there.
    engine::Handle<engine::GameObject> handle(&fly);
    engine::Tweens::Move(fly.transform(), point, seconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([handle, arrived = std::move(arrived)] {
            arrived();
            if (engine::GameObject* o = handle.get()) {
                engine::Destroy(o);
            }
        });
}

}  // namespace

// Runs the checks in order and leaves at the first that fails, mostly without a word to the
// player. What passes goes one of four ways: a blink, an instant effect, a cast that ends in
// CastEnd, or a delayed effect. The timers and _castingSkill keep a plain pointer to the skill, so
// the record must outlive the cast and any projectile.
void SkillController::UseSkill(SkillData& skill, engine::Vector3 position, bool fromCompanion) {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr || UIRobotController::RobotActive || !HasRequiredWeapon(skill)) {
        return;
    }
    if (me->IsDead() && !skill.CanUseWhileDead) {
        return;
    }
    // A NeedItemID below 1 means the skill needs no item.
    if (skill.NeedItemID >= 1 && CombatServices::ItemCount(skill.NeedItemID) < 1) {
        return;
    }
    PlayerAnimationController* animation = me->PlayerAnimationController();
    // Only a skill with an animation of its own has to wait for the running one; a skill without a
    // name there passes.
    if (!skill.AnimationName.empty() && animation != nullptr && animation->IsInSkillAnimation()) {
        return;
    }
    if (skill.NeedMana > me->iCurrentMana.Value()) {
        InfoLine("Skill Failed - Not enough SP");
        return;
    }
    // The search reports nothing back; its result is read from SelectedTarget, which is why the
    // same test is made again after it. The companion searches around its start position when that
    // link is set, otherwise around the player.
    if (skill.TargetType == TargetType::Enemy && !LiveEnemy(*me, me->SelectedTarget())) {
        if (fromCompanion) {
            me->FindClosestEnemyByPosition(LocalPlayerServices::GenieStartPosition
                                               ? LocalPlayerServices::GenieStartPosition()
                                               : me->transform().position());
        } else {
            me->FindClosestEnemy();
        }
        if (!LiveEnemy(*me, me->SelectedTarget())) {
            return;
        }
    }
    // Blinks leave here, so target choice, range, cast time and the heal count do not apply to
    // them. The weapon, item, animation and mana checks above already have.
    if (skill.IsBlink()) {
        UseBlink(skill);
        return;
    }
    UnitBase* targetUnit = GetTarget(skill);
    // Counted before the range check, so a heal turned down as too far away counts as well.
    CountHealUse(skill);

    // Only these three target types are measured against Range, and a Range of 0 or less means no
    // limit. Area and party skills skip the distance check.
    const bool ranged = skill.TargetType == TargetType::Enemy || skill.TargetType == TargetType::Friend ||
                        skill.TargetType == TargetType::SelfOrFriend;
    if (skill.Range > 0.0f && ranged) {
        if (targetUnit == nullptr) {
            return;
        }
        // Out of range the skill is dropped, and what follows only decides how to get closer. With
        // a ranged weapon, or with the companion running and its basic attack off, the player
        // stays put. A skill for friends walks to the target. An enemy skill, or
        // kTooFarStillEnemySkill, switches on the basic attack unless the joystick is steering.
        if (targetUnit->Distance(*me) > skill.Range) {
            InfoLine("Skill Failed - Too far");
            if (me->IsRangeWeapon()) {
                return;
            }
            if (CompanionRunning() && !GenieController::BasicAttackActive) {
                return;
            }
            if (skill.TargetType != TargetType::Enemy && skill.SkillID != kTooFarStillEnemySkill) {
                me->SetMoveToTarget(true);
                return;
            }
            if (!me->IsMovingByJoystick) {
                me->BasicAttackToggle(true);
            }
            return;
        }
    }

    InfoLine("Using - " + skill.Name);
    if (UIRobotController* robot = UIRobotController::instance()) {
        robot->OnUsingSkill(skill, targetUnit != nullptr ? targetUnit->SocketID : -1);
    }

    SkillCooldownController* cooldowns = SkillCooldownController::instance();
    // Instant skills send MAGIC_EFFECTING straight away, with no MAGIC_CASTING before it, and
    // start their cooldown at once. They are refused while a cast is running.
    if (skill.CastTime <= 0.0f) {
        if (IsInCasting()) {
            return;
        }
        int32_t targetId = GetTargetID(skill);
        UnitBase* selected = me->SelectedTarget();
        if (selected != nullptr) {
            me->LookTarget(selected);
        }
        // This skill ignores the current selection and goes to the friend selected last, or to -1
        // when the link is not set.
        if (skill.SkillID == kLastFriendSkill) {
            targetId = CombatServices::LastSelectedFriendSocketID
                           ? CombatServices::LastSelectedFriendSocketID()
                           : -1;
        }
        SendSkill(skill, vnet::MagicOpCodes::MAGIC_EFFECTING, targetId, position, "");
        if (cooldowns != nullptr) {
            cooldowns->StartCooldown(skill);
        }
        // NPCs count for the combo only in zones that switch the helper on; players count
        // everywhere.
        const bool comboTarget =
            selected != nullptr &&
            (selected->IsPlayer() || (selected->IsNPC() && ZoneSettings::ComboHelperActive));
        // One follow-up attack waits at a time: while _comboTween is active, further instant
        // skills do not queue another.
        if (ComboHelperActivate && comboTarget && skill.TargetType == TargetType::Enemy &&
            skill.ReCastTime > 0.0f && !_comboTween.IsActive()) {
            ScheduleCombo();
        }
        return;
    }

    if (IsInCasting() && skill.CastingType == 1) {
        return;
    }
    if (DelayedEffectPending() && skill.CastingType == 2) {
        return;
    }
    // Target types that name a single enemy or friend cannot start a cast without a unit; the
    // others may go on with none.
    if (IsEnemyOrFriend(skill) && targetUnit == nullptr) {
        return;
    }
    // Kept in members because the cast outlives this call: CancelIfCasting reports the same skill,
    // place and target id to the server, and CastEnd reads the id again.
    _castingSkill = &skill;
    _castTargetPosition = position;
    _castTargetId = GetTargetID(skill);
    // Type 1 roots the player for the cast; type 2 does not stop movement here.
    if (skill.CastingType == 1) {
        me->StopMove();
    }
    // The key ties the messages of one projectile together: the same string goes out with the
    // cast, the flight and the hit. Skills that do not fly send an empty one.
    const std::string key = skill.IsFlying ? NewProjectileKey() : std::string();
    SendSkill(skill, vnet::MagicOpCodes::MAGIC_CASTING, _castTargetId, position, key);
    ShowCastingFX(skill, *me);
    if (!skill.AnimationName.empty()) {
        me->SkillCastTime = skill.CastTime;
        if (animation != nullptr) {
            animation->PlayAnimation(skill.AnimationName);
        }
    }
    // A position at or very near the origin (squared length under 1e-10) counts as no place given,
    // so the player turns to the target unit instead. The player is left out as a target, since
    // there is no direction from a unit to itself.
    if (skill.IsAreaTarget() && !skill.IsAllPartyTarget() && position.sqrMagnitude() >= 1e-10f) {
        me->LookTarget(position, false);
    } else if (targetUnit != nullptr && targetUnit != me) {
        me->LookTarget(targetUnit);
    }

    // The controller or the target may be gone when the timer fires, so both are held by handle
    // and looked up again then.
    engine::Handle<SkillController> self(this);
    engine::Handle<UnitBase> target(targetUnit);
    SkillData* used = &skill;
    // With type 1 both effect and cooldown wait for CastEnd: a CastTime of 2 means nothing lands
    // and no cooldown runs for 2 seconds, and a cancel in between costs neither.
    if (skill.CastingType == 1) {
        _castTimer = engine::Tweens::DelayedCall(*this, skill.CastTime, [self, used, target, position, key] {
            if (SkillController* c = self.get()) {
                c->CastEnd(*used, target.get(), position, key);
            }
        });
        CastingBarHook::OnCastStarted.Invoke(skill.CastTime, skill.Name);
        return;
    }
    // With type 2 the cooldown starts at once and only the effect waits for CastTime.
    // CancelIfCasting does not stop this timer.
    if (cooldowns != nullptr) {
        cooldowns->StartCooldown(skill);
    }
    // Copied because _castTargetId may belong to another skill by the time the effect is sent.
    const int32_t targetId = _castTargetId;
    _delayedEffectTimer =
        engine::Tweens::DelayedCall(*this, skill.CastTime, [self, used, targetId, position] {
            if (SkillController* c = self.get()) {
                c->_delayedEffectTimer = {};
                c->SendSkill(*used, vnet::MagicOpCodes::MAGIC_EFFECTING, targetId, position, "");
            }
        });
}

// Every spawned effect is handed to the player, so that DestroyAllCastingFX can remove them
// together when the cast is cancelled.
void SkillController::ShowCastingFX(SkillData& skill, MainPlayer& me) {
    engine::GameObject* caster = skill.CasterFX.SpawnOnUnit(&me, &me, true);
    me.AddCastingFX(caster);
    // Without a template name there is no effect object to bring the sound, so it is played at the
    // player's position.
    if (skill.CasterFX.GetTemplate().empty()) {
        skill.CasterFX.PlaySound(me.transform().position());
    }
    for (engine::GameObject* trail : skill.CasterHandTrailFX.SpawnOnHands(&me, &me, true)) {
        me.AddCastingFX(trail);
    }
}

// Runs when the timer of a type 1 cast completes. The cooldown starts on either branch, even if
// the launch finds its target gone and reports MAGIC_FLYING_FAILED.
void SkillController::CastEnd(SkillData& skill, UnitBase* targetUnit, engine::Vector3 position,
                              const std::string& key) {
    _castTimer = {};
    CastingBarHook::OnCastEnded.Invoke();
    if (!skill.IsFlying) {
        SendSkill(skill, vnet::MagicOpCodes::MAGIC_EFFECTING, _castTargetId, position, key);
    } else {
        LaunchLocalProjectile(skill, targetUnit, position, key);
    }
    if (SkillCooldownController* cooldowns = SkillCooldownController::instance()) {
        cooldowns->StartCooldown(skill);
    }
}

// Takes one of three routes: a flight to a place on the ground, a single projectile that follows
// its target, or a volley that flies straight. MAGIC_FLYING announces the launch, and
// MAGIC_EFFECTING follows once something is reached.
void SkillController::LaunchLocalProjectile(SkillData& skill, UnitBase* targetUnit, engine::Vector3 position,
                                            const std::string& key) {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return;
    }
    // Copied for the callbacks, since the next cast may overwrite _castTargetId while this
    // projectile is in the air.
    const int32_t targetId = _castTargetId;
    engine::Handle<SkillController> self(this);
    SkillData* used = &skill;
    if (!IsEnemyOrFriend(skill)) {
        if (!skill.IsAreaTarget()) {
            return;
        }
        SendSkill(skill, vnet::MagicOpCodes::MAGIC_FLYING, targetId, position, key);
        engine::GameObject* fly = FlyingObject(skill, *me);
        // The effect is sent on arrival, for the place chosen at the start of the cast.
        FlyTo(*fly, position, skill.FlySpeed, [self, used, targetId, position, key] {
            if (SkillController* c = self.get()) {
                c->SendSkill(*used, vnet::MagicOpCodes::MAGIC_EFFECTING, targetId, position, key);
            }
        });
        return;
    }
    // The target is looked up again by id, as it may have left during the cast.
    UnitController* units = UnitController::instance();
    UnitBase* unit = units != nullptr ? units->GetUnit(targetId) : nullptr;
    // True only with a targetUnit, which is why the volley branch can dereference it without
    // another test.
    const bool pointBlank = targetUnit != nullptr && me->Distance(*targetUnit) <= kPointBlankDistance;
    if (skill.ProjectileCount == 1) {
        if (unit == nullptr) {
            SendSkill(skill, vnet::MagicOpCodes::MAGIC_FLYING_FAILED, targetId, position, key);
            return;
        }
        SendSkill(skill, vnet::MagicOpCodes::MAGIC_FLYING, targetId, position, key);
        // This close there is nothing to see fly: the hit is sent right after the launch and no
        // object is spawned.
        if (pointBlank) {
            SendSkill(skill, vnet::MagicOpCodes::MAGIC_EFFECTING, unit->SocketID, position, key);
            return;
        }
        engine::GameObject* fly = FlyingObject(skill, *me);
        auto* follower = fly->AddComponent<TargetFollowerBehaviour>();
        follower->strSkillKey = key;
        engine::Handle<engine::GameObject> flyHandle(fly);
        // The hit is sent for the unit the follower reports, and only if that unit is still alive.
        // The flying object is destroyed either way, so a lost target leaves nothing behind.
        follower->SetFollowData(skill, me, unit, skill.FlySpeed, skill.TargetFX.GetTemplate(),
                                [self, used, position, key, flyHandle](UnitBase* reached) {
                                    SkillController* c = self.get();
                                    if (c != nullptr && reached != nullptr && reached->IsAlive()) {
                                        c->SendSkill(*used, vnet::MagicOpCodes::MAGIC_EFFECTING,
                                                     reached->SocketID, position, key);
                                    }
                                    if (engine::GameObject* o = flyHandle.get()) {
                                        engine::Destroy(o);
                                    }
                                });
        return;
    }
    // Unlike the single projectile, a volley does not need a unit: without one it keeps the
    // direction it was spawned with.
    engine::GameObject* fly = FlyingObject(skill, *me);
    auto* volley = fly->GetComponent<MultipleArrowBehaviour>();
    if (volley == nullptr) {
        volley = fly->AddComponent<MultipleArrowBehaviour>();
    }
    volley->strSkillKey = key;
    // Turning the parent turns the child arrows, and each arrow flies along its own forward
    // direction.
    if (targetUnit != nullptr) {
        fly->transform().LookAt(HipsOf(*targetUnit));
    }
    // Must come before HittetAll, which sends nothing until the volley knows its skill.
    volley->InitializeData(skill, me);
    SendSkill(skill, vnet::MagicOpCodes::MAGIC_FLYING, targetId, position, key);
    // At point-blank range all arrows count as hits and the volley goes at once. Otherwise it
    // lives 3 seconds, which at the default Speed of 50 lets an arrow cover about 150 units.
    if (pointBlank) {
        volley->HittetAll(*targetUnit);
        engine::Destroy(fly);
    } else {
        engine::Destroy(fly, 3.0f);
    }
}

// Follows an instant skill with a basic attack after kComboDelaySeconds. BasicAttackToIdle is held
// false for the calls and set back to true after them; a second call is made only if the first did
// not start the attack.
void SkillController::ScheduleCombo() {
    engine::Handle<SkillController> self(this);
    _comboTween = engine::Tweens::DelayedCall(
        *this, kComboDelaySeconds,
        [self] {
            MainPlayer* me = MainPlayer::Instance();
            if (me != nullptr) {
                me->BasicAttackToIdle = false;
                me->BasicAttack();
                if (!me->BasicAttacStarted) {
                    me->BasicAttack();
                }
                me->BasicAttackToIdle = true;
            }
            if (SkillController* c = self.get()) {
                // Cleared so that UseSkill can schedule the next combo.
                c->_comboTween = {};
            }
        },
        true);
}

// Ends a running cast early, and does nothing when there is none. With notifyServer false the cast
// stops only on this client.
void SkillController::CancelIfCasting(bool notifyServer) {
    if (!IsInCasting()) {
        return;
    }
    if (notifyServer && _castingSkill != nullptr) {
        SendSkill(*_castingSkill, vnet::MagicOpCodes::MAGIC_CASTING_CANCELLED, _castTargetId,
                  _castTargetPosition, "");
    }
    // Killing the timer keeps CastEnd from running, so a cancelled cast has no effect and starts
    // no cooldown.
    _castTimer.Kill();
    _castTimer = {};
    CastingBarHook::OnCastCancelled.Invoke();
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return;
    }
    // The trigger is sent only when the cast had an animation to break off.
    if (_castingSkill != nullptr && !_castingSkill->AnimationName.empty() && _castingSkill->CastTime > 0.0f) {
        if (PlayerAnimationController* animation = me->PlayerAnimationController()) {
            animation->SetTrigger("SkillCancelled");
        }
    }
    me->DestroyAllCastingFX();
}

// Finds the landing place with one ray along the player's facing and sends it as the effect's
// position. The player is not moved here.
void SkillController::UseBlink(SkillData& skill) {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return;
    }
    const engine::Vector3 from = me->transform().position();
    const engine::Vector3 facing = me->transform().forward();
    const std::string key = NewProjectileKey();
    GameController* game = GameController::instance();
    // A mask of 0 counts as not set and gives way to the default obstacle layers.
    const int mask = game != nullptr && game->UnitObstacleLayersWithoutUnitNpc != 0
                         ? game->UnitObstacleLayersWithoutUnitNpc
                         : WorldLayers::ObstaclesWithoutUnitsMask;
    engine::RaycastHit hit;
    engine::Vector3 offset;
    if (engine::Physics::Raycast({from + me->transform().up() * kBlinkRayHeight, facing}, hit,
                                 kBlinkRayLength, mask, engine::TriggerQuery::Ignore)) {
        // Refused before the cooldown and the message, so a blink into a near wall costs nothing.
        if (hit.distance <= kBlinkMinimumDistance) {
            InfoBar::WriteText("Not valid blink position.");
            return;
        }
        // Stops short of the wall by the margin, so the player does not land in its surface.
        offset = facing * (hit.distance - kBlinkWallMargin);
    } else {
        // Only the first stretch of the way was looked at: a longer blink could end inside a wall.
        offset = facing * std::min(skill.Range, kBlinkRayLength - kBlinkWallMargin);
    }
    if (SkillCooldownController* cooldowns = SkillCooldownController::instance()) {
        cooldowns->StartCooldown(skill);
    }
    SendSkill(skill, vnet::MagicOpCodes::MAGIC_EFFECTING, -1, from + offset, key);
}

// Counts the player's own heal uses and shows the robot prompt when too many fall into one window.
// Uses while the companion runs are left out.
void SkillController::CountHealUse(const SkillData& skill) {
    if (skill.SkillGenieState != SkillGenieState::RECOVERY_HEAL || CompanionRunning()) {
        return;
    }
    const MainPlayer* me = MainPlayer::Instance();
    // Without a player the zone is -1, which matches none of the exempt zones.
    const int32_t zone = me != nullptr ? me->ZoneID : -1;
    for (int32_t free : {71, 72, 84, 87, 30, 48}) {
        if (zone == free) {
            return;
        }
    }
    // Zones where the other nation can be attacked are exempt too, except 1 and 2, where heals
    // still count.
    if (ZoneSettings::CanAttackOtherNation && zone != 1 && zone != 2) {
        return;
    }
    const float now = Now();
    // The window is fixed, not sliding: it opens with the first counted use after the old one ran
    // out. A use exactly at the end still belongs to the old window.
    if (now > _healCountResetTime) {
        _healUseCount = 0;
        _healCountResetTime = now + kHealCountWindowSeconds;
    }
    // The use that reaches the limit still goes through, because UseSkill has already passed its
    // RobotActive check. The count restarts at 0, but the window keeps its end.
    if (++_healUseCount >= kHealUsesBeforePrompt) {
        if (UIRobotController* robot = UIRobotController::instance()) {
            robot->ShowRobot();
        }
        _healUseCount = 0;
    }
}

}  // namespace game
