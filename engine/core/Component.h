#pragma once

#include <string_view>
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
    Transform* transform() const;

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

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class ObjectTreeReader;
    GameObject* gameObject_ = nullptr;
};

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
