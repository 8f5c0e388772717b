// A slot through which a lower library reaches a service that a higher one
// provides: the provider installs itself when its controller starts and
// removes itself when it stops, so a caller never holds a gone provider.
#pragma once

namespace game {

template <class Service>
class ServiceSlot {
public:
    static void Install(Service& service) { slot_ = &service; }
    // Only the installed provider empties the slot; a stale one leaves its successor in place.
    static void Remove(const Service& service) {
        if (slot_ == &service) {
            slot_ = nullptr;
        }
    }
    // The installed provider, or null.
    static Service* Get() { return slot_; }

private:
    static inline Service* slot_ = nullptr;
};

}  // namespace game
