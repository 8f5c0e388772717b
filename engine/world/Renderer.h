// Something drawn in the world: a Renderer holds its own material instances (colour with
// alpha, an optional texture name, named colour and float properties) and a visibility flag
// the presenter honours, and knows the box it covers.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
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

    // Named properties of the shader. "_Color" and "_BaseColor" are the main colour.
    void SetColor(const std::string& property, Color color);
    // The property's colour; opaque black when never set.
    Color GetColor(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    // 0 when never set.
    float GetFloat(const std::string& property) const;
    bool HasProperty(const std::string& property) const;

    // A fresh instance with the same values (materials are engine objects and do not copy).
    std::shared_ptr<Material> Clone() const;

private:
    std::string name_;
    Color color_;
    std::string texture_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
};

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 size;

    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    // Grows this box to hold `other` too.
    void Encapsulate(const Bounds& other);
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

    // The box the drawn shape fills, in the object's own space (a unit cube by default).
    Bounds localBounds{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
    // The local box carried into world space (the box around the turned and scaled box).
    Bounds bounds() const;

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
    // The skeleton the mesh is bound to (empty for a mesh bound to nothing).
    std::vector<Handle<GameObject>> bones;
    Handle<GameObject> rootBone;
};

// The renderer of a particle effect: it cannot be faded, only switched off.
class ParticleSystemRenderer : public Renderer {
public:
    std::string mesh;
};

}  // namespace engine
