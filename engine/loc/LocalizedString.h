#pragma once

#include <concepts>
#include <span>
#include <string>
#include <utility>

#include "engine/loc/Localization.h"
#include "engine/serialize/FieldVisitor.h"

namespace engine::loc {

// A field naming one entry of a string table: {"table": "Menus", "entry":
// "STARTING"} in data; {} or no value at all is the empty string, which shows
// nothing.
struct LocalizedString {
    std::string table;  // the collection
    std::string entry;  // the key

    LocalizedString() = default;
    LocalizedString(std::string tableName, std::string entryKey)
        : table(std::move(tableName)), entry(std::move(entryKey)) {}

    void Fields(FieldVisitor& v) {
        ZB_FIELD(v, table);
        ZB_FIELD(v, entry);
    }

    bool IsEmpty() const { return table.empty() || entry.empty(); }

    // The text in the selected locale, formatted with the arguments; empty when
    // IsEmpty.
    template <class... Args>
    requires(std::constructible_from<FormatArg, const Args&>&&...) std::string GetLocalizedString(const Args&... args)
    const {
        if constexpr (sizeof...(Args) == 0) {
            return Localization::GetString(table, entry);
        } else {
            const FormatArg list[] = {FormatArg(args)...};
            return Localization::GetString(table, entry, std::span<const FormatArg>(list));
        }
    }
    std::string GetLocalizedString(std::span<const FormatArg> args) const {
        return Localization::GetString(table, entry, args);
    }

    bool operator==(const LocalizedString&) const = default;
};

}  // namespace engine::loc
