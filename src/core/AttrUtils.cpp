/*
 * Combines a running value with an operand, and turns operations and floats into log text.
 */
#include "core/AttributeOperation.h"

float AttrUtils::Operate(AttributeOperation modifierType, float val1, float val2) {
    const float a = val1;
    const float b = val2;
    switch (modifierType) {
        case AttributeOperation::Sum: return a + b;
        case AttributeOperation::Multiply: return a * b;
        case AttributeOperation::Set: return b;
        // With a = 200 and b = 15 this gives 30 + 200 = 230.
        case AttributeOperation::SumPercentage: return (a * b) / 100.0f + a;
        // a squared times b percent, not a times b percent.
        case AttributeOperation::MultiplyPercentage: return ((a * b) / 100.0f) * a;
    }
    return 0.0f;
}

const char* AttrUtils::OperationName(AttributeOperation operation) {
    switch (operation) {
        case AttributeOperation::Sum: return "Sum";
        case AttributeOperation::Multiply: return "Multiply";
        case AttributeOperation::Set: return "Set";
        case AttributeOperation::SumPercentage: return "SumPercentage";
        case AttributeOperation::MultiplyPercentage: return "MultiplyPercentage";
    }
    return "Unknown";
}

std::string AttrUtils::FloatText(float value) {
    // std::to_string writes six decimals, so 0.0000001 becomes "0.000000" and ends as "0".
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The dot stops the zero stripping, so 100 goes from "100.000000" to "100." and then "100",
    // keeping its own zeros.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
