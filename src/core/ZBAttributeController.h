#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZBAttribute.h"
#include "core/ZBStatOverride.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Slab.h"
#include "engine/serialize/TypeName.h"

// Whether an attribute set changed since its owner last re-read it. It may be kept in a bool
// of the owner's (KeepIn), where a pass over many owners can read it without loading each set.
class ZBChangeMark {
public:
    ZBChangeMark() = default;
    ZBChangeMark(const ZBChangeMark&) = delete;
    ZBChangeMark& operator=(const ZBChangeMark&) = delete;

    ZBChangeMark& operator=(bool changed) {
        *at_ = changed;
        return *this;
    }
    operator bool() const { return *at_; }
    // From now on the mark is held at `at`, which takes its value; null takes it back. The
    // bool must outlive the mark's use.
    void KeepIn(bool* at) {
        const bool changed = *at_;
        at_ = at ? at : &own_;
        *at_ = changed;
    }

private:
    bool own_ = false;
    bool* at_ = &own_;
};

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
