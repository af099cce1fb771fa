/*
 * Turns parsed JSON into a table of texts and plural entries, and looks entries up by key. Parsing
 * goes on past a faulty entry so that one pass can report several faults, yet a single fault
 * discards the table. A plural entry's Other form is also copied into its plain text, which serves
 * as the fallback when a requested form is absent.
 */
#include "engine/loc/StringTable.h"

#include "engine/loc/Format.h"
#include "engine/serialize/Json.h"

namespace engine::loc {
namespace {

// Arguments past this are surely a typing slip in the data.
constexpr int64_t kMaxCountArgument = 31;

}  // namespace

const std::string& StringEntry::Form(PluralForm form) const {
    const std::optional<std::string>& f = forms[static_cast<size_t>(form)];
    // In an accepted plural entry text equals Other, so asking for Few where only "one" and
    // "other" are given yields Other; a plain entry has no forms and yields its text.
    return f ? *f : text;
}

std::optional<StringTable> StringTable::FromJson(const Json& data, const std::string& file,
                                                 std::vector<std::string>& errors) {
    // The list may already hold faults from earlier calls, so success is judged by its growth, not
    // by its being empty.
    const size_t before = errors.size();
    if (!data.is_object()) {
        errors.push_back(file + ": expected an object of keys and texts");
        return std::nullopt;
    }
    StringTable table;
    auto checkText = [&](const std::string& path, const std::string& text) {
        if (std::string fault = CheckPattern(text); !fault.empty()) errors.push_back(file + ": " + path + ": " + fault);
    };
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        if (key.empty()) {
            errors.push_back(file + ": an entry has an empty key");
            continue;
        }
        StringEntry entry;
        if (value.is_string()) {
            entry.text = value.get<std::string>();
            checkText(key, entry.text);
        } else if (value.is_object()) {
            entry.plural = true;
            for (auto f = value.begin(); f != value.end(); ++f) {
                const std::string path = key + "." + f.key();
                if (f.key() == "countArgument") {
                    // The type test comes first, so the range tests run only on an integer: 31
                    // passes, 32 and 1.5 are refused.
                    if (!f->is_number_integer() || f->get<int64_t>() < 0 || f->get<int64_t>() > kMaxCountArgument)
                        errors.push_back(file + ": " + path + ": expected an argument index from 0 to " +
                                         std::to_string(kMaxCountArgument));
                    else
                        entry.countArgument = static_cast<int>(f->get<int64_t>());
                    continue;
                }
                const std::optional<PluralForm> form = PluralFormFromName(f.key());
                if (!form) {
                    errors.push_back(file + ": " + path +
                                     ": unknown plural form (zero, one, two, few, many, "
                                     "other or countArgument)");
                    continue;
                }
                if (!f->is_string()) {
                    errors.push_back(file + ": " + path + ": expected a text");
                    continue;
                }
                entry.forms[static_cast<size_t>(*form)] = f->get<std::string>();
                checkText(path, f->get<std::string>());
            }
            const std::optional<std::string>& other = entry.forms[static_cast<size_t>(PluralForm::Other)];
            if (!other)
                errors.push_back(file + ": " + key + ": a plural entry needs an \"other\" form");
            else
                entry.text = *other;
        } else {
            errors.push_back(file + ": " + key + ": expected a text or plural forms {\"one\": ..., \"other\": ...}");
            continue;
        }
        // A plural entry with faults still gets here; the count check below then drops the whole
        // table.
        table.entries_.emplace(key, std::move(entry));
    }
    if (errors.size() != before) return std::nullopt;
    return table;
}

// The map's transparent comparator takes the view without building a string. The pointer refers
// into the table and must not outlive it; null means no such key.
const StringEntry* StringTable::Find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace engine::loc
