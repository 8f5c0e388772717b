// Fades and locks a whole subtree: alpha multiplies into every graphic below, and the
// interactable and blocks-raycasts flags turn off controls and hit tests below. Groups nest by
// multiplying (alpha) or and-ing (flags) until a group that ignores its parents.
#pragma once

#include "engine/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // What the groups on `object` and above it allow (enabled groups only).
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
