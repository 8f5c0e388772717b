// A reference to an engine object that can outlive it: reads as empty once the object is freed.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : ptr_(object), id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
    Handle(T& object) : Handle(&object) {}
    // Keeps the id of a dead object too, so the converted handle still equals the original.
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : ptr_(other.get()), id_(other.id()) {}

    T* get() const { return Object::IsAlive(id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator!() const { return get() == nullptr; }
    ObjectId id() const { return id_; }
    void reset() { *this = Handle(); }

    // Two handles are equal when they name the same object, alive or not, which is what their
    // hash says too. Comparing with nullptr or a pointer asks whether the object is there.
    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    ObjectId id_;
};

// Handle that resolves through a downcast; empty when the object is gone or of another type.
template <typename T, typename U>
Handle<T> HandleCast(const Handle<U>& h) {
    return Handle<T>(dynamic_cast<T*>(h.get()));
}

}  // namespace engine

// Handles hash by object identity, so they can key unordered containers.
template <typename T>
struct std::hash<engine::Handle<T>> {
    std::size_t operator()(const engine::Handle<T>& h) const noexcept {
        return std::hash<std::uint64_t>{}(h.id().key());
    }
};
