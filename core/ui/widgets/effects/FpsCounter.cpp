#include "core/ui/widgets/effects/FpsCounter.h"

#include <string>

#include "engine/Time.h"

namespace game {

void FpsCounter::OnEnable() {
    startTime_ = engine::Time::unscaledTime();
    startFrame_ = engine::Time::frameCount();
}

void FpsCounter::Update() {
    const double now = engine::Time::unscaledTime();
    const double elapsed = now - startTime_;
    // A zero elapsed time (refresh rate of 0 on the first frame) has no rate yet.
    if (elapsed < _hudRefreshRate || elapsed <= 0.0)
        return;
    const std::uint64_t frame = engine::Time::frameCount();
    const auto fps = static_cast<long long>(static_cast<double>(frame - startFrame_) / elapsed);
    if (engine::ui::Text* text = _fpsText.get())
        text->SetText("FPS: " + std::to_string(fps));
    startTime_ = now;
    startFrame_ = frame;
}

}  // namespace game
