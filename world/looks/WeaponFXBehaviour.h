// The element glow of a weapon model: one glow object per element under a common parent. The
// element comes from the item's effect id or its elemental damage against a threshold (lower for
// staves and rebirth items, 1 with an effect id); other players' glows follow the settings switch.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "world/looks/UnitFXTransformBehaviour.h"

namespace game {

class ItemData;

class WeaponFXBehaviour : public engine::Component {
public:
    static inline bool HideWeaponFX = false;
    static std::vector<WeaponFXBehaviour*>& AllWeaponFxBehaviours();

    engine::Handle<engine::GameObject> _poisonFX;
    engine::Handle<engine::GameObject> _fireFX;
    engine::Handle<engine::GameObject> _iceFX;
    engine::Handle<engine::GameObject> _lightningFX;
    engine::Handle<engine::GameObject> _fxParent;

    WeaponFXType CurrentWeaponFXType() const { return current_; }
    // Picks and shows the glow of `item` (none for no item), remembering the item.
    WeaponFXType CheckFX(const ItemData* item);
    void HideAllFx();
    void ReCheckFX();
    void ChangeVisibility();
    void SetMainPlayerWeapon(bool value);

    // The four glows (small coloured spheres) under a parent on `weapon`, at `tip`.
    static WeaponFXBehaviour* AddGlows(engine::GameObject& weapon, engine::Vector3 tip);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* Glow(WeaponFXType type) const;

    std::shared_ptr<const ItemData> item_;
    WeaponFXType current_ = WeaponFXType::NONE;
    bool allHidden_ = false;
    bool isMainPlayerWeapon_ = false;
};

}  // namespace game
