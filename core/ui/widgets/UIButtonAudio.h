// Gives a set of buttons the interface click sound, through the sound
// controller's flat effect channel (silent while effects are muted).
#pragma once

#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/controls/Button.h"

namespace game {

class UIButtonAudio : public engine::Component {
public:
    engine::AudioClipPtr _clickAudioClip;
    std::vector<engine::Handle<engine::ui::Button>> _allButtons;

    void PlayClickSound();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Binding {
        engine::Handle<engine::ui::Button> button;
        engine::ui::UiEvent<>::ListenerId listener;
    };
    std::vector<Binding> bindings_;
};

}  // namespace game
