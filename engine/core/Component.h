#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class FieldVisitor;
class GameObject;
class ValidationContext;
class Transform;

// A part of a scene object. Components are owned by their object and die with it.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    // Kept with the object pointer: an object's transform never changes, and hot paths ask
    // for it on every component they visit.
    Transform* transform() const { return transform_; }

    // The registered type name ("Transform", "ZBGameManager"...); set by the registry macro.
    static constexpr std::string_view kTypeName = "Component";
    virtual std::string_view TypeName() const { return kTypeName; }

    // Declares the serialized fields once: loading, writing and the inspector all use it.
    virtual void Fields(FieldVisitor&) {}
    // Called by the readers right after the fields are read: refuses values out of range with
    // ctx.Reject and puts back the value held before the read (ctx.Restore).
    virtual void Validate(ValidationContext&) {}

    // Lookups forwarded to the owning object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // A small number for the concrete type, handed out the first time it is asked: the key of
    // the cast tables (ComponentCast).
    uint32_t TypeIndex() const { return typeIndex_ ? typeIndex_ : AssignTypeIndex(); }

    ~Component() override;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class ObjectTreeReader;
    friend class LiveList;
    uint32_t AssignTypeIndex() const;
    void Attach(GameObject* go);
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;
    mutable uint32_t typeIndex_ = 0;
    uint8_t liveLists_ = 0;  // one bit per LiveList holding the component
};

namespace detail {
// For one target type: per concrete type index, the offset from the Component part to the
// target part, or one of the two marks.
struct CastTable {
    static constexpr int32_t kUnknown = INT32_MIN;
    static constexpr int32_t kNotA = INT32_MIN + 1;
    std::vector<int32_t> offsets;
    size_t targetHash = 0;  // the target type's hash_code, once asked
    bool hashed = false;
    void Remember(uint32_t type, int32_t offset);
};
template <class T> inline CastTable castTable{};

// The offset of the target's part from the Component part in components of the concrete type,
// read from the type's bases as its type information lists them; kNotA when it has no such
// part, kUnknown when a virtual or non-public base, or the target or Component named twice,
// leave it to dynamic_cast.
int32_t BaseOffset(uint32_t type, const std::type_info& target, size_t targetHash);

template <class T> [[gnu::noinline]] T* CastAndRemember(Component* c, uint32_t type) {
    CastTable& table = castTable<T>;
    if (!table.hashed) {
        table.targetHash = typeid(T).hash_code();
        table.hashed = true;
    }
    int32_t offset = BaseOffset(type, typeid(T), table.targetHash);
    if (offset == CastTable::kUnknown) {
        T* t = dynamic_cast<T*>(c);
        offset = t ? static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : CastTable::kNotA;
    }
    table.Remember(type, offset);
    return offset == CastTable::kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}
}  // namespace detail

// dynamic_cast<T*>(c), asked once per concrete type and T and then read from a table: for a
// given concrete type the answer and the offset never change, and libstdc++'s dynamic_cast
// compares type names, too slow for lookups made every frame. The first answer comes from the
// concrete type's list of bases, walked once: a level's start asks some sixty targets of every
// kind in its scene, and a failing dynamic_cast walks the whole hierarchy each time.
template <class T> T* ComponentCast(Component* c) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<U, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const uint32_t type = c->TypeIndex();
        const std::vector<int32_t>& offsets = detail::castTable<U>.offsets;
        if (type < offsets.size()) {
            const int32_t offset = offsets[type];
            if (offset == detail::CastTable::kNotA) return nullptr;
            if (offset != detail::CastTable::kUnknown)
                return reinterpret_cast<U*>(reinterpret_cast<char*>(c) + offset);
        }
        return detail::CastAndRemember<U>(c, type);
    }
}
template <class T> const T* ComponentCast(const Component* c) {
    return ComponentCast<std::remove_cv_t<T>>(const_cast<Component*>(c));
}

// A component that can be switched on and off.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy of a live scene.
    bool IsActiveAndEnabled() const;

    static constexpr std::string_view kTypeName = "Behaviour";
    std::string_view TypeName() const override { return kTypeName; }

protected:
    Behaviour() = default;

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class ObjectTreeReader;
    bool enabled_ = true;
};

}  // namespace engine
