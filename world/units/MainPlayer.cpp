/*
 * Runs the local player: takes in its own info and field changes, steps the character each frame,
 * and decides who is an enemy and whose name plate shows. Awake installs the packet targets and
 * the health and mana callbacks, so a change of iCurrentHealth leads to OnHealthChanged and from
 * there to the respawn prompt. Start hides the object until ReceivedGameStart brings it in.
 * Skills, HUD and party are reached through slots that may be empty. Callbacks that can run later
 * hold an engine::Handle and look the player up again when they fire.
 */
#include "world/units/MainPlayer.h"

#include <fmt/format.h>

#include <string>

#include "core/game/GameController.h"
#include "core/services/InfoBar.h"
#include "core/services/WorldEvents.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/CharacterController.h"
#include "net/PacketErrors.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/WorldServices.h"
#include "world/camera/Joystick.h"
#include "world/camera/JoystickController.h"
#include "world/camera/SmoothLookAt.h"
#include "world/interact/NpcDropChestInteractable.h"
#include "world/support/GameSend.h"
#include "world/units/Npc.h"
#include "world/units/UnitController.h"
#include "world/zone/ZoneSettings.h"

namespace game {

namespace {

// Seconds between the health reaching zero and the prompt.
constexpr float kRespawnPromptDelay = 1.5f;
// Seconds after a respawn request before the prompt returns, if the player is still dead.
constexpr float kRespawnRepeatDelay = 3.0f;
constexpr float kScaleSeconds = 0.7f;
// Alpha at which the blind overlay starts; SetBlindState fades it from here to zero.
constexpr float kBlindAlpha = 0.3f;
constexpr const char* kWarPointColor = "A09BF3";
constexpr const char* kManaGainColor = "6565ff";

float Now() {
    return static_cast<float>(engine::Time::time());
}

// Calling an empty std::function throws, so an unfilled slot is skipped here. A moved argument is
// then left untouched, since std::move alone moves nothing.
template <typename Slot, typename... Args>
void Call(const Slot& slot, Args&&... args) {
    if (slot) {
        slot(std::forward<Args>(args)...);
    }
}

}  // namespace

MainPlayer::MainPlayer() {
    isMainPlayer_ = true;
}

MainPlayer* MainPlayer::_Instance() {
    if (!instance_) {
        if (engine::Engine* engine = engine::Engine::Current()) {
            // The true includes inactive objects, which is needed because the player is switched
            // off until the game starts.
            instance_ = engine->FindFirstObjectOfType<MainPlayer>(true);
        }
    }
    return instance_.get();
}

// --- lifecycle ---

void MainPlayer::Awake() {
    PlayerBase::Awake();
    instance_ = engine::Handle<MainPlayer>(this);
    LocalPlayer::Install(*this);
    // These targets stay installed while the object is hidden, so own info and the game start
    // still arrive. OnDestroy takes them out again.
    receivers_.Add(ReceiveTarget::MainPlayer_ReceivedMyInfo, *this, &MainPlayer::ReceivedMyInfo);
    receivers_.Add(ReceiveTarget::MainPlayer_ReceiveCustomFieldChanged, *this,
                   &MainPlayer::ReceiveCustomFieldChanged);
    receivers_.Add(ReceiveTarget::MainPlayer_ReceivedKillFX, *this, &MainPlayer::ReceivedKillFX);
    receivers_.Add(ReceiveTarget::GAME_START, *this, &MainPlayer::ReceivedGameStart);
    // Leaving the world hides the player but keeps it. The alpha is put back so that a fade or
    // stealth from the last world is not carried into the next.
    leftWorld_ = Subscription(WorldEvents::OnLeftWorld(), [this] {
        gameObject().SetActive(false);
        UnitArmorBehaviour.SetAllArmorAlpha(1.0f);
    });
    // Installed once: the function captures nothing and asks for the instance at each call, so it
    // also serves a player created later.
    if (!GameController::Links.localPlayerInGame) {
        GameController::Links.localPlayerInGame = [] {
            MainPlayer* me = Instance();
            return me != nullptr && me->IsInGame;
        };
    }
    // The callbacks take a handle instead of this, so one that runs after the player is gone finds
    // null and does nothing.
    engine::Handle<MainPlayer> self(this);
    healthToken_ = iCurrentHealth.SubscribeValueChanged([self](int32_t oldValue, int32_t newValue) {
        if (MainPlayer* me = self.get()) {
            me->OnHealthChanged(oldValue, newValue);
        }
    });
    manaToken_ = iCurrentMana.SubscribeValueChanged([self](int32_t oldValue, int32_t newValue) {
        if (MainPlayer* me = self.get()) {
            me->OnManaChanged(oldValue, newValue);
        }
    });
}

void MainPlayer::Start() {
    instance_ = engine::Handle<MainPlayer>(this);
    PlayerBase::Start();
    // A stick assigned beforehand is kept; otherwise the controller's movement stick is used, if
    // there is a controller.
    if (!_joystick) {
        if (JoystickController* sticks = JoystickController::instance()) {
            _joystick = sticks->MovementJoystick();
        }
    }
    BindStick(_joystick.get());
    // Out of sight until the game-start reply brings the character in.
    gameObject().SetActive(false);
}

void MainPlayer::EnterNextZone(Joystick* stick) {
    BindStick(stick);
    // Its plate belonged to the zone it left; the next own info attaches one here.
    plateAttached_ = false;
}

void MainPlayer::BindStick(Joystick* stick) {
    // The old stick is released first, or touching it would go on cancelling casts. If it has
    // already been destroyed the handle is null and there is nothing to remove.
    if (Joystick* old = subscribedStick_.get()) {
        old->OnPointerDownEvent.Remove(stickDownToken_);
        old->OnDragEvent.Remove(stickDragToken_);
        subscribedStick_.reset();
    }
    _joystick = engine::Handle<Joystick>(stick);
    if (stick != nullptr) {
        engine::Handle<MainPlayer> self(this);
        // Touching the stick ends a cast, so the next frame walks; dragging it ends a walk to a target.
        stickDownToken_ = stick->OnPointerDownEvent.Add([self] {
            if (MainPlayer* me = self.get()) {
                me->CancelCast();
            }
        });
        stickDragToken_ = stick->OnDragEvent.Add([self] {
            if (MainPlayer* me = self.get()) {
                me->moveToTarget = false;
            }
        });
        // Kept apart from _joystick, which Start may set before anything is subscribed. The two
        // tokens are valid only for the stick remembered here.
        subscribedStick_ = _joystick;
    }
}

void MainPlayer::OnEnable() {
    PlayerBase::OnEnable();
    SmoothLookAt::mainPlayer = engine::Handle<MainPlayer>(this);
}

void MainPlayer::OnDisable() {
    PlayerBase::OnDisable();
    // Cleared only if it still names this player, so that disabling one does not take the camera's
    // player from another.
    if (SmoothLookAt::mainPlayer.get() == this) {
        SmoothLookAt::mainPlayer.reset();
    }
}

void MainPlayer::OnDestroy() {
    LocalPlayer::Remove(*this);
    receivers_.Clear();
    leftWorld_.Reset();
    iCurrentHealth.UnsubscribeValueChanged(healthToken_);
    iCurrentMana.UnsubscribeValueChanged(manaToken_);
    if (Joystick* stick = subscribedStick_.get()) {
        stick->OnPointerDownEvent.Remove(stickDownToken_);
        stick->OnDragEvent.Remove(stickDragToken_);
    }
    // The prompt may hang under another object, so it would not go away with the player by itself.
    if (UIMessageBox* box = respawnBox.get()) {
        box->Destroy();
    }
    PlayerBase::OnDestroy();
}

void MainPlayer::ReceivedGameStart(vnet::PacketReader& reader) {
    // Any reply but 1 leaves the player hidden and outside the world.
    if (reader.ReadInt() != 1) {
        return;
    }
    gameObject().SetActive(true);
    // Set before the event is raised, so listeners that ask whether the player is in the world get
    // true.
    IsInGame = true;
    WorldEvents::OnEnteredWorld().Raise();
}

// Null when there is no character controller or it is of another type.
engine::CharacterController* MainPlayer::Walker() const {
    return dynamic_cast<engine::CharacterController*>(_characterController.get());
}

// --- the per-frame step ---

void MainPlayer::UpdateManuel() {
    GroundCheck();
    // Cleared ahead of AttackStep each frame, so a chase lasts only as long as it is renewed.
    chasing = false;
    AttackStep();
    PlayerBase::UpdateManuel();
    WalkToTarget();
    TapInput();
    CheckReqTargetInfo(false);
    PlayerUpdateRequest();
    SelectedTargetReport();
    NearestChestCheck();
}

void MainPlayer::NearestChestCheck() {
    const float now = Now();
    if (now >= nextChestCheckTime) {
        // The next check is counted from now and not from the missed time, so a long frame leads
        // to one check and not to several in a row.
        nextChestCheckTime = now + NpcDropChestInteractable::kCheckEvery;
        NpcDropChestInteractable::CheckNearestChest(transform().position());
    }
}

void MainPlayer::PlayerUpdateRequest() {
    const float now = Now();
    if (now >= nextPlayerUpdateTime) {
        // Sent without a body, at most once every kPlayerUpdateSeconds.
        GameSend::Send(vnet::Packets::PLAYER_UPDATE);
        nextPlayerUpdateTime = now + kPlayerUpdateSeconds;
    }
}

// --- own info ---

void MainPlayer::ReceivedMyInfo(vnet::PacketReader& reader) {
    // The reads from here on follow the packet's layout, and one that is moved or left out shifts
    // everything after it.
    CurrentStealthState = false;
    // Read only to step over it; the id is the next integer.
    reader.ReadInt();
    const int32_t socketId = reader.ReadInt();
    // Takes the part shared with other players off the reader, so the fields below must come after
    // it.
    ReceivedPlayerInfo(reader, socketId);
    for (vnet::Int* field :
         {&iLoyalty, &iLoyaltyMonthly, &iMannerPoint, &Attack, &Defence, &FireDamage, &IceDamage,
          &LightningDamage, &PoisonDamage, &FireResist, &IceResist, &LightningResist, &PoisonResist}) {
        *field = reader.ReadInt();
    }
    FreeStatPoints = reader.ReadShort();
    for (auto& stat : Stats) {
        stat = reader.ReadByte();
    }
    for (auto& bonus : BonusStats) {
        bonus = reader.ReadShort();
    }
    FreeSkillPoints = reader.ReadByte();
    for (auto& points : SkillPoints) {
        points = reader.ReadByte();
    }
    iCurrentEXP = reader.ReadLong();
    iMaxExp = reader.ReadLong();

    // The check divides the bytes left by the size of one item instead of multiplying the count,
    // which cannot overflow. It also comes before the reserve, so an absurd count throws a
    // ProtocolError and does not ask for memory.
    const int32_t count = reader.ReadInt();
    // The count comes from the server: it must fit the bytes that are really there.
    if (count < 0 || static_cast<std::size_t>(count) > reader.Remaining() / UserItemData::kWireSize) {
        throw vnet::ProtocolError(
            fmt::format("MYINFO: {} owned items announced, {} bytes left", count, reader.Remaining()));
    }
    std::vector<UserItemData> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int32_t slot = 0; slot < count; ++slot) {
        // An item's place in the list is its slot number; the packet does not name the slot
        // separately.
        UserItemData item(slot);
        item.ReadFrom(reader);
        // Only slots listed in EquippedItemsSlotIndexes are copied to the worn items. The full
        // list still goes to the inventory.
        for (int equipmentSlot : EquippedItemsSlotIndexes) {
            if (equipmentSlot == slot) {
                EquippedItems[slot] = item.ItemID;
            }
        }
        items.push_back(item);
    }
    // The list is given away here and must not be used below.
    Call(LocalPlayerServices::SetUserItems, std::move(items));

