/*
 * Carries a non-player unit from its info record to its removal. ReadInfo fills the fields, and
 * UpdateSkins must follow it, since model, animation speed and talk zone all depend on them.
 * UpdateSkins also stores handles to the animation controller and the renderers, through which the
 * later strikes, hit flashes and death fade work. OnDead starts a chain of delayed steps that ends
 * in OnFadeComplete. Callbacks that return to the NPC later hold a handle to it and look it up
 * again before acting.
 */
#include "world/units/Npc.h"

#include <algorithm>
#include <cmath>

#include "core/sound/SoundController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"
#include "world/units/UnitEffects.h"
#include "world/units/UnitTemplates.h"
#include "world/units/WireValues.h"

namespace game {

namespace {

const engine::Color kEmissionOff{0.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kEmissionHit{0.773f, 0.0f, 0.0f, 1.0f};

}  // namespace

void Npc::Awake() {
    engine::Handle<Npc> self(this);
    iCurrentHealth.SubscribeValueChanged([self](int32_t oldValue, int32_t newValue) {
        if (Npc* npc = self.get()) {
            npc->OnHealthChanged(oldValue, newValue);
        }
    });
}

float Npc::FXScaleMultiplier() const {
    const game::NpcAllDataController* data = NpcAllDataController.get();
    return data != nullptr ? data->FXScaleMultiplier : 1.0f;
}

void Npc::ReadInfo(vnet::PacketReader& reader) {
    strName = reader.ReadString();
    Spid = reader.ReadInt();
    // This value is unused but must still be read, or the fields after it would be taken from the
    // wrong bytes.
    reader.ReadInt();
    const engine::Vector3 position = ReadPosition(reader);
    const engine::Vector3 target = ReadPosition(reader);
    const int32_t facing = reader.ReadInt();
    const float moveSpeed = ReadFinite(reader);
    bNation = reader.ReadByte();
    const int32_t health = reader.ReadInt();
    const int32_t maxHealth = reader.ReadInt();
    const engine::Vector3 scale = ReadPosition(reader);
    NpcType = reader.ReadInt();
    IsTargetable = reader.ReadBool();
    IsSleeping = reader.ReadBool();
    OwnerClanID = reader.ReadInt();
    ProtoID = reader.ReadInt();
    bLevel = reader.ReadByte();

    // Applied once the whole record has been read, so a short record changes nothing.
    Warp(position);
    SetTargetPostion(target);
    // The remainder keeps whole turns out of the angle: 725 becomes 5. A negative value keeps its
    // sign, and -90 faces the same way as 270.
    transform().SetRotation(engine::Quaternion::Euler(0.0f, static_cast<float>(facing % 360), 0.0f));
    _targetRotationForward = {};
    MoveSpeed = moveSpeed;
    // The maximum is set before the current health, so a listener to the health change already
    // finds the new maximum.
    iMaxHealth = maxHealth;
    iCurrentHealth = health;
    transform().SetLocalScale(scale);
}

void Npc::UpdateSkins() {
    UnitController* units = UnitController::instanceSafely();
    // The lookup depends on both Spid and NpcType, the latter through IsMonster.
    const ItemModel model = units != nullptr ? units->GetNpcSpidModel(Spid, IsMonster()) : nullptr;
    engine::GameObject* body = model ? model->Instantiate(&gameObject()) : nullptr;
    if (body != nullptr) {
        body->transform().SetLocalPosition({});
        body->transform().SetLocalRotation(engine::Quaternion::identity());
        UnitTemplates::ApplyNpcLook(*body, model->Fields());
        // The search includes inactive objects, which is why the one found may have to be switched
        // on below.
        NpcAllDataController = body->GetComponentInChildren<game::NpcAllDataController>(true);
        if (game::NpcAllDataController* data = NpcAllDataController.get()) {
            if (data->NamePlateTransform) {
                SetNamePlateTransform(data->NamePlateTransform.get());
            }
            if (!data->gameObject().activeSelf()) {
                data->gameObject().SetActive(true);
            }
            if (auto* points = data->GetComponent<UnitFXTransformBehaviour>()) {
                points->SetEnabled(true);
            }
            // The model's own effect and sound replace the NPC's values only if it names them;
            // otherwise the earlier values stay.
            if (!data->HitFXName.empty()) {
                NpcHitFx = data->HitFXName;
            }
            if (data->DeadSound) {
                DeadSound = data->DeadSound;
            }
        } else {
            engine::Log::Error("NpcAllDataController is missing.");
        }
    } else {
        engine::Log::Error("Prefab missing");
    }
    // These lookups run even if the model failed to load, so the handles are refreshed from what
    // is really below this object.
    NpcAnimationController = GetComponentInChildren<game::NpcAnimationController>(true);
    SetFXTransformBehaviour(GetComponentInChildren<UnitFXTransformBehaviour>(true));
    game::NpcAnimationController* animation = NpcAnimationController.get();
    if (animation != nullptr) {
        // Health may have reached 0 before there was an animation controller for OnHealthChanged
        // to use, so the death pose is applied here for a unit that arrives dead.
        if (iCurrentHealth.Value() <= 0) {
            animation->SetAnimationState(UnitAnimationState::DEAD);
        }
        engine::Handle<Npc> self(this);
        animation->OnBasicAttackHittet.Add([self] {
            if (Npc* npc = self.get()) {
                npc->SpawnHitFx();
            }
        });
        // A speed of 4.5 gives a multiplier of 1, and 9 gives 2, which keeps the animation in step
        // with the ground covered.
        animation->UpdateSpeedMultiplier(MoveSpeed.Value() / 4.5f);
    }
    MainPlayer* me = MainPlayer::Instance();
    const bool enemy = me != nullptr && me->IsEnemy(this);
    if (engine::GameObject* talk = _npcInteraction.get()) {
        // Types 0 and 2 and enemies get no talk zone. If there is no local player yet, the NPC
        // counts as friendly.
        talk->SetActive(NpcType > 0 && NpcType != 2 && !enemy);
    }
    MeasureModel();
}

void Npc::MeasureModel() {
    // The list is rebuilt from nothing, so measuring a new model leaves no renderers of the old
    // one for the flash and the fade.
    _skinnedMeshes.clear();
    bool any = false;
    engine::Bounds merged;
    for (engine::SkinnedMeshRenderer* renderer : GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        _skinnedMeshes.emplace_back(renderer);
        const engine::Bounds b = renderer->bounds();
        // The first renderer's box is copied and the others widen it. Merging it into a default
        // box would add that box's own space to the result.
        if (any) {
            merged.Encapsulate(b);
        } else {
            merged = b;
            any = true;
        }
    }
    SkinnedMeshesCenterPosition = {};
    const engine::Vector3 half = any ? merged.extents() : engine::Vector3{};
    // Extents are half sizes. With 0.6 along x and 0.9 along z, both sides become 0.9, so the
    // footprint is square. No renderers, or a flat zero, gives 1 instead.
    float m = std::max(half.x, half.z);
    SkinnedMeshesSize = {m == 0.0f ? 1.0f : m, 0.5f, m == 0.0f ? 1.0f : m};
}

void Npc::OnMovingStateChanged() {
    if (game::NpcAnimationController* animation = NpcAnimationController.get()) {
        animation->SetAnimationState(IsMoving ? UnitAnimationState::RUN : UnitAnimationState::IDLE);
    }
}

void Npc::OnHealthChanged(int32_t, int32_t newValue) {
    // Zero health changes only the animation; the fade and removal wait for OnDead.
    if (newValue <= 0) {
        if (game::NpcAnimationController* animation = NpcAnimationController.get()) {
            animation->SetAnimationState(UnitAnimationState::DEAD);
        }
    }
}

void Npc::Hit(UnitBase* target) {
    if (target == nullptr) {
        return;
    }
    // The victim is kept for the delayed effect. A second strike within 0.4 seconds replaces it,
    // and both effects then appear on the newer victim; if it is gone by then, none appears.
    _hitTarget = target;
    LookTarget(target);
    if (game::NpcAnimationController* animation = NpcAnimationController.get()) {
        animation->PlayRandomAttackAnimation();
    }
    engine::Handle<Npc> self(this);
    engine::Tweens::DelayedCall(engine::TweenTarget(gameObject()), kStrikeFxDelay, [self] {
        if (Npc* npc = self.get()) {
            npc->SpawnHitFx();
        }
    });
}

void Npc::SpawnHitFx() {
    UnitBase* target = _hitTarget.get();
    if (target == nullptr) {
        return;
    }
    // The conditional yields a temporary string, and binding it to a const reference keeps it
    // alive to the end of the function.
    const std::string& effect = NpcHitFx.empty() ? std::string(UnitEffects::kNpcHit) : NpcHitFx;
    if (engine::GameObject* fx = UnitEffects::Spawn(effect, &target->gameObject())) {
        fx->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        engine::Destroy(fx, kHitFxSeconds);
    }
}

void Npc::PlayHitShaderFX() {
    if (iCurrentHealth.Value() <= 0) {
        return;
    }
    for (const auto& handle : _skinnedMeshes) {
        engine::SkinnedMeshRenderer* renderer = handle.get();
        if (renderer == nullptr || renderer->materials().empty()) {
            continue;
        }
        std::shared_ptr<engine::Material> material = renderer->materials().front();
        // A hit during a running flash stops it and starts again from dark, so two tweens never
        // pull at the same colour. Both halves carry the material as their target, which lets this
        // call find either one.
        engine::Tweens::KillTweensOf(engine::TweenTarget(*material));
        material->SetColor("_EmissionColor", kEmissionOff);
        engine::Material* m = material.get();
        auto getter = [m] { return m->GetColor("_EmissionColor"); };
        auto setter = [m](engine::Color c) { m->SetColor("_EmissionColor", c); };
        engine::Tweens::To(std::function<engine::Color()>(getter), std::function<void(engine::Color)>(setter),
                           kEmissionHit, kFlashSeconds)
            .SetTarget(engine::TweenTarget(*material))
            .OnComplete([material, getter, setter] {
                engine::Tweens::To(std::function<engine::Color()>(getter),
                                   std::function<void(engine::Color)>(setter), kEmissionOff, kFlashSeconds)
                    .SetTarget(engine::TweenTarget(*material));
            });
    }
}

void Npc::SleepStateChanged(bool sleeping) {
    IsSleeping = sleeping;
    // The old effect goes first in both directions, so a repeated sleep report leaves one effect
    // and not two.
    if (engine::GameObject* old = _sleepFx.get()) {
        engine::Destroy(old);
        _sleepFx = nullptr;
    }
    if (!sleeping) {
        return;
    }
    engine::GameObject* parent = NamePlateTransform() != nullptr ? NamePlateTransform() : &gameObject();
    if (engine::GameObject* fx = UnitEffects::Spawn(UnitEffects::kNpcSleep, parent)) {
        fx->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        fx->transform().SetLocalRotation(engine::Quaternion::identity());
        _sleepFx = fx;
    }
}

void Npc::OnDead() {
    if (dying_) {
        // A second death report starts no second fade or removal.
        return;
    }
    dying_ = true;
    // If health was still above 0, this assignment also reaches OnHealthChanged, which plays the
    // death animation.
    iCurrentHealth = 0;
    MainPlayer* me = MainPlayer::Instance();
    if (DeadSound && me != nullptr &&
        engine::Vector3::Distance(me->transform().position(), transform().position()) <= kDeadSoundDistance) {
        if (SoundController* sound = SoundController::instance()) {
            sound->PlayAudioClip(transform().position(), DeadSound, 1.0f);
        }
    }
    if (me != nullptr && me->SelectedTarget() == this) {
        me->ClearTargetIfSelected(this, kClearTargetDelay);
    }
    // The body stays for several seconds, and without this its colliders could still be hit by the
    // player's tap ray.
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true)) {
        collider->SetEnabled(false);
    }
    if (engine::GameObject* fx = UnitEffects::Spawn(UnitEffects::kMobDead, nullptr)) {
        fx->transform().SetPosition(transform().position());
        fx->transform().SetRotation(engine::Quaternion::identity());
        engine::Destroy(fx, UnitEffects::kHitSeconds);
    }
    engine::Handle<Npc> self(this);
    // The waits add up: 2 seconds here, 2 more as the fade's own delay and 3 of fading, so the NPC
    // leaves about 7 seconds after the report.
    engine::Tweens::DelayedCall(engine::TweenTarget(gameObject()), kFadeStartDelay, [self] {
        if (Npc* npc = self.get()) {
            npc->StartDeathFade();
        }
    });
}

