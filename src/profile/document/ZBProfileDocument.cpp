/*
 * Turns the profile's records into JSON and back, driven by one table of rows per record. The Read
 * and Write overloads made at the end hand a record and its table to ReadRecord or WriteRecord,
 * which call the rows; rows go through ReadValue and WriteValue, and a nested record comes back to
 * those overloads. Reading has two phases: rows take values as their keys arrive, then, once the
 * object has closed, Finish and AfterRead settle what depends on other keys or on an asset lookup.
 * A failed read returns false and may leave the record part filled.
 */
#include "profile/document/ZBProfileDocument.h"

#include <array>
#include <optional>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBUpgradeData.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "engine/core/Log.h"
#include "profile/document/ZBDocumentEnums.h"

namespace ZBProfileDocument {
namespace {

// The records' own overloads, for the helpers below.
using ZBProfileDocument::Read;
using ZBProfileDocument::Write;

// ---- Plain values ---------------------------------------------------------------------------

void Write(ZBJsonWriter& w, bool value) { w.Bool(value); }
// These overloads have to stand above the templates that call them. Numbers and standard library
// types do not lead argument-dependent lookup into this namespace, so a template finds only the
// overloads declared before it.
void Write(ZBJsonWriter& w, int32_t value) { w.Int(value); }
void Write(ZBJsonWriter& w, int64_t value) { w.Int(value); }
void Write(ZBJsonWriter& w, float value) { w.Float(value); }
void Write(ZBJsonWriter& w, const std::string& value) { w.String(value); }

bool Read(ZBJsonReader& r, bool& value) { return r.ReadBool(value); }
bool Read(ZBJsonReader& r, int32_t& value) { return r.ReadInt32(value); }
bool Read(ZBJsonReader& r, int64_t& value) { return r.ReadInt64(value); }
bool Read(ZBJsonReader& r, float& value) { return r.ReadFloat(value); }
bool Read(ZBJsonReader& r, std::string& value) { return r.ReadString(value); }

template <class E>
void WriteEnum(ZBJsonWriter& w, E value) {
    // A value without a name survives a round trip: 7 with no member is written as the number 7,
    // and ReadEnum casts the number 7 back.
    if (const std::optional<std::string_view> name = ZBEnumToName(value)) {
        w.String(*name);
    } else {
        w.Int(static_cast<int32_t>(value));  // no member of that value: kept as the number
    }
}

// A member name; a number is taken as the value it names. found is false for null.
template <class E>
bool ReadEnum(ZBJsonReader& r, E& value, bool& found) {
    found = false;
    if (r.PeekNumber()) {
        int32_t number = 0;
        if (!r.ReadInt32(number)) return false;
        // The number is not compared with the members, which is what lets an unnamed value come
        // back unchanged.
        value = static_cast<E>(number);
        found = true;
        return true;
    }
    std::string_view name;
    bool isNull = false;
    if (!r.ReadStringView(name, isNull)) return false;
    // Null is a success that leaves value as it was; found stays false so that a caller can tell
    // the two apart.
    if (isNull) return true;
    const std::optional<E> member = ZBEnumFromName<E>(name);
    // The name is a view that lasts until the next read, so it is copied into the message here,
    // before anything else is read.
    if (!member) return r.Fail("'" + std::string(name) + "' is no member of " + std::string(kDocumentEnumTypeName<E>));
    value = *member;
    found = true;
    return true;
}

// ---- Kinds of value -------------------------------------------------------------------------

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};
template <class T>
struct IsList<std::optional<std::vector<T>>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// A record of its own, written as a nested object.
template <class T>
constexpr bool kRecord =
    std::is_class_v<T> && !std::is_same_v<T, std::string> && !IsList<T>::value && !IsOptional<T>::value;
// A record that a document never holds as null.
template <class T>
constexpr bool kValueRecord =
    std::is_same_v<T, ZBItem> || std::is_same_v<T, ZBChestInMapProgress> || std::is_same_v<T, ZBPlayerInventory> ||
    std::is_same_v<T, ZBPlayerStarRoadProgress> || std::is_same_v<T, ZBPlayerProfileSnapshots>;

template <class T>
constexpr bool kOptionalRecord = false;
// kRecord is false for a vector, so an optional list is not an optional record and goes to the
// list overloads instead.
template <class T>
constexpr bool kOptionalRecord<std::optional<T>> = kRecord<T>;

// ---- Lists ----------------------------------------------------------------------------------

template <class T>
void Write(ZBJsonWriter& w, const std::vector<T>& list) {
    w.BeginArray();
    for (const auto& element : list) {
        w.Element();
        // The cast makes sure the overload is chosen for T itself: an element of a vector<bool>
        // may be a proxy object, and this turns it into a plain bool.
        Write(w, static_cast<const T&>(element));
    }
    w.EndArray();
}

template <class T>
void Write(ZBJsonWriter& w, const std::optional<std::vector<T>>& list) {
    // An absent list is written as null and an empty one as [], and reading keeps the two apart. A
    // plain vector has no such difference: null reads as empty and is written back as [].
    if (list) {
        Write(w, *list);
    } else {
        w.Null();
    }
}

// Into an empty list; null reads as empty. A null entry of a reference record is no entry.
template <class T>
bool ReadElements(ZBJsonReader& r, std::vector<T>& list) {
    return r.ReadArray([&] {
        // Dropping a null entry closes the gap: [a, null, b] becomes two entries, with b at index
        // 1. A value record skips this test, so its null reaches ReadRecord and fails there.
        if constexpr (kRecord<T> && !kValueRecord<T>) {
            if (r.ReadNull()) return true;
        }
        // vector<bool> packs its elements, so emplace_back gives no bool& to read into; the value
        // is read into a local first.
        if constexpr (std::is_same_v<T, bool>) {
            bool value = false;
            if (!r.ReadBool(value)) return false;
            list.push_back(value);
            return true;
        } else {
            // The element is added before it is read. If the read fails it stays at the end of the
            // list, part filled, and the false return stops the array.
            return Read(r, list.emplace_back());
        }
    });
}

template <class T>
bool Read(ZBJsonReader& r, std::vector<T>& list) {
    // Drops whatever the record's constructor put in, so the document's list replaces it rather
    // than adding to it. It also means that of two equal keys the later list wins.
    list.clear();
    if (r.ReadNull()) return true;
    return ReadElements(r, list);
}

template <class T>
bool Read(ZBJsonReader& r, std::optional<std::vector<T>>& list) {
    // reset before the null test makes null mean no list at all; emplace then makes an empty list,
    // so [] ends as a present list with no elements.
    list.reset();
    if (r.ReadNull()) return true;
    return ReadElements(r, list.emplace());
}

// ---- Any field's value ----------------------------------------------------------------------

template <class M>
void WriteValue(ZBJsonWriter& w, const M& value) {
    // Enumerations and optional records are sorted out here because they have no Write overload of
    // their own in this code; plain values, strings, lists and records pick theirs by type.
    if constexpr (std::is_enum_v<M>) {
        WriteEnum(w, value);
    } else if constexpr (kOptionalRecord<M>) {
        if (value) {
            Write(w, *value);
        } else {
            w.Null();
        }
    } else {
        Write(w, value);
    }
}

// Each field is read into the value its record was made with. A nested reference record
// reads null as the constructor's record (or none, when optional); a value record never
// reads null.
template <class M>
bool ReadValue(ZBJsonReader& r, M& value) {
    if constexpr (std::is_enum_v<M>) {
        bool found = false;
        // found is not needed: when the value is null, ReadEnum has left the member as it was.
        return ReadEnum(r, value, found);
    } else if constexpr (kValueRecord<M>) {
        // Starting from a fresh M keeps a repeated key from mixing two objects: fields missing
        // from the second do not keep values from the first. Null is not tested here, as
        // ReadRecord turns it into a failure.
        value = M{};
        return Read(r, value);
    } else if constexpr (kRecord<M>) {
        value = M{};
        if (r.ReadNull()) return true;
        return Read(r, value);
    } else if constexpr (kOptionalRecord<M>) {
        // Null and a missing value differ from {}: null leaves the optional empty, while {} gives
        // a record that holds just what its constructor set.
        value.reset();
        if (r.ReadNull()) return true;
        return Read(r, value.emplace());
    } else {
        return Read(r, value);
    }
}

// ---- Field tables ---------------------------------------------------------------------------
//
// A record's table is one Record of rows, in document order. Each row writes its key and
// value, reads its value into the record (or into its own State until the record is
// complete), and settles that State once the whole object has been read.

// Which of the record's keys the document held.
struct Seen {
    // Both spans look at arrays owned elsewhere, the keys in the table and the flags in
    // ReadRecord's frame, so a Seen must not be kept after that call. The two run in step:
    // found[i] belongs to keys[i].
    std::span<const std::string_view> keys;
    std::span<const bool> found;