    // Read into locals first, because C++ does not fix the order in which call arguments are
    // evaluated and the two times could change places.
    const int32_t magicBag = reader.ReadInt();
    const int32_t vipHouse = reader.ReadInt();
    ApplyExpiry(magicBag, vipHouse);
    // Read here to keep the packet's order, but passed on only near the end, once the player is
    // complete.
    const int16_t genieTime = reader.ReadShort();
    ExpLock = reader.ReadBool();
    Call(LocalPlayerServices::ChangedExpLock, ExpLock);

    UpdateSkins();
    // The plate belongs to this player once; every later info only refreshes what it shows.
    if (!plateAttached_) {
        plateAttached_ = true;
        Call(LocalPlayerServices::AttachNamePlate, *this);
    }
    NamePlateBehaviour.ChangeName(strName);
    // Raised after stats, items, skins and name are in place, so listeners see the new state as a
    // whole.
    MyInfoSettet.Invoke();
    Call(WorldServices::SetUserClanData, *this);
    Call(LocalPlayerServices::UpdateGenieTime, genieTime);
    GameJoinTime = Now();
}

// Each setter raises OnVipMagicBagTimeChanged, so listeners run twice, the first time with the
// house's earlier value.
void MainPlayer::ApplyExpiry(int32_t magicBag, int32_t vipHouse) {
    SetMagicBagExpireTime(ToDateTime(magicBag));
    SetVipHouseExpireTime(ToDateTime(vipHouse));
    Call(LocalPlayerServices::UpdateMagicBagTimer);
}

