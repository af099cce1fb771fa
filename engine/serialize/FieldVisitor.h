#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class EventList;
class FieldVisitor;

// A type-erased view of one Ref<T> field, so visitors handle references of any type.
struct RefAccess {
    Object* current = nullptr;
    const std::type_info* type = nullptr;
    // Stores the object (null clears); false when it is not, and holds no, T.
    std::function<bool(Object*)> assign;
};

// Turns an object named by data into the T a reference field wants: the object itself,
// the T on a named scene object, or the object of a named component.
template <class T> T* CoerceReference(Object* o) {
    if (!o) return nullptr;
    if (auto* t = dynamic_cast<T*>(o)) return t;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject()->GetComponent<T>();
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    }
    return nullptr;
}

// CoerceReference for a type known here only by its registered name (a type a lower floor
// declares and a higher one defines): null when the object holds none, or no type has the name.
Object* CoerceReferenceByName(Object* o, std::string_view typeName);

// A number as a rejection message shows it: shortest form, "60" rather than "60.000000".
std::string FieldNumber(double value);

template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& v) { t.Fields(v); };

// Walks the serialized fields of a component, asset or record. One declaration
// (`void Fields(FieldVisitor& v) { ZB_FIELD(v, speed); v.Field("max", maxSpeed); ... }`) serves the JSON
// reader, the writer and the inspector.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T> void Field(std::string_view name, T& value) {
        if (Enter(name)) {
            Value(value);
            Leave();
        }
    }

    // A reference field whose type the holder only declares, checked by the type's registered
    // name instead of a cast: a lower floor's component may name a higher floor's this way.
    // typeName must outlive the visitor (a literal): a reference may be resolved later.
    template <class T> void DeclaredField(std::string_view name, Ref<T>& ref, std::string_view typeName) {
        if (Enter(name)) {
            DeclaredValue(ref, typeName);
            Leave();
        }
    }
    template <class T>
    void DeclaredField(std::string_view name, std::vector<Ref<T>>& refs, std::string_view typeName) {
        if (!Enter(name)) return;
        const size_t n = BeginArray(refs.size());
        if (n != refs.size()) refs.resize(n);
        for (size_t i = 0; i < n; ++i) {
            EnterIndex(i);
            DeclaredValue(refs[i], typeName);
            Leave();
        }
        EndArray();
        Leave();
    }

    // Values out of range are refused after the read, in Validate (engine/serialize/Validation.h).
    virtual bool IsReading() const { return false; }

    virtual void Value(bool& v) = 0;
    virtual void Value(int32_t& v) = 0;
    virtual void Value(uint32_t& v) = 0;
    virtual void Value(int64_t& v) = 0;
    virtual void Value(float& v) = 0;
    virtual void Value(double& v) = 0;
    virtual void Value(std::string& v) = 0;
    virtual void Value(Vector2& v) = 0;
    virtual void Value(Vector3& v) = 0;
    virtual void Value(Vector4& v) = 0;
    virtual void Value(Quaternion& v) = 0;
    virtual void Value(Color& v) = 0;
    virtual void Value(LayerMask& v) = 0;
    virtual void Value(AnimationCurve& v) = 0;
    virtual void Value(EventList& v) = 0;
    virtual void Reference(RefAccess& ref) = 0;
    // Enumerations are stored as their numbers.
    virtual void EnumValue(int64_t& v, std::string_view typeName) = 0;

    template <class E>
        requires std::is_enum_v<E>
    void Value(E& e) {
        int64_t v = static_cast<int64_t>(e);
        EnumValue(v, typeid(E).name());
        e = static_cast<E>(v);
    }

    template <class T> void Value(Ref<T>& ref) {
        RefAccess access;
        access.current = ref.Get();
        access.type = &typeid(T);
        access.assign = StoreRef{&ref, &StoreRefAs<T>};
        Reference(access);
    }

    template <class T> void DeclaredValue(Ref<T>& ref, std::string_view typeName) {
        RefAccess access;
        access.current = ref.Untyped();
        access.assign = StoreDeclaredRef{&ref, typeName, &StoreDeclaredRefAs<T>};
        Reference(access);
    }

    template <FieldRecord R> void Value(R& record) {
        if (BeginRecord()) {
            record.Fields(*this);
            EndRecord();
        }
    }

    template <class T> void Value(std::vector<T>& items) {
        const size_t n = BeginArray(items.size());
        if (n != items.size()) items.resize(n);
        for (size_t i = 0; i < n; ++i) {
            EnterIndex(i);
            if constexpr (std::is_same_v<T, bool>) {
                bool b = items[i];
                Value(b);
                items[i] = b;
            } else {
                Value(items[i]);
            }
            Leave();
        }
        EndArray();
    }

    template <class T, size_t N> void Value(std::array<T, N>& items) {
        const size_t n = BeginArray(N);
        for (size_t i = 0; i < n && i < N; ++i) {
            EnterIndex(i);
            Value(items[i]);
            Leave();
        }
        EndArray();
    }

protected:
    // The assigners of reference fields: one functor type for every T, so std::function's
    // machinery is instantiated once, not once a referenced type in every file.
    struct StoreRef {
        void* target;
        bool (*store)(void* target, Object* o);
        bool operator()(Object* o) const { return store(target, o); }
    };
    struct StoreDeclaredRef {
        void* target;
        std::string_view typeName;
        bool (*store)(void* target, Object* o, std::string_view typeName);
        bool operator()(Object* o) const { return store(target, o, typeName); }
    };
    template <class T> static bool StoreRefAs(void* target, Object* o) {
        auto& ref = *static_cast<Ref<T>*>(target);
        if (!o) {
            ref.Reset();
            return true;
        }
        T* t = CoerceReference<T>(o);
        if (!t) return false;
        ref = t;
        return true;
    }
    template <class T> static bool StoreDeclaredRefAs(void* target, Object* o, std::string_view typeName) {
        auto& ref = *static_cast<Ref<T>*>(target);
        if (!o) {
            ref.Reset();
            return true;
        }
        Object* t = CoerceReferenceByName(o, typeName);
        if (!t) return false;
        ref = Ref<T>::FromChecked(t);
        return true;
    }

    // Returns false to skip the field (a reader without that key keeps the default).
    virtual bool Enter(std::string_view name) = 0;
    virtual void EnterIndex(size_t index) = 0;
    virtual void Leave() = 0;
    // Given the current length, returns the length to use (a reader's data decides).
    virtual size_t BeginArray(size_t currentLength) = 0;
    virtual void EndArray() {}
    virtual bool BeginRecord() { return true; }
    virtual void EndRecord() {}
};

}  // namespace engine

// A field whose data key is the member's own name: ZB_FIELD(v, speed) is v.Field("speed", speed).
// A Fields body in a header that many files read goes in its .cpp: every file that reads an
// inline one instantiates the visitor for each of its fields' types (vectors, references...),
// whether or not it calls it.
#define ZB_FIELD(v, member) (v).Field(#member, member)
// The same for a reference to a type the file only declares: ZB_DECLARED_FIELD(v, sfx, ZBAudioController).
#define ZB_DECLARED_FIELD(v, member, Type) (v).DeclaredField(#member, member, #Type)
