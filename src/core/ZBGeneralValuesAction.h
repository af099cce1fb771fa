#pragma once

#include "core/AttributeOperation.h"
#include "engine/serialize/FieldVisitor.h"

// A value applied to an attribute with an operation (as a modifier). Ground definitions
// carry two; locomotion applies them.
struct ZBGeneralValuesAction {
    float value = 0.0f;
    AttributeOperation operation = AttributeOperation::Set;  // when not authored

    void Fields(engine::FieldVisitor& v);
};
