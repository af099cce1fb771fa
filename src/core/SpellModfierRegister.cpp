/*
 * Puts a spell stat's modifiers on a pawn's attribute and takes them off again.
 * CreateFirstModifier binds the pawn and must come first, since CreateNewModifier adds through
 * that binding. CleanAttributesModifiers finds the attribute by the same label and works from the
 * shared modifiers list.
 */
#include "core/SpellModfierRegister.h"

#include "core/ZBAttributeController.h"
#include "engine/core/Log.h"

std::string SpellModfierRegister::Label() const {
    const ZBStatsId* stat = id.Get();
    if (!stat) return {};
    // Only one level up is followed: a parent's own parent is not looked at.
    if (const ZBStatsId* parent = stat->parent.Get()) return parent->id;
    return stat->id;
}

void SpellModfierRegister::CreateFirstModifier(engine::Object* pawnOwner, ZBAttributeController& pawnAttributes) {
    pawn = pawnOwner;
    attributes = &pawnAttributes;
    modifiers.clear();
    CreateNewModifier();
}

void SpellModfierRegister::CreateNewModifier() {
    ZBAttributeController* controller = attributes.Get();
    // Without a stat or a pawn there is no attribute to change.
    if (!id || !controller) {
        engine::Log::Error("Spell stat modifier without a stat id or a pawn skipped");
        return;
    }
    const std::string label = Label();
    const float value = upgradedValue ? upgradedValue() : 0.0f;
    // Listed before the attribute check, so the modifier is kept here even when it is never
    // registered.
    modifiers.push_back(std::make_shared<ZBAttributeModifier>(pawn.Get(), value, operation));
    if (!controller->HasAttribute(label)) {
        // A stat the pawn lacks starts at the spell's value; the modifier stays unregistered.
        controller->CreateOrUpdateAttribute(label, value, true);
        return;
    }
    controller->GetAttribute(label)->RegisterNewModifier(modifiers.back());
}

void SpellModfierRegister::CleanAttributesModifiers() {
    if (ZBAttributeController* controller = attributes.Get()) {
        const std::string label = Label();
        // HasAttribute is asked first, so a pawn without the attribute skips the unregistering.
        if (ZBAttribute* attribute = controller->HasAttribute(label) ? controller->GetAttribute(label) : nullptr)
            for (const auto& modifier : modifiers) attribute->UnregisterModifier(modifier);
    }
    // Emptied even when the controller is gone.
    modifiers.clear();
}
