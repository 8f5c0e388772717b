/*
 * Hunts for the local player by choosing skills and targets on a timer. A start goes through the
 * server: RequestStart only sends, and ReceivedGenieStart builds the skill lists and calls
 * ToggleGenie. While GenieStarted is set, Update calls Tick at intervals, which tries recovery
 * skills, attacks, potions and a keep-alive in that order. These steps share the player's selected
 * target, so recovery may move it and UseAttackSkills brings it back from _lastTarget. Settings
 * are stored per character name, and other code reaches the controller through the functions it
 * installs in LocalPlayerServices.
 */
#include "combat/genie/GenieController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "combat/CombatReceivers.h"
#include "combat/CombatServices.h"
#include "combat/bars/UISkillButton.h"
#include "combat/bars/UISkillController.h"
#include "combat/skills/SkillController.h"
#include "combat/skills/SkillCooldownController.h"
#include "combat/tree/UISkillInfo.h"
#include "core/game/GameController.h"
#include "core/services/WorldEvents.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/StaticResets.h"
#include "engine/Time.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"
#include "world/units/LocalPlayerServices.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"
#include "world/zone/ZoneSettings.h"

namespace game {

namespace {

// The flags and events are static and outlive a controller, so the callback puts the flags back
// and drops the subscribers.
[[maybe_unused]] const bool kStaticsResetRegistered = engine::StaticResets::Add("GenieController", [] {
    GenieController::GenieStarted = false;
    GenieController::BasicAttackActive = false;
    GenieController::OnToggled.Clear();
    GenieController::OnGenieTimeChanged.Clear();
    GenieController::OnInitialized.Clear();
    GenieController::OnMyInfoLoaded.Clear();
});

float Now() {
    return static_cast<float>(engine::Time::time());
}

// 300 of 1000 health gives 0.3. A maximum of zero or less counts as full health, so no heal or
// potion is used while there is no maximum to compare with.
float HpRatio(const UnitBase& unit) {
    const int32_t max = unit.iMaxHealth.Value();
    return max > 0 ? static_cast<float>(unit.iCurrentHealth.Value()) / static_cast<float>(max) : 1.0f;
}

float MpRatio(const MainPlayer& me) {
    const int32_t max = me.iMaxMana.Value();
    return max > 0 ? static_cast<float>(me.iCurrentMana.Value()) / static_cast<float>(max) : 1.0f;
}

// The target types that may go on the player or on a party member; TryRecoverySkills serves the
// player first for these.
bool IsPartyBuffTarget(TargetType type) {
    return type == TargetType::SelfOrFriend || type == TargetType::PartyFriendOrSelf ||
           type == TargetType::AllPartyFriendsOrSelf;
}

bool IsRecovery(SkillGenieState state) {
    return state == SkillGenieState::RECOVERY_HEAL || state == SkillGenieState::RECOVERY_BUFF;
}

// Longest reuse time first; equal times keep the slot order.
std::vector<SkillDataPtr> ByReCastTime(std::vector<SkillDataPtr> skills) {
    // The comparison dereferences both sides, so the list must not hold an empty pointer. The
    // callers pass the result of Filled, which leaves those out.
    std::stable_sort(skills.begin(), skills.end(), [](const SkillDataPtr& a, const SkillDataPtr& b) {
        return a->ReCastTime > b->ReCastTime;
    });
    return skills;
}

// Slot order is kept but gaps close up: with only slots 0 and 3 filled, the result holds them at
// positions 0 and 1.
template <std::size_t N>
std::vector<SkillDataPtr> Filled(const std::array<SkillDataPtr, N>& slots) {
    std::vector<SkillDataPtr> out;
    for (const SkillDataPtr& s : slots) {
        if (s) {
            out.push_back(s);
        }
    }
    return out;
}

// The underscore keeps pairs apart: target 1 with skill 23 gives 1_23, and target 12 with skill 3
// gives 12_3.
std::string LockKey(int32_t targetId, int32_t skillId) {
    return std::to_string(targetId) + "_" + std::to_string(skillId);
}

void SendGenie(vnet::GENIE_OPCODES op) {
    vnet::PacketWriter pw(vnet::Packets::GENIE);
    pw.WriteInt(static_cast<int32_t>(op));
    GameSend::Send(pw);
}

}  // namespace

GenieController::GenieController() {
    receivers_.AddForInstance(ReceiveTarget::GenieController_ReceivedGeniePackets,
                              &GenieController::ReceivedGeniePackets);
    // A function already installed is kept. This one reads only a static flag, so it does not
    // depend on the life of this object.
    if (!GameController::Links.companionRunning) {
        GameController::Links.companionRunning = [] { return GenieStarted; };
    }
    // Leaving the world (or losing the connection) ends the hunt: nothing more may go out for it.
    subscriptions_.emplace_back(WorldEvents::OnLeftWorld(), [this] { ToggleGenie(false); });
    subscriptions_.emplace_back(WorldEvents::OnConnectionLostInWorld(), [this] { ToggleGenie(false); });
}

void GenieController::InitializeInstance() {
    // Only the registered instance installs services and subscribes; a second one would otherwise
    // take over the shared hooks.
    if (instanceSafely() != this) {
        return;
    }
    InstallServices();
    // This callback holds a plain pointer to the controller, so OnDestroy must remove it by its
    // token.
    unitDestroyedToken_ = UnitController::OnUnitDestroyed.Add([this](UnitBase* unit) {
        if (unit != nullptr && unit == _lastTarget.get()) {
            _lastTarget = {};
        }
    });
    // A zone that does not allow the companion ends it; the server is told, so its minutes stop too.
    engine::Handle<GenieController> self(this);
    zoneToken_ = ZoneSettings::OnZoneSettingsChanged.Add([self] {
        GenieController* genie = self.get();
        if (genie != nullptr && GenieStarted && !ZoneSettings::MapGenieActive) {
            engine::Log::Info("companion: this zone does not allow it, stopping");
            // The notice is sent directly because ToggleGenie changes only the local state and
            // tells the server nothing.
            SendGenie(vnet::GENIE_OPCODES::STOP);
            genie->ToggleGenie(false);
        }
    });
    BindPlayer();
}

// The functions look the instance up at each call instead of capturing it. Without one, the
// getters return a zero position, the default range, false or 0, and the setters do nothing.
void GenieController::InstallServices() {
    LocalPlayerServices::GenieStartPosition = [] {
        GenieController* g = instanceSafely();
        return g != nullptr ? g->GenieStartPosition : engine::Vector3{};
    };
    LocalPlayerServices::GenieAttackRange = [] {
        GenieController* g = instanceSafely();
        return g != nullptr ? g->AttackRange() : kDefaultAttackRange;
    };
    LocalPlayerServices::AttackToPartyLeaderTarget = [] {
        GenieController* g = instanceSafely();
        return g != nullptr && g->AttackToPartyLeaderTarget;
    };
    LocalPlayerServices::PartyLeaderSelectedTargetTime = [] {
        GenieController* g = instanceSafely();
        return g != nullptr ? g->PartyLeaderSelectedTargetTime : 0.0f;
    };
    LocalPlayerServices::SetPartyLeaderSelectedTargetTime = [](float t) {
        if (GenieController* g = instanceSafely()) {
            g->PartyLeaderSelectedTargetTime = t;
        }
    };
    LocalPlayerServices::SetGenieStartPosition = [](engine::Vector3 p) {
        if (GenieController* g = instanceSafely()) {
            g->SetGenieStartPosition(p);
        }
    };
    LocalPlayerServices::UpdateGenieTime = [](int16_t minutes) {
        if (GenieController* g = instanceSafely()) {
            g->UpdateGenieTime(minutes);
        }
    };
}

void GenieController::OnDestroy() {
    UnitController::OnUnitDestroyed.Remove(unitDestroyedToken_);
    ZoneSettings::OnZoneSettingsChanged.Remove(zoneToken_);
    if (MainPlayer* me = boundPlayer_.get()) {
        me->MyInfoSettet.Remove(myInfoToken_);
    }
    boundPlayer_ = {};
    subscriptions_.clear();
    receivers_.Clear();
    // A duplicate that is destroyed must not strip the services that the live instance installed,
    // hence the check.
    if (instanceSafely() == this) {
        GenieStarted = false;
        LocalPlayerServices::GenieStartPosition = nullptr;
        LocalPlayerServices::GenieAttackRange = nullptr;
        LocalPlayerServices::AttackToPartyLeaderTarget = nullptr;
        LocalPlayerServices::PartyLeaderSelectedTargetTime = nullptr;
        LocalPlayerServices::SetPartyLeaderSelectedTargetTime = nullptr;
        LocalPlayerServices::SetGenieStartPosition = nullptr;
        LocalPlayerServices::UpdateGenieTime = nullptr;
    }
}

// The local player may arrive after the companion is built, and a new one comes with each character.
void GenieController::BindPlayer() {
    MainPlayer* me = MainPlayer::Instance();
    // Also returns when there is neither an old nor a new player. Otherwise the old player's
    // subscription is removed before the token is overwritten.
    if (me == boundPlayer_.get()) {
        return;
    }
    if (MainPlayer* old = boundPlayer_.get()) {
        old->MyInfoSettet.Remove(myInfoToken_);
    }
    boundPlayer_ = engine::Handle<MainPlayer>(me);
    if (me == nullptr) {
        return;
    }
    engine::Handle<GenieController> self(this);
    // Slots are loaded again once the player's info is set, because the setting keys are built
    // from the character's name. Listeners are told after the slots hold their new skills.
    myInfoToken_ = me->MyInfoSettet.Add([self] {
        if (GenieController* g = self.get()) {
            g->LoadSkillSlots();
            OnMyInfoLoaded.Invoke();
        }
    });
}

// --- stored settings ---

std::string GenieController::Key(const std::string& suffix) {
    // The character's name comes first, so characters on one device keep separate settings. With
    // no player the key is the suffix alone.
    const MainPlayer* me = MainPlayer::Instance();
    return (me != nullptr ? me->strName : std::string()) + suffix;
}

std::string GenieController::SlotKey(const char* kind, int index) {
    return Key(kind + std::to_string(index));
}

SkillDataPtr GenieController::FindSkill(int32_t id) {
    SkillController* skills = SkillController::instanceSafely();
    if (skills == nullptr || id <= 0) {
        return nullptr;
    }
    for (const SkillDataPtr& s : skills->Skills()) {
        if (s && s->SkillID == id) {
            return s;
        }
    }
    return nullptr;
}

// Each slot is assigned even when nothing fits, so a skill left from an earlier load does not
// survive. The lists used in the hunt are not touched; ReceivedGenieStart builds those from the
// slots.
void GenieController::LoadSkillSlots() {
    engine::Settings& settings = engine::Settings::Default();
    // A stored id names a skill of the table that fits its slot; anything else leaves the slot empty.
    auto load = [&settings](const char* kind, int index, auto fits) -> SkillDataPtr {
        const std::string key = SlotKey(kind, index);
        const int32_t id = settings.GetInt(key, -1);
        // Minus one means nothing is stored, which is normal and stays out of the log, unlike an
        // id that is unknown or of the wrong kind.
        if (id == -1) {
            return nullptr;
        }
        SkillDataPtr skill = FindSkill(id);
        if (skill == nullptr || !fits(*skill)) {
            engine::Log::Warning(
                fmt::format("companion: stored {} holds {}, which does not fit it", key, id));
            return nullptr;
        }
        return skill;
    };
    for (int i = 0; i < kAttackSlots; ++i) {
        AttackSkills[i] = load(
            kAttackKey, i, [](const SkillData& s) { return s.SkillGenieState == SkillGenieState::ATTACK; });
    }
    for (int i = 0; i < kRecoverySlots; ++i) {
        RecoverySkills[i] =
            load(kRecoveryKey, i, [](const SkillData& s) { return IsRecovery(s.SkillGenieState); });
    }
    // Potion slots are fixed by position: 0 takes only a health potion and 1 only a mana potion.
    PotionSkills[0] = load(
        kPotionKey, 0, [](const SkillData& s) { return s.SkillGenieState == SkillGenieState::HP_POTION; });
    PotionSkills[1] = load(
        kPotionKey, 1, [](const SkillData& s) { return s.SkillGenieState == SkillGenieState::MANA_POTION; });
}

bool GenieController::Ratio(float value) {
    return std::isfinite(value) && value >= 0.0f && value <= 1.0f;
}

// Runs its body once per controller until Initialized is cleared. It is called from both the start
// notice and ToggleGenie, so the settings are in place whichever comes first.
void GenieController::Initialize() {
    if (Initialized) {
        return;
    }
    BindPlayer();
    LoadSkillSlots();
    const engine::Settings& settings = engine::Settings::Default();
    BasicAttackActive = settings.GetInt(Key(kBasicAttackKey), 0) > 0;
    // With nothing stored, using companion items automatically defaults to on, while the other
    // three switches default to off.
    AutoUseGenieItem = settings.GetInt(Key(kAutoUseItemKey), 1) > 0;
    AttackToPartyLeaderTarget = settings.GetInt(Key(kFollowLeaderKey), 0) > 0;
    UseInOrder = settings.GetInt(Key(kUseInOrderKey), 0) > 0;
    Initialized = true;
    OnInitialized.Invoke();
}

void GenieController::SetBasicAttack(bool on) {
    BasicAttackActive = on;
    engine::Settings::Default().SetInt(Key(kBasicAttackKey), on ? 1 : 0);
}

void GenieController::SetFollowPartyLeader(bool on) {
    engine::Settings::Default().SetInt(Key(kFollowLeaderKey), on ? 1 : 0);
    AttackToPartyLeaderTarget = on;
}

// Unlike the other switches, this one is also sent to the server.
void GenieController::SetAutoUseGenieItem(bool on) {
    AutoUseGenieItem = on;
    engine::Settings::Default().SetInt(Key(kAutoUseItemKey), on ? 1 : 0);
    vnet::PacketWriter pw(vnet::Packets::GENIE);
    pw.WriteInt(static_cast<int32_t>(vnet::GENIE_OPCODES::AUTO_USE_GENIE_ITEM_TOGGLE));
    pw.WriteBool(on);
    GameSend::Send(pw);
}

// The attack list is arranged in ReceivedGenieStart, so a change during a hunt affects where the
// search begins at once, but the arrangement of the list only at the next start.
void GenieController::SetUseInOrder(bool on) {
    UseInOrder = on;
    engine::Settings::Default().SetInt(Key(kUseInOrderKey), on ? 1 : 0);
}

void GenieController::SetAttackRange(float units) {
    // A value outside the limits, or one that is no finite number, is ignored and not clamped, so
    // the former range stays.
    if (std::isfinite(units) && units >= kMinAttackRange && units <= kMaxAttackRange) {
        _attackRange = units;
    }
}

void GenieController::SetHealUsePercent(float ratio) {
    // Both ends count: 0 and 1 are accepted, while 1.2 leaves the former value in place.
    if (Ratio(ratio)) {
        _healUsePercent = ratio;
    }
}

void GenieController::SetHpPotUsePercent(float ratio) {
    if (Ratio(ratio)) {
        _hpPotUsePercent = ratio;
    }
}

void GenieController::SetManaPotUsePercent(float ratio) {
    if (Ratio(ratio)) {
        _manaPotUsePercent = ratio;
    }
}

// --- the server's notices ---

void GenieController::ReceivedGeniePackets(vnet::PacketReader& reader) {
    // The opcode decides what follows: START and STOP carry a socket id, TIME_UPDATE a short with
    // the minutes. Other opcodes are ignored without reading further.
    const int32_t sub = reader.ReadInt();
    switch (sub) {
        case static_cast<int32_t>(vnet::GENIE_OPCODES::START):
            ReceivedGenieStart(reader.ReadInt());
            break;
        case static_cast<int32_t>(vnet::GENIE_OPCODES::STOP):
            ReceivedGenieStop(reader.ReadInt());
            break;
        case static_cast<int32_t>(vnet::GENIE_OPCODES::TIME_UPDATE):
            UpdateGenieTime(reader.ReadShort());
            break;
        default:
            break;
    }
}

// The notice can concern any player. For others only the companion flag on the unit changes; for
// the local player the lists are built before ToggleGenie lets Update use them.
void GenieController::ReceivedGenieStart(int32_t socketId) {
    Initialize();
    UnitController* units = UnitController::instance();
    PlayerBase* player = units != nullptr ? units->GetPlayer(socketId) : nullptr;
    if (player == nullptr) {
        return;
    }
    player->GenieActive = true;
    player->GenieActiveStateChanged(true);
    MainPlayer* me = MainPlayer::Instance();
    if (player != me || me == nullptr) {
        return;
    }
    _attackList = Filled(AttackSkills);
    // With a fixed order the slots are used as the player arranged them. Otherwise reuse times of
    // 5, 30 and 10 are tried as 30, 10, 5, so the skills that are ready least often go first.
    if (!UseInOrder) {
        _attackList = ByReCastTime(std::move(_attackList));
    }
    _recoveryList = ByReCastTime(Filled(RecoverySkills));
    _healList.clear();
    _buffList.clear();
    // The split keeps the sorted order within each list, so heals can be tried as a group before
    // buffs.
    for (const SkillDataPtr& s : _recoveryList) {
        (s->SkillGenieState == SkillGenieState::RECOVERY_HEAL ? _healList : _buffList).push_back(s);
    }
    PartyLeaderSelectedTargetTime = Now();
    // The hunt starts without a selection, so a unit selected beforehand is not attacked merely
    // because it was still the target.
    me->SetSelectedTarget(nullptr);
    ToggleGenie(true);
}

void GenieController::ReceivedGenieStop(int32_t socketId) {
    UnitController* units = UnitController::instance();
    PlayerBase* player = units != nullptr ? units->GetPlayer(socketId) : nullptr;
    if (player == nullptr) {
        return;
    }
    player->GenieActive = false;
    player->GenieActiveStateChanged(false);
    if (player == MainPlayer::Instance()) {
        ToggleGenie(false);
    }
}

void GenieController::UpdateGenieTime(int16_t minutes) {
    GenieTime = minutes;
    OnGenieTimeChanged.Invoke(minutes);
}

// Only asks; GenieStarted stays set until the server's STOP notice reaches ReceivedGenieStop.
void GenieController::GenieStop() {
    if (GenieStarted) {
        SendGenie(vnet::GENIE_OPCODES::STOP);
    }
}

void GenieController::RequestStart() {
    if (!GenieStarted) {
        SendGenie(vnet::GENIE_OPCODES::START);
    }
}

void GenieController::RequestUseItem(int32_t bagSlot) {
    // The slot travels as one byte, so a number such as 256 would arrive as 0 and name another
    // slot.
    if (bagSlot < 0 || bagSlot > 255) {
        return;
    }
    vnet::PacketWriter pw(vnet::Packets::GENIE);
    pw.WriteInt(static_cast<int32_t>(vnet::GENIE_OPCODES::USE_GENIE_ITEM));
    pw.WriteByte(static_cast<uint8_t>(bagSlot));
    GameSend::Send(pw);
}

// The one place that switches the local hunt on or off, reached from server notices, zone changes,
// leaving the world and Tick. It may be called with the state it already has; the timers and the
// event react only to a real change.
void GenieController::ToggleGenie(bool on) {
    const bool was = GenieStarted;
    GenieStarted = on;
    if (on) {
        Initialize();
        MainPlayer* me = MainPlayer::Instance();
        if (me == nullptr) {
            // Without a player there is no place to hunt from, so the flag set above is taken
            // back.
            GenieStarted = false;
            return;
        }
        engine::Vector3 p = me->transform().position();
        // Height is dropped, so the start point lies at y 0 wherever the player stands.
        p.y = 0.0f;
        GenieStartPosition = p;
        // Zeroed timers let the first Update act at once. A repeated start moves the start point
        // but keeps the running timers and the tally.
        if (!was) {
            tally_ = {};
            _nextUpdateTime = 0.0f;
            _nextKeepAliveTime = 0.0f;
            _nextAttackTime = 0.0f;
            _nextRecoveryTime = 0.0f;
            _attackOrderIndex = 0;
        }
    } else {
        _lastTarget = {};
        if (was) {
            if (MainPlayer* me = MainPlayer::Instance()) {
                me->BasicAttackToggle(false);
            }
        }
    }
    // The buttons are locked or unlocked from GenieStarted and not from the argument, and on every
    // call that gets this far.
    if (UISkillController* bar = UISkillController::instanceSafely()) {
        for (const auto& handle : bar->SkillButtons()) {
            if (UISkillButton* button = handle.get()) {
                button->GenieLockToggle(GenieStarted);
            }
        }
    }
    if (was != GenieStarted) {
        OnToggled.Invoke(GenieStarted);
    }
}

// --- the hunt ---

void GenieController::Update() {
    if (!GenieStarted) {
        return;
    }
    const float now = Now();
    if (now < _nextUpdateTime) {
        return;
    }
    // Counting from now and not from the missed time means that a long frame is followed by one
    // tick, not by several to catch up.
    _nextUpdateTime = now + _genieUpdateSpeed;
    Tick();
}

void GenieController::Tick() {
    if (MainPlayer::Instance() == nullptr) {
        // The character went (a return to character select): nothing is left to hunt for.
        ToggleGenie(false);
        return;
    }
    // Recovery goes first so that a heal can claim the cast: if it starts casting, UseAttackSkills
    // sees IsInCasting and stands back in the same tick.
    UseRecoverySkills();
    UseAttackSkills();
    UsePotions();
    SendKeepAlive();
}

void GenieController::SendKeepAlive() {
    const float now = Now();
    if (now < _nextKeepAliveTime) {
        return;
    }
    _nextKeepAliveTime = now + kKeepAliveSeconds;
    SendGenie(vnet::GENIE_OPCODES::TIME_UPDATE);
    ++tally_.keepAlives;
}

bool GenieController::CanUseSkill(const SkillData& skill) const {
    const MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return false;
    }
    // Class 0 marks a skill that is open to all classes; for another value the class must match
    // and the skill must be unlocked.
    if (skill.ClassID != 0 && (skill.ClassID != me->bClass || UISkillInfo::SkillLocked(&skill))) {
        return false;
    }
    const SkillCooldownController* cooldowns = SkillCooldownController::instance();
    if (cooldowns != nullptr && cooldowns->IsInCooldown(skill)) {
        return false;
    }
    if (const PlayerAnimationController* animation = me->PlayerAnimationController();
        animation != nullptr && animation->IsInSkillAnimation()) {
        return false;
    }
    const SkillController* skills = SkillController::instance();
    // A cast in progress blocks only skills that have a cast time and casting type 1, so an
    // instant skill can still pass here.
    if (skills != nullptr && skills->IsInCasting() && skill.CastTime > 0.0f && skill.CastingType == 1) {
        return false;
    }
    // Holds the waits UseRecoverySkill sets after a buff. A skill without an entry has no wait.
    auto reuse = _skillReuseTimes.find(skill.SkillID);
    return reuse == _skillReuseTimes.end() || reuse->second <= Now();
}

