// The profile's entries of the world map's buildings: reads, writes and the list building of
// the load sequence.

#include <set>
#include <string>
#include <vector>

#include "core/ZBTime.h"
#include "engine/core/Log.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBMapBuildingData.h"

namespace {

// These four overloads let the templates below reach the definition of any entry type. The result
// is null when the entry's reference resolves to nothing.
const ZBChestInMapDefinition* DefinitionOf(const ZBChestInMapProgress& e) { return e.assignedChest.Get(); }
const ScriptableStatueData* DefinitionOf(const ZBStatuesInMapProgress& e) { return e.assignedStatue.Get(); }
const ScriptableBonus3DMapData* DefinitionOf(const ZBBonus3DMapProgress& e) { return e.assignedBonus3DInMap.Get(); }
const ScriptableBarrierData* DefinitionOf(const ZBBarrierInMapProgress& e) { return e.assignedBarrier.Get(); }

// Entries are matched by the address of their definition, not by its id, so two definitions
// sharing an id stay apart. An entry without a definition matches nothing, because the address
// compared with is that of a real object.
template <class Entry, class Definition>
int IndexOf(const std::vector<Entry>& entries, const Definition& definition) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (DefinitionOf(entries[i]) == &definition) return static_cast<int>(i);
    // The index is signed so that -1 can stand for "no entry".
    return -1;
}

// The pointer leads into the vector itself. It is good only until the list grows or loses entries,
// as EnsureEntries makes it do, so use it at once and do not store it.
template <class Entry, class Definition>
Entry* Find(std::vector<Entry>& entries, const Definition& definition) {
    const int i = IndexOf(entries, definition);
    return i < 0 ? nullptr : &entries[static_cast<size_t>(i)];
}

// Drops entries without a definition, then appends one for each listed definition that has
// none. Duplicate ids are reported on every load: both get entries, saved under one id.
template <class Entry, class Definition, class Make, class IdOf>
void EnsureEntries(std::vector<Entry>& entries, const std::vector<engine::Ref<Definition>>& catalogue,
                   const char* duplicateText, const char* duplicateTail, IdOf idOf, Make make) {
    // Entries that stay keep their order and their progress.
    std::erase_if(entries, [](const Entry& e) { return DefinitionOf(e) == nullptr; });
    // Holds the ids met in this pass over the catalogue, not those of the saved entries; it serves
    // only the duplicate report.
    std::set<std::string> met;
    for (const engine::Ref<Definition>& ref : catalogue) {
        Definition* definition = ref.Get();
        if (!definition) continue;
        const std::string& id = idOf(*definition);
        // insert returns false in second when the id is already in the set. With ids a, b, a the
        // third definition is reported, and the code still goes on to the lookup below.
        if (!met.insert(id).second) engine::Log::Error(duplicateText + id + duplicateTail);
        // The lookup makes a second run harmless: a definition that already has its entry adds
        // nothing. New entries go to the end, so the indexes of the existing ones hold.
        if (IndexOf(entries, *definition) < 0) entries.push_back(make(definition));
    }
}

}  // namespace

// ---- Chests ----

ZBChestInMapProgress ZBPlayerProfile::GetChestInMapProgressCopy(const ZBChestInMapDefinition& chest) const {
    // Returns a real copy, so changes to it do not reach the profile; the setters below do that.
    // For a chest without an entry the caller gets a default entry, and GetChestInMapProgressIndex
    // is the way to tell the two cases apart.
    const int i = IndexOf(chestInMapProgress, chest);
    if (i >= 0) return chestInMapProgress[static_cast<size_t>(i)];
    engine::Log::Info("Looking for Chest progress: " + chest.chestName + " But was not found");
    return {};
}

// Gives -1 when the chest has no entry, so test the result before using it as an index. An index
// can go stale when the list is rebuilt.
int ZBPlayerProfile::GetChestInMapProgressIndex(const ZBChestInMapDefinition& chest) const {
    const int i = IndexOf(chestInMapProgress, chest);
    if (i < 0) engine::Log::Info("Looking for chest progress: " + chest.chestName + " But was not found");
    return i;
}

