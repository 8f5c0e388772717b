#include "world/units/MainPlayer.h"

#include "core/game/GameController.h"
#include "core/services/WorldEvents.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "net/Packets.h"
#include "netclient/GameClientController.h"
#include "world/units/Npc.h"
#include "world/zone/ZoneSettings.h"

namespace game {

MainPlayer::MainPlayer() {
    isMainPlayer_ = true;
}

MainPlayer* MainPlayer::_Instance() {
    if (!instance_) {
        if (engine::Engine* engine = engine::Engine::Current()) {
            instance_ = engine->FindFirstObjectOfType<MainPlayer>(true);
        }
    }
    return instance_.get();
}

void MainPlayer::Awake() {
    PlayerBase::Awake();
    instance_ = engine::Handle<MainPlayer>(this);
    LocalPlayer::Install(*this);
    receivers_.Add(ReceiveTarget::MainPlayer_ReceivedMyInfo, *this, &MainPlayer::ReceivedMyInfo);
    receivers_.Add(ReceiveTarget::MainPlayer_ReceiveCustomFieldChanged, *this,
                   &MainPlayer::ReceiveCustomFieldChanged);
    receivers_.Add(ReceiveTarget::MainPlayer_ReceivedKillFX, *this, &MainPlayer::ReceivedKillFX);
    receivers_.Add(ReceiveTarget::GAME_START, *this, &MainPlayer::ReceivedGameStart);
    leftWorld_ = Subscription(WorldEvents::OnLeftWorld(), [this] {
        gameObject().SetActive(false);
        UnitArmorBehaviour.SetAllArmorAlpha(1.0f);
    });
    if (!GameController::Links.localPlayerInGame) {
        GameController::Links.localPlayerInGame = [] {
            MainPlayer* me = Instance();
            return me != nullptr && me->IsInGame;
        };
    }
}

void MainPlayer::OnDestroy() {
    LocalPlayer::Remove(*this);
    receivers_.Clear();
    leftWorld_.Reset();
    PlayerBase::OnDestroy();
}

void MainPlayer::ReceivedGameStart(vnet::PacketReader& reader) {
    if (reader.ReadInt() != 1) {
        return;
    }
    gameObject().SetActive(true);
    IsInGame = true;
    WorldEvents::OnEnteredWorld().Raise();
}

bool MainPlayer::IsEnemy(const UnitBase* unit) const {
    if (unit == nullptr) {
        return false;
    }
    if (unit->IsMonster()) {
        const auto* npc = static_cast<const Npc*>(unit);
        return !(npc->OwnerClanID >= 1 && npc->OwnerClanID == ClanID);
    }
    if (const auto* other = dynamic_cast<const PlayerBase*>(unit)) {
        if (other->IsAdmin && !IsAdmin) {
            return false;
        }
        if (TeamID >= 1 && other->TeamID >= 1) {
            return TeamID != other->TeamID;
        }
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

void MainPlayer::CheckReqTargetInfo(bool force) {
    UnitBase* target = SelectedTarget();
    if (target == nullptr) {
        return;
    }
    const float now = static_cast<float>(engine::Time::time());
    if (force || now >= nextTargetInfoTime) {
        nextTargetInfoTime = now + 1.0f;
        GameClientController::Send(vnet::Packets::TARGET_INFO, target->SocketID);
    }
}

void MainPlayer::ClearTargetIfSelected(UnitBase* unit, float delaySeconds) {
    engine::Handle<MainPlayer> self(this);
    engine::Handle<UnitBase> which(unit);
    engine::Tweens::DelayedCall(engine::TweenTarget(gameObject()), delaySeconds, [self, which] {
        MainPlayer* me = self.get();
        if (me != nullptr && me->SelectedTarget() != nullptr && me->SelectedTarget() == which.get()) {
            me->SetSelectedTarget(nullptr);
        }
    });
}

void MainPlayer::ReceivedMyInfo(vnet::PacketReader& reader) {
    CurrentStealthState = false;
    reader.ReadInt();
    const int32_t socketId = reader.ReadInt();
    ReceivedPlayerInfo(reader, socketId);
    // The own stats, items and timers that follow are read by the own-stats side.
    myInfo.Keep(reader);
    UpdateSkins();
    MyInfoSettet.Invoke();
}

void MainPlayer::ReceivedFieldValueChanged(vnet::PacketReader& reader) {
    using F = vnet::FieldTypes;
    switch (reader.ReadInt()) {
        case F::MOVE_SPEED:
            MoveSpeed = reader.ReadFloat();
            break;
        case F::CURRENT_HEALTH:
            iCurrentHealth = reader.ReadInt();
            break;
        case F::MAX_HEALTH:
            iMaxHealth = reader.ReadInt();
            break;
        case F::CURRENT_MANA:
            iCurrentMana = reader.ReadInt();
            break;
        case F::MAX_MANA:
            iMaxMana = reader.ReadInt();
            break;
        case F::LEVEL:
            bLevel = reader.ReadByte();
            break;
        case F::COIN:
            iCoins = reader.ReadInt();
            break;
        default:
            break;
    }
}

}  // namespace game
