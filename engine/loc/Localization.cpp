/*
 * Finds the text for a collection and key in the selected locale, falls back to related locales,
 * and fills in the arguments. Lookups go through Synced, which rereads the locale list and the
 * stored choice when the data root has changed; string tables are loaded on first use and then
 * cached. GetString takes the entry Lookup found, picks a plural form if it has them, and formats
 * it. SetSelectedLocale stores the choice before Notify tells the listeners. All of this shares
 * one LocState without a lock, so calls must not overlap across threads.
 */
#include "engine/loc/Localization.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/loc/StringTable.h"
#include "engine/prefs/Prefs.h"
#include "engine/serialize/Json.h"

namespace engine::loc {
namespace {

constexpr std::string_view kFolder = "resources/Localization";
constexpr std::string_view kTableSuffix = ".strings.json";

// An absent file is cached too: no table and broken false means there was nothing to read.
// GetString needs the difference, since a refused file has already been reported and an absent one
// has not.
struct CachedTable {
    std::optional<StringTable> table;
    bool broken = false;  // the file exists but was refused
};

struct Listener {
    Localization::ListenerId id = 0;
    Localization::LocaleChangedListener call;  // empty once removed during a round
};

// The data half is rebuilt from files and the stored preference; the listener half outlives both a
// reload and Reset. Once ReadLocales has run, locales holds at least one entry and both indices
// point into it, which is why the code indexes without checking.
struct LocState {
    // Data, valid for `root`.
    bool loaded = false;
    std::string root;
    std::vector<Locale> locales;
    size_t defaultIndex = 0;
    size_t selectedIndex = 0;
    std::map<std::string, CachedTable, std::less<>> tables;  // "<code>/<collection>"
    // Keys of warnings already given: a collection, "collection/key", or the latter with "#count"
    // or "#args", so different problems with one string are each reported once.
    std::set<std::string, std::less<>> reported;
    std::vector<std::string> errors;