// Changes memory only. This setter and the next two leave saving to the caller, while those for
// the unlock time, the unlock and the opening animation save at once. In each of them a chest
// without an entry is passed over and nothing is saved.
void ZBPlayerProfile::SetChestWasShowed(const ZBChestInMapDefinition& chest) {
    if (ZBChestInMapProgress* e = Find(chestInMapProgress, chest)) e->showed = true;
}

// Claiming also freezes newChest, because RefreshChestInMapProgress skips claimed chests. Passing
// false lets the refresh work on the chest again.
void ZBPlayerProfile::SetChestInMapClaimed(const ZBChestInMapDefinition& chest, bool claimedReward) {
    if (ZBChestInMapProgress* e = Find(chestInMapProgress, chest)) e->claimed = claimedReward;
}

// For an unclaimed chest the value lasts only until the next RefreshChestInMapProgress, which
// works it out anew from the inventory.
void ZBPlayerProfile::SetChestInMapNew(const ZBChestInMapDefinition& chest, bool isNew) {
    if (ZBChestInMapProgress* e = Find(chestInMapProgress, chest)) e->newChest = isNew;
}

void ZBPlayerProfile::SetChestStartUnlockTime(const ZBChestInMapDefinition& chest, int64_t startUnlockTime) {
    if (ZBChestInMapProgress* e = Find(chestInMapProgress, chest)) {
        e->startUnlockTime = startUnlockTime;
        Save();
    }
}

// One way: no setter here takes the flag back. The start time is left as it was.
void ZBPlayerProfile::SetChestWasUnlock(const ZBChestInMapDefinition& chest) {
    if (ZBChestInMapProgress* e = Find(chestInMapProgress, chest)) {
        e->unlock = true;
        Save();
    }
}

void ZBPlayerProfile::SetChestopenAnimationInMap(const ZBChestInMapDefinition& chest) {
    if (ZBChestInMapProgress* e = Find(chestInMapProgress, chest)) {
        e->openAnimationInMap = true;
        Save();
    }
}

// Also zeroes the won stars that CompleteNormalLevel left pending, so both marks of a fresh win go
// together. Nothing is saved here.
void ZBPlayerProfile::ClearAllNewChestInMapVariables() {
    for (ZBChestInMapProgress& e : chestInMapProgress) e.newChest = false;
    pendingNormalStars = 0;
}

// Works out newChest afresh from the inventory, so the flag can fall as well as rise when the
// currency changes. It runs after a won level, once the stars have been given, and during the
// login sequence.
void ZBPlayerProfile::RefreshChestInMapProgress() {
    for (ZBChestInMapProgress& e : chestInMapProgress) {
        const ZBChestInMapDefinition* chest = e.assignedChest.Get();
        // A claimed chest keeps whatever newChest it had; without this test, holding enough
        // currency could mark it as new again.
        if (!chest || e.claimed) continue;
        e.newChest = inventory.CheckIfHasCurrency(chest->typeCurrency, chest->amountCurrency);
    }
}

// ---- Statues ----

ZBStatuesInMapProgress* ZBPlayerProfile::GetStatueInMapProgressCopy(const ScriptableStatueData& statue) {
    // Unlike the chest method of similar name, this hands out the live entry: writes through the
    // pointer change the profile, and the caller has to save them. Null means no entry, and the
    // pointer does not outlive a rebuild of the list.
    ZBStatuesInMapProgress* e = Find(statuesInMapProgress, statue);
    if (!e) engine::Log::Info("Looking for statue progress: " + statue.statueId + " But was not found");
    return e;
}

int ZBPlayerProfile::GetStatueInMapProgressIndex(const ScriptableStatueData& statue) const {
    const int i = IndexOf(statuesInMapProgress, statue);
    if (i < 0) engine::Log::Info("Looking for statue progress: " + statue.statueId + " But was not found");
    return i;
}

