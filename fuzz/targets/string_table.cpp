// A string table file, then every text of it as a format pattern.
#include <array>

#include "engine/loc/Format.h"
#include "engine/loc/StringTable.h"
#include "engine/serialize/Json.h"
#include "fuzz/FuzzSupport.h"

ZB_FUZZ_TARGET(string_table) {
    engine::Result<engine::Json> json = engine::ParseJson(zbfuzz::Text(data, size));
    if (!json) return 0;
    std::vector<std::string> errors;
    std::optional<engine::loc::StringTable> table = engine::loc::StringTable::FromJson(*json, "Fuzz.strings.json", errors);
    if (!table) return 0;
    // One whole number, one fraction and one text, so a pattern can refer to arguments of
    // different kinds within a single run.
    const std::array<engine::loc::FormatArg, 3> args = {engine::loc::FormatArg(3), engine::loc::FormatArg(1.5),
                                                        engine::loc::FormatArg(std::string("x"))};
    // The result of CheckPattern is not consulted, so FormatText also runs on patterns that the
    // check turns down.
    for (const auto& [key, entry] : table->Entries()) {
        (void)engine::loc::CheckPattern(entry.text);
        (void)engine::loc::FormatText(entry.text, args);
    }
    return 0;
}
