#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Assert.h"

namespace engine {

class Object;

// One entry of the handle table.
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Base of everything a handle can name: scene objects, components and data assets.
// Each object owns a slot in a global table; the slot's generation changes when the
// object dies, so a stale handle reads as null instead of dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    // Unique for the whole run, increasing in creation order.
    uint32_t InstanceId() const { return instanceId_; }
    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const;

    // Resolves a slot and generation to a live object, or null. Inline: every handle
    // dereference comes here. Slot 0 holds no object.
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        if (slot >= slotCount_) return nullptr;
        const ObjectSlot& e = slots_[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    // Live objects in the table (for tests and leak checks).
    static size_t LiveCount();

private:
    // The table's storage as last grown (constant-initialised, so valid before any object).
    static inline const ObjectSlot* slots_ = nullptr;
    static inline uint32_t slotCount_ = 0;
    uint32_t slot_ = 0;
    uint32_t instanceId_ = 0;
};

// A generation-checked handle. Reads as null once its object is destroyed: Get() and the bool
// test are for references that may be gone; -> and * are for ones that must be alive, and
// assert with the type when they are not (release builds return null as Get() does).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Set(object); }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) { Set(other.Get()); }

    Ref& operator=(T* object) {
        Set(object);
        return *this;
    }

    T* Get() const {
        if (slot_ == 0) return nullptr;
        Object* o = Object::Resolve(slot_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    // The bool test without T's definition, for code that only names the type.
    bool IsAlive() const { return slot_ != 0 && Object::Resolve(slot_, generation_) != nullptr; }
    // Whether the handle ever named something (it may be dead now).
    bool IsAssigned() const { return slot_ != 0; }
    void Reset() { slot_ = generation_ = 0; }

    // For code that only declares T: the object named, untyped, and a handle to an object whose
    // type was checked by its registered name (engine::CoerceReferenceByName), not by a cast.
    Object* Untyped() const { return slot_ == 0 ? nullptr : Object::Resolve(slot_, generation_); }
    static Ref FromChecked(Object* object) {
        Ref r;
        if (object) {
            r.slot_ = object->Slot();
            r.generation_ = object->Generation();
        }
        return r;
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* object) const { return Get() == object; }

private:
    T* Checked() const {
        T* t = Get();
#if ZB_ASSERTS
        if (!t) DeadRefDereferenced(typeid(T), IsAssigned());
#endif
        return t;
    }
    void Set(T* object) {
        if (object) {
            const Object* o = object;
            slot_ = o->Slot();
            generation_ = o->Generation();
        } else {
            slot_ = generation_ = 0;
        }
    }

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