// Not saved here, unlike the other statue setters below.
void ZBPlayerProfile::SetStatueWasShowed(const ScriptableStatueData& statue) {
    if (ZBStatuesInMapProgress* e = Find(statuesInMapProgress, statue)) e->showed = true;
}

void ZBPlayerProfile::SetStatueStartUnlockTime(const ScriptableStatueData& statue, int64_t startTime) {
    if (ZBStatuesInMapProgress* e = Find(statuesInMapProgress, statue)) {
        e->startUnlockTime = startTime;
        Save();
    }
}

void ZBPlayerProfile::SetStatueWasUnlock(const ScriptableStatueData& statue) {
    if (ZBStatuesInMapProgress* e = Find(statuesInMapProgress, statue)) {
        e->unlock = true;
        Save();
    }
}

// Opens a building period. The level stays as it is until SetStatueFinishBuilding closes the
// period, and wasSkipped is stored with it and cleared there.
void ZBPlayerProfile::SetStatueBuildingTime(const ScriptableStatueData& statue, int64_t time, bool wasSkipped) {
    if (ZBStatuesInMapProgress* e = Find(statuesInMapProgress, statue)) {
        e->upgradeStatueTime = time;
        e->isBuilding = true;
        e->wasSkipped = wasSkipped;
        Save();
    }
}

void ZBPlayerProfile::SetStatueFinishBuilding(const ScriptableStatueData& statue) {
    if (ZBStatuesInMapProgress* e = Find(statuesInMapProgress, statue)) {
        e->isBuilding = false;
        e->wasSkipped = false;
        // Each call adds a level, whether or not isBuilding was set, so call it once per building:
        // two calls take level 2 to 4.
        e->statueLevel += 1;
        Save();
    }
}

void ZBPlayerProfile::SetStatueClaimGold(const ScriptableStatueData& statue, int64_t timeClaimed) {
    if (ZBStatuesInMapProgress* e = Find(statuesInMapProgress, statue)) {
        // A time of zero or below means "now": 0 stores the present time in milliseconds, while
        // 5000 is stored as given.
        e->lastClaimTime = timeClaimed > 0 ? timeClaimed : ZBTime::NowMillis();
        Save();
    }
}

void ZBPlayerProfile::SetStatueRemainingGold(const ScriptableStatueData& statue, int32_t remainingGold) {
    if (ZBStatuesInMapProgress* e = Find(statuesInMapProgress, statue)) {
        // Replaces the stored amount and does not add to it; the caller passes the full remainder.
        e->currentGold = remainingGold;
        Save();
    }
}

// A statue that is no longer new also counts as looked at. The reverse does not hold:
// SetStatueWasLooked leaves isNew alone.
void ZBPlayerProfile::SetStatueIsNotNew(const ScriptableStatueData& statue) {
    if (ZBStatuesInMapProgress* e = Find(statuesInMapProgress, statue)) {
        e->isNew = false;
        e->wasLooked = true;
        Save();
    }
}

void ZBPlayerProfile::SetStatueWasLooked(const ScriptableStatueData& statue) {
    if (ZBStatuesInMapProgress* e = Find(statuesInMapProgress, statue)) {
        e->wasLooked = true;
        Save();
    }
}

// ---- Bonus bridges ----

ZBBonus3DMapProgress* ZBPlayerProfile::GetBonus3DInMapProgressCopy(const ScriptableBonus3DMapData& bonus3DMap) {
    // The live entry, as with statues, or null; changes made through it are not saved by this
    // method.
    ZBBonus3DMapProgress* e = Find(bonus3DInMapProgress, bonus3DMap);
    if (!e) engine::Log::Info("Looking for bonus3DMap progress: " + bonus3DMap.bonusInMapId + " But was not found");
    return e;
}

int ZBPlayerProfile::GetBonus3DInMapProgressIndex(const ScriptableBonus3DMapData& bonus3DMap) const {
    const int i = IndexOf(bonus3DInMapProgress, bonus3DMap);
    if (i < 0) engine::Log::Info("Looking for bonus3DMap progress: " + bonus3DMap.bonusInMapId + " But was not found");
    return i;
}

