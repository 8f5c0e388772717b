// What a scene draws around its renderers: the sky material behind everything (none: the camera's
// background colour alone). A fresh engine starts without one.
#pragma once

#include <memory>

#include "engine/world/Renderer.h"

namespace engine {

class RenderSettings {
public:
    static const std::shared_ptr<Material>& skybox() { return skybox_; }
    static void SetSkybox(std::shared_ptr<Material> material) { skybox_ = std::move(material); }
    static void Reset() { skybox_ = nullptr; }

private:
    static inline std::shared_ptr<Material> skybox_;
};

}  // namespace engine
