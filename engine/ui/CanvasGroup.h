#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine::ui {

// Fades and gates a whole subtree: alpha multiplies into every graphic below,
// and interactable and blocksRaycasts are and-ed down the tree, unless a group
// below ignores the groups above it. A subtree that does not block rays is
// invisible to the pointer; one that is not interactable is hit but its
// elements take no pointer events.
class CanvasGroup : public Behaviour {
    ZB_TYPE(CanvasGroup, Behaviour)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Fields(FieldVisitor& v) override {
        ZB_FIELD(v, alpha);
        ZB_FIELD(v, interactable);
        ZB_FIELD(v, blocksRaycasts);
        ZB_FIELD(v, ignoreParentGroups);
    }
};

// What the groups from the canvas down to an object leave it.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState EffectiveGroupState(const engine::GameObject& go);

}  // namespace engine::ui