void ZBPlayerProfile::SetBonus3DWasShowed(const ScriptableBonus3DMapData& bonus3DMap) {
    if (ZBBonus3DMapProgress* e = Find(bonus3DInMapProgress, bonus3DMap)) e->showed = true;
}

void ZBPlayerProfile::SetBonus3DStartUnlockTime(const ScriptableBonus3DMapData& bonus3DMap, int64_t startUnlockTime) {
    if (ZBBonus3DMapProgress* e = Find(bonus3DInMapProgress, bonus3DMap)) {
        e->startUnlockTime = startUnlockTime;
        Save();
    }
}

void ZBPlayerProfile::SetBonus3DWasUnlock(const ScriptableBonus3DMapData& bonus3DMap) {
    if (ZBBonus3DMapProgress* e = Find(bonus3DInMapProgress, bonus3DMap)) {
        e->unlock = true;
        Save();
    }
}

// Marks the bridge as under construction together with its time. From here until
// SetBonus3DFinishBuildBridge, GetIsBuildingOtherBridgeBonus3DBuild answers true for the other
// bridges.
void ZBPlayerProfile::SetBonus3DBuildBridgeTime(const ScriptableBonus3DMapData& bonus3DMap, int64_t time) {
    if (ZBBonus3DMapProgress* e = Find(bonus3DInMapProgress, bonus3DMap)) {
        e->buildBridgeTime = time;
        e->isBuilding = true;
        Save();
    }
}

void ZBPlayerProfile::SetBonus3DFinishBuildBridge(const ScriptableBonus3DMapData& bonus3DMap) {
    if (ZBBonus3DMapProgress* e = Find(bonus3DInMapProgress, bonus3DMap)) {
        // Both flags change before the one save, so the saved profile does not show a bridge as
        // built and still building.
        e->isBuilding = false;
        e->alreadyBuilt = true;
        Save();
    }
}

// The bridge asked about does not count against itself. If only the first of two bridges is being
// built, the answer is true for the second and false for the first.
bool ZBPlayerProfile::GetIsBuildingOtherBridgeBonus3DBuild(const ScriptableBonus3DMapData& bonus3DMap) const {
    for (const ZBBonus3DMapProgress& e : bonus3DInMapProgress)
        if (e.isBuilding && DefinitionOf(e) != &bonus3DMap) return true;
    return false;
}

// ---- Barriers ----

ZBBarrierInMapProgress* ZBPlayerProfile::GetBarrierInMapProgressCopy(const ScriptableBarrierData& barrier) {
    // The live entry again, or null when the barrier has none.
    ZBBarrierInMapProgress* e = Find(barrierInMapProgress, barrier);
    if (!e) engine::Log::Info("Looking for barrier progress: " + barrier.barrierId + " But was not found");
    return e;
}

int ZBPlayerProfile::GetBarrierInMapProgressIndex(const ScriptableBarrierData& barrier) const {
    const int i = IndexOf(barrierInMapProgress, barrier);
    if (i < 0) engine::Log::Info("Looking for barrier progress: " + barrier.barrierId + " But was not found");
    return i;
}

void ZBPlayerProfile::SetBarrierWasShowed(const ScriptableBarrierData& barrier) {
    if (ZBBarrierInMapProgress* e = Find(barrierInMapProgress, barrier)) e->showed = true;
}

// Like SetBarrierWasShowed and BarrierPlusOnePathShowed, this changes memory only and leaves the
// save to the caller.
void ZBPlayerProfile::SetBarrierIsNewFalse(const ScriptableBarrierData& barrier) {
    if (ZBBarrierInMapProgress* e = Find(barrierInMapProgress, barrier)) e->isNew = false;
}

void ZBPlayerProfile::SetBarrierStartUnlockTime(const ScriptableBarrierData& barrier, int64_t startUnlockTime) {
    if (ZBBarrierInMapProgress* e = Find(barrierInMapProgress, barrier)) {
        e->startUnlockTime = startUnlockTime;
        Save();
    }
}

