#include "world/zone/RotatingSkybox.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/world/RenderSettings.h"

namespace game {

void RotatingSkybox::Update() {
    engine::Material* sky = engine::RenderSettings::skybox().get();
    if (sky == nullptr) {
        return;
    }
    // Within one turn the sky looks the same, and the angle keeps its precision in a long session.
    const double degrees = std::fmod(engine::Time::time() * static_cast<double>(rotationSpeed), 360.0);
    sky->SetFloat(kRotationProperty, static_cast<float>(degrees < 0.0 ? degrees + 360.0 : degrees));
}

}  // namespace game
