/*
 * Turns server records into the state of one player and keeps the look of that player in step with
 * it. ReceivedPlayerInfo fills the fields, UpdateSkins then picks a body and hangs the equipment
 * on it, and UpdateManuel drives movement and the timed checks from there on. The animation
 * controller belongs to the body, so animation steps look it up afresh and do nothing while no
 * body is set. Most decisions about other players are relative to MainPlayer::Instance(), which
 * may be null. Delayed work holds engine handles rather than raw pointers, because the player can
 * be gone when it runs.
 */
#include "world/units/PlayerBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/items/ItemsController.h"
#include "core/pool/ObjectPoolingBehaviour.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics.h"
#include "world/WorldServices.h"
#include "world/looks/LodBehaviour.h"
#include "world/looks/PlayerRebirthController.h"
#include "world/units/CastingFXBehaviour.h"
#include "world/units/LocalPlayerServices.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"
#include "world/units/UnitEffects.h"
#include "world/units/WireValues.h"

namespace game {

namespace {

float Now() {
    return static_cast<float>(engine::Time::time());
}

UnitController* Registry() {
    return UnitController::instanceSafely();
}

// The race a nation and class imply (other classes keep the race read).
int NormalisedRace(int nation, int bClass, int race) {
    if (bClass < 1 || bClass > 4) {
        return race;
    }
    if (nation == 1) {
        return bClass;
    }
    return bClass <= 2 ? 2 : 3;
}

constexpr float kAttackAnimationSeconds = 2.0f;
constexpr float kDamageAreaSeconds = 2.0f;
constexpr float kAnimationSpeedSeconds = 2.0f;
constexpr float kLevelFxSeconds = 3.0f;
constexpr float kDeadPoseDelay = 0.2f;
constexpr float kWeaponRefreshDelay = 1.0f;
constexpr float kCastingClearDelay = 0.2f;

}  // namespace

// Takes a dying effect off its owner's list. DestroyAllCastingFX clears removeFromList first,
// since it has already emptied that list.
void CastingFXBehaviour::OnDestroy() {
    if (PlayerBase* owner = player.get(); owner != nullptr && removeFromList) {
        owner->RemoveCastingFX(this);
    }
}

PlayerBase::PlayerBase() : UnitArmorBehaviour(*this) {}
PlayerBase::~PlayerBase() = default;

MainPlayer* PlayerBase::LocalPlayer() const {
    return MainPlayer::Instance();
}

void PlayerBase::Awake() {
    _nextLodCheck = Now() + kLodCheckSeconds;
    // The cast has to wait until construction is over: inside the PlayerBase constructor the
    // object is not yet a MainPlayer and the result would be null. OnEnable and nearly all the
    // checks below depend on this flag.
    isMainPlayer_ = dynamic_cast<MainPlayer*>(this) != nullptr;
    if (gameObject().GetComponent<PlayerRebirthController>() == nullptr) {
        gameObject().AddComponent<PlayerRebirthController>()->Initialize(*this);
    }
    // The subscription captures a handle, so a speed change reported after this player is
    // destroyed finds null and does nothing.
    engine::Handle<PlayerBase> self(this);
    moveSpeedToken_ = MoveSpeed.SubscribeValueChangedWithoutParameters([self] {
        if (PlayerBase* p = self.get()) {
            p->RefreshAnimationSpeed();
        }
    });
}

void PlayerBase::Start() {}

void PlayerBase::OnEnable() {
    if (isMainPlayer_) {
        // The local player is held at level 0; CheckLOD returns early for it and never changes
        // this.
        _currentLod = 0;
    }
}

void PlayerBase::OnDisable() {
    NamePlateBehaviour.Hide();
}

void PlayerBase::OnDestroy() {
    UnitBase::OnDestroy();
    TargetSelected.Clear();
}

// Null until a body has been set, and a different controller may come back after UpdateSkins or
// Transform, so do not keep the pointer across those calls.
game::PlayerAnimationController* PlayerBase::PlayerAnimationController() const {
    const game::PlayerClassDatas* body = UnitArmorBehaviour.PlayerClassDatas.get();
    return body != nullptr ? body->PlayerAnimationController.get() : nullptr;
}

void PlayerBase::ToggleCharacterController(bool on) {
    if (engine::Collider* collider = _characterController.get()) {
        collider->SetEnabled(on);
    }
}

// --- the info record ---

void PlayerBase::ReadClanData(vnet::PacketReader& reader) {
    IsInClan = reader.ReadBool();
    // The remaining clan fields are in the record only when the flag is true. Reading them anyway
    // would eat the bytes of the fields that follow and shift the rest of the record.
    if (!IsInClan) {
        return;
    }
    ClanID = reader.ReadInt();
    ClanName = reader.ReadString();
    ClanGrade = reader.ReadInt();
    CapeID = reader.ReadInt();
    CapeFrameID = reader.ReadInt();
    CapeColor = reader.ReadInt();
    ClanSymboldID = reader.ReadInt();
    IsTop5Clan = reader.ReadBool();
    Fame = reader.ReadByte();
}

// The reads follow the wire order exactly, so a field may not be moved, skipped or read twice.
// This only fills in data and applies what needs no new body; models are built by UpdateSkins.
void PlayerBase::ReceivedPlayerInfo(vnet::PacketReader& reader, int32_t socketId) {
    SocketID = socketId;
    if (UnitController* units = Registry(); units != nullptr && !isMainPlayer_) {
        // Another unit may still be registered under this socket id, and it is destroyed before
        // this one takes over. The comparison with this keeps a repeated record from destroying
        // the very player it updates.
        UnitBase* old = units->GetUnit(socketId);
        if (old != nullptr && old != this) {
            units->DestroyUnit(socketId, false);
        }
    }
    strName = reader.ReadString();
    bNation = reader.ReadByte();
    bRace = reader.ReadByte();
    bClass = reader.ReadByte();
    bLevel = reader.ReadByte();
    // The value is not used, but it must be read to bring the reader to the position that follows.
    reader.ReadInt();
    // The first position is where the player is put at once, the second is the point it is heading
    // for.
    Warp(ReadPosition(reader));
    SetTargetPostion(ReadPosition(reader));
    MoveSpeed = ReadFinite(reader);
    iCurrentHealth = reader.ReadInt();
    iMaxHealth = reader.ReadInt();
    iCurrentMana = reader.ReadInt();
    iMaxMana = reader.ReadInt();
    ReadClanData(reader);
    IsSeekingParty = reader.ReadBool();
    // A count byte is followed by that many pairs of slot byte and item id. The map is cleared
    // first so that items no longer worn do not linger, and if a slot came twice the later id
    // would win.
    const int equipped = reader.ReadByte();
    EquippedItems.clear();
    for (int i = 0; i < equipped; ++i) {
        const int slot = reader.ReadByte();
        EquippedItems[slot] = reader.ReadInt();
    }
    CurrentStealthState = reader.ReadBool();
    ChickenActive = reader.ReadBool();
    SpecialClanUser = reader.ReadBool();
    SpecialClanName = SpecialClanUser ? reader.ReadString() : std::string();
    Rank = reader.ReadShort();
    Rank2 = reader.ReadShort();
    IsPartyLeader = reader.ReadBool();
    strTitle = reader.ReadString();
    // Kept unsigned so the shifts below are plain bit moves. 0xFFFF8000 gives red 1.0, green
    // 128/255 (about 0.5) and blue 0; the top byte is ignored and alpha is fixed at 1.
    const auto argb = static_cast<uint32_t>(reader.ReadInt());
    UnitArmorBehaviour.HideCospreArmorPlayer = reader.ReadBool();
    UnitArmorBehaviour.HideCospreHelmetPlayer = reader.ReadBool();
    GenieActive = reader.ReadBool();
    const float scale = ReadFinite(reader);
    transform().SetLocalScale({scale, scale, scale});
    IsSitdown = reader.ReadByte() == 1;
    TeamID = reader.ReadInt();

    // Needs the whole title to match, unlike SetSelectedTarget, which looks for the words anywhere
    // in it.
    IsAdmin = strTitle == kGameMasterTitle;
    titleColor = {static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
                  static_cast<float>((argb >> 8) & 0xFF) / 255.0f, static_cast<float>(argb & 0xFF) / 255.0f,
                  1.0f};
    MainPlayer* me = LocalPlayer();
    // Players who are not enemies of the local player can walk through it; the pair is exempted
    // only when both colliders exist.
    if (!isMainPlayer_ && me != nullptr && !me->IsEnemy(this)) {
        engine::Collider* mine = me->CharacterController();
        engine::Collider* theirs = CharacterController();
        if (mine != nullptr && theirs != nullptr) {
            engine::Physics::IgnoreCollision(*mine, *theirs, true);
        }
    }
    if (CurrentStealthState && !isMainPlayer_) {
        ApplyStealthAlpha(true);
    }
    UnitArmorBehaviour.CheckWingState();
    if (IsSitdown) {
        if (game::PlayerAnimationController* animation = PlayerAnimationController()) {
            animation->SetSitDownUpState(true);
        }
    }
}

// --- stealth ---

float PlayerBase::StealthAlpha(bool groundDistance) const {
    if (!CurrentStealthState) {
        return 1.0f;
    }
    MainPlayer* me = LocalPlayer();
    if (isMainPlayer_ || me == nullptr || !me->IsEnemy(this)) {
        return kStealthAlpha;
    }
    const float d = groundDistance
                        ? Distance(*me)
                        : engine::Vector3::Distance(transform().position(), me->transform().position());
    return me->LupOn && d < MainPlayer::LupViewRange ? kStealthAlpha : 0.0f;
}

void PlayerBase::ApplyStealthAlpha(bool groundDistance) {
    UnitArmorBehaviour.SetAllArmorAlpha(StealthAlpha(groundDistance));
}

// Static because the packet names its player by id, which need not be the receiver's own; an
// unknown id is dropped. Leaving stealth takes the same path, as StealthAlpha then returns 1 and
// the armour becomes opaque again.
void PlayerBase::RecievedStealthState(vnet::PacketReader& reader) {
    const int32_t id = reader.ReadInt();
    const bool stealth = reader.ReadBool();
    UnitController* units = Registry();
    PlayerBase* player = units != nullptr ? units->GetPlayer(id) : nullptr;
    if (player == nullptr) {
        return;
    }
    player->CurrentStealthState = stealth;
    player->ApplyStealthAlpha(true);
}

void PlayerBase::ReceivedLevelUPFX(vnet::PacketReader& reader) {
    const int32_t id = reader.ReadInt();
    UnitController* units = Registry();
    PlayerBase* player = units != nullptr ? units->GetPlayer(id) : nullptr;
    MainPlayer* me = MainPlayer::Instance();
    // A non-null player also proves that the registry is non-null, which the use of units below
    // relies on.
    if (player == nullptr || me == nullptr || player->Distance(*me) > kLevelFxDistance) {
        return;
    }
    // The effect name set on the registry wins; the built-in one is used only when that is empty.
    const std::string effect =
        !units->LevelUpFX.empty() ? units->LevelUpFX : std::string(UnitEffects::kLevelUp);
    if (engine::GameObject* fx = UnitEffects::Spawn(effect, &player->gameObject())) {
        fx->transform().SetLocalPosition({});
        engine::Destroy(fx, kLevelFxSeconds);
    }
}

// --- body and equipment ---

void PlayerBase::UpdateSkins() {
    const int race = NormalisedRace(bNation, bClass, bRace);
    bRace = static_cast<uint8_t>(race);
    UnitController* units = Registry();
    PlayerBodyTemplate body = units != nullptr ? units->GetPlayerClassData(bNation, bClass, race) : nullptr;
    if (!body) {
        engine::Log::Error("playerClassDatas = null");
        return;
    }
    UnitArmorBehaviour.ClearAllItemModels();
    // Nation 2 is shifted by 10 to keep its races apart from those of the others: race 2 becomes
    // 12, while nation 1 with race 2 stays 2.
    UnitArmorBehaviour.CurrentRace = bNation == 2 ? race + 10 : race;
    // A costume in slot 46 can replace the body itself, but only on other players and only if
    // neither the wearer's hide flag nor the global one is set. If there is no body for the
    // costume, the normal one is kept.
    if (auto costume = EquippedItems.find(46); costume != EquippedItems.end() && costume->second > 0 &&
                                               !UnitArmorBehaviour.HideCospreArmorPlayer && !HideAllCospre &&
                                               !isMainPlayer_) {
        // Integer division drops the last three digits, so all ids of one thousand share a body:
        // 508123 gives the key "508000".
        const std::string key = std::to_string((costume->second / 1000) * 1000);
        if (PlayerBodyTemplate transformed = units->GetPlayerTransformClassData(key, bNation, bClass, race)) {
            body = transformed;
        }
    }
    UnitArmorBehaviour.SetPlayerClassDatas(body);
    ReEquipment();

    engine::Handle<PlayerBase> self(this);
    const engine::TweenTarget owner(gameObject());
    // Health is tested now, not when the delay ends. The pose waits 0.2 seconds after the body
    // change and looks up the controller only then.
    if (iCurrentHealth.Value() <= 0) {
        engine::Tweens::DelayedCall(owner, kDeadPoseDelay, [self] {
            PlayerBase* p = self.get();
            if (p == nullptr) {
                return;
            }
            if (game::PlayerAnimationController* animation = p->PlayerAnimationController()) {
                animation->SetAnimationState(UnitAnimationState::DEAD);
                if (!p->isMainPlayer_) {
                    animation->PlayAnimation("Dead");
                }
            }
            if (p->isMainPlayer_) {
                static_cast<MainPlayer*>(p)->ShowRespawnMessageBox();
            }
        });
    }
    // Weapon pose and run speed are refreshed once more a second later, with whatever controller
    // the player has by then.
    engine::Tweens::DelayedCall(owner, kWeaponRefreshDelay, [self] {
        if (PlayerBase* p = self.get()) {
            if (game::PlayerAnimationController* animation = p->PlayerAnimationController()) {
                animation->RightHandWeaponChanged();
            }
            p->RefreshAnimationSpeed();
        }
    });
    RefreshAnimationSpeed();
    // Run again on each rebuild; it destroys the previous effect first, so repeated calls do not
    // stack them.
    GenieActiveStateChanged(GenieActive);
    AttachEnemyMark();
}

// Does nothing unless the local player exists and counts this player as an enemy.
void PlayerBase::AttachEnemyMark() {
    MainPlayer* me = LocalPlayer();
    if (isMainPlayer_ || me == nullptr || !me->IsEnemy(this)) {
        return;
    }
    // A mark that is still alive is reused, so rebuilding the skin does not draw a second one from
    // the pool.
    if (!PlayerTargetObject) {
        UnitController* units = Registry();
        ObjectPoolingBehaviour* pool = units != nullptr ? units->PlayerTargetPooling.get() : nullptr;
        engine::GameObject* mark = pool != nullptr ? pool->GetObject() : nullptr;
        if (mark != nullptr) {
            mark->SetParent(&gameObject(), false);
            mark->transform().SetLocalPosition({0.0f, 4.0f, 0.0f});
            PlayerTargetObject = mark->GetComponent<PlayerTargetSelectBehaviour>();
            if (IsDead() && PlayerTargetObject) {
                PlayerTargetObject->HideAll();
            }
        }
    }
    // Reported on every call, even when the mark already existed, but never for dead or stealthed
    // enemies.
    if (IsAlive() && !CurrentStealthState) {
        if (UnitController* units = Registry()) {
            units->EnemyPlayerSpawned(*this);
        }
    }
}

// Adds the models of all worn items to the current body without removing old ones; UpdateSkins
// clears them beforehand. An id of 0 means an empty slot. If the item is unknown, the slot's equip
// call is still made, with a null model and null data.
void PlayerBase::ReEquipment() {
    ItemsController* items = ItemsController::instance();
    for (const auto& [slot, id] : EquippedItems) {
        if (id == 0) {
            continue;
        }
        const ItemDataPtr item = items != nullptr ? items->GetItem(id) : nullptr;
        auto model = [&](int nation, int race) -> ItemModel {
            return item ? item->GetModelObject(nation, race) : nullptr;
        };
        const ItemData* data = item.get();
        switch (slot) {
            case 1:
                UnitArmorBehaviour.SetArmor(model(bNation, bRace), ArmorPartType::HELMET, data);
                break;
            case 4:
                UnitArmorBehaviour.SetArmor(model(bNation, bRace), ArmorPartType::PAULDRON, data);
                break;
            case 5:
                UnitArmorBehaviour.EquipRelic(model(bNation, bRace), data);
                break;
            case 6:
                // Weapons are requested with nation 1 and race 1 whoever holds them, while armour,
                // relic, cape and costumes use the wearer's own values.
                UnitArmorBehaviour.EquipItem(HandType::RightHand, model(1, 1), data);
                break;
            case 8:
                UnitArmorBehaviour.EquipItem(HandType::LeftHand, model(1, 1), data);
                break;
            case 10:
                UnitArmorBehaviour.SetArmor(model(bNation, bRace), ArmorPartType::PAD, data);
                break;
            case 12:
                UnitArmorBehaviour.SetArmor(model(bNation, bRace), ArmorPartType::GAUNTLET, data);
                break;
            case 13:
                UnitArmorBehaviour.SetArmor(model(bNation, bRace), ArmorPartType::BOOTS, data);
                break;
            case 43:
                UnitArmorBehaviour.EquipCape(model(bNation, bRace), data);
                break;
            case 42:
            case 44:
            case 45:
            case 46:
            case 47:
            case 48:
                UnitArmorBehaviour.EquipCospre(slot, model(bNation, bRace), data, bNation, bRace);
                break;
            default:
                break;
        }
    }
}

// Slots 1, 4, 10, 12 and 13 are left out, so armour pieces are not shown on the new body. Relic
// and cape models are requested as (1, 1) here, not by nation and race as in ReEquipment; costumes
// still use the wearer's values. EquippedItems is not changed, so UpdateSkins can bring the normal
// look back.
void PlayerBase::Transform(const PlayerBodyTemplate& body) {
    UnitArmorBehaviour.ClearAllItemModels();
    UnitArmorBehaviour.SetPlayerClassDatas(body);
    ItemsController* items = ItemsController::instance();
    for (const auto& [slot, id] : EquippedItems) {
        if (id == 0) {
            continue;
        }
        const ItemDataPtr item = items != nullptr ? items->GetItem(id) : nullptr;
        const ItemData* data = item.get();
        auto model = [&](int nation, int race) -> ItemModel {
            return item ? item->GetModelObject(nation, race) : nullptr;
        };
        if (slot == 5) {
            UnitArmorBehaviour.EquipRelic(model(1, 1), data);
        } else if (slot == 6 || slot == 8) {
            UnitArmorBehaviour.EquipItem(slot == 6 ? HandType::RightHand : HandType::LeftHand, model(1, 1),
                                         data);
        } else if (slot == 43) {
            UnitArmorBehaviour.EquipCape(model(1, 1), data);
        } else if (slot == 42 || (slot >= 44 && slot <= 48)) {
            UnitArmorBehaviour.EquipCospre(slot, model(bNation, bRace), data, bNation, bRace);
        }
    }
}

// --- selection, attacks, sitting ---

void PlayerBase::SetSelectedTarget(UnitBase* target) {
    // A null target or one that is not a player skips the title test, so passing null always
    // clears the selection. When the selection is refused, the previous target stays and no event
    // is sent.
    if (auto* other = dynamic_cast<PlayerBase*>(target); other != nullptr) {
        const bool theirsGm = other->strTitle.find("Game Master") != std::string::npos;
        const bool mineGm = isMainPlayer_ && strTitle.find("Game Master") != std::string::npos;
        if (theirsGm && !mineGm) {
            return;
        }
    }
    _selectedTarget = target;
    TargetSelected.Invoke(target);
    if (isMainPlayer_) {
        static_cast<MainPlayer*>(this)->CheckReqTargetInfo(true);
    }
}

void PlayerBase::BasicAttackReceived() {
    if (isMainPlayer_) {
        return;
    }
    // Starts a two-second window that UpdateManuel closes. A moving attacker keeps running instead
    // of showing the attack.
    _basicAttackAnimating = true;
    _basicAttackEndTime = Now() + kAttackAnimationSeconds;
    if (game::PlayerAnimationController* animation = PlayerAnimationController()) {
        animation->SetAnimationState(IsMoving ? UnitAnimationState::RUN : UnitAnimationState::BASIC_ATTACK);
    }
}

void PlayerBase::SitToggle(bool sitDown) {
    // The animation is set on every call, but the local player's callback hears only real changes,
    // so repeating the same state does not notify it again.
    const bool changed = IsSitdown != sitDown;
    IsSitdown = sitDown;
    SetSitDownAnimation(sitDown);
    if (changed && isMainPlayer_ && LocalPlayerServices::SitStateChanged) {
        LocalPlayerServices::SitStateChanged(sitDown);
    }
}

void PlayerBase::SetSitDownAnimation(bool sitDown) {
    if (game::PlayerAnimationController* animation = PlayerAnimationController()) {
        animation->SetSitDownUpState(sitDown);
    }
}

void PlayerBase::ChangeSeekingPartyState(bool seeking) {
    IsSeekingParty = seeking;
    const int level = bLevel.Value();
    // The level range shown on the plate runs from two thirds to one and a half times the level,
    // rounded down: level 25 gives 16 to 37. Both ends are 0 when not seeking.
    NamePlateBehaviour.SetSeekingParty(seeking, seeking ? level * 2 / 3 : 0,
                                       seeking ? static_cast<int>(static_cast<float>(level) * 1.5f) : 0);
}

// Shows or removes the effect only. It does not store the flag, so GenieActive must be set
// separately or the next UpdateSkins will go back to the old state.
void PlayerBase::GenieActiveStateChanged(bool active) {
    if (engine::GameObject* old = _genieFx.get()) {
        engine::Destroy(old);
    }
    _genieFx = nullptr;
    if (!active) {
        return;
    }
    engine::GameObject* anchor = NamePlateTransform() != nullptr ? NamePlateTransform() : &gameObject();
    if (engine::GameObject* fx = UnitEffects::Spawn(UnitEffects::kGenie, anchor)) {
        fx->transform().SetLocalPosition({});
        fx->transform().SetLocalRotation(engine::Quaternion::identity());
        _genieFx = fx;
    }
}

void PlayerBase::AddCastingFX(engine::GameObject* effect) {
    if (effect == nullptr) {
        return;
    }
    // The added behaviour links the effect back to this player, so an effect that ends by itself
    // leaves CastingFXs through its OnDestroy.
    auto* behaviour = effect->AddComponent<CastingFXBehaviour>();
    behaviour->player = this;
    behaviour->removeFromList = true;
    CastingFXs.emplace_back(behaviour);
}

void PlayerBase::RemoveCastingFX(CastingFXBehaviour* behaviour) {
    // Also sweeps out handles whose effect no longer exists.
    std::erase_if(CastingFXs, [behaviour](const auto& h) { return h.get() == behaviour || !h; });
}

void PlayerBase::DestroyAllCastingFX() {
    std::vector<engine::Handle<CastingFXBehaviour>> copy;
    // The list is emptied at once and the effects die 0.2 seconds later, so effects added in
    // between go into the new list and survive. The callback uses only the copied handles, not
    // this player.
    copy.swap(CastingFXs);
    engine::Tweens::DelayedCall(kCastingClearDelay, [copy] {
        for (const auto& handle : copy) {
            if (CastingFXBehaviour* behaviour = handle.get()) {
                // Must be cleared before Destroy, or each effect would call back into the player
                // to be removed from a list it has already left.
                behaviour->removeFromList = false;
                engine::Destroy(&behaviour->gameObject());
            }
        }
    });
}

// Flips a setting shared by all players. It rebuilds nobody; a player's body follows the new value
// at its next UpdateSkins.
void PlayerBase::ToggleAllCospre() {
    const bool wasOn = HideAllCospre;
    HideAllCospre = !HideAllCospre;
    if (WorldServices::WriteAllChat) {
        WorldServices::WriteAllChat(
            wasOn ? "All Costumes Hide [Others] seçeneği Pasif Edildi. Performans artabilir."
                  : "All Costumes Hide [Others] seçeneği Aktif Edildi. Performans düşürebilir.");
    }
}

// --- level of detail ---

void PlayerBase::RegisterLod(LodBehaviour* lod) {
    // The list holds raw pointers, so a registered behaviour must be unregistered before it dies.
    // Duplicates are ignored, and a newcomer gets the current level at once because CheckLOD
    // reports only changes.
    if (lod == nullptr ||
        std::find(_lodBehaviours.begin(), _lodBehaviours.end(), lod) != _lodBehaviours.end()) {
        return;
    }
    _lodBehaviours.push_back(lod);
    lod->SetLod(_currentLod);
}

void PlayerBase::UnregisterLod(LodBehaviour* lod) {
    std::erase(_lodBehaviours, lod);
}

void PlayerBase::CheckLOD(bool force, int level) {
    if (isMainPlayer_) {
        return;
    }
    // A forced call ignores the three-second timer and leaves it as it was.
    if (!force) {
        const float now = Now();
        if (now < _nextLodCheck) {
            return;
        }
        _nextLodCheck = now + kLodCheckSeconds;
    }
    // A negative level means it is worked out from the distance; other values are applied as
    // given. Without a local player the distance is infinite, which gives level 3.
    if (level < 0) {
        MainPlayer* me = LocalPlayer();
        const float d = me != nullptr
                            ? engine::Vector3::Distance(transform().position(), me->transform().position())
                            : std::numeric_limits<float>::infinity();
        const int band = d < 5.0f ? 0 : (d < 10.0f ? 1 : (d < 15.0f ? 2 : 3));
        UnitController* units = Registry();
        const bool crowded = units != nullptr && units->UnitCount > UnitCountForLod2 && band <= 1;
        // Distance never yields 0: at 3 or 7 units the level is 1, at 12 it is 2 and at 20 it is
        // 3. When UnitCount exceeds UnitCountForLod2, players nearer than 10 units drop to 2 as
        // well.
        level = crowded ? 2 : std::max(band, 1);
    }
    if (level != _currentLod) {
        _currentLod = level;
        // SetLod must not register or unregister behaviours on this player, as that would change
        // the vector during the loop.
        for (LodBehaviour* lod : _lodBehaviours) {
            lod->SetLod(level);
        }
    }
}

// --- the per-frame step ---

void PlayerBase::RefreshAnimationSpeed() {
    game::PlayerAnimationController* animation = PlayerAnimationController();
    if (animation == nullptr) {
        return;
    }
    const float speed = MoveSpeed.Value();
    // The local player, and others up to 4.5, are scaled against 4.5; faster players are scaled
    // against 6.5. At speed 9 the local player gets 2.0 and another player about 1.38, while
    // another player at 5 gets about 0.77.
    const float multiplier = speed <= 4.5f || isMainPlayer_ ? speed / 4.5f : speed / 6.5f;
    animation->UpdateSpeedMultiplier(multiplier);
}

void PlayerBase::CheckNamePlateVisibility() {
    const float now = Now();
    if (now < _nextPlateCheck) {
        return;
    }
    _nextPlateCheck = now + kPlateCheckSeconds;
    MainPlayer* me = LocalPlayer();
    if (me == nullptr) {
        return;
    }
    const float d = Distance(*me);
    const bool stealthedEnemy = CurrentStealthState && !isMainPlayer_ && me->IsEnemy(this);
    const bool seenInStealth = me->LupOn && d < MainPlayer::LupViewRange;
    const bool partyPlate = NamePlateBehaviour.IsInParty;
    // The gap between the two limits stops flicker: at 32 units a visible plate stays and a hidden
    // one stays hidden, as it hides beyond 35 and shows again only within 30. Party plates ignore
    // distance.
    if (NamePlateBehaviour.IsShown()) {
        if (d > kPlateHideDistance && !partyPlate) {
            NamePlateBehaviour.Hide();
        }
        // Hides the plate of a stealthed enemy who cannot be seen, as it would give the position
        // away.
        if (stealthedEnemy && !seenInStealth) {
            NamePlateBehaviour.Hide();
        }
        return;
    }
    if (partyPlate) {
        NamePlateBehaviour.Show();
        return;
    }
    if (d > kPlateShowDistance) {
        return;
    }
    if (!stealthedEnemy || seenInStealth) {
        NamePlateBehaviour.Show();
    }
}

void PlayerBase::CullByDistance() {
    if (isMainPlayer_) {
        return;
    }
    const float now = Now();
    if (now < _nextCullingCheck) {
        return;
    }
    _nextCullingCheck = now + kCullingSeconds;
    MainPlayer* me = LocalPlayer();
    if (me == nullptr) {
        return;
    }
    const float d = engine::Vector3::Distance(transform().position(), me->transform().position());
    UnitArmorBehaviour.EnableDisableObjects(d > kCullingDistance);
    // The alpha depends on distance and LupOn, which change without any packet, so it is worked
    // out again here once a second.
    if (CurrentStealthState) {
        ApplyStealthAlpha(false);
    }
}

void PlayerBase::CheckDamageArea() {
    const float now = Now();
    if (now < _nextDamageAreaCheck) {
        return;
    }
    _nextDamageAreaCheck = now + kDamageAreaSeconds;
    // With no handler set, both fields are reset together so that no stale area remains.
    if (WorldServices::CheckDamageArea) {
        WorldServices::CheckDamageArea(*this);
    } else {
        CurrentDamageAreaBehaviour = nullptr;
        CurrentDamageAreaType = 0;
    }
}

// Rotation and movement come first so that the distance checks below use this frame's position.
// Apart from movement, the attack window and the mark, the steps are limited by their own timers.
void PlayerBase::UpdateManuel() {
    UpdateRotation();
    Move();
    CheckNamePlateVisibility();
    CullByDistance();
    if (_basicAttackAnimating && Now() >= _basicAttackEndTime) {
        game::PlayerAnimationController* animation = PlayerAnimationController();
        // Returns to idle only if the attack is still the current state, so a run or death that
        // took over is not cut short. Until then the flag stays set and the test repeats each
        // frame.
        if (animation == nullptr || animation->CurrentState() == UnitAnimationState::BASIC_ATTACK) {
            if (animation != nullptr) {
                animation->SetAnimationState(UnitAnimationState::IDLE);
            }
            _basicAttackAnimating = false;
        }
    }
    CheckDamageArea();
    CheckLOD(false, -1);
    // The mark is turned towards the camera every frame, since either of them may have moved.
    if (PlayerTargetSelectBehaviour* mark = PlayerTargetObject.get()) {
        if (engine::Camera* camera = engine::Camera::main()) {
            mark->transform().LookAt(camera->transform().position());
        }
    }
    const float now = Now();
    if (now >= _nextAnimationSpeedCheck) {
        _nextAnimationSpeedCheck = now + kAnimationSpeedSeconds;
        RefreshAnimationSpeed();
    }
}

// --- state changes ---

void PlayerBase::OnMovingStateChanged() {
    game::PlayerAnimationController* animation = PlayerAnimationController();
    if (animation == nullptr) {
        return;
    }
    if (!IsMoving) {
        animation->SetAnimationState(UnitAnimationState::IDLE);
        return;
    }
    animation->SetAnimationState(UnitAnimationState::RUN);
    // Moving ends sitting. Both the field and the controller are tested because
    // SetSitDownAnimation changes the controller without touching IsSitdown.
    if (IsSitdown || animation->SitDown()) {
        animation->SetTrigger("SitToMove");
        animation->SetSitDownUpState(false);
        IsSitdown = false;
        if (isMainPlayer_ && LocalPlayerServices::SitStateChanged) {
            LocalPlayerServices::SitStateChanged(false);
        }
    }
}

void PlayerBase::OnMoveStarted() {
    if (game::PlayerAnimationController* animation = PlayerAnimationController()) {
        animation->PlayAnimation("run");
    }
}

void PlayerBase::OnDead() {
    // Set here so that a later UpdateSkins sees the death and poses the new body as dead too.
    iCurrentHealth = 0;
    if (game::PlayerAnimationController* animation = PlayerAnimationController()) {
        animation->SetAnimationState(UnitAnimationState::DEAD);
        animation->PlayAnimation("Dead");
    }
    ToggleCharacterController(false);
    // Closes the attack window so that UpdateManuel does not handle it after death.
    _basicAttackAnimating = false;
    if (MainPlayer* me = LocalPlayer(); me != nullptr && !isMainPlayer_ && me->SelectedTarget() == this) {
        // Goes through the setter so that listeners of TargetSelected learn that the target is
        // gone.
        me->SetSelectedTarget(nullptr);
    }
    if (PlayerTargetSelectBehaviour* mark = PlayerTargetObject.get()) {
        mark->HideAll();
    }
}

void PlayerBase::OnRevived() {
    if (PlayerTargetSelectBehaviour* mark = PlayerTargetObject.get()) {
        mark->ChangeSelectTarget(false);
    }
}

}  // namespace game