void GenieController::Use(SkillData& skill, engine::Vector3 position) {
    SkillController* skills = SkillController::instance();
    if (skills == nullptr) {
        return;
    }
    skills->UseSkill(skill, position, true);
}

void GenieController::ClearSelection() {
    if (MainPlayer* me = MainPlayer::Instance(); me != nullptr && me->SelectedTarget() != nullptr) {
        me->SetSelectedTarget(nullptr);
    }
}

// An enemy stays selected, so a heal or buff meant for the player does not cost the hunt its
// target.
void GenieController::ClearFriendlySelection() {
    MainPlayer* me = MainPlayer::Instance();
    if (me != nullptr && me->SelectedTarget() != nullptr && !me->IsEnemy(me->SelectedTarget())) {
        me->SetSelectedTarget(nullptr);
    }
}

bool GenieController::HasBuff(const SkillData& skill) const {
    const UIBuffLineController* buffs = UIBuffLineController::instanceSafely();
    // The check goes by buff type, so a buff of the same type from another skill counts too. With
    // no buff bar, nothing counts as running.
    return buffs != nullptr && buffs->HasBuffByType(skill.skillBuffType);
}

bool GenieController::HasNeededItem(const SkillData& skill) const {
    // An item id below 1 means that the skill needs no item.
    return skill.NeedItemID < 1 || CombatServices::ItemCount(skill.NeedItemID) > 0;
}

