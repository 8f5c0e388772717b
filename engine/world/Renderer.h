// Something drawn in the world: a Renderer holds its own material instances (colour with
// alpha, an optional texture name) and a visibility flag the presenter honours.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Material : public Object {
public:
    explicit Material(std::string name = "Material", Color color = Color::white())
        : name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    const std::string& texture() const { return texture_; }
    void SetTexture(std::string texture) { texture_ = std::move(texture); }

private:
    std::string name_;
    Color color_;
    std::string texture_;
};

class Renderer : public Component {
public:
    Renderer();
    bool visible = true;
    // Drawn after every renderer of a lower order (the ground before what stands on it).
    int sortingOrder = 0;

    // Materials belong to this renderer; changing one never affects another renderer.
    std::vector<std::shared_ptr<Material>>& materials() { return materials_; }
    // The first material (created on first use).
    Material& material();
    // Null when the index is out of range.
    Material* materialAt(std::size_t index) const;
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }

private:
    std::vector<std::shared_ptr<Material>> materials_;
};

// Colours shared by every material that reads them by name.
class Shader {
public:
    static void SetGlobalColor(const std::string& name, Color color);
    // Opaque black when never set.
    static Color GetGlobalColor(const std::string& name);
};

class MeshRenderer : public Renderer {
public:
    std::string mesh;  // shape name for the presenter ("cube", "sphere", ...)
};

// A unit model's body part; the presenter draws it as the named low-poly shape.
class SkinnedMeshRenderer : public Renderer {
public:
    std::string mesh;
};

}  // namespace engine
