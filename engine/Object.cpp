#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Objects live on the main thread only, so the table needs no lock.
struct SlotTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    auto& t = Table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
}

Object::~Object() {
    auto& t = Table();
    Slot& slot = t.slots[id_.index];
    slot.object = nullptr;
    // Generation 0 is reserved for "no object"; skip it on wrap-around.
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    t.free.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    if (!id) {
        return nullptr;
    }
    auto& t = Table();
    if (id.index >= t.slots.size()) {
        return nullptr;
    }
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
