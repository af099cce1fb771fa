#pragma once

#include <cstdint>
#include <string>

// Stored in data as the number.
enum class AttributeOperation : int32_t {
    Sum = 0,
    Multiply = 1,
    Set = 2,
    SumPercentage = 3,
    MultiplyPercentage = 4,
};

class AttrUtils {
public:
    // val1 is the running value, val2 the operand. Single precision, products first:
    // the same rule feeds pawn modifiers and meta-game upgrades, so results must match
    // bit for bit. An operation outside 0..4 gives 0.
    static float Operate(AttributeOperation modifierType, float val1, float val2);
    // The operation's name as upgrade logs print it; "Unknown" outside 0..4.
    static const char* OperationName(AttributeOperation operation);
    // "1.500000" -> "1.5": logs read like the designers' numbers.
    static std::string FloatText(float value);
};
