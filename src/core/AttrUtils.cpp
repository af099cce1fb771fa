#include "core/AttributeOperation.h"

float AttrUtils::Operate(AttributeOperation modifierType, float val1, float val2) {
    const float a = val1;
    const float b = val2;
    switch (modifierType) {
        case AttributeOperation::Sum: return a + b;
        case AttributeOperation::Multiply: return a * b;
        case AttributeOperation::Set: return b;
        case AttributeOperation::SumPercentage: return (a * b) / 100.0f + a;
        // a squared times b percent, not a times b percent.
        case AttributeOperation::MultiplyPercentage: return ((a * b) / 100.0f) * a;
    }
    return 0.0f;
}