std::vector<UnitBase*> GenieController::LivingPartyMembers() const {
    std::vector<UnitBase*> out;
    if (!LocalPlayerServices::GetPartyPlayerList) {
        return out;
    }
    for (PlayerBase* member : LocalPlayerServices::GetPartyPlayerList()) {
        // Dead members are skipped without using up a place, so the limit applies to the living
        // ones.
        if (member != nullptr && member->IsAlive() && out.size() < kPartySlots) {
            out.push_back(member);
        }
    }
    return out;
}

// Returns the first member in list order at or below the threshold, not the weakest: at 0.5, a
// member with 0.45 listed before one with 0.1 is chosen.
UnitBase* GenieController::HurtPartyMember() const {
    for (UnitBase* member : LivingPartyMembers()) {
        if (HpRatio(*member) <= _healUsePercent) {
            return member;
        }
    }
    return nullptr;
}

UnitBase* GenieController::PartyMemberLacking(const SkillData& skill) const {
    for (UnitBase* member : LivingPartyMembers()) {
        // If no party buff lookup is installed, each member counts as lacking the buff and the
        // first living one is returned. This check goes by skill id, while HasBuff goes by type.
        const bool has = CombatServices::PartyMemberHasBuff &&
                         CombatServices::PartyMemberHasBuff(member->SocketID, skill.SkillID);
        if (!has) {
            return member;
        }
    }
    return nullptr;
}

