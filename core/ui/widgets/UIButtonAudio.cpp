#include "core/ui/widgets/UIButtonAudio.h"

#include <algorithm>

#include "core/sound/SoundController.h"

namespace game {

void UIButtonAudio::Start() {
    for (const auto& handle : _allButtons) {
        engine::ui::Button* button = handle.get();
        if (button == nullptr)
            continue;
        const bool seen = std::any_of(bindings_.begin(), bindings_.end(),
                                      [button](const Binding& b) { return b.button.get() == button; });
        if (seen)
            continue;
        const auto id = button->onClick.AddListener([this] { PlayClickSound(); });
        bindings_.push_back({handle, id});
    }
}

void UIButtonAudio::OnDestroy() {
    // Buttons can outlive this component; they must not call into it afterwards.
    for (const Binding& b : bindings_) {
        if (engine::ui::Button* button = b.button.get())
            button->onClick.RemoveListener(b.listener);
    }
    bindings_.clear();
}

void UIButtonAudio::PlayClickSound() {
    if (SoundController* sound = SoundController::instance())
        sound->PlayAudioClip(engine::Vector3::zero(), _clickAudioClip, 1.f);
}

}  // namespace game
