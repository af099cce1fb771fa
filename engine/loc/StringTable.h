#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loc/Plural.h"
#include "engine/serialize/JsonFwd.h"

namespace engine::loc {

// One entry of a table: a text, or plural forms chosen by one argument of the
// format.
struct StringEntry {
    std::string text;  // the Other form of a plural entry
    bool plural = false;
    int countArgument = 0;  // which argument is the count
    std::array<std::optional<std::string>, kPluralFormCount> forms;

    // The form for the count, or Other when the entry does not give that form.
    const std::string& Form(PluralForm form) const;
};

// The entries of one collection in one locale, from
// "resources/Localization/<locale>/<collection>.strings.json":
//   {"STARTING": "Starting...", "COINS": {"one": "{0} coin", "other": "{0}
//   coins"}}
// A plural entry may say which argument counts ("countArgument": 1, default 0)
// and gives "other" and any of "zero", "one", "two", "few", "many".
class StringTable {
public:
    // Reads a parsed file; any fault refuses the whole table, naming the file and
    // the key.
    static std::optional<StringTable> FromJson(const Json& data, const std::string& file,
                                               std::vector<std::string>& errors);

    const StringEntry* Find(std::string_view key) const;
    size_t Size() const { return entries_.size(); }
    const std::map<std::string, StringEntry, std::less<>>& Entries() const { return entries_; }

private:
    std::map<std::string, StringEntry, std::less<>> entries_;
};

}  // namespace engine::loc
