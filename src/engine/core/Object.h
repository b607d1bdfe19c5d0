#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// Identity of an engine object: a slot in the object table plus the generation the slot had
// when the object was made. A destroyed object's slot gets a new generation, so stale ids
// read as empty.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
    explicit operator bool() const { return generation != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return _id; }

    static Object* Find(ObjectId id);

private:
    ObjectId _id;
};

// A weak handle: reads as null once its target is destroyed. Never keep a raw pointer to another
// object across frames; keep one of these.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _id(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(Object::Find(_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId id() const { return _id; }
    void Reset() { _id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId _id;
};

}  // namespace engine