void Npc::StartDeathFade() {
    engine::Handle<Npc> self(this);
    bool fading = false;
    for (const auto& handle : _skinnedMeshes) {
        engine::SkinnedMeshRenderer* renderer = handle.get();
        if (renderer == nullptr) {
            continue;
        }
        // The texture has to be read before SetMaterials replaces the material that holds it.
        const std::string texture = renderer->material().texture();
        // A clone for each renderer keeps the fade from changing the shared _npcDeadMaterial, and
        // so other bodies that use it.
        auto material =
            _npcDeadMaterial ? _npcDeadMaterial->Clone() : std::make_shared<engine::Material>("NpcDead");
        material->SetTexture(texture);
        renderer->SetMaterials({material});
        engine::Tweens::KillTweensOf(engine::TweenTarget(*material));
        material->SetColor("_BaseColor", engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        engine::Material* m = material.get();
        engine::Tweens::To(
            std::function<engine::Color()>([m] { return m->GetColor("_BaseColor"); }),
            std::function<void(engine::Color)>([m](engine::Color c) { m->SetColor("_BaseColor", c); }),
            engine::Color{0.0f, 0.0f, 0.0f, 0.0f}, kFadeSeconds)
            .SetDelay(kFadeDelay)
            .SetEase(engine::Ease::Linear)
            .SetTarget(engine::TweenTarget(*material))
            .OnComplete([self] {
                // With several renderers this runs once for each of them, so OnFadeComplete must
                // bear repeated calls.
                if (Npc* npc = self.get()) {
                    npc->OnFadeComplete();
                }
            });
        fading = true;
    }
    if (!fading) {
        // A model without renderers has nothing to fade; it still goes when the fade would have ended.
        engine::Tweens::DelayedCall(engine::TweenTarget(gameObject()), kFadeDelay + kFadeSeconds, [self] {
            if (Npc* npc = self.get()) {
                npc->OnFadeComplete();
            }
        });
    }
}

void Npc::OnFadeComplete() {
    UnitController* units = UnitController::instanceSafely();
    // The check compares the unit as well as the id, so a newer unit registered under the same
    // SocketID is not removed in its place. An NPC the registry does not hold is destroyed
    // directly, unless that is already pending.
    if (units != nullptr && units->HoldsUnit(SocketID, this)) {
        units->DestroyUnit(SocketID, false);
    } else if (!gameObject().destroyPending()) {
        engine::Destroy(&gameObject());
    }
}

}  // namespace game
