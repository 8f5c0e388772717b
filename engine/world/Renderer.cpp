/*
 * Implements the shared shader colours, the property lookups of a material and the world box of a
 * renderer. Global colours live in the state of the current engine, while a material keeps its own
 * maps and reads back defaults for names it lacks. A renderer starts with no materials and makes
 * its first one only when asked for it.
 */
#include "engine/world/Renderer.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace {
struct GlobalShaderColors {
    std::map<std::string, Color> colors;
};

std::map<std::string, Color>& GlobalColors() {
    return Engine::Get().State<GlobalShaderColors>().colors;
}
}  // namespace

void Shader::SetGlobalColor(const std::string& name, Color color) {
    GlobalColors()[name] = color;
}

Color Shader::GetGlobalColor(const std::string& name) {
    // Looked up with find rather than the index operator, so reading an unset name does not add it
    // to the map.
    auto it = GlobalColors().find(name);
    return it == GlobalColors().end() ? Color::black() : it->second;
}

void Material::SetColor(const std::string& property, Color color) {
    // Both names lead to color_ and never enter colors_. GetColor and HasProperty test the same
    // pair, so a new alias has to be added in all three.
    if (property == "_Color" || property == "_BaseColor") {
        color_ = color;
        return;
    }
    colors_[property] = color;
}

Color Material::GetColor(const std::string& property) const {
    if (property == "_Color" || property == "_BaseColor") {
        return color_;
    }
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::black() : it->second;
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    return property == "_Color" || property == "_BaseColor" || colors_.count(property) != 0 ||
           floats_.count(property) != 0;
}

std::shared_ptr<Material> Material::Clone() const {
    // The constructor carries over the name and main colour; the other fields are copied by hand,
    // so a new field needs a line here.
    auto copy = std::make_shared<Material>(name_, color_);
    copy->texture_ = texture_;
    copy->colors_ = colors_;
    copy->floats_ = floats_;
    return copy;
}

void Bounds::Encapsulate(const Bounds& other) {
    // Both corners are worked out before center or size changes, since min() and max() derive from
    // them. On one axis, center 0 size 2 joined with center 3 size 2 gives -1 to 4, so center 1.5
    // and size 5.
    const Vector3 lo{std::min(min().x, other.min().x), std::min(min().y, other.min().y),
                     std::min(min().z, other.min().z)};
    const Vector3 hi{std::max(max().x, other.max().x), std::max(max().y, other.max().y),
                     std::max(max().z, other.max().z)};
    center = (lo + hi) * 0.5f;
    size = hi - lo;
}

Renderer::Renderer() = default;

Bounds Renderer::bounds() const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const Quaternion rotation = t.rotation();
    const Vector3 half = Vector3::Scale(localBounds.extents(), scale);
    // Each world axis of the turned box reaches as far as its three turned half-axes together.
    const Vector3 ax = rotation * Vector3{half.x, 0.0f, 0.0f};
    const Vector3 ay = rotation * Vector3{0.0f, half.y, 0.0f};
    const Vector3 az = rotation * Vector3{0.0f, 0.0f, half.z};
    // The absolute values keep opposite or mirrored half-axes from cancelling. A unit cube turned
    // 45 degrees about y reaches 0.354 + 0.354 = 0.707 along x, so its box is about 1.414 wide.
    const Vector3 reach{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                        std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                        std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return {t.TransformPoint(localBounds.center), reach * 2.0f};
}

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
