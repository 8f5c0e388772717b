// A slider of the companion's detail panel: its value is stored under the character's name and
// the slider's key, shown as a whole number or a percentage, and handed to the companion.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"

namespace game {

class UIGenieSlider : public engine::Component {
public:
    engine::Handle<engine::ui::Slider> _slider;
    engine::Handle<engine::ui::Text> _txtValue;
    bool _usePercent = false;
    std::string _prefabKey;
    float _defaultValue = 0.0f;
    engine::Event<float> OnValueChanged;

    // Reads the stored value (the default for a missing or unusable one) and hands it on.
    void Initialize();
    void OnSliderChanged(float value);
    std::string StoredKey() const;

    void Awake() override;
};

}  // namespace game
