#include "engine/world/Renderer.h"

namespace engine {

namespace {
std::map<std::string, Color>& GlobalColors() {
    static std::map<std::string, Color> colors;
    return colors;
}
}  // namespace

void Shader::SetGlobalColor(const std::string& name, Color color) {
    GlobalColors()[name] = color;
}

Color Shader::GetGlobalColor(const std::string& name) {
    auto it = GlobalColors().find(name);
    return it == GlobalColors().end() ? Color::black() : it->second;
}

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
