/*
 * Keeps the registry of enabled colliders and answers ray, sphere and overlap queries over it,
 * along with layer names, ignored pairs and trigger events. Colliders enter and leave through Add
 * and Remove, and LayerChanged refiles one whose layer has changed. A query walks the candidates
 * for its mask, filters each with Accepts and leaves the shape test to the collider.
 * UpdateTriggers compares the overlaps of this call with those of the last one and notifies both
 * objects of the differences. All of it shares one static state without locking.
 */
#include "engine/world/Physics.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Log.h"

namespace engine {
namespace {

// The collider pointers are not owned. A registered collider is in colliders once and in exactly
// one byLayer list, the one its physicsLayer_ names, so Add, Remove and LayerChanged have to keep
// these in step.
struct PhysicsState {
    std::vector<Collider*> colliders;
    // The same colliders by the layer they were added on, so a query with a layer mask looks
    // only at those layers (a zone's few ground boxes, not its thousand units).
    std::array<std::vector<Collider*>, 32> byLayer;
    std::vector<std::pair<ObjectId, ObjectId>> triggerPairs;  // sorted by key
    std::vector<std::pair<ObjectId, ObjectId>> ignoredPairs;  // lower key first
    std::function<std::optional<float>(float, float)> groundProvider;
    std::array<std::string, 32> layerNames{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

PhysicsState& State() {
    static PhysicsState s;
    return s;
}

bool Accepts(const Collider& c, int mask, TriggerQuery triggers) {
    if (c.isTrigger && triggers == TriggerQuery::Ignore) {
        return false;
    }
    // The real layer is tested again here because the candidate lists file an out-of-range layer
    // under slot 0. Colliders waiting to be destroyed are still registered but no longer count.
    return LayerMask::Contains(mask, c.gameObject().layer()) && !c.destroyPending();
}

// Orders by first key, then second. The sorts and set differences in UpdateTriggers must all use
// this same order.
bool PairLess(const std::pair<ObjectId, ObjectId>& a, const std::pair<ObjectId, ObjectId>& b) {
    return std::make_pair(a.first.key(), a.second.key()) < std::make_pair(b.first.key(), b.second.key());
}

void Notify(GameObject& object, Collider& other, bool enter) {
    // Handles are gathered before any callback runs, since a callback may add or remove components
    // and upset a loop over the live list. Each one is checked again just before its call, as an
    // earlier callback may have destroyed or disabled it.
    std::vector<Handle<Component>> targets;
    for (const auto& c : object.components()) {
        if (c->isActiveAndEnabled()) {
            targets.emplace_back(c.get());
        }
    }
    for (auto& h : targets) {
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled()) {
            continue;
        }
        // A standard exception from one component is logged, and the remaining ones still get
        // their event.
        try {
            if (enter) {
                c->OnTriggerEnter(other);
            } else {
                c->OnTriggerExit(other);
            }
        } catch (const std::exception& e) {
            Log::Error(std::string(enter ? "OnTriggerEnter" : "OnTriggerExit") + " on '" + object.name() +
                       "' failed: " + e.what());
        }
    }
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    const auto& names = State().layerNames;
    for (int i = 0; i < 32; ++i) {
        // Unnamed layers are skipped, so an empty name finds nothing. If two layers share a name,
        // the lower one wins.
        if (!names[i].empty() && names[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? State().layerNames[layer] : std::string();
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) {
        State().layerNames[layer] = std::move(name);
    }
}

// Unknown names add no bit. With the default names, Water and UI give 1 << 4 | 1 << 5 = 48; if no
// name is known the mask is 0, which matches no layer.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0) {
            mask |= 1 << layer;
        }
    }
    return mask;
}

namespace {
// Keeps the byLayer index within 0 to 31; a layer outside that range is filed under 0.
int LayerSlot(const Collider& c) {
    const int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 ? layer : 0;
}

// Every collider that a query with `mask` may accept, layer by layer.
template <typename F>
void ForCandidates(int mask, F&& visit) {
    // The loops walk the live lists, so visit must not enable, disable or relayer a collider.
    auto& s = State();
    if (mask == kAllLayers) {
        for (Collider* c : s.colliders) {
            visit(c);
        }
        return;
    }
    for (int layer = 0; layer < 32; ++layer) {
        if ((mask & (1 << layer)) != 0) {
            for (Collider* c : s.byLayer[layer]) {
                visit(c);
            }
        }
    }
}
}  // namespace

void Physics::Add(Collider* c) {
    auto& s = State();
    // Adding a collider twice has no effect; a second entry would make queries report it twice.
    if (std::find(s.colliders.begin(), s.colliders.end(), c) == s.colliders.end()) {
        s.colliders.push_back(c);
        c->physicsLayer_ = LayerSlot(*c);
        s.byLayer[c->physicsLayer_].push_back(c);
    }
}

void Physics::Remove(Collider* c) {
    auto& s = State();
    std::erase(s.colliders, c);
    // Uses the slot stored when it was filed, not the object's present layer, which may have
    // changed since. The -1 makes a second Remove harmless.
    if (c->physicsLayer_ >= 0) {
        std::erase(s.byLayer[c->physicsLayer_], c);
        c->physicsLayer_ = -1;
    }
}

// Call it after the object's layer has changed, as it reads the new one. Going from layer 0 to 4
// moves the collider from byLayer[0] to byLayer[4]. An unregistered collider is left alone, since
// Add files it by the layer it has then.
void Physics::LayerChanged(Collider& c) {
    if (c.physicsLayer_ < 0 || c.physicsLayer_ == LayerSlot(c)) {
        return;
    }
    auto& s = State();
    std::erase(s.byLayer[c.physicsLayer_], &c);
    c.physicsLayer_ = LayerSlot(c);
    s.byLayer[c.physicsLayer_].push_back(&c);
}

namespace {
// Puts the lower key first, so (a, b) and (b, a) give the same pair.
std::pair<ObjectId, ObjectId> Ordered(const Collider& a, const Collider& b) {
    ObjectId ia = a.id(), ib = b.id();
    if (ib.key() < ia.key()) {
        std::swap(ia, ib);
    }
    return {ia, ib};
}
bool SamePair(const std::pair<ObjectId, ObjectId>& x, const std::pair<ObjectId, ObjectId>& y) {
    return x.first.key() == y.first.key() && x.second.key() == y.second.key();
}
}  // namespace

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    auto& pairs = State().ignoredPairs;
    // Pairs whose colliders are gone would only grow the list.
    std::erase_if(pairs,
                  [](const auto& p) { return !Object::IsAlive(p.first) || !Object::IsAlive(p.second); });
    const auto pair = Ordered(a, b);
    // The old entry goes first, so a pair is stored at most once and ignore = false simply removes
    // it. A collider is never paired with itself.
    std::erase_if(pairs, [&](const auto& p) { return SamePair(p, pair); });
    if (ignore && &a != &b) {
        pairs.push_back(pair);
    }
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    const auto pair = Ordered(a, b);
    const auto& pairs = State().ignoredPairs;
    return std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) { return SamePair(p, pair); });
}

