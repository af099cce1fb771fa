#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loc/Format.h"

namespace engine::loc {

struct Locale {
    std::string code;  // "en", "pt-BR"
    std::string name;  // as the language picker lists it: "English (en)"
};

// The string tables of every language and the player's choice among them.
//
// Data under "<data root>/resources/Localization/": "Locales.json" lists the
// locales
//   {"defaultLocale": "en", "locales": [{"code": "en", "name": "English (en)"},
//   ...]}
// and "<code>/<collection>.strings.json" holds one collection's texts in one
// locale (engine/loc/StringTable.h). Tables load on first use and stay for the
// run; a broken file is logged once, naming the file and the key, and nothing
// of it is used.
//
// Lookup goes from the selected locale to its language ("es" for "es-ES") and
// then to the default locale, so a partial language shows the default text
// where it has none. A key found nowhere shows as the key itself and is logged
// once; so is a collection found nowhere.
//
// The selection is kept in the preferences under kPrefsKey and saved when it
// changes. With nothing stored, or a code the list does not hold, the default
// locale is used (the stored value is left alone: a later build may know it).
//
// Main thread only. Nothing here is read by the simulation.
class Localization {
public:
    static constexpr std::string_view kPrefsKey = "SELECTED_LOCALE";
    static constexpr std::string_view kFallbackCode = "en";

    // The listed locales, in the file's order; English alone when the list is
    // missing or broken.
    static const std::vector<Locale>& Locales();
    static const Locale* FindLocale(std::string_view code);
    static const Locale& DefaultLocale();
    static const Locale& SelectedLocale();
    // Selects a listed locale, stores and saves it, and tells the listeners;
    // false (and a warning) for a code the list does not hold. Selecting the
    // current locale does nothing.
    static bool SetSelectedLocale(std::string_view code);

    using ListenerId = uint64_t;
    using LocaleChangedListener = std::function<void(const Locale&)>;
    // Listeners run in the order they were added. One added while the listeners
    // run is first told of the next change; one removed while they run is not
    // called again. A change made from a listener is told to everyone after the
    // current round ends.
    static ListenerId AddLocaleChangedListener(LocaleChangedListener listener);
    static bool RemoveLocaleChangedListener(ListenerId id);
    static size_t ListenerCount();

    // The entry's text in the selected locale, formatted with the arguments
    // (engine/loc/Format.h); a plural entry picks its form by its count argument.
    // Empty for an empty collection or key.
    static std::string GetString(std::string_view collection, std::string_view key,
                                 std::span<const FormatArg> args = {});
    static std::string GetString(std::string_view collection, std::string_view key,
                                 std::initializer_list<FormatArg> args) {
        return GetString(collection, key, std::span<const FormatArg>(args.begin(), args.size()));
    }
    // True when some locale of the lookup holds the entry; quiet.
    static bool HasEntry(std::string_view collection, std::string_view key);

    // Loads every table of every listed locale and returns every load fault so
    // far (the list's and the tables'); for checks of the bundled data.
    static std::vector<std::string> CheckAllTables();
    // Every load fault since the last Reset.
    static const std::vector<std::string>& LoadErrors();

    // Forgets tables, the locale list, the selection and what was logged; all are
    // read again on next use. Listeners stay. Also happens by itself when the
    // data root changes.
    static void Reset();
};

}  // namespace engine::loc
