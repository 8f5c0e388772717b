// Per-element overrides of the sizes layouts ask for, or opting out of the parent's layout.
// Negative values mean "not set": the element's own content decides.
#pragma once

#include "engine/Component.h"

namespace engine::ui {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.f;
    float minHeight = -1.f;
    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
    float flexibleWidth = -1.f;
    float flexibleHeight = -1.f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
