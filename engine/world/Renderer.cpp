#include "engine/world/Renderer.h"

namespace engine {

Renderer::Renderer() = default;

Material& Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(std::make_shared<Material>());
    }
    return *materials_.front();
}

Material* Renderer::materialAt(std::size_t index) const {
    return index < materials_.size() ? materials_[index].get() : nullptr;
}

}  // namespace engine