    std::vector<Listener> listeners;
    Localization::ListenerId nextId = 1;
    int notifying = 0;
    bool changedWhileNotifying = false;
};

// The object is never destroyed, so code that runs during static destruction at exit can still use
// it.
LocState& State() {
    static LocState* state = new LocState();
    return *state;
}

void LoadError(LocState& s, std::string message) {
    Log::Error(message);
    s.errors.push_back(std::move(message));
}

// Logs a warning the first time its key is seen.
void WarnOnce(LocState& s, std::string key, std::string_view message) {
    if (s.reported.insert(std::move(key)).second) Log::Warning(message);
}

// Returns an empty path when the name does not resolve, which FileExists treats as a missing file.
std::string DataFile(std::string_view relative) {
    std::string path;
    if (!Resources::ResolveDataPath(std::string(kFolder) + "/" + std::string(relative), path)) return {};
    return path;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw for a path that cannot be examined; it counts as
    // missing.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Reads Locales.json; any fault leaves English alone.
void ReadLocales(LocState& s) {
    s.locales.clear();
    s.defaultIndex = 0;
    const std::string file = DataFile("Locales.json");
    auto englishOnly = [&] { s.locales = {Locale{std::string(Localization::kFallbackCode), "English (en)"}}; };
    // A missing list is a normal setup and leaves no error, unlike one that cannot be read.
    if (!FileExists(file)) return englishOnly();
    Result<Json> read = ReadJsonFile(file);
    if (!read) {
        LoadError(s, read.error());
        return englishOnly();
    }
    const Json& data = *read;
    // Faults are gathered first so that one load reports all the bad entries, but a single fault
    // rejects the whole list.
    std::vector<std::string> errors;
    std::vector<Locale> locales;
    std::string defaultCode(Localization::kFallbackCode);
    if (!data.is_object() || !data.contains("locales") || !data["locales"].is_array()) {
        errors.push_back(file + ": locales: expected an array of {\"code\", \"name\"}");
    } else {
        const Json& list = data["locales"];
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string path = file + ": locales[" + std::to_string(i) + "]";
            const Json& item = list[i];
            if (!item.is_object() || !item.contains("code") || !item["code"].is_string() ||
                item["code"].get<std::string>().empty()) {
                errors.push_back(path + ".code: expected a locale code such as \"en\"");
                continue;
            }
            Locale locale{item["code"].get<std::string>(), {}};
            // The code becomes a folder name and the first part of the "<code>/<collection>" cache
            // id, so a separator in it would point to another folder and blur the id.
            if (locale.code.find_first_of("/\\.") != std::string::npos) {
                errors.push_back(path + ".code: '" + locale.code + "' may not hold '/', '\\' or '.'");
                continue;
            }
            if (item.contains("name") && !item["name"].is_string()) {
                errors.push_back(path + ".name: expected a text");
                continue;
            }
            locale.name = item.value("name", locale.code);
            if (std::any_of(locales.begin(), locales.end(), [&](const Locale& l) { return l.code == locale.code; })) {
                errors.push_back(path + ".code: '" + locale.code + "' is listed twice");
                continue;
            }
            locales.push_back(std::move(locale));
        }
        // Said only when nothing else is wrong; if all entries were refused, their own errors
        // explain the empty result.
        if (locales.empty() && errors.empty()) errors.push_back(file + ": locales: the list is empty");
        if (data.contains("defaultLocale")) {
            if (!data["defaultLocale"].is_string())
                errors.push_back(file + ": defaultLocale: expected a locale code");
            else
                defaultCode = data["defaultLocale"].get<std::string>();
        }
    }
    // defaultIndex is set only when no fault was found, so the English-only fallback below still
    // has index 0, the one index its single entry allows.
    if (errors.empty()) {
        auto it = std::find_if(locales.begin(), locales.end(), [&](const Locale& l) { return l.code == defaultCode; });
        if (it == locales.end())
            errors.push_back(file + ": defaultLocale: '" + defaultCode + "' is not in the list");
        else
            s.defaultIndex = static_cast<size_t>(it - locales.begin());
    }
    if (!errors.empty()) {
        for (std::string& e : errors) LoadError(s, std::move(e));
        return englishOnly();
    }
    s.locales = std::move(locales);
}

// The stored choice, or the default.
void ReadSelection(LocState& s) {
    // Starting from the default means each way out leaves a valid index.
    s.selectedIndex = s.defaultIndex;
    const std::string stored = Prefs::GetString(Localization::kPrefsKey);
    if (stored.empty()) return;
    for (size_t i = 0; i < s.locales.size(); ++i)
        if (s.locales[i].code == stored) {
            s.selectedIndex = i;
            return;
        }
    // The preference itself is not overwritten, so the player's choice counts again if that locale
    // returns to the list.
    Log::Warning("The stored locale '" + stored + "' (preference " + std::string(Localization::kPrefsKey) +
                 ") is not among the locales; showing " + s.locales[s.defaultIndex].name);
}

// Brings the data in line with the data root; reads the list and the choice
// when needed.
LocState& Synced() {
    // A reload replaces the Locale objects, so pointers and references to them from earlier calls
    // must not be kept across a change of data root. It does not call the listeners, even when the
    // selection comes out different.
    LocState& s = State();
    const std::string& root = Resources::DataRoot();
    if (s.loaded && s.root == root) return s;
    if (s.loaded) {
        s.tables.clear();
        s.reported.clear();
        s.errors.clear();
    }
    s.loaded = true;
    s.root = root;
    ReadLocales(s);
    ReadSelection(s);
    return s;
}

const CachedTable& Table(LocState& s, std::string_view code, std::string_view collection) {
    std::string id = std::string(code) + "/" + std::string(collection);
    if (auto it = s.tables.find(id); it != s.tables.end()) return it->second;
    // The slot is made before the file is looked for, so an absent table costs one search per
    // load. References to map elements stay valid while other tables are added, so callers may
    // hold the slot, and entries in it, until the tables are cleared.
    CachedTable& slot = s.tables[id];
    const std::string file = DataFile(id + std::string(kTableSuffix));
    if (!FileExists(file)) return slot;
    Result<Json> read = ReadJsonFile(file);
    if (!read) {
        slot.broken = true;
        LoadError(s, read.error());
        return slot;
    }
    std::vector<std::string> errors;
    slot.table = StringTable::FromJson(*read, file, errors);
    slot.broken = !slot.table;
    for (std::string& e : errors) LoadError(s, std::move(e));
    return slot;
}

// The codes a lookup tries, in order: the selection, its language, the default.
std::vector<std::string_view> LookupChain(const LocState& s) {
    // Holds views into the codes in s.locales, so it must not outlive that list. With "pt-BR"
    // selected and "en" as default it gives "pt-BR", "pt", "en".
    std::vector<std::string_view> chain;
    auto add = [&](std::string_view code) {
        if (std::find(chain.begin(), chain.end(), code) == chain.end()) chain.push_back(code);
    };
    const std::string& selected = s.locales[s.selectedIndex].code;
    add(selected);
    // Without a '-' or '_' this is the whole code again, which add drops as a duplicate. The
    // language need not be in Locales.json; its folder is tried anyway.
    add(std::string_view(selected).substr(0, selected.find_first_of("-_")));
    add(s.locales[s.defaultIndex].code);
    return chain;
}

// The code is that of the locale that supplied the entry, not necessarily the selected one; plural
// rules depend on it.
struct Found {
    const StringEntry* entry = nullptr;
    std::string_view code;
    bool anyTable = false;
    bool anyBroken = false;
};

// Moves to the next code both when a table is absent and when it merely lacks the key, so a
// half-translated table is completed from its fall-backs string by string. Tables after the first
// hit are not loaded.
Found Lookup(LocState& s, std::string_view collection, std::string_view key) {
    Found found;
    for (std::string_view code : LookupChain(s)) {
        const CachedTable& t = Table(s, code, collection);
        found.anyBroken |= t.broken;
        if (!t.table) continue;
        found.anyTable = true;
        if ((found.entry = t.table->Find(key))) {
            found.code = code;
            return found;
        }
    }
    return found;
}

// A listener may change the locale itself. That nested call only sets the flag and returns; the
// outer loop then runs another round, so listeners already called hear of the newer choice. The
// loop ends only after a round without a change.
void Notify(LocState& s) {
    if (s.notifying) {
        s.changedWhileNotifying = true;
        return;
    }
    ++s.notifying;
    do {
        s.changedWhileNotifying = false;
        // Index walk: listeners may be added (appended) or removed (emptied)
        // meanwhile.
        const size_t count = s.listeners.size();
        // The count is taken before the round, so a listener added during it is first called in a
        // later one. Adding may also move the vector's storage, which is another reason to call
        // through a copy.
        for (size_t i = 0; i < count && i < s.listeners.size(); ++i) {
            if (!s.listeners[i].call) continue;
            // A copy: the listener may remove itself, which empties the stored one.
            Localization::LocaleChangedListener call = s.listeners[i].call;
            // The selection is read afresh for each call, so after a change in mid-round the
            // remaining listeners already get the new locale.
            call(s.locales[s.selectedIndex]);
        }
    } while (s.changedWhileNotifying);
    --s.notifying;
    // Emptied entries can go now that no index walk is running.
    std::erase_if(s.listeners, [](const Listener& l) { return !l.call; });
}

}  // namespace

const std::vector<Locale>& Localization::Locales() { return Synced().locales; }

const Locale* Localization::FindLocale(std::string_view code) {
    for (const Locale& l : Synced().locales)
        if (l.code == code) return &l;
    return nullptr;
}

const Locale& Localization::DefaultLocale() {
    LocState& s = Synced();
    return s.locales[s.defaultIndex];
}

const Locale& Localization::SelectedLocale() {
    LocState& s = Synced();
    return s.locales[s.selectedIndex];
}

bool Localization::SetSelectedLocale(std::string_view code) {
    LocState& s = Synced();
    for (size_t i = 0; i < s.locales.size(); ++i) {
        if (s.locales[i].code != code) continue;
        // Written even when the locale is already showing, since it may show only as the default;
        // this makes it an explicit choice. Saving comes before Notify, so a listener that reads
        // the preference sees the new code.
        Prefs::SetString(kPrefsKey, code);
        Prefs::Save();
        if (i == s.selectedIndex) return true;
        s.selectedIndex = i;
        Notify(s);
        return true;
    }
    Log::Warning("No locale '" + std::string(code) + "' among the locales; the selection stays " +
                 s.locales[s.selectedIndex].name);
    return false;
}

Localization::ListenerId Localization::AddLocaleChangedListener(LocaleChangedListener listener) {
    // State rather than Synced: registering a listener reads no files. Ids start at 1, leaving 0
    // to mean that nothing was added.
    LocState& s = State();
    if (!listener) return 0;
    const ListenerId id = s.nextId++;
    s.listeners.push_back({id, std::move(listener)});
    return id;
}

bool Localization::RemoveLocaleChangedListener(ListenerId id) {
    LocState& s = State();
    auto it = std::find_if(s.listeners.begin(), s.listeners.end(), [&](const Listener& l) { return l.id == id; });
    // An entry emptied during a round counts as removed already, so removing it a second time
    // returns false.
    if (it == s.listeners.end() || !it->call) return false;
    // Erasing in mid-round would shift later listeners down and make Notify's index walk skip one.
    if (s.notifying)
        it->call = nullptr;  // erased when the round ends
    else
        s.listeners.erase(it);
    return true;
}

size_t Localization::ListenerCount() {
    const LocState& s = State();
    return static_cast<size_t>(std::count_if(s.listeners.begin(), s.listeners.end(),
                                             [](const Listener& l) { return static_cast<bool>(l.call); }));
}

std::string Localization::GetString(std::string_view collection, std::string_view key,
                                    std::span<const FormatArg> args) {
    if (collection.empty() || key.empty()) return {};
    LocState& s = Synced();
    const Found found = Lookup(s, collection, key);
    const std::string where = std::string(collection) + "/" + std::string(key);
    if (!found.entry) {
        // A refused file was reported already, with its reason.
        if (!found.anyBroken) {
            // A missing table is keyed by collection, so it warns once however many keys are asked
            // for; a missing entry warns once per key.
            if (!found.anyTable)
                WarnOnce(s, std::string(collection),
                         "No string table '" + std::string(collection) + "' in " + std::string(kFolder) + "/" +
                             s.locales[s.selectedIndex].code +
                             " or its fall-backs; its keys show as written (first: '" + std::string(key) + "')");
            else
                WarnOnce(s, where,
                         "String table '" + std::string(collection) + "' has no entry '" + std::string(key) +
                             "'; it shows as its key");
        }
        return std::string(key);
    }
    const StringEntry& entry = *found.entry;
    // Also the form shown when the count argument is missing or is a text.
    const std::string* pattern = &entry.text;
    if (entry.plural) {
        const auto n = static_cast<size_t>(entry.countArgument);
        if (n < args.size() && args[n].IsNumber()) {
            // Uses the plural rules of the locale the text came from: with "pl" selected but the
            // entry found only in "en", the English rules pick among the English forms.
            pattern = &entry.Form(PluralFormFor(found.code, args[n].AsNumber()));
        } else {
            WarnOnce(s, where + "#count",
                     "String '" + where + "' picks its plural form by argument " + std::to_string(n) +
                         ", which was not given as a number; showing its \"other\" form");
        }
    }
    FormatIssues issues;
    std::string text = FormatText(*pattern, args, &issues);
    if (issues.missingArgument)
        WarnOnce(s, where + "#args",
                 "String '" + where + "' names an argument that was not given (" + std::to_string(args.size()) +
                     " given); the placeholder shows as written");
    return text;
}

bool Localization::HasEntry(std::string_view collection, std::string_view key) {
    if (collection.empty() || key.empty()) return false;
    // Follows the same chain as GetString, so an entry found only in a fall-back counts. A missing
    // key gives no warning, but tables loaded on the way still report their faults.
    return Lookup(Synced(), collection, key).entry != nullptr;
}

std::vector<std::string> Localization::CheckAllTables() {
    LocState& s = Synced();
    namespace fs = std::filesystem;
    for (const Locale& locale : s.locales) {
        const std::string folder = DataFile(locale.code);
        std::error_code ec;
        if (folder.empty() || !fs::is_directory(folder, ec)) continue;
        std::vector<std::string> collections;
        for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
            const std::string name = e.path().filename().string();
            // The strict size comparison skips a file named just ".strings.json", which would give
            // an empty collection name; "Menu.strings.json" gives "Menu".
            if (name.size() > kTableSuffix.size() && name.ends_with(kTableSuffix))
                collections.push_back(name.substr(0, name.size() - kTableSuffix.size()));
        }
        // Directory order is unspecified; sorting keeps the order of the reported errors
        // repeatable.
        std::sort(collections.begin(), collections.end());
        // Called for its side effect of loading and recording errors. Tables already cached are
        // not read again, so their errors are not listed twice; the result also includes faults of
        // Locales.json.
        for (const std::string& c : collections) Table(s, locale.code, c);
    }
    return s.errors;
}

const std::vector<std::string>& Localization::LoadErrors() { return Synced().errors; }

void Localization::Reset() {
    LocState& s = State();
    // The next call through Synced reads everything again, including the stored choice, which is
    // not erased here. Listeners and their ids stay registered.
    s.loaded = false;
    s.root.clear();
    s.locales.clear();
    s.tables.clear();
    s.reported.clear();
    s.errors.clear();
    s.defaultIndex = s.selectedIndex = 0;
}

}  // namespace engine::loc
