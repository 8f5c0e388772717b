// World queries over the enabled colliders: ray casts, sphere casts and overlaps filtered by
// layer masks, a ground height query, named layers, and the trigger pass the engine runs once per
// frame after the fixed updates.
#pragma once

#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/Collider.h"

namespace engine {

inline constexpr int kAllLayers = ~0;
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class LayerMask {
public:
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    static int GetMask(std::initializer_list<std::string_view> names);
    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
    }
};

enum class TriggerQuery { Collide, Ignore };

class Physics {
public:
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfiniteDistance,
                        int layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::Collide);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfiniteDistance,
                                              int layerMask = kAllLayers,
                                              TriggerQuery triggers = TriggerQuery::Collide);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit,
                           float maxDistance = kInfiniteDistance, int layerMask = kAllLayers,
                           TriggerQuery triggers = TriggerQuery::Collide);
    // Every collider the sphere would touch along the ray, nearest first.
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius,
                                                 float maxDistance = kInfiniteDistance,
                                                 int layerMask = kAllLayers,
                                                 TriggerQuery triggers = TriggerQuery::Collide);
    // The first collider on the segment from `start` to `end`.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = kAllLayers,
                         TriggerQuery triggers = TriggerQuery::Collide);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = kAllLayers,
                                                TriggerQuery triggers = TriggerQuery::Collide);

    // Character controllers pass through a collider they ignore (two units that are not enemies).
    // The pair is forgotten when either collider is destroyed.
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    // Height of the ground under (x, z): the highest non-trigger collider on `layerMask` hit by a
    // ray cast down from `fromHeight`, else the ground provider's answer, else nothing.
    static std::optional<float> GroundHeight(float x, float z, int layerMask = kAllLayers,
                                             float fromHeight = 10000.0f);
    // Terrain of a later world (height maps) answers here.
    static void SetGroundProvider(std::function<std::optional<float>(float x, float z)> provider);

    // Compares this frame's trigger overlaps with the last frame's and reports the changes.
    static void UpdateTriggers();
    static std::size_t colliderCount();
    // The object of an enabled collider moved to another layer (GameObject::SetLayer calls this).
    static void LayerChanged(Collider& c);
    // Forgets trigger contacts, ignored pairs and the ground provider (a fresh engine calls this).
    static void Reset();

private:
    friend class Collider;
    static void Add(Collider* c);
    static void Remove(Collider* c);
};

}  // namespace engine