    bool operator()(std::string_view key) const {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return found[i];
        // A key that is not in the table counts as not held, even if the document had it, since
        // ReadRecord skips such keys without noting them.
        return false;
    }
};

// A key and the member it holds.
template <class R, class M>
struct Field {
    std::string_view key;
    M R::*member;

    // Empty, as a field is stored straight away; it exists so that ReadRecord can keep one State
    // for each row whatever its kind.
    struct State {};
    // T is separate from R because a pointer to an inherited member has the base class as its R;
    // record.*member then still works on the derived record.
    template <class T>
    void Write(ZBJsonWriter& w, const T& record) const {
        // WriteValue needs a name other than Write: inside this struct a plain Write would find
        // the member function and look no further.
        w.Key(key);
        WriteValue(w, record.*member);
    }
    template <class T>
    bool Read(ZBJsonReader& r, T& record, State&) const {
        return ReadValue(r, record.*member);
    }
    template <class T>
    void Finish(T&, State&, const Seen&) const {}
};

// A data asset, written as its id (a string or an enumeration) or null when there is none.
// The id is looked up once the record is complete.
template <class R, class A, class Id, class Lookup>
struct Reference {
    std::string_view key;
    engine::Ref<A> R::*member;
    Id A::*id;
    Lookup lookup;

