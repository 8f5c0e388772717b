#include "app/client/UnitColors.h"

#include "engine/GameObject.h"
#include "engine/world/Renderer.h"
#include "world/units/UnitBase.h"

namespace app {

std::optional<engine::Color> UnitColors::BodyColor(const engine::Renderer& renderer) {
    const engine::GameObject& part = renderer.gameObject();
    if (part.name() != kBodyPart) {
        return std::nullopt;
    }
    const game::UnitBase* unit = part.GetComponentInParent<game::UnitBase>(true);
    if (unit == nullptr) {
        return std::nullopt;
    }
    if (unit->isMainPlayer()) {
        return engine::Color{0.25f, 0.85f, 0.35f, 1.0f};
    }
    if (unit->IsPlayer()) {
        return engine::Color{0.25f, 0.5f, 0.95f, 1.0f};
    }
    if (unit->IsMonster()) {
        return engine::Color{0.9f, 0.22f, 0.18f, 1.0f};
    }
    return engine::Color{0.95f, 0.8f, 0.25f, 1.0f};
}

}  // namespace app