void GenieController::UseRecoverySkills() {
    if (Now() < _nextRecoveryTime) {
        return;
    }
    // Buffs are tried only when no heal was used, so one call casts at most one recovery skill.
    if (!TryRecoverySkills(_healList)) {
        TryRecoverySkills(_buffList);
    }
}

void GenieController::UseRecoverySkill(SkillData& skill) {
    // A buff is held back for its cast time plus one second, 2.5 s for a 1.5 s cast. Without that,
    // a later tick could cast it again before the server's notice makes HasBuff true. Heals are
    // paced by _nextRecoveryTime instead.
    if (skill.SkillGenieState != SkillGenieState::RECOVERY_HEAL) {
        _skillReuseTimes[skill.SkillID] = Now() + skill.CastTime + 1.0f;
    }
    Use(skill, {});
}

// Uses the first skill in the list that is ready and has someone to serve, and returns true as
// soon as it has done so. The conditions are repeated in IsRecoveryDue and have to stay in step
// with it.
bool GenieController::TryRecoverySkills(const std::vector<SkillDataPtr>& list) {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return false;
    }
    for (const SkillDataPtr& ptr : list) {
        if (!ptr || !IsRecovery(ptr->SkillGenieState) || !CanUseSkill(*ptr)) {
            continue;
        }
        SkillData& skill = *ptr;
        if (skill.SkillGenieState == SkillGenieState::RECOVERY_HEAL) {
            // The player's own health comes before the party's. A selected friend is cleared in
            // that case, so that the heal is not aimed at that friend.
            if (HpRatio(*me) <= _healUsePercent) {
                ClearFriendlySelection();
            } else if (UnitBase* member = HurtPartyMember()) {
                me->SetSelectedTarget(member);
            } else {
                continue;
            }
            UseRecoverySkill(skill);
            ++tally_.heals;
            // A heal with a 1 s cast delays the next recovery attempt by 1.25 s.
            _nextRecoveryTime = Now() + skill.CastTime + 0.25f;
            return true;
        }
        if (skill.TargetType == TargetType::Self || skill.IsScroll()) {
            if (HasBuff(skill)) {
                continue;
            }
            if (skill.IsScroll()) {
                ClearSelection();
            }
            if (!HasNeededItem(skill)) {
                continue;
            }
        } else if (IsPartyBuffTarget(skill.TargetType)) {
            if (!HasNeededItem(skill)) {
                continue;
            }
            // The player gets the buff first; only when it is already running does the search go
            // on to party members.
            if (!HasBuff(skill)) {
                ClearFriendlySelection();
            } else if (!me->IsInParty()) {
                continue;
            } else if (UnitBase* member = PartyMemberLacking(skill)) {
                me->SetSelectedTarget(member);
            } else {
                continue;
            }
        } else {
            continue;
        }
        UseRecoverySkill(skill);
        ++tally_.buffs;
        // An instant buff sets no pause, so the next tick can cast another one. After a buff with
        // a cast time, recovery rests for 2 s.
        if (skill.CastTime > 0.0f) {
            _nextRecoveryTime = Now() + 2.0f;
        }
        return true;
    }
    return false;
}