    using State = std::optional<Id>;
    template <class T>
    void Write(ZBJsonWriter& w, const T& record) const {
        w.Key(key);
        // Only the id is written, never the asset's contents, so the asset must be found again by
        // that id when the document is read.
        if (const A* asset = (record.*member).Get()) {
            WriteValue(w, asset->*id);
        } else {
            w.Null();
        }
    }
    template <class T>
    bool Read(ZBJsonReader& r, T&, State& pending) const {
        if constexpr (std::is_enum_v<Id>) {
            Id value{};
            bool found = false;
            if (!ReadEnum(r, value, found)) return false;
            // Assigned in both cases, so when a key is repeated the last value counts, and a null
            // after an id takes the id away again.
            pending = found ? std::optional(value) : std::nullopt;
            return true;
        } else {
            std::string_view text;
            bool isNull = false;
            if (!r.ReadStringView(text, isNull)) return false;
            if (isNull) {
                pending.reset();
            } else {
                // Makes an Id of its own from the text, because the view ends with the next read
                // while the id has to last until Finish.
                pending.emplace(text);
            }
            return true;
        }
    }
    template <class T>
    void Finish(T& record, State& pending, const Seen&) const {
        // A null or missing id leaves the member as the constructor set it. With an id the
        // lookup's result is stored whatever it is, and since Finish returns nothing, an unknown
        // id cannot fail the read.
        if (pending) record.*member = lookup(*pending);
    }
};

// A key only older saves have: read, never written, and taken for the member when the
// record's present key for it is missing.
template <class R, class M>
struct OldKey {
    std::string_view key;
    M R::*member;
    std::string_view presentKey;