std::size_t Physics::colliderCount() {
    return State().colliders.size();
}

// Registered colliders and layer names stay. With the trigger pairs forgotten, overlaps that still
// hold are reported as entered again by the next UpdateTriggers, with no exit before.
void Physics::Reset() {
    auto& s = State();
    s.triggerPairs.clear();
    s.ignoredPairs.clear();
    s.groundProvider = nullptr;
}

// Gives at most one hit per collider, nearest first; hits at equal distance come in no fixed
// order.
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            TriggerQuery triggers) {
    std::vector<RaycastHit> hits;
    ForCandidates(layerMask, [&](Collider* c) {
        RaycastHit h;
        if (Accepts(*c, layerMask, triggers) && c->Cast(ray, maxDistance, 0.0f, h)) {
            h.collider = c;
            hits.push_back(h);
        }
    });
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      TriggerQuery triggers) {
    return SphereCast(ray, 0.0f, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         TriggerQuery triggers) {
    bool found = false;
    float best = maxDistance;
    ForCandidates(layerMask, [&](Collider* c) {
        RaycastHit h;
        // Each cast is limited to the best distance so far, so farther colliders drop out early.
        // On a tie the collider visited later wins, and hit is left untouched when nothing is
        // found.
        if (Accepts(*c, layerMask, triggers) && c->Cast(ray, best, std::max(0.0f, radius), h) &&
            h.distance <= best) {
            best = h.distance;
            h.collider = c;
            // The cast hit the grown shape; report the contact on the real surface.
            h.point = h.point - h.normal * std::max(0.0f, radius);
            hit = h;
            found = true;
        }
    });
    return found;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               TriggerQuery triggers) {
    std::vector<RaycastHit> hits;
    // A negative radius counts as zero. Unlike SphereCast, each collider is tested over the full
    // distance, because all hits are wanted.
    const float r = std::max(0.0f, radius);
    ForCandidates(layerMask, [&](Collider* c) {
        RaycastHit h;
        if (Accepts(*c, layerMask, triggers) && c->Cast(ray, maxDistance, r, h)) {
            h.collider = c;
            h.point = h.point - h.normal * r;
            hits.push_back(h);
        }
    });
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask, TriggerQuery triggers) {
    const Vector3 d = end - start;
    const float length = d.magnitude();
    // Points that coincide give no direction to cast along, and dividing by the length would fail.
    if (length < Mathf::Epsilon) {
        return false;
    }
    return Raycast({start, d / length}, hit, length, layerMask, triggers);
}

// Results come in registry order, not by distance.
std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              TriggerQuery triggers) {
    std::vector<Collider*> out;
    ForCandidates(layerMask, [&](Collider* c) {
        if (Accepts(*c, layerMask, triggers) && c->OverlapsSphere(center, radius)) {
            out.push_back(c);
        }
    });
    return out;
}

