// The glow of rebirth items: a glow material added to the item model's
// renderer, its global strength ("_GlowGlobal") set once or pulsed. Sits on
// an item model and owns the glow material instance it added.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

enum class RebirthType : int { NONE = 0, _Reb1 = 1, _Reb5 = 2, _Reb11 = 3, _Reb21 = 4 };

class RebirthBehaviour : public engine::Component {
public:
    static constexpr const char* kGlowGlobal = "_GlowGlobal";
    // Glow materials are told apart from the others by this name (the glow shader's).
    static constexpr const char* kGlowShader = "RebirthGlow";

    engine::Handle<engine::Renderer> _renderer;
    // The shared template; never written, each model gets an instance of its own.
    std::shared_ptr<const engine::Material> _rebirthMaterial;
    RebirthType _rebirthType = RebirthType::NONE;
    // The type is fixed on the model: applied at creation, whatever the item's grade.
    bool PlayRebirth = false;
    std::shared_ptr<engine::Material> rebirthMaterial;
    engine::Vector2 Reb1MinMaxValue{1.5f, 2.5f};
    engine::Vector2 Reb11MinMaxValue{2.0f, 6.0f};
    engine::Vector2 _glowRange{1.5f, 2.5f};

    // The one glow template every model is given (its colour tints the glow).
    static std::shared_ptr<const engine::Material> GlowTemplate();
    // The type an item's rebirth grade gives.
    static RebirthType FromGrade(int grade);

    RebirthType rebirthType() const { return _rebirthType; }
    engine::Renderer* Renderer() const { return _renderer.get(); }
    void SetRebMaterial(std::shared_ptr<const engine::Material> material) {
        _rebirthMaterial = std::move(material);
    }
    // The first renderer under the object when none is set.
    void SetRenderer();
    void SetRebirth(RebirthType type);
    // 0 to 100 through the pulse range; the steady types keep their glow.
    void PlayRebirthData(float percent);
    void UpdateRebirthType();
    float Glow() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
