#pragma once

#include "core/AttributeOperation.h"
#include "engine/core/Object.h"

// Shared by reference: one object may stand in the lists of many attributes and pawns,
// and its owner finds and replaces it by identity. Hold it through std::shared_ptr.
class ZBAttributeModifier {
public:
    ZBAttributeModifier(engine::Object* owner, float modifierValue, AttributeOperation operation)
        : Owner(owner), modifierValue(modifierValue), Operation(operation) {}

    // Who put it (a pawn, the pawn manager, a shield owner, a floor). A handle, so a
    // destroyed owner reads as null instead of dangling.
    engine::Ref<engine::Object> Owner;
    float modifierValue = 0.0f;
    AttributeOperation Operation = AttributeOperation::Sum;
};