std::time_t MainPlayer::ToDateTime(int32_t seconds) {
    // 1970-01-01 00:00:00 plus the seconds, as a date-time of the local clock with no zone applied.
    std::tm t{};
    t.tm_year = 70;
    t.tm_mday = 1;
    // mktime carries the excess over: 90061 seconds become 1970-01-02 01:01:01 local time. In a
    // zone two hours ahead of UTC that is 82861 as a time_t, not 90061, so the result is not the
    // plain number of seconds.
    t.tm_sec = seconds;
    // A negative value lets the C library decide whether daylight saving applies.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

void MainPlayer::SetMagicBagExpireTime(std::time_t t) {
    magicBagExpire_ = t;
    OnVipMagicBagTimeChanged.Invoke();
}

void MainPlayer::SetVipHouseExpireTime(std::time_t t) {
    vipHouseExpire_ = t;
    OnVipMagicBagTimeChanged.Invoke();
}

bool MainPlayer::HasMagicBag() const {
    // A time equal to the present second already counts as expired.
    return magicBagExpire_ > std::time(nullptr);
}

bool MainPlayer::HasVipHouse() const {
    return vipHouseExpire_ > std::time(nullptr);
}

void MainPlayer::ReceivedFieldValueChanged(vnet::PacketReader& reader) {
    using F = vnet::FieldTypes;
    const int32_t field = reader.ReadInt();
    // Fields common to all players are tried first. True means the value has been taken from the
    // reader, and reading on would go past it.
    if (ReadSharedStat(field, reader)) {
        return;
    }
    switch (field) {
        case F::LOYALTY:
            iLoyalty = reader.ReadInt();
            break;
        case F::LOYALTY_MONTHLY:
            iLoyaltyMonthly = reader.ReadInt();
            break;
        case F::CURRENT_EXP:
            iCurrentEXP = reader.ReadLong();
            break;
        case F::MAX_EXP:
            iMaxExp = reader.ReadLong();
            break;
        case F::CURRENT_HEALTH:
            // The assignment is enough: the callback from Awake deals with death, revival and the
            // prompt.
            iCurrentHealth = reader.ReadInt();
            break;
        case F::ATTACK:
            Attack = reader.ReadInt();
            break;
        case F::DEFENCE:
            Defence = reader.ReadInt();
            break;
        case F::ELEMENTAL_DAGAMES:
            for (vnet::Int* stat : {&FireDamage, &IceDamage, &LightningDamage, &PoisonDamage}) {
                *stat = reader.ReadInt();
            }
            break;
        case F::ELEMENTAL_RESISTANCES:
            for (vnet::Int* stat : {&FireResist, &IceResist, &LightningResist, &PoisonResist}) {
                *stat = reader.ReadInt();
            }
            break;
        case F::STAT_POINTS:
            FreeStatPoints = reader.ReadShort();
            for (auto& stat : Stats) {
                stat = reader.ReadByte();
            }
            for (auto& bonus : BonusStats) {
                bonus = reader.ReadShort();
            }
            break;
        case F::SKILL_POINTS: {
            FreeSkillPoints = reader.ReadByte();
            for (auto& points : SkillPoints) {
                points = reader.ReadByte();
            }
            // From level 10 on, a character has two points per level less 18: 2 at level 10, 102
            // at level 60. The lower bound is needed because level 9 gives 0, which would match a
            // character that simply has no free points.
            const int level = bLevel.Value();
            // Every point unspent: the skill bar may hold skills that are no longer learnt.
            if (level >= 10 && level * 2 - 18 == FreeSkillPoints.Value()) {
                Call(LocalPlayerServices::RemoveAllSkillIfNotAvailable);
            }
            break;
        }
        case F::MANNER:
            iMannerPoint = reader.ReadInt();
            break;
        case F::COIN:
            iCoins = reader.ReadInt();
            break;
        case F::ACCOUNT_CASH:
            iCashAmount = reader.ReadInt();
            break;
        case F::SCALE: {
            const float s = reader.ReadFloat();
            // One factor for all three axes, reached gradually over kScaleSeconds.
            engine::Tweens::LocalScale(transform(), {s, s, s}, kScaleSeconds);
            break;
        }
        case F::LOCK_EXP:
            ExpLock = reader.ReadBool();
            Call(LocalPlayerServices::ChangedExpLock, ExpLock);
            break;
        default:
            // The weights, the sit state and unknown fields carry nothing the local player reads.
            break;
    }
}

void MainPlayer::ReceiveCustomFieldChanged(vnet::PacketReader& reader) {
    switch (static_cast<vnet::CUSTOM_FIELDS_OPCODES>(reader.ReadInt())) {
        case vnet::CUSTOM_FIELDS_OPCODES::MAGICBAG_VIP_EXPIRETIME: {
            const int32_t magicBag = reader.ReadInt();
            const int32_t vipHouse = reader.ReadInt();
            ApplyExpiry(magicBag, vipHouse);
            break;
        }
        case vnet::CUSTOM_FIELDS_OPCODES::LOYALTY_CHANGE: {
            const int32_t amount = reader.ReadInt();
            // Read only to get to the bonus behind it.
            reader.ReadBool();
            const int32_t bonus = reader.ReadInt();
            // Only info lines are written here; the totals themselves arrive as the LOYALTY and
            // LOYALTY_MONTHLY fields.
            if (!IsInGame || amount == 0) {
                break;
            }
            if (amount > 0) {
                WriteInfoLine(UIExtensions::Colorize(
                    fmt::format("Earned {0} war points. (+{1})", amount, bonus), kWarPointColor));
                WriteInfoLine(UIExtensions::Colorize(
                    fmt::format("Received {0} seasonal points. (+{1})", amount, bonus), kWarPointColor));
            } else {
                // The amount is negative here and is shown without its sign: -50 reads as a loss
                // of 50. The bonus is shown for gains only.
                WriteInfoLine(UIExtensions::Colorize(fmt::format("You have lost {0} war points.", -amount),
                                                     kWarPointColor));
                WriteInfoLine(UIExtensions::Colorize(
                    fmt::format("You have lost {0} seasonal points.", -amount), kWarPointColor));
            }
            break;
        }
        default:
            break;
    }
}

void MainPlayer::ReceivedKillFX(vnet::PacketReader& reader) {
    const int32_t id = reader.ReadInt();
    UnitController* units = UnitController::instance();
    if (units == nullptr) {
        return;
    }
    // An id the registry does not know is ignored.
    if (PlayerBase* player = units->GetPlayer(id)) {
        units->PlayerDead(*player);
    }
}

void MainPlayer::WriteInfoLine(const std::string& text) const {
    InfoBar::WriteText(text);
}

// --- health, mana and the respawn prompt ---

void MainPlayer::OnHealthChanged(int32_t, int32_t newValue) {
    LastHpChangedTime = Now();
    // Runs on each change to zero or below. The prompt waits, and ShowRespawnMessageBox checks the
    // health again, so a player revived within 1.5 seconds does not see it.
    if (newValue <= 0) {
        engine::Handle<MainPlayer> self(this);
        engine::Tweens::DelayedCall(
            engine::TweenTarget(gameObject()), kRespawnPromptDelay,
            [self] {
                if (MainPlayer* me = self.get()) {
                    me->ShowRespawnMessageBox();
                }
            },
            true);
        // The death pose waits for the class data; without it the cast is still cancelled and the
        // toggle switched off.
        if (UnitArmorBehaviour.PlayerClassDatas) {
            SetAnimation(UnitAnimationState::DEAD);
            PlayClip("Dead");
        }
        CancelCast();
        Call(LocalPlayerServices::SwitchOffToggle, kToggleSkillOnDeath);
        return;
    }
    // Alive again, or just hurt: a prompt still open has lost its purpose.
    if (UIMessageBox* box = respawnBox.get()) {
        box->Destroy();
    }
    respawnBox.reset();
    // Only the death pose is ended. Any other animation goes on, since ordinary damage and healing
    // pass through here too.
    if (game::PlayerAnimationController* animation = PlayerAnimationController();
        animation != nullptr && animation->CurrentState() == UnitAnimationState::DEAD) {
        animation->SetAnimationState(UnitAnimationState::IDLE);
    }
}

void MainPlayer::OnManaChanged(int32_t oldValue, int32_t newValue) {
    // Values set while the player is outside the world are not reported as gained or spent.
    if (!IsInGame) {
        return;
    }
    // Computed in 64 bits, where the difference of two 32-bit values always fits. From 120 to 95
    // gives -25 and the line "25 SP Used".
    const int64_t d = static_cast<int64_t>(newValue) - oldValue;
    if (d > 0) {
        WriteInfoLine(UIExtensions::Colorize(fmt::format("{0} SP Recovered", d), kManaGainColor));
    } else if (d < 0) {
        WriteInfoLine(UIExtensions::Colorize(fmt::format("{0} SP Used", -d), engine::Color::red()));
    }
}

void MainPlayer::ShowRespawnMessageBox() {
    // An earlier prompt is replaced, so there is at most one.
    if (UIMessageBox* box = respawnBox.get()) {
        box->Destroy();
    }
    respawnBox.reset();
    // Checked at the time of showing, since both callers arrive here after a delay during which
    // the player may have been revived.
    if (iCurrentHealth.Value() > 0) {
        return;
    }
    UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
        "Respawn", "Press OK to teleport back to there re-spawn point.", MessageBoxType::Confirm, "");
    if (box == nullptr) {
        return;
    }
    respawnBox = engine::Handle<UIMessageBox>(box);
    if (auto* rect = engine::ui::RectTransform::Of(box->gameObject())) {
        if (LocalPlayerServices::DeadMessageBoxParent) {
            if (engine::GameObject* parent = LocalPlayerServices::DeadMessageBoxParent()) {
                rect->SetParent(parent, false);
            }
        }
        rect->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
        // The pivot lies half a box height outside the box, so at position zero the box keeps that
        // distance from its anchor.
        rect->SetPivot({1.0f, -0.5f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    engine::Handle<MainPlayer> self(this);
    box->ActionConfirm([self] {
        MainPlayer* me = self.get();
        if (me == nullptr) {
            return;
        }
        // Forgotten before the request goes out, so a later change of health does not destroy a
        // box that has already been answered.
        me->respawnBox.reset();
        GameSend::Send(vnet::Packets::RESPAWN);
        // If the request brings no health within three seconds, the prompt opens again and the
        // player can repeat it.
        engine::Tweens::DelayedCall(
            engine::TweenTarget(me->gameObject()), kRespawnRepeatDelay,
            [self] {
                if (MainPlayer* again = self.get(); again != nullptr && again->iCurrentHealth.Value() <= 0) {
                    again->ShowRespawnMessageBox();
                }
            },
            true);
    });
}

// --- rules ---

bool MainPlayer::IsEnemy(const UnitBase* unit) const {
    if (unit == nullptr) {
        return false;
    }
    // A monster is an enemy unless the player's own clan owns it. The test for at least 1 keeps an
    // unowned monster from matching a player whose clan id is 0.
    if (unit->IsMonster()) {
        const auto* npc = static_cast<const Npc*>(unit);
        return !(npc->OwnerClanID >= 1 && npc->OwnerClanID == ClanID);
    }
    // The rules run from the most specific to the most general, and the first that decides wins,
    // so their order is part of the result.
    if (const auto* other = dynamic_cast<const PlayerBase*>(unit)) {
        if (other->IsAdmin && !IsAdmin) {
            return false;
        }
        // With both in a team, the team alone decides, and nation, area and zone are not looked
        // at.
        if (TeamID >= 1 && other->TeamID >= 1) {
            return TeamID != other->TeamID;
        }
        // Both must stand in an area of the same type. Type 5 makes members of different clans
        // enemies, type 2 everyone; any other case falls through to the zone's rules.
        if (CurrentDamageAreaBehaviour && other->CurrentDamageAreaBehaviour) {
            if (CurrentDamageAreaType == 5 && other->CurrentDamageAreaType == 5 && IsInClan &&
                other->IsInClan && ClanID != other->ClanID) {
                return true;
            }
            if (CurrentDamageAreaType == 2 && other->CurrentDamageAreaType == 2) {
                return true;
            }
        }
        if (ZoneSettings::IsClanWarArea) {
            // In a clan war only members of the same clan are spared. If either side has no clan,
            // the two are enemies.
            if (IsInClan && other->IsInClan) {
                return ClanID != other->ClanID;
            }
            return true;
        }
        if (ZoneSettings::CanAttackSameNation && bNation == other->bNation) {
            return true;
        }
        return ZoneSettings::CanAttackOtherNation && bNation != other->bNation;
    }
    if (unit->IsNPC()) {
        // An NPC that cannot be targeted, belongs to nation 3, or whose nation number equals the
        // player's team is ruled out before the zone's switches count.
        if (!unit->IsTargetable || unit->bNation == 3 || (TeamID >= 1 && TeamID == unit->bNation)) {
            return false;
        }
        if (ZoneSettings::CanAttackSameNationNPC && unit->bNation == bNation) {
            return true;
        }
        return ZoneSettings::CanAttackOtherNationNPC && unit->bNation != bNation;
    }
    return false;
}

bool MainPlayer::IsInParty() const {
    return WorldServices::IsInParty && WorldServices::IsInParty(SocketID);
}

bool MainPlayer::CanShowNamePlate(const UnitBase* unit) const {
    if (unit == this) {
        return true;
    }
    if (unit == nullptr) {
        return false;
    }
    // HideFriendsNamePlates is looked at only below this point, so it has no effect while plates
    // are shown in general.
    if (!LocalPlayerServices::HideNamePlates) {
        return true;
    }
    const auto* player = dynamic_cast<const PlayerBase*>(unit);
    // With plates hidden, only other players can still show one, and the friends switch takes that
    // exception away as well.
    if (unit->IsNPC() || LocalPlayerServices::HideFriendsNamePlates || player == nullptr) {
        return false;
    }
    if (WorldServices::IsInParty && WorldServices::IsInParty(player->SocketID)) {
        return true;
    }
    // The IsInClan test keeps two players without a clan from counting as clan mates through equal
    // ids.
    if (IsInClan && player->ClanID == ClanID) {
        return true;
    }
    return LocalPlayerServices::IsFriend && LocalPlayerServices::IsFriend(player->strName);
}

void MainPlayer::LupState(bool on) {
    LupOn = on;
    for (UnitBase* unit : RegisteredUnits()) {
        auto* player = dynamic_cast<PlayerBase*>(unit);
        if (player == nullptr || !player->CurrentStealthState || !IsEnemy(player)) {
            continue;
        }
        // The distance is measured once, at the call. Switching off gives every stealthed enemy
        // alpha 0, however near it is.
        const bool seen = LupOn && player->Distance(*this) < LupViewRange;
        player->UnitArmorBehaviour.SetAllArmorAlpha(seen ? kStealthAlpha : 0.0f);
    }
}

void MainPlayer::SetBlindState(bool on, float duration) {
    engine::ui::Image* overlay = _imgBlindImage.get();
    if (overlay != nullptr) {
        // Stops an earlier fade, which would otherwise go on changing the overlay's alpha beside
        // the new one.
        engine::Tweens::KillTweensOf(*overlay);
        overlay->SetColor(overlay->color().WithAlpha(kBlindAlpha));
        overlay->gameObject().SetActive(on);
    }
    for (UnitBase* unit : RegisteredUnits()) {
        // The player itself stays active, as switching it off would stop its own behaviour too.
        if (unit != this) {
            unit->gameObject().SetActive(!on);
        }
    }
    // Without an overlay no fade runs, so the units return only with a call that passes false.
    if (!on || overlay == nullptr) {
        return;
    }
    engine::Handle<engine::ui::Image> image(overlay);
    engine::Handle<MainPlayer> self(this);
    // The fade doubles as the timer of the blindness: the units come back when it completes.
    engine::Tweens::Float(kBlindAlpha, 0.0f, duration,
                          [image](float a) {
                              if (engine::ui::Image* i = image.get()) {
                                  i->SetColor(i->color().WithAlpha(a));
                              }
                          })
        .SetEase(engine::Ease::Linear)
        .SetTarget(*overlay)
        .OnComplete([image, self] {
            if (engine::ui::Image* i = image.get()) {
                i->gameObject().SetActive(false);
            }
            if (MainPlayer* me = self.get()) {
                // The registry is asked again, because units may have come or gone since the
                // blindness began.
                for (UnitBase* unit : me->RegisteredUnits()) {
                    unit->gameObject().SetActive(true);
                }
            }
        });
}

void MainPlayer::OnTeamIDChanged() {
    Call(LocalPlayerServices::TeamIDChanged, TeamID);
}

void MainPlayer::ClearTargetIfSelected(UnitBase* unit, float delaySeconds) {
    engine::Handle<MainPlayer> self(this);
    engine::Handle<UnitBase> which(unit);
    engine::Tweens::DelayedCall(engine::TweenTarget(gameObject()), delaySeconds, [self, which] {
        MainPlayer* me = self.get();
        // The target may have changed during the delay, and then it is kept. The null test stops
        // an empty selection from matching a unit that has been destroyed, since both would
        // compare as null.
        if (me != nullptr && me->SelectedTarget() != nullptr && me->SelectedTarget() == which.get()) {
            me->SetSelectedTarget(nullptr);
        }
    });
}

// Returns a copy, so callers can switch units on and off without walking the registry meanwhile.
// The pointers are for immediate use and should not be stored.
std::vector<UnitBase*> MainPlayer::RegisteredUnits() const {
    std::vector<UnitBase*> out;
    if (UnitController* units = UnitController::instance()) {
        for (const auto& [id, handle] : units->Units()) {
            // An entry whose unit has been destroyed gives null and is left out.
            if (UnitBase* unit = handle.get()) {
                out.push_back(unit);
            }
        }
    }
    return out;
}

// --- the animation and the skills, when they are there ---

bool MainPlayer::Casting() const {
    // With no skill system installed, the player counts as not casting.
    return LocalPlayerServices::IsCasting && LocalPlayerServices::IsCasting();
}

void MainPlayer::CancelCast() const {
    // The true asks for the server to be notified of the cancelled cast.
    Call(LocalPlayerServices::CancelIfCasting, true);
}

bool MainPlayer::AnimationInSkillClip() const {
    const game::PlayerAnimationController* animation = PlayerAnimationController();
    // A player without an animation controller counts as not being in a skill clip, so nothing
    // waits for one.
    return animation != nullptr && animation->IsInSkillAnimation();
}

void MainPlayer::SetAnimation(UnitAnimationState state) const {
    if (game::PlayerAnimationController* animation = PlayerAnimationController()) {
        animation->SetAnimationState(state);
    }
}

void MainPlayer::PlayClip(const char* clip) const {
    if (game::PlayerAnimationController* animation = PlayerAnimationController()) {
        animation->PlayAnimation(clip);
    }
}

}  // namespace game
