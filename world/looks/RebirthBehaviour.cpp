/*
 * Picks a glow strength from a rebirth type and writes it to a glow material on the item model's
 * renderer. A type set through SetRebirth, or by Awake when PlayRebirth is on, runs
 * UpdateRebirthType, which finds or adds the glow instance and writes the starting strength.
 * PlayRebirthData then moves that strength through _glowRange and does nothing until the instance
 * exists. SetRebMaterial has to come before the type is applied, because without a template no
 * instance is made.
 */
#include "world/looks/RebirthBehaviour.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/world/Renderer.h"

namespace game {

std::shared_ptr<const engine::Material> RebirthBehaviour::GlowTemplate() {
    static const std::shared_ptr<const engine::Material> glow = [] {
        auto material =
            std::make_shared<engine::Material>(kGlowShader, engine::Color{1.0f, 0.82f, 0.35f, 1.0f});
        material->SetFloat(kGlowGlobal, 1.0f);
        return material;
    }();
    return glow;
}

// The limits are inclusive upper bounds tested in rising order: grade 4 gives _Reb1, 5 gives
// _Reb5, 11 gives _Reb11 and 21 or more gives _Reb21.
RebirthType RebirthBehaviour::FromGrade(int grade) {
    if (grade <= 0) {
        return RebirthType::NONE;
    }
    if (grade <= 4) {
        return RebirthType::_Reb1;
    }
    if (grade <= 10) {
        return RebirthType::_Reb5;
    }
    if (grade <= 20) {
        return RebirthType::_Reb11;
    }
    return RebirthType::_Reb21;
}

void RebirthBehaviour::Awake() {
    SetRenderer();
    if (PlayRebirth) {
        UpdateRebirthType();
    }
}

void RebirthBehaviour::OnDestroy() {
    // Only this model's own glow instance goes; the template and the other materials stay.
    if (engine::Renderer* renderer = _renderer.get(); renderer != nullptr && rebirthMaterial) {
        auto& list = renderer->materials();
        list.erase(std::remove(list.begin(), list.end(), rebirthMaterial), list.end());
    }
    rebirthMaterial.reset();
    _renderer = {};
}

void RebirthBehaviour::SetRenderer() {
    if (!_renderer) {
        _renderer = gameObject().GetComponentInChildren<engine::Renderer>(true);
    }
}

void RebirthBehaviour::SetRebirth(RebirthType type) {
    _rebirthType = type;
    UpdateRebirthType();
}

float RebirthBehaviour::Glow() const {
    return rebirthMaterial ? rebirthMaterial->GetFloat(kGlowGlobal) : 0.0f;
}

void RebirthBehaviour::UpdateRebirthType() {
    float glow = 1.0f;
    switch (_rebirthType) {
        case RebirthType::NONE:
            return;
        case RebirthType::_Reb1:
            _glowRange = Reb1MinMaxValue;
            break;
        case RebirthType::_Reb5:
            // The steady types hold the top of the pulse below them: with the default ranges _Reb5
            // stays at 2.5 and _Reb21 at 6.
            glow = Reb1MinMaxValue.y;
            break;
        case RebirthType::_Reb11:
            _glowRange = Reb11MinMaxValue;
            break;
        case RebirthType::_Reb21:
            glow = Reb11MinMaxValue.y;
            break;
    }
    SetRenderer();
    engine::Renderer* renderer = _renderer.get();
    if (renderer == nullptr || !_rebirthMaterial) {
        return;
    }
    // Runs once per instance; later type changes reuse it, so the renderer never collects a second
    // glow from here.
    if (!rebirthMaterial) {
        auto& list = renderer->materials();
        const auto found = std::find_if(list.begin(), list.end(), [this](const auto& m) {
            return m != nullptr && m->name() == _rebirthMaterial->name();
        });
        if (found != list.end()) {
            rebirthMaterial = *found;
        } else {
            // An instance of the template, never the template itself, so no other model changes.
            std::shared_ptr<engine::Material> instance = _rebirthMaterial->Clone();
            // The glow takes the texture of the model's first material, so it follows the item's
            // own surface.
            if (const engine::Material* main = renderer->materialAt(0)) {
                instance->SetTexture(main->texture());
            }
            list.push_back(instance);
            rebirthMaterial = instance;
        }
    }
    rebirthMaterial->SetFloat(kGlowGlobal, glow);
}

void RebirthBehaviour::PlayRebirthData(float percent) {
    if (!rebirthMaterial) {
        return;
    }
    if (_rebirthType != RebirthType::_Reb1 && _rebirthType != RebirthType::_Reb11) {
        return;
    }
    // Linear in percent, with no clamping: for _Reb1, 50 gives 1.5 + (2.5 - 1.5) * 50 / 100 = 2.
    rebirthMaterial->SetFloat(kGlowGlobal, _glowRange.x + (_glowRange.y - _glowRange.x) * percent / 100.0f);
}

}  // namespace game
