#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/AttributeOperation.h"
#include "core/CoreFwd.h"
#include "core/ZBAttributeModifier.h"

// A named float of a pawn: a base value and the modifiers applied on top of it in
// registration order. Nothing is cached; GetValue recomputes from the list.
class ZBAttribute {
public:
    using ModifierPtr = std::shared_ptr<ZBAttributeModifier>;

    ZBAttribute(float baseValue, std::string label) : attributeLabel(std::move(label)), value(baseValue) {}

    std::string attributeLabel;  // the stat key (ZBStatsList)
    // Set by whoever creates or takes the attribute; null for a loose attribute, whose
    // changes then mark nothing.
    ZBAttributeController* controller = nullptr;
    float value = 0.0f;
    std::vector<ModifierPtr> modifiers;

    float baseValue() const { return value; }
    float GetValue() const;

    void ChangeAttrBaseValue(float newBaseValue);

    // The first modifier put by that owner, or null.
    ModifierPtr GetModifier(const engine::Object* owner) const;
    // Replaces value and operation of the owner's modifier, or registers a new one.
    ModifierPtr ChangeOrCreateModifier(engine::Object* owner, float modifierValue, AttributeOperation modifierOperation);
    // Adds to the owner's modifier value (and replaces its operation), or registers a new one.
    ModifierPtr SumOrCreateModifier(engine::Object* owner, float valueToSumOrCreate, AttributeOperation modifierOperation);

    // Appends without a duplicate check.
    void RegisterNewModifier(ModifierPtr newModifier);
    // Skips only the very same object; an equal but distinct modifier is appended.
    void RegisterModifierOnlyIfNew(const ModifierPtr& modifierToCheck);
    // The first occurrence of that object; marks a change even when it is absent.
    void UnregisterModifier(const ModifierPtr& oldModifier);
    // The first modifier of that owner; marks a change even when there is none.
    void UnregisterModifier(const engine::Object* inOwner);

private:
    void MarkChanged();
};
