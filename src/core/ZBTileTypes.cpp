/*
 * Turns tile enum values into text by using each value as an index into a table of names, so a
 * table's order decides which name a value gets.
 */
#include "core/ZBTileTypes.h"

namespace {

template <size_t N> std::string NameOr(const char* const (&names)[N], int value) {
    // Both ends are checked because an enum can hold a value outside its table.
    if (value >= 0 && value < static_cast<int>(N)) return names[value];
    return std::to_string(value);
}

}  // namespace

std::string ToString(ZBTileDir dir) {
    static const char* const kNames[] = {"Forward", "Back", "Left", "Right", "Up", "Down"};
    return NameOr(kNames, static_cast<int>(dir));
}

std::string ToString(ZBTileDirection dir) {
    // COUNT has a slot too, so 4 gives that word, not a number.
    static const char* const kNames[] = {"X_Positive", "X_Negative", "Z_Positive", "Z_Negative", "COUNT"};
    return NameOr(kNames, static_cast<int>(dir));
}

std::string ToString(ZBNeighborsDir dir) {
    static const char* const kNames[] = {"Front", "FrontRight", "FrontLeft", "Left", "Right",
                                         "Back",  "BackRight",  "BackLeft",  "Up",   "Down"};
    return NameOr(kNames, static_cast<int>(dir));
}

std::string ToString(NeigborState state) {
    static const char* const kNames[] = {"Empty", "Ocuppied", "Ignore"};
    // With three names, 2 gives "Ignore" and 3 gives "3".
    return NameOr(kNames, static_cast<int>(state));
}
