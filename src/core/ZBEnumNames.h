#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Enumerations saved or read by member name: one table of names per type, given by a
// specialisation of ZBEnumNames next to the enumeration.

// One row per member name. Where two names share a value, the first row is the one written;
// both are read.
template <class E>
struct ZBEnumName {
    E value;
    std::string_view name;
};

template <class E>
constexpr std::optional<std::string_view> ZBEnumTableToName(std::span<const ZBEnumName<E>> table, E value) {
    for (const ZBEnumName<E>& row : table)
        if (row.value == value) return row.name;
    return std::nullopt;
}

template <class E>
constexpr std::optional<E> ZBEnumTableFromName(std::span<const ZBEnumName<E>> table, std::string_view name) {
    for (const ZBEnumName<E>& row : table)
        if (row.name == name) return row.value;
    return std::nullopt;
}

template <class E>
struct ZBEnumNames;

// The name written for a value; none for a number that is no member.
template <class E>
constexpr std::optional<std::string_view> ZBEnumToName(E value) {
    return ZBEnumTableToName(ZBEnumNames<E>::table, value);
}
// Any member name, the second name of a shared value included; none for anything else.
template <class E>
constexpr std::optional<E> ZBEnumFromName(std::string_view name) {
    return ZBEnumTableFromName(ZBEnumNames<E>::table, name);
}

// A kind added to the enumeration and not to its table would be saved without a name.
template <class E>
constexpr bool ZBEnumNamesCover(int32_t first, int32_t last) {
    for (int32_t v = first; v <= last; ++v)
        if (!ZBEnumToName(static_cast<E>(v))) return false;
    return true;
}