    using State = std::optional<M>;
    template <class T>
    void Write(ZBJsonWriter&, const T&) const {}
    template <class T>
    bool Read(ZBJsonReader& r, T&, State& value) const {
        // Kept aside instead of going into the member, because the present key may still follow or
        // may already have been read.
        return ReadValue(r, value.emplace());
    }
    template <class T>
    void Finish(T& record, State& value, const Seen& seen) const {
        // Deciding only now makes the order of the two keys irrelevant. The present key wins by
        // being there at all, even with a null value.
        if (value && !seen(presentKey)) record.*member = std::move(*value);
    }
};

// Spelled out: clang before 17 deduces no template arguments from an aggregate's members.
template <class R, class M>
Field(std::string_view, M R::*) -> Field<R, M>;
// A is deduced from both the Ref and the id member, so an id declared in a class other than the
// referenced asset's does not compile.
template <class R, class A, class Id, class Lookup>
Reference(std::string_view, engine::Ref<A> R::*, Id A::*, Lookup) -> Reference<R, A, Id, Lookup>;
template <class R, class M>
OldKey(std::string_view, M R::*, std::string_view) -> OldKey<R, M>;

template <class... Rows>
struct Record {
    // rows and keys are filled from the same arguments in the same order, so the index KeyIndex
    // finds in keys is also the row's place in the tuple.
    std::tuple<Rows...> rows;
    std::array<std::string_view, sizeof...(Rows)> keys;

