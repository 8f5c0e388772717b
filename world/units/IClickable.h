// World objects that react to a tap, and the stand-in that lets a child
// collider of a model answer for the unit it belongs to.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class IClickable {
public:
    virtual ~IClickable() = default;
    virtual void OnClicked() = 0;

    // The first clickable component on the object, or null.
    static IClickable* On(const engine::GameObject& object) {
        for (const auto& component : object.components()) {
            if (!component->destroyPending()) {
                if (auto* clickable = dynamic_cast<IClickable*>(component.get())) {
                    return clickable;
                }
            }
        }
        return nullptr;
    }
};

class UnitBase;

class ClickableBehaviour : public engine::Component, public IClickable {
public:
    engine::Handle<UnitBase> _unitBase;

    void Start() override;
    void OnClicked() override;
};

}  // namespace game