// Solid colliders below fromHeight come first and the ground provider is asked only if the ray
// meets none. The provider is given just x and z, so its height may lie above fromHeight. Without
// either there is no value.
std::optional<float> Physics::GroundHeight(float x, float z, int layerMask, float fromHeight) {
    RaycastHit hit;
    Ray down{{x, fromHeight, z}, Vector3::down()};
    if (Raycast(down, hit, kInfiniteDistance, layerMask, TriggerQuery::Ignore)) {
        return hit.point.y;
    }
    auto& provider = State().groundProvider;
    if (provider) {
        return provider(x, z);
    }
    return std::nullopt;
}

// Replaces the former provider; an empty function turns the fallback off.
void Physics::SetGroundProvider(std::function<std::optional<float>(float, float)> provider) {
    State().groundProvider = std::move(provider);
}

// Finds the overlapping pairs, compares them with the stored ones, then reports. Callbacks run
// only after the scan of the live collider list, so they may enable or disable colliders. Pairs
// hold ids rather than pointers, because a collider may be destroyed between two calls.
void Physics::UpdateTriggers() {
    auto& s = State();
    std::vector<std::pair<ObjectId, ObjectId>> current;
    const auto& list = s.colliders;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Collider* a = list[i];
        if (!a->isTrigger || a->destroyPending()) {
            continue;
        }
        // Starts from 0 because a solid collider may stand before the trigger: with a solid at 1
        // and a trigger at 3, only the pass for i = 3 finds the pair.
        for (std::size_t j = 0; j < list.size(); ++j) {
            Collider* b = list[j];
            // Two triggers form one pair; count it from the lower index only.
            if (j == i || (b->isTrigger && j < i) || &a->gameObject() == &b->gameObject() ||
                b->destroyPending()) {
                continue;
            }
            if (a->Overlaps(*b)) {
                ObjectId ia = a->id(), ib = b->id();
                if (ib.key() < ia.key()) {
                    std::swap(ia, ib);
                }
                current.emplace_back(ia, ib);
            }
        }
    }
    // set_difference needs both lists sorted alike. If the last call had pair P and this one has P
    // and Q, only Q is entered; a pair only in the old list is exited.
    std::sort(current.begin(), current.end(), PairLess);
    std::vector<std::pair<ObjectId, ObjectId>> entered, exited;
    std::set_difference(current.begin(), current.end(), s.triggerPairs.begin(), s.triggerPairs.end(),
                        std::back_inserter(entered), PairLess);
    std::set_difference(s.triggerPairs.begin(), s.triggerPairs.end(), current.begin(), current.end(),
                        std::back_inserter(exited), PairLess);
    // Stored before reporting, and after both differences have read the old list.
    s.triggerPairs = std::move(current);
    auto report = [](const std::pair<ObjectId, ObjectId>& pair, bool enter) {
        // Ids are resolved at the moment of reporting, since an earlier callback may have
        // destroyed either collider.
        auto* a = dynamic_cast<Collider*>(Object::Resolve(pair.first));
        auto* b = dynamic_cast<Collider*>(Object::Resolve(pair.second));
        if (!a || !b) {
            return;  // one side is gone: there is no collider left to name
        }
        Handle<Collider> hb(b);
        Notify(a->gameObject(), *b, enter);
        // The first Notify may have destroyed either side, so both are checked again before the
        // second object is told.
        if (Collider* bb = hb.get(); bb && Object::IsAlive(pair.first)) {
            Notify(bb->gameObject(), *a, enter);
        }
    };
    // Exits go out before entries, so a component leaving one trigger and entering another in the
    // same call hears of the exit first.
    for (const auto& p : exited) {
        report(p, false);
    }
    for (const auto& p : entered) {
        report(p, true);
    }
}

}  // namespace engine
