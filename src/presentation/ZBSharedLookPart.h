#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Instantiate.h"

// A look's part (a sound cue, a particle system) that lives once in the template store and is
// named by every copy of a look, until a copy first uses it: that copy then gets its own, under
// itself at the part's own local pose, and each of its fields that named the shared part names
// its own from then on. A crowd holds no part it never used.
namespace zb_look_part {

inline bool IsShared(const engine::Component& part) {
    return part.gameObject()->scene() == &engine::SceneManager::TemplateStore();
}

// The owner's own part for field, copied now if it was still the shared one; null on a template
// (a template never uses its parts) or when the copy fails. forEachField visits every field of
// the owner that may name the part.
template <class T, class ForEachField>
T* Own(engine::Component& owner, engine::Ref<T>& field, ForEachField&& forEachField) {
    T* part = field.Get();
    if (!part || !IsShared(*part)) return part;
    if (IsShared(owner)) return nullptr;
    T* own = engine::Instantiate(*part, owner.transform());
    if (!own) return nullptr;
    forEachField([part, own](engine::Ref<T>& f) {
        if (f.Get() == part) f = own;
    });
    return own;
}

// The owner's own part for field, without making one: null while the part is still shared.
template <class T> T* OwnIfMade(const engine::Ref<T>& field) {
    T* part = field.Get();
    return part && !IsShared(*part) ? part : nullptr;
}

}  // namespace zb_look_part
