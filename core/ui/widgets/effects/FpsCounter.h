// Writes "FPS: n" into a text every `_hudRefreshRate` seconds of real time.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class FpsCounter : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _fpsText;
    float _hudRefreshRate = 1.f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    double startTime_ = 0.0;
    std::uint64_t startFrame_ = 0;
};

}  // namespace game