// Tells UseAttackSkills to hold back for a recovery skill that could be cast; only the
// kPriestClass class waits like this. It ignores _nextRecoveryTime, so attacks also hold during
// the pause between recoveries. It is not a pure query, since a scroll whose buff is not running
// clears the selection.
bool GenieController::IsRecoveryDue() {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr || me->bClass != kPriestClass) {
        return false;
    }
    for (const SkillDataPtr& ptr : _recoveryList) {
        if (!ptr || !IsRecovery(ptr->SkillGenieState) || !CanUseSkill(*ptr)) {
            continue;
        }
        const SkillData& skill = *ptr;
        if (skill.SkillGenieState == SkillGenieState::RECOVERY_HEAL) {
            if (HpRatio(*me) <= _healUsePercent || HurtPartyMember() != nullptr) {
                return true;
            }
            continue;
        }
        if (skill.TargetType == TargetType::Self || skill.IsScroll()) {
            if (HasBuff(skill)) {
                continue;
            }
            if (skill.IsScroll()) {
                ClearSelection();
            }
            if (HasNeededItem(skill)) {
                return true;
            }
            continue;
        }
        if (IsPartyBuffTarget(skill.TargetType)) {
            if (!HasNeededItem(skill)) {
                continue;
            }
            if (!HasBuff(skill)) {
                return true;
            }
            if (me->IsInParty() && PartyMemberLacking(skill) != nullptr) {
                return true;
            }
        }
    }
    return false;
}

