/*
 * Ties a slider to its stored value and its label: loading and moving both end in OnSliderChanged,
 * which saves, redraws and informs the listeners.
 */
#include "combat/genie/UIGenieSlider.h"

#include <cmath>

#include <fmt/format.h>

#include "combat/genie/GenieController.h"
#include "engine/Settings.h"

namespace game {

void UIGenieSlider::Awake() {
    engine::Handle<UIGenieSlider> self(this);
    if (engine::ui::Slider* slider = _slider.get()) {
        slider->onValueChanged.AddListener([self](float value) {
            if (UIGenieSlider* s = self.get()) {
                s->OnSliderChanged(value);
            }
        });
    }
}

// For "AttackRange" the suffix handed to GenieController::Key is "_AttackRange".
std::string UIGenieSlider::StoredKey() const {
    return GenieController::Key("_" + _prefabKey);
}

void UIGenieSlider::Initialize() {
    engine::ui::Slider* slider = _slider.get();
    if (slider == nullptr) {
        return;
    }
    float value = engine::Settings::Default().GetFloat(StoredKey(), _defaultValue);
    // A damaged or edited store may hold anything: only a value the slider can show is taken.
    if (!std::isfinite(value) || value < slider->minValue() || value > slider->maxValue()) {
        value = _defaultValue;
    }
    slider->SetValueWithoutNotify(value);
    // Called by hand because the silent set above skips it. This also writes the accepted value
    // back to the store.
    OnSliderChanged(slider->value());
}

void UIGenieSlider::OnSliderChanged(float value) {
    engine::ui::Slider* slider = _slider.get();
    if (slider == nullptr) {
        return;
    }
    engine::Settings::Default().SetFloat(StoredKey(), slider->value());
    if (engine::ui::Text* text = _txtValue.get()) {
        // The cast drops the fraction: 0.756 shows as %75.
        text->SetText(_usePercent ? fmt::format("%{}", static_cast<int>(slider->normalizedValue() * 100.0f))
                                  : fmt::format("{}", static_cast<int>(slider->value())));
    }
    OnValueChanged.Invoke(value);
}

}  // namespace game
