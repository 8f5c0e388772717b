// Base of everything the engine can destroy (game objects and components).
// Each live object owns a slot in a process-wide table; the slot's generation changes when the
// object is freed, which is what lets Handle<T> notice that its object is gone.
#pragma once

#include <cstdint>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
    constexpr std::uint64_t key() const { return (std::uint64_t{generation} << 32) | index; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // Destroy() was called; the object still exists until the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    // The live object in the slot named by `id`, or nullptr once it has been freed.
    static Object* Resolve(ObjectId id);
    static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }

protected:
    friend class Engine;
    friend class GameObject;
    bool destroyPending_ = false;

private:
    ObjectId id_;
};

}  // namespace engine
