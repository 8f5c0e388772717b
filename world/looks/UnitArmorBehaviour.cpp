#include "world/looks/UnitArmorBehaviour.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "world/looks/UnitFXTransformBehaviour.h"
#include "world/units/MainPlayer.h"
#include "world/units/PlayerBase.h"

namespace game {

namespace {

bool IsParticle(const engine::Renderer& renderer) {
    return dynamic_cast<const engine::ParticleSystemRenderer*>(&renderer) != nullptr;
}

std::vector<std::shared_ptr<engine::Material>> Copies(
    const std::vector<std::shared_ptr<engine::Material>>& in) {
    std::vector<std::shared_ptr<engine::Material>> out;
    out.reserve(in.size());
    for (const auto& m : in) {
        out.push_back(m ? m->Clone() : nullptr);
    }
    return out;
}

}  // namespace

void UnitArmorBehaviour::ClearAllItemModels() {
    for (auto& item : itemModels_) {
        if (engine::GameObject* object = item.get()) {
            UnregisterRenderers(*object);
            engine::Destroy(object);
        }
    }
    itemModels_.clear();
}

void UnitArmorBehaviour::SetPlayerClassDatas(const PlayerBodyTemplate& body) {
    if (game::PlayerClassDatas* old = PlayerClassDatas.get()) {
        UnregisterRenderers(old->gameObject());
        engine::Destroy(&old->gameObject());
    }
    PlayerClassDatas = nullptr;
    if (!body) {
        return;
    }
    engine::GameObject* model = body->Instantiate(&owner_->gameObject());
    if (model == nullptr) {
        return;
    }
    model->transform().SetLocalPosition({});
    model->transform().SetLocalRotation(engine::Quaternion::identity());
    auto* data = model->GetComponentInChildren<game::PlayerClassDatas>(true);
    if (data == nullptr) {
        engine::Log::Error("playerClassDatas = null");
        engine::Destroy(model);
        return;
    }
    PlayerClassDatas = data;
    engine::GameObject* anchor = owner_->NamePlateTransform();
    if (anchor == nullptr) {
        anchor = engine::GameObject::Create("NamePlatePoint", &owner_->gameObject());
        owner_->SetNamePlateTransform(anchor);
    }
    anchor->transform().SetLocalPosition(data->NamePlatePosition);
    if (data->UnitFXTransformBehaviour) {
        owner_->SetFXTransformBehaviour(data->UnitFXTransformBehaviour.get());
    }
    RegisterRenderers(*model);
}

void UnitArmorBehaviour::SpawnItem(const ItemModel& model, engine::GameObject* parent) {
    if (!model) {
        return;
    }
    if (engine::GameObject* object = model->Instantiate(parent)) {
        itemModels_.emplace_back(object);
        RegisterRenderers(*object);
    }
}

void UnitArmorBehaviour::SetArmor(const ItemModel& model, ArmorPartType, const ItemData*) {
    game::PlayerClassDatas* body = PlayerClassDatas.get();
    SpawnItem(model, body != nullptr ? &body->gameObject() : &owner_->gameObject());
}

void UnitArmorBehaviour::EquipItem(HandType hand, const ItemModel& model, const ItemData*) {
    engine::GameObject* parent = &owner_->gameObject();
    if (game::PlayerClassDatas* body = PlayerClassDatas.get()) {
        const auto& point = hand == HandType::RightHand ? body->RightHand : body->LeftHand;
        parent = point ? point.get() : &body->gameObject();
    }
    SpawnItem(model, parent);
}

void UnitArmorBehaviour::EquipRelic(const ItemModel& model, const ItemData*) {
    SpawnItem(model, &owner_->gameObject());
}

void UnitArmorBehaviour::EquipCape(const ItemModel& model, const ItemData*) {
    if (HideAllCapes) {
        return;
    }
    engine::GameObject* parent = &owner_->gameObject();
    if (game::PlayerClassDatas* body = PlayerClassDatas.get(); body != nullptr && body->CapeTransform) {
        parent = body->CapeTransform.get();
    }
    SpawnItem(model, parent);
}

void UnitArmorBehaviour::EquipCospre(int, const ItemModel& model, const ItemData*, int, int) {
    SpawnItem(model, &owner_->gameObject());
}

void UnitArmorBehaviour::EnableDisableObjects(bool hide) {
    if (hide == objectsHidden_) {
        return;
    }
    objectsHidden_ = hide;
    for (auto& item : itemModels_) {
        if (engine::GameObject* object = item.get()) {
            for (engine::Renderer* renderer : object->GetComponentsInChildren<engine::Renderer>(true)) {
                if (IsParticle(*renderer)) {
                    renderer->visible = !hide && currentFadeValue_ == 1.0f;
                }
            }
        }
    }
}

UnitArmorBehaviour::Registered* UnitArmorBehaviour::Find(const engine::Renderer& renderer) {
    for (Registered& r : renderers_) {
        if (r.renderer.get() == &renderer) {
            return &r;
        }
    }
    return nullptr;
}

bool UnitArmorBehaviour::IsParticleOff(const engine::Renderer& renderer) const {
    return std::any_of(particleRenderers_.begin(), particleRenderers_.end(),
                       [&](const auto& h) { return h.get() == &renderer; });
}

void UnitArmorBehaviour::RegisterRenderers(engine::GameObject& part) {
    for (engine::Renderer* renderer : part.GetComponentsInChildren<engine::Renderer>(false)) {
        if (Registered* known = Find(*renderer)) {
            known->materials = renderer->materials();
        } else {
            renderers_.push_back({engine::Handle<engine::Renderer>(renderer), renderer->materials()});
        }
        if (currentFadeValue_ == 1.0f) {
            continue;
        }
        if (IsParticle(*renderer)) {
            renderer->visible = false;
            if (!IsParticleOff(*renderer)) {
                particleRenderers_.emplace_back(renderer);
            }
        } else {
            WriteAlpha(*renderer, currentFadeValue_);
        }
    }
}

void UnitArmorBehaviour::UnregisterRenderers(engine::GameObject& part) {
    for (engine::Renderer* renderer : part.GetComponentsInChildren<engine::Renderer>(true)) {
        std::erase_if(particleRenderers_, [&](const auto& h) { return h.get() == renderer || !h; });
        std::erase_if(renderers_, [&](const Registered& r) { return r.renderer.get() == renderer; });
    }
}

void UnitArmorBehaviour::UpdateMaterialsRenderers(engine::Renderer& renderer,
                                                  std::vector<std::shared_ptr<engine::Material>> materials) {
    if (Registered* known = Find(renderer)) {
        known->materials = std::move(materials);
    }
}

void UnitArmorBehaviour::WriteAlpha(engine::Renderer& renderer, float alpha) {
    // The recorded materials stay untouched: the fade draws on instances of its own.
    Registered* known = Find(renderer);
    if (known != nullptr && !renderer.materials().empty() && renderer.materials() == known->materials) {
        renderer.SetMaterials(Copies(known->materials));
    }
    for (const auto& material : renderer.materials()) {
        if (material) {
            material->SetAlpha(alpha);
            material->SetFloat("_Alpha", alpha);
        }
    }
}

void UnitArmorBehaviour::SetAllArmorAlpha(float alpha) {
    if (alpha == currentFadeValue_) {
        return;
    }
    const float start = currentFadeValue_;
    currentFadeValue_ = alpha;
    if (alpha != 1.0f) {
        std::erase_if(renderers_, [](const Registered& r) { return !r.renderer; });
    }
    std::vector<engine::Handle<engine::Renderer>> fading;
    fading.reserve(renderers_.size());
    for (const Registered& r : renderers_) {
        fading.push_back(r.renderer);
    }
    engine::Handle<PlayerBase> owner(owner_);
    engine::Tweens::Float(start, alpha, kFadeSeconds,
                          [this, owner, fading](float value) {
                              if (!owner) {
                                  return;
                              }
                              for (const auto& handle : fading) {
                                  if (engine::Renderer* renderer = handle.get();
                                      renderer && !IsParticle(*renderer)) {
                                      WriteAlpha(*renderer, value);
                                  }
                              }
                          })
        .SetEase(engine::Ease::Linear)
        .SetTarget(engine::TweenTarget(owner_->gameObject()))
        .OnComplete([this, owner, alpha] {
            if (owner) {
                OnFadeComplete(alpha);
            }
        });
    if (PlayerTargetSelectBehaviour* mark = owner_->PlayerTargetObject.get()) {
        mark->gameObject().SetActive(alpha == 1.0f);
    }
}

void UnitArmorBehaviour::SwitchParticles(bool on) {
    for (const auto& handle : particleRenderers_) {
        if (engine::Renderer* renderer = handle.get()) {
            renderer->visible = on;
        }
    }
    game::PlayerClassDatas* body = PlayerClassDatas.get();
    engine::GameObject* bones = body != nullptr && body->BoneBase ? body->BoneBase.get() : nullptr;
    if (bones != nullptr) {
        for (engine::Renderer* renderer : bones->GetComponentsInChildren<engine::Renderer>(false)) {
            if (IsParticle(*renderer)) {
                renderer->visible = on;
            }
        }
    }
}

void UnitArmorBehaviour::OnFadeComplete(float alpha) {
    if (alpha != 1.0f) {
        SwitchParticles(false);
        if (!owner_->isMainPlayer()) {
            MainPlayer* me = MainPlayer::Instance();
            if (me != nullptr && !me->LupOn && me->SelectedTarget() == owner_) {
                me->SetSelectedTarget(nullptr);
            }
            if (alpha == 0.0f) {
                owner_->NamePlateBehaviour.Hide();
            }
        }
    } else {
        RestoreMaterials();
        SwitchParticles(true);
    }
}

void UnitArmorBehaviour::RestoreMaterials() {
    for (Registered& r : renderers_) {
        if (engine::Renderer* renderer = r.renderer.get()) {
            renderer->SetMaterials(r.materials);
        }
    }
}

}  // namespace game
