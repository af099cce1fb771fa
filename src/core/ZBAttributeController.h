#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZBAttribute.h"
#include "core/ZBHeldFlag.h"
#include "core/ZBStatOverride.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Slab.h"
#include "engine/serialize/TypeName.h"

// Whether an attribute set changed since its owner last re-read it, kept in a bool of the
// owner's (KeepIn) so a pass over many owners need not load each set.
using ZBChangeMark = ZBHeldFlag;

// The attribute set of a pawn. Changes only raise `hasChanges`; the pawn manager's fixed
// step calls FixedTick, which has the pawn re-read every attribute at most once per step.
class ZBAttributeController : public engine::Script {
    ZB_TYPE(ZBAttributeController, engine::Script)

public:
    ZB_SLAB_ALLOCATED(ZBAttributeController)
    // The pawn's CatchAllAttributesToLocalVariables.
    using RefreshCallback = std::function<void(ZBAttributeController&)>;

    engine::Ref<engine::Object> pawnOwner;
    ZBChangeMark hasChanges;
    // In creation order. A deque, so an attribute stays where it is while others are made
    // (callers hold them across creations), packed in a few blocks rather than one heap
    // object each.
    std::deque<ZBAttribute> attributes;

    // Binds to the pawn and drops every attribute (and with them their modifier lists).
    void Init(engine::Object* owner, RefreshCallback refresh);
    void FixedTick();

    bool HasAttribute(std::string_view attributeLabel) const;
    // An existing label always marks a change; a new one only when setDirty.
    void CreateOrUpdateAttribute(std::string_view attributeLabel, float value, bool setDirty);
    // Takes the attribute; a label already present is refused with a warning (and the
    // attribute dropped). Returns the registered attribute, or null when refused.
    ZBAttribute* RegisterAttribute(ZBAttribute newAttribute);
    // Moves the attributes after it: pointers to any of them are stale afterwards.
    void UnregisterAttribute(std::string_view attributeId);
    // Null, with an error, when there is no attribute of that label.
    ZBAttribute* GetAttribute(std::string_view attributeLabel) const;
    // Writes the attribute's value into field when the label exists; quietly leaves it otherwise.
    bool ReadValue(std::string_view attributeLabel, float& field) const;
    void CleanAttributesModifier(std::string_view attributeLabel);

    // Base values from the level's overrides, then the spawner's: the spawner wins a
    // label both set. Modifiers stay and still apply on top of the new bases.
    void ApplyOverrides(const std::vector<ZBStatOverride>& levelOverrides,
                        const std::vector<ZBStatOverride>& spawnerOverrides);

private:
    ZBAttribute* Find(std::string_view attributeLabel) const;
    RefreshCallback refresh_;
};