// One way, and independent of the start time: opening a barrier neither reads nor clears
// startUnlockTime.
void ZBPlayerProfile::SetBarrierIsOpenToCross(const ScriptableBarrierData& barrier) {
    if (ZBBarrierInMapProgress* e = Find(barrierInMapProgress, barrier)) {
        e->isOpenToCross = true;
        Save();
    }
}

// The value -1 asks for one more path; any other value replaces the count. From 2, passing -1
// gives 3, passing 5 gives 5, and passing 0 starts over at 0.
void ZBPlayerProfile::BarrierPlusOnePathShowed(const ScriptableBarrierData& barrier, int32_t specificValue) {
    if (ZBBarrierInMapProgress* e = Find(barrierInMapProgress, barrier))
        e->pathsShowedQuantity = specificValue == -1 ? e->pathsShowedQuantity + 1 : specificValue;
}

// ---- List building ----

void ZBPlayerProfile::EnsureChestInMapProgressExistance() {
    const ZBChestInMapDefinitionList* list = ZBChestInMapDefinitionList::Get();
    // Without the catalogue nothing is touched, not even entries that have no definition. The
    // three methods below do the same.
    if (!list) return;
    EnsureEntries(
        chestInMapProgress, list->chestInMapDefinitions, "Duplicated chest with id ",
        " Take a look because is creating infinite chest or is generating a null",
        [](const ZBChestInMapDefinition& d) -> const std::string& { return d.Id; },
        [](ZBChestInMapDefinition* d) {
            // Only the definition is set; the other fields keep their type's defaults, which is
            // the state of a chest the player has made no progress on.
            ZBChestInMapProgress e;
            e.assignedChest = d;
            return e;
        });
}

// The id serves only the duplicate report; what decides whether a statue needs an entry is its
// definition's address.
void ZBPlayerProfile::EnsureStatueInMapProgressExistance() {
    const ScriptableStatueDataDefinitionList* list = ScriptableStatueDataDefinitionList::Get();
    if (!list) return;
    EnsureEntries(
        statuesInMapProgress, list->statueInMapDefinitions, "Duplicated statue with id ",
        " Take a look because is creating infinite statues or is generating a null",
        [](const ScriptableStatueData& d) -> const std::string& { return d.statueId; },
        [](ScriptableStatueData* d) {
            ZBStatuesInMapProgress e;
            e.assignedStatue = d;
            return e;
        });
}

// Bridges that are already listed keep their building state, since only missing ones are appended.
void ZBPlayerProfile::EnsureBonus3DInMapProgressExistance() {
    const ZBScriptableBonus3DMapDataDefinitionList* list = ZBScriptableBonus3DMapDataDefinitionList::Get();
    if (!list) return;
    EnsureEntries(
        bonus3DInMapProgress, list->bonus3DMapDefinitions, "Duplicated bonus3D with id ",
        " Take a look because is creating infinite Bonus3D or is generating a null",
        [](const ScriptableBonus3DMapData& d) -> const std::string& { return d.bonusInMapId; },
        [](ScriptableBonus3DMapData* d) {
            ZBBonus3DMapProgress e;
            e.assignedBonus3DInMap = d;
            return e;
        });
}

// Safe to repeat in the sense that a second run with the same catalogue adds no barrier.
void ZBPlayerProfile::EnsureBarrierInMapProgressExistance() {
    const ZBScriptableBarrierMapDataDefinitionList* list = ZBScriptableBarrierMapDataDefinitionList::Get();
    if (!list) return;
    EnsureEntries(
        barrierInMapProgress, list->barrierAssetList, "Duplicated barrier with id ",
        " Take a look because is creating infinite barrier or is generating a null",
        [](const ScriptableBarrierData& d) -> const std::string& { return d.barrierId; },
        [](ScriptableBarrierData* d) {
            ZBBarrierInMapProgress e;
            e.assignedBarrier = d;
            return e;
        });
}
