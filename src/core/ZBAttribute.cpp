/*
 * Keeps a base value and a list of modifiers, and recomputes the final value from them at every
 * read. Changes to the base or the list go through MarkChanged, which raises the flag of the
 * controller the attribute belongs to; the refresh itself happens later, in that controller's
 * FixedTick. Modifiers are looked up by owner or by identity, and lookups by owner stop at the
 * first match.
 */
#include "core/ZBAttribute.h"

#include <algorithm>
#include <functional>
#include <set>

#include "core/ZBAttributeController.h"
#include "engine/core/Log.h"

const std::string* ZBAttribute::Intern(std::string_view label) {
    // The transparent comparator lets find take a string_view without building a string. Set nodes
    // never move, so the returned pointer stays valid as more names are added.
    static auto* names = new std::set<std::string, std::less<>>();  // never freed: attributes may outlive statics
    auto it = names->find(label);
    if (it == names->end()) it = names->emplace(label).first;
    return &*it;
}

// Each result feeds the next operation, so with mixed operations the registration order can change
// the value. With no modifiers this is the base value.
float ZBAttribute::GetValue() const {
    float v = value;
    for (const ModifierPtr& modifier : modifiers) v = AttrUtils::Operate(modifier->Operation, v, modifier->modifierValue);
    return v;
}

void ZBAttribute::ChangeAttrBaseValue(float newBaseValue) {
    value = newBaseValue;
    MarkChanged();
}

ZBAttribute::ModifierPtr ZBAttribute::GetModifier(const engine::Object* owner) const {
    // Handle equality: a modifier whose owner was destroyed matches a null owner.
    for (const ModifierPtr& modifier : modifiers)
        if (modifier->Owner.Get() == owner) return modifier;
    return nullptr;
}

ZBAttribute::ModifierPtr ZBAttribute::ChangeOrCreateModifier(engine::Object* owner, float modifierValue,
                                                             AttributeOperation modifierOperation) {
    if (ModifierPtr existing = GetModifier(owner)) {
        // Edited in place: its position in the list stays, and whoever else holds this object sees
        // the new value too.
        existing->modifierValue = modifierValue;
        existing->Operation = modifierOperation;
        MarkChanged();
        return existing;
    }
    auto created = std::make_shared<ZBAttributeModifier>(owner, modifierValue, modifierOperation);
    RegisterNewModifier(created);
    return created;
}

ZBAttribute::ModifierPtr ZBAttribute::SumOrCreateModifier(engine::Object* owner, float valueToSumOrCreate,
                                                          AttributeOperation modifierOperation) {
    if (ModifierPtr existing = GetModifier(owner)) {
        // Two calls for one owner with 2 and then 3 leave a single modifier of 5, under the
        // operation of the second call.
        existing->modifierValue = existing->modifierValue + valueToSumOrCreate;
        existing->Operation = modifierOperation;
        MarkChanged();
        return existing;
    }
    auto created = std::make_shared<ZBAttributeModifier>(owner, valueToSumOrCreate, modifierOperation);
    // Registering marks the change itself, so this branch needs no MarkChanged.
    RegisterNewModifier(created);
    return created;
}

void ZBAttribute::RegisterNewModifier(ModifierPtr newModifier) {
    // A null entry would crash every later GetValue of this attribute.
    if (!newModifier) {
        engine::Log::Warning("Ignoring a null modifier for attribute `" + std::string(attributeLabel()) + "`");
        return;
    }
    modifiers.push_back(std::move(newModifier));
    MarkChanged();
}

void ZBAttribute::RegisterModifierOnlyIfNew(const ModifierPtr& modifierToCheck) {
    if (std::find(modifiers.begin(), modifiers.end(), modifierToCheck) != modifiers.end()) return;
    RegisterNewModifier(modifierToCheck);
}

void ZBAttribute::UnregisterModifier(const ModifierPtr& oldModifier) {
    auto it = std::find(modifiers.begin(), modifiers.end(), oldModifier);
    if (it != modifiers.end()) modifiers.erase(it);
    MarkChanged();
}

void ZBAttribute::UnregisterModifier(const engine::Object* inOwner) {
    MarkChanged();
    auto it = std::find_if(modifiers.begin(), modifiers.end(),
                           [inOwner](const ModifierPtr& m) { return m->Owner.Get() == inOwner; });
    if (it != modifiers.end()) modifiers.erase(it);
}

void ZBAttribute::MarkChanged() {
    if (controller) controller->hasChanges = true;
}