    constexpr explicit Record(Rows... row) : rows(row...), keys{row.key...} {}
};

// A record's own rule for what its keys together mean; most records have none.
template <class T>
void AfterRead(T&, const Seen&) {}

// Documents nearly always come in table order, so the key after the last one is tried first.
template <size_t N>
int KeyIndex(const std::array<std::string_view, N>& keys, std::string_view key, size_t& next) {
    // With the keys type and amount in order, next goes 0, 1, 2 and each key costs one comparison.
    // If amount comes first, the scan finds 1 and sets next to 2, so type is scanned for as well.
    // An unknown key leaves next alone, and the row after it is still matched at once.
    if (next < N && keys[next] == key) return static_cast<int>(next++);
    for (size_t i = 0; i < N; ++i) {
        if (keys[i] == key) {
            next = i + 1;
            return static_cast<int>(i);
        }
    }
    return -1;
}

template <class T, class... Rows>
void WriteRecord(ZBJsonWriter& w, const T& record, const Record<Rows...>& table) {
    w.BeginObject();
    // The comma fold runs the rows from left to right, which is what makes the table's order the
    // document's order. A row may write nothing, since Key puts the comma in only when there is a
    // key.
    std::apply([&](const auto&... row) { (row.Write(w, record), ...); }, table.rows);
    w.EndObject();
}

// The record is not reset here. Keys the document lacks keep whatever the record held on entry, so
// a caller that wants the constructor's values has to pass a newly made record.
template <class T, class... Rows>
bool ReadRecord(ZBJsonReader& r, T& record, const Record<Rows...>& table) {
    if constexpr (kValueRecord<T>) {
        // Tested here and not in ReadValue, so that list entries and direct calls to Read are
        // refused in the same way as fields.
        if (r.ReadNull()) return r.Fail(kNullValueRecord);
    }
    constexpr size_t kCount = sizeof...(Rows);
    std::tuple<typename Rows::State...> states;
    std::array<bool, kCount> found{};
    size_t next = 0;
    const bool read = r.ReadObject([&](std::string_view key) {
        const int index = KeyIndex(table.keys, key, next);
        // An unknown key does not fail the read, but its value is dropped and will be gone when
        // the record is written again.
        if (index < 0) return r.Skip();
        // Set before the value is read, so a key with a null value counts as held.
        found[static_cast<size_t>(index)] = true;
        return [&]<size_t... I>(std::index_sequence<I...>) {
            bool ok = false;
            ((static_cast<size_t>(index) == I &&
              (ok = std::get<I>(table.rows).Read(r, record, std::get<I>(states)), true)) ||
             ...);
            return ok;
        }
        (std::index_sequence_for<Rows...>{});
    });
    // Leaves before any Finish, so a broken object causes no asset lookups for its own rows and no
    // old key is carried over.
    if (!read) return false;
    const Seen seen{table.keys, found};
    [&]<size_t... I>(std::index_sequence<I...>) {
        (std::get<I>(table.rows).Finish(record, std::get<I>(states), seen), ...);
    }
    (std::index_sequence_for<Rows...>{});
    // Runs last, when references and old keys are settled. The overload for one record is declared
    // further down and is still found, because the Seen argument makes lookup search this
    // namespace when the template is instantiated; being no template, it is preferred to the
    // general one.
    AfterRead(record, seen);
    return true;
}

// Every record's table, in the order its document holds the keys.
template <class T>
constexpr auto kFields = nullptr;

// A record type without a table of its own gets the nullptr above, which matches no Record, so
// using it stops the build rather than writing an empty object.
template <>
constexpr auto kFields<ZBItem> = Record{
    Reference{"type", &ZBItem::itemDefinition, &ZBCurrencyDefinition::currencyType,
              &ZBCurrencyDefinition::FromCurrencyType},
    Field{"amount", &ZBItem::amount},
};

// The key strings are the saved format. A member can be renamed freely in C++, but a changed key
// makes existing documents lose that value unless an OldKey row still reads the former one.
template <>
constexpr auto kFields<ZBShardStorage> = Record{
    Field{"ownerFolderName", &ZBShardStorage::ownerFolderName},
    Field{"amount", &ZBShardStorage::amount},
};

using Inventory = ZBPlayerInventory;
template <>
constexpr auto kFields<ZBPlayerInventory> = Record{
    Field{"spellIds", &Inventory::spellIds},
    Field{"spellsCastedFirstTime", &Inventory::spellsCastedFirstTime},
    Field{"boonsInInventory", &Inventory::boonsInInventory},
    Field{"freeChestLastClaimTime", &Inventory::freeChestLastClaimTime},
    Field{"currencies", &Inventory::currencies},
    Field{"lastEnergyMillis", &Inventory::lastEnergyMillis},
    Field{"_shardsPerUpgradesFolder", &Inventory::_shardsPerUpgradesFolder},
};

using Upgrade = ZBUpgradeProgress;
template <>
constexpr auto kFields<ZBUpgradeProgress> = Record{
    Reference{"upgradeData", &Upgrade::upgradeData, &ZBUpgradeData::upgradeUniqueId, &ZBUpgradeData::FromId},
    Field{"name", &Upgrade::name},
    Field{"currentLevel", &Upgrade::currentLevel},
    Field{"upgradeStartTime", &Upgrade::upgradeStartTime},
    Field{"targetLevelAfterTimer", &Upgrade::targetLevelAfterTimer},
    Field{"hasPendingUpgrade", &Upgrade::hasPendingUpgrade},
    Field{"isNew", &Upgrade::isNew},
    Field{"shards", &Upgrade::shards},
};

using OldUpgrade = ZBprofileUpdatesProgress;
template <>
constexpr auto kFields<ZBprofileUpdatesProgress> = Record{
    Field{"upgrade", &OldUpgrade::upgrade},
    Field{"name", &OldUpgrade::name},
    Field{"currentLevel", &OldUpgrade::currentLevel},
    Field{"upgradeStartTime", &OldUpgrade::upgradeStartTime},
    Field{"targetLevelAfterTimer", &OldUpgrade::targetLevelAfterTimer},
    Field{"hasPendingUpgrade", &OldUpgrade::hasPendingUpgrade},
};

// The old form named the entry by its upgrade: "name" only overrides it.
void AfterRead(ZBprofileUpdatesProgress& upgrade, const Seen& seen) {
    // An upgrade of "a" alone gives the name "a"; with a name of "b" beside it, "b" stays. Both
    // keys are written, so a record saved from here keeps its name on the next read.
    if (seen("upgrade") && !seen("name")) upgrade.name = upgrade.upgrade;
}

using Level = ZBPlayerLevelProgression;
// Two rows share Level::name. A document with only levelId "a" ends with the name "a"; one that
// also has name "b" ends with "b", whichever comes first. Writing gives name alone.
template <>
constexpr auto kFields<ZBPlayerLevelProgression> = Record{
    Field{"name", &Level::name},
    Field{"unlocked", &Level::unlocked},
    Field{"completed", &Level::completed},
    Field{"completedInSecondPool", &Level::completedInSecondPool},
    Field{"perfect", &Level::perfect},
    Field{"efficiency", &Level::efficiency},
    Field{"stars", &Level::stars},
    Field{"gems", &Level::gems},
    Field{"maxGems", &Level::maxGems},
    Field{"targetIdsGems", &Level::targetIdsGems},
    Field{"completeLevelTime", &Level::completeLevelTime},
    Field{"completeLevelInSecondPoolTime", &Level::completeLevelInSecondPoolTime},
    Field{"cumulativeTimeSpendedOnLevel", &Level::cumulativeTimeSpendedOnLevel},
    Field{"specialStars", &Level::specialStars},
    Field{"cumulativePawnsAtGoal", &Level::cumulativePawnsAtGoal},
    Field{"attempts", &Level::attempts},
    Field{"unlockedInMenu", &Level::unlockedInMenu},
    Field{"amountHintsActives", &Level::amountHintsActives},
    // Saves from before the level record took its present key names.
    OldKey{"levelId", &Level::name, "name"},
};

// A single row still makes an object, so documents with further keys can be read: those are
// skipped.
template <>
constexpr auto kFields<ZBPlayerStarRoadProgress> = Record{
    Field{"claimed", &ZBPlayerStarRoadProgress::claimed},
};

// ---- Quests ---------------------------------------------------------------------------------

using Challenge = ZBQuestInventoryChallenge;
// A row added to a table needs no change to older documents: without the key its member keeps the
// constructor's value, so that default has to suit a save made before the field existed.
template <>
constexpr auto kFields<ZBQuestInventoryChallenge> = Record{
    Field{"questId", &Challenge::questId},
    Field{"amount", &Challenge::amount},
    Field{"bigChestProgress", &Challenge::bigChestProgress},
    Field{"goal", &Challenge::goal},
    Field{"level", &Challenge::level},
    Field{"spell", &Challenge::spell},
    Field{"completed", &Challenge::completed},
    Field{"claimed", &Challenge::claimed},
    Field{"showsInAfterAction", &Challenge::showsInAfterAction},
    Field{"reward", &Challenge::reward},
};

using God = ZBQuestInventoryGod;
template <>
constexpr auto kFields<ZBQuestInventoryGod> = Record{
    Field{"god", &God::god},
    Field{"challenges", &God::challenges},
    Field{"claimedQuestAmount", &God::claimedQuestAmount},
    Field{"bigClaimedQuestAmount", &God::bigClaimedQuestAmount},
    Field{"completedQuestAmount", &God::completedQuestAmount},
};

using Quests = ZBQuestInventory;
template <>
constexpr auto kFields<ZBQuestInventory> = Record{
    Field{"lastDailyQuestStart", &Quests::lastDailyQuestStart},
    Field{"lastQuestStart", &Quests::lastQuestStart},
    Field{"levelPerfectCombo", &Quests::levelPerfectCombo},
    Field{"completeTutorialQuest", &Quests::completeTutorialQuest},
    Field{"dailyQuestsSelected", &Quests::dailyQuestsSelected},
    Field{"gods", &Quests::gods},
};

// One table serves both reward types, as their members have the same names. It is a template
// because the member pointers have to be formed for each type separately.
template <class Rewards>
constexpr auto kGodRewardFields = Record{
    Field{"challenge", &Rewards::challenge},
    Field{"reward", &Rewards::reward},
};
template <>
constexpr auto kFields<ZeusRewards> = kGodRewardFields<ZeusRewards>;
template <>
constexpr auto kFields<HadesRewards> = kGodRewardFields<HadesRewards>;

// ---- Map buildings --------------------------------------------------------------------------

ZBChestInMapDefinition* FindChest(std::string_view id) {
    // Adds a warning to the plain lookup, as the read itself goes on: the progress entry is kept
    // with no chest assigned.
    ZBChestInMapDefinition* chest = ZBChestInMapDefinition::GetChestInMap(id);
    if (!chest) engine::Log::Warning("Failed loading ChestInMap progress for chest: " + std::string(id));
    return chest;
}

using Chest = ZBChestInMapProgress;
// ZBChestInMapProgress is a value record, so a null entry in a list of them fails the read. The
// statue, bonus and barrier records below are not, and their null entries are dropped.
template <>
constexpr auto kFields<ZBChestInMapProgress> = Record{
    Reference{"chestMap", &Chest::assignedChest, &ZBChestInMapDefinition::Id, &FindChest},
    Field{"startUnlockTime", &Chest::startUnlockTime},
    Field{"unlock", &Chest::unlock},
    Field{"openAnimationInMap", &Chest::openAnimationInMap},
    Field{"claimed", &Chest::claimed},
    Field{"showed", &Chest::showed},
    Field{"newChest", &Chest::newChest},
};

using Statue = ZBStatuesInMapProgress;
template <>
constexpr auto kFields<ZBStatuesInMapProgress> = Record{
    Reference{"statueMap", &Statue::assignedStatue, &ScriptableStatueData::statueId,
              &ScriptableStatueData::GetStatueInMap},
    Field{"startUnlockTime", &Statue::startUnlockTime},
    Field{"unlock", &Statue::unlock},
    Field{"upgradeStatueTime", &Statue::upgradeStatueTime},
    Field{"lastClaimTime", &Statue::lastClaimTime},
    Field{"currentGold", &Statue::currentGold},
    Field{"statueLevel", &Statue::statueLevel},
    Field{"isBuilding", &Statue::isBuilding},
    Field{"showed", &Statue::showed},
    Field{"wasSkipped", &Statue::wasSkipped},
    Field{"isNew", &Statue::isNew},
    Field{"wasLooked", &Statue::wasLooked},
};

using Bonus = ZBBonus3DMapProgress;
template <>
constexpr auto kFields<ZBBonus3DMapProgress> = Record{
    Reference{"bonus3DMap", &Bonus::assignedBonus3DInMap, &ScriptableBonus3DMapData::bonusInMapId,
              &ScriptableBonus3DMapData::GetBonusInMap},
    Field{"startUnlockTime", &Bonus::startUnlockTime},
    Field{"unlock", &Bonus::unlock},
    Field{"buildBridgeTime", &Bonus::buildBridgeTime},
    Field{"isBuilding", &Bonus::isBuilding},
    Field{"alreadyBuilt", &Bonus::alreadyBuilt},
    Field{"showed", &Bonus::showed},
};

using Barrier = ZBBarrierInMapProgress;
template <>
constexpr auto kFields<ZBBarrierInMapProgress> = Record{
    Reference{"barrierMap", &Barrier::assignedBarrier, &ScriptableBarrierData::barrierId,
              &ScriptableBarrierData::GetBarrierInMap},
    Field{"startUnlockTime", &Barrier::startUnlockTime},
    Field{"pathsShowedQuantity", &Barrier::pathsShowedQuantity},
    Field{"showed", &Barrier::showed},
    Field{"isOpenToCross", &Barrier::isOpenToCross},
    Field{"isNew", &Barrier::isNew},
};

// ---- Storm-cloud minigame -------------------------------------------------------------------

template <>
constexpr auto kFields<RewardOption> = Record{
    Field{"rewardIdxOnCloudScriptable", &RewardOption::rewardIdxOnCloudScriptable},
    Field{"claimed", &RewardOption::claimed},
};

using Options = StormCloudRewardsOptions;
template <>
constexpr auto kFields<StormCloudRewardsOptions> = Record{
    Field{"nextRewardsRewindTimeInMillis", &Options::nextRewardsRewindTimeInMillis},
    Field{"rewardOptions", &Options::rewardOptions},
    Field{"playerRemainingThunders", &Options::playerRemainingThunders},
};

// Nested records are reached through the Read and Write overloads, not through kFields, so a table
// may stand before or after that of the record holding it.
template <>
constexpr auto kFields<StormCloudBonusMapProgress> = Record{
    Field{"bonusMapMinigameId", &StormCloudBonusMapProgress::bonusMapMinigameId},
    Field{"stormCloudMinigameOptions", &StormCloudBonusMapProgress::stormCloudMinigameOptions},
};

template <>
constexpr auto kFields<StormCloudPlayerMinigames> = Record{
    Field{"firstInteraction", &StormCloudPlayerMinigames::firstInteraction},
    Field{"stormCloudBonusMapProgresses", &StormCloudPlayerMinigames::stormCloudBonusMapProgresses},
};

// ---- Snapshots ------------------------------------------------------------------------------

template <>
constexpr auto kFields<ZBPlayerProgressSnapshot> = Record{
    Field{"name", &ZBPlayerProgressSnapshot::name},
    Field{"savedJson", &ZBPlayerProgressSnapshot::savedJson},
};

template <>
constexpr auto kFields<ZBPlayerProfileSnapshots> = Record{
    Field{"snapshots", &ZBPlayerProfileSnapshots::snapshots},
};

// ---- ZBPlayerProfile ------------------------------------------------------------------------

using Profile = ZBPlayerProfile;
// Rows do not see each other, so saveVersion, which is written near the end, cannot steer how the
// keys before it are read. A rule that spans several keys belongs in an AfterRead overload.
template <>
constexpr auto kFields<ZBPlayerProfile> = Record{
    Field{"userName", &Profile::userName},
    Field{"timePlayed", &Profile::timePlayed},
    Field{"buildVersion", &Profile::buildVersion},
    Field{"firstServerVersion", &Profile::firstServerVersion},
    Field{"lastSaveInMilliseconds", &Profile::lastSaveInMilliseconds},
    Field{"sourveyAlreadySent", &Profile::sourveyAlreadySent},
    Field{"dailyChestStart", &Profile::dailyChestStart},
    Field{"dailyChestName", &Profile::dailyChestName},
    Field{"weeklyChestStart", &Profile::weeklyChestStart},
    Field{"weeklyChestName", &Profile::weeklyChestName},
    Field{"lastVisitedBiome", &Profile::lastVisitedBiome},
    Field{"biomeSaleStart", &Profile::biomeSaleStart},
    Field{"energyRefills", &Profile::energyRefills},
    Field{"currentAccountLevel", &Profile::currentAccountLevel},
    Field{"timeFromLastLevelUp", &Profile::timeFromLastLevelUp},
    Field{"starsClaimed", &Profile::starsClaimed},
    Field{"upgrades", &Profile::upgrades},
    Field{"inventory", &Profile::inventory},
    Field{"starRoad", &Profile::starRoad},
    Field{"questInventory", &Profile::questInventory},
    Field{"chestInMapProgress", &Profile::chestInMapProgress},
    Field{"statuesInMapProgress", &Profile::statuesInMapProgress},
    Field{"bonus3DInMapProgress", &Profile::bonus3DInMapProgress},
    Field{"stormCloudPlayerMinigames", &Profile::stormCloudPlayerMinigames},
    Field{"barrierInMapProgress", &Profile::barrierInMapProgress},
    Field{"levelsProgress", &Profile::levelsProgress},
    Field{"jsonStatisticValueContainerAnalitycs", &Profile::jsonStatisticValueContainerAnalitycs},
    Field{"upgradesProgress", &Profile::upgradesProgress},
    Field{"saveVersion", &Profile::saveVersion},
    Field{"hardReset", &Profile::hardReset},
};

}  // namespace

// Defines the overloads that the using-declarations at the top refer to, outside the unnamed
// namespace so that other files can link to them.
#define ZB_DOCUMENT_RECORD(T)                                                            \
    void Write(ZBJsonWriter& w, const T& record) { WriteRecord(w, record, kFields<T>); } \
    bool Read(ZBJsonReader& r, T& record) { return ReadRecord(r, record, kFields<T>); }
// Has to follow all the tables: these bodies instantiate kFields for each listed type, and a
// specialization must be declared before its first use.
ZB_PROFILE_DOCUMENT_RECORDS(ZB_DOCUMENT_RECORD)
#undef ZB_DOCUMENT_RECORD

}  // namespace ZBProfileDocument