UnitBase* GenieController::FindTarget() {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return nullptr;
    }
    // The search works through the selection, so its result is read back from SelectedTarget. It
    // is centred on the start point, not on where the player has run to.
    me->FindClosestEnemyByPosition(GenieStartPosition);
    return me->SelectedTarget();
}

// Uses at most one attack skill per call and then lets the basic attack fill in if it is switched
// on. The local target and the player's selection are handled side by side, so a change to one
// usually needs a look at the other.
void GenieController::UseAttackSkills() {
    MainPlayer* me = MainPlayer::Instance();
    const SkillController* skills = SkillController::instance();
    if (me == nullptr || (skills != nullptr && skills->IsInCasting()) || _attackList.empty()) {
        return;
    }
    if (IsRecoveryDue()) {
        me->BasicAttackToggle(false);
        return;
    }
    const float now = Now();
    UnitBase* target = me->SelectedTarget();
    UnitBase* last = LastTarget();
    // Recovery may have selected a party member. The former enemy is taken back if it still lives,
    // is still hostile and is within range of the start point.
    if (last != nullptr && last != target && last->IsAlive() &&
        last->Distance(GenieStartPosition) < _attackRange && me->IsEnemy(last)) {
        target = last;
        me->SetSelectedTarget(last);
    }
    // The wait is checked after the target is restored, so the selection returns to the enemy even
    // between two attacks.
    if (now < _nextAttackTime) {
        return;
    }
    if (target != nullptr && !me->IsEnemy(target)) {
        ClearSelection();
    }
    const bool ordered = UseInOrder;
    int index = _attackOrderIndex;
    // With three skills in fixed order the index runs 0, 1, 2 and, on reaching 3, returns to 0.
    // Without a fixed order the search starts from the front each time.
    if (index >= static_cast<int>(_attackList.size()) || !ordered) {
        index = _attackOrderIndex = 0;
    }
    int outOfRange = 0;
    bool tried = false;
    bool used = false;
    for (int k = index; k < static_cast<int>(_attackList.size()); ++k) {
        const SkillDataPtr& ptr = _attackList[static_cast<std::size_t>(k)];
        if (!ptr || ptr->SkillGenieState != SkillGenieState::ATTACK) {
            continue;
        }
        SkillData& skill = *ptr;
        // Readiness is checked before a target is sought, so this loop runs no search while all
        // the skills are on cooldown.
        if (!CanUseSkill(skill)) {
            tried = true;
            continue;
        }
        if (target == nullptr || target->IsDead()) {
            target = FindTarget();
            if (target == nullptr) {
                tried = true;
                break;
            }
        }
        // Measured from the start point and not from the player, which keeps the hunt from
        // drifting away target by target.
        if (target->Distance(GenieStartPosition) > _attackRange) {
            ClearSelection();
            tried = true;
            continue;
        }
        // A range of 0 means no limit. Such misses are counted apart because they decide below
        // whether the target is given up.
        if (skill.Range > 0.0f && target->Distance(*me) > skill.Range) {
            ++outOfRange;
            tried = true;
            continue;
        }
        const std::string lock = LockKey(target->SocketID, skill.SkillID);
        if (auto locked = _targetSkillLocks.find(lock);
            target->IsDead() || (locked != _targetSkillLocks.end() && locked->second > now)) {
            // A locked skill had its target in reach, so earlier misses are forgotten and do not
            // cause the target to be dropped.
            outOfRange = 0;
            tried = true;
            continue;
        }
        // Only area skills are given a place on the ground; for others the position stays zero.
        const engine::Vector3 position =
            skill.IsAreaTarget() ? target->transform().position() : engine::Vector3{};
        Use(skill, position);
        ++tally_.attacks;
        if (std::find(tally_.targets.begin(), tally_.targets.end(), target->strName) ==
            tally_.targets.end()) {
            tally_.targets.push_back(target->strName);
        }
        // Skills in this id range that have a cast time are not repeated on the same target for
        // kTargetLockSeconds. The key includes the target, so another enemy can be hit with the
        // same skill sooner.
        if (skill.SkillID >= kTargetLockedSkillFirst && skill.SkillID <= kTargetLockedSkillLast &&
            skill.CastTime > 0.0f) {
            _targetSkillLocks[lock] = now + kTargetLockSeconds;
        }
        if (ordered) {
            // The index moves by one for each use, however many skills were passed over: starting
            // at 0 and using the one at 2, the next search starts at 1.
            ++_attackOrderIndex;
        }
        // A 1.5 s cast puts the next attack skill 2 s away, an instant one half a second.
        _nextAttackTime = now + skill.CastTime + 0.5f;
        used = true;
        break;
    }
    if (!used) {
        // With a skill out of range and no basic attack to close in with, the target is dropped so
        // that a later tick can find another. If the basic attack is on and the target is near
        // enough to the start point, the code goes on below.
        if (outOfRange >= 1 && (target == nullptr || target->Distance(GenieStartPosition) > _attackRange ||
                                !BasicAttackActive)) {
            _lastTarget = {};
            ClearSelection();
            return;
        }
        // Nothing was tried, which means that the part of the list searched held no attack skill;
        // the target is remembered and the basic attack is left alone.
        if (!tried) {
            _lastTarget = engine::Handle<UnitBase>(target);
            return;
        }
    }
    // The loop may end without a search when its skills are all on cooldown, so a target for the
    // basic attack is sought here.
    if (target == nullptr || target->IsDead()) {
        target = FindTarget();
        if (target == nullptr || target->IsDead()) {
            return;
        }
    }
    if (BasicAttackActive) {
        me->BasicAttackToggle(true);
    }
    // Remembered so that the next tick can return to this enemy after recovery has moved the
    // selection.
    _lastTarget = engine::Handle<UnitBase>(target);
}

