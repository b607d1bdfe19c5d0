/*
 * Gives each live Object a slot in one shared table and turns an id back into a pointer, or null
 * once that object is gone. Construction reuses a freed slot or appends one, and destruction
 * clears the slot and raises its generation before freeing it.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeList;
};

Table& ObjectTable() {
    static Table table;
    return table;
}

}  // namespace

Object::Object() {
    Table& t = ObjectTable();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    _id = ObjectId{index, t.slots[index].generation};
}

Object::~Object() {
    Table& t = ObjectTable();
    Slot& slot = t.slots[_id.index];
    slot.object = nullptr;
    // Generation 0 means no object, so the wrap from 4294967295 goes to 1. An id {3, 1} stops
    // matching once slot 3 moves on to generation 2.
    if (++slot.generation == 0) slot.generation = 1;
    t.freeList.push_back(_id.index);
}

Object* Object::Find(ObjectId id) {
    if (!id) return nullptr;
    const Table& t = ObjectTable();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
