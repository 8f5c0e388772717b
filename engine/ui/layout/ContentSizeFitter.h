// Sizes its own element to what its content asks for (a text's preferred size, a layout group's
// totals), per axis.
#pragma once

#include "engine/Component.h"

namespace engine::ui {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