// Drinks at most one potion per tick, and health comes before mana because of the slot order.
// CanUseSkill is not asked, so a cast or skill animation in progress does not hold a potion back
// here.
void GenieController::UsePotions() {
    MainPlayer* me = MainPlayer::Instance();
    const SkillCooldownController* cooldowns = SkillCooldownController::instance();
    if (me == nullptr) {
        return;
    }
    const float hp = HpRatio(*me);
    const float mp = MpRatio(*me);
    for (const SkillDataPtr& ptr : PotionSkills) {
        if (!ptr) {
            continue;
        }
        SkillData& skill = *ptr;
        const bool hpPotion = skill.SkillGenieState == SkillGenieState::HP_POTION;
        const bool mpPotion = skill.SkillGenieState == SkillGenieState::MANA_POTION;
        if ((!hpPotion && !mpPotion) || (cooldowns != nullptr && cooldowns->IsInCooldown(skill)) ||
            !HasNeededItem(skill)) {
            continue;
        }
        // The threshold itself counts: at a setting of 0.3, exactly 300 of 1000 already triggers
        // the potion.
        if ((mpPotion && mp <= _manaPotUsePercent) || (hpPotion && hp <= _hpPotUsePercent)) {
            Use(skill, {});
            ++tally_.potions;
            return;
        }
    }
}

}  // namespace game
