/*
 * Holds the map building definitions' field lists, their opening checks and the lookups that turn
 * a string id into a loaded definition. Each lookup first asks its list class's Get() for the list
 * asset, then walks that list's references and compares ids. The opening checks share one helper,
 * so chests, statues and barriers treat an empty condition group alike. The validation methods
 * either rewrite chest data or only report mismatched statue arrays. Both the lists and their
 * entries can be null, so the walks check both before use, and callers must check what a lookup
 * returns.
 */
#include "profile/catalogue/ZBMapBuildingData.h"

#include <string>

#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/serialize/Register.h"
#include "profile/catalogue/ScriptableStormCloudsMinigame.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"

// Only the asset classes are registered. Plain structs such as ActiveChests and ActiveChestOrder
// are reached through the Fields of the asset that holds them.
ZB_REGISTER_ASSET(ZBChestInMapDefinition);
ZB_REGISTER_ASSET(ScriptableStatueData);
ZB_REGISTER_ASSET(ScriptableBonus3DMapData);
ZB_REGISTER_ASSET(ScriptableBarrierData);
ZB_REGISTER_ASSET(ZBChestInMapDefinitionList);
ZB_REGISTER_ASSET(ScriptableStatueDataDefinitionList);
ZB_REGISTER_ASSET(ZBScriptableBonus3DMapDataDefinitionList);
ZB_REGISTER_ASSET(ZBScriptableBarrierMapDataDefinitionList);
ZB_REGISTER_ASSET(ScriptableMap3DBonusIsland);
ZB_REGISTER_ASSET(ZBScriptableGiveCurrencyAfterLevel);
ZB_REGISTER_ASSET(ScriptableActiveChests);

namespace {
// The empty test comes first, so a group without conditions opens without Evaluate being called or
// an event context being built for the profile.
bool CanOpen(ZBConditionsGroup& group, ZBPlayerProfile& profile) {
    return group.conditions.empty() || group.Evaluate(ZBEventContext::ForProfile(profile));
}
}  // namespace

// Names every data member of the class to the visitor. A member added to the header needs its own
// line here too, or the visitor does not get to it.
void ZBChestInMapDefinition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, idx);
    ZB_FIELD(v, chestReference);
    ZB_FIELD(v, chestName);
    ZB_FIELD(v, Id);
    ZB_FIELD(v, generateId);
    ZB_FIELD(v, amountCurrency);
    ZB_FIELD(v, typeCurrency);
    ZB_FIELD(v, payWhenOpen);
    ZB_FIELD(v, isOptionalChest);
    ZB_FIELD(v, timeToOpenInSeconds);
    ZB_FIELD(v, skipWithGemsCostPerHour);
    ZB_FIELD(v, isTutorialChest);
    ZB_FIELD(v, conditionToOpen);
}

bool ZBChestInMapDefinition::EvaluateCanOpenChest(ZBPlayerProfile& profile) { return CanOpen(conditionToOpen, profile); }

// The request is cleared before the id is made, so one request makes one id and a second call
// leaves Id alone. An Id already there is replaced, after which GetChestInMap no longer finds the
// chest under the old one. Validate() does not run this; it checks only the conditions.
void ZBChestInMapDefinition::ValidateChest() {
    if (!generateId) return;
    generateId = false;
    Id = ZBUtils::CreateIDBaseOnName(chestName);
}

void ScriptableStatueData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, statueId);
    ZB_FIELD(v, statueTutorial);
    ZB_FIELD(v, isOptionalStatue);
    ZB_FIELD(v, timeToOpenInSeconds);
    ZB_FIELD(v, conditionToOpen);
    ZB_FIELD(v, storageLimit);
    ZB_FIELD(v, currencyToUpdate);
    ZB_FIELD(v, costToUpgrade);
    ZB_FIELD(v, currencyGiveEachTime);
    ZB_FIELD(v, percentageToClaimWithClick);
    ZB_FIELD(v, buildingTime);
    ZB_FIELD(v, skipBuildingTime);
    ZB_FIELD(v, timeToGiveCurrency);
    ZB_FIELD(v, statueMaterial);
    ZB_FIELD(v, statueMaterialString);
    ZB_FIELD(v, statueMaterialSprite);
    ZB_FIELD(v, gemsToSkipPerHour);
}

bool ScriptableStatueData::EvaluateCanOpen(ZBPlayerProfile& profile) { return CanOpen(conditionToOpen, profile); }

// Runs from OnLoaded and only logs: the arrays stay as they are, so code that indexes one by
// another's size must still check. Comparing the first with the other two is enough to prove all
// three equal. With 3 materials, 3 strings and 2 sprite names the second test fires.
void ScriptableStatueData::ValidateStatue() const {
    if (statueMaterial.size() != statueMaterialString.size() || statueMaterial.size() != statueMaterialSprite.size())
        engine::Log::Error(
            "Check statueMaterial or statueMaterialString or statueMaterialSprite, the length its different in " +
            resourceName());
}

void ScriptableBonus3DMapData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, bonusInMapId);
    ZB_FIELD(v, isOptionalBonus);
    ZB_FIELD(v, timeToOpenInSeconds);
    ZB_FIELD(v, conditionToOpen);
    ZB_FIELD(v, buildBridgeTime);
    ZB_FIELD(v, currencyToUpdate);
    ZB_FIELD(v, costToBuild);
    ZB_FIELD(v, gemsToSkipPerHour);
    ZB_FIELD(v, otherBridgeIsBuildingTittle);
    ZB_FIELD(v, otherBridgeIsBuildingDescription);
    ZB_FIELD(v, zbScriptableMinigame);
    ZB_FIELD(v, buildPanelTittle);
    ZB_FIELD(v, buildPanelDescription);
}

// Both calls get the same now, so the running test and the text describe the same moment. Without
// a minigame, or with no countdown running, the result is the default one: running false and an
// empty text.
ScriptableBonus3DMapData::MinigameCountdown ScriptableBonus3DMapData::GetMinigameCountdown(ZBPlayerProfile& profile,
                                                                                           int64_t now) const {
    ZBScriptableMinigame* minigame = zbScriptableMinigame.Get();
    if (!minigame || !minigame->HasCountDownRunning(profile, *this, now)) return {};
    return {true, minigame->GetCountTimeLeftAsFormattedString(profile, *this, now)};
}

void ScriptableBarrierData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, barrierName);
    ZB_FIELD(v, barrierId);
    ZB_FIELD(v, timeToOpenInSeconds);
    ZB_FIELD(v, conditionToOpen);
    ZB_FIELD(v, gemsToSkipPerHour);
}

bool ScriptableBarrierData::EvaluateCanOpen(ZBPlayerProfile& profile) { return CanOpen(conditionToOpen, profile); }

// The static reference outlives the call and is handed to GetAsset each time together with the
// resource name. The other list classes follow the same pattern, each with a cache of its own.
ScriptableActiveChests* ScriptableActiveChests::Get() {
    static engine::Ref<ScriptableActiveChests> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

// An empty slot is skipped but still counts, so the slots A, null, C give A idx 0 and C idx 2. A
// chest assigned to two slots keeps the later position.
void ScriptableActiveChests::ValidateChests() {
    for (size_t i = 0; i < activeChest.chests.size(); ++i)
        if (ZBChestInMapDefinition* chest = activeChest.chests[i].assignedChest.Get())
            chest->idx = static_cast<int32_t>(i);
}

ZBChestInMapDefinitionList* ZBChestInMapDefinitionList::Get() {
    static engine::Ref<ZBChestInMapDefinitionList> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}
// A missing list is logged here, and GetStatueInMap then adds its own warning, because it has
// found nothing either.
ScriptableStatueDataDefinitionList* ScriptableStatueDataDefinitionList::Get() {
    static engine::Ref<ScriptableStatueDataDefinitionList> cache;
    ScriptableStatueDataDefinitionList* list = ZBUtils::GetAsset(cache, kResourceName);
    if (!list) engine::Log::Info("Instance of statues in map not found");
    return list;
}
ZBScriptableBonus3DMapDataDefinitionList* ZBScriptableBonus3DMapDataDefinitionList::Get() {
    static engine::Ref<ZBScriptableBonus3DMapDataDefinitionList> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}
ZBScriptableBarrierMapDataDefinitionList* ZBScriptableBarrierMapDataDefinitionList::Get() {
    static engine::Ref<ZBScriptableBarrierMapDataDefinitionList> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

// Stops at the first match, so of two chests with one id the earlier wins. Null entries are passed
// over without a message. A missing list ends in the same log line as an unknown id.
ZBChestInMapDefinition* ZBChestInMapDefinition::GetChestInMap(std::string_view chestId) {
    if (const ZBChestInMapDefinitionList* list = ZBChestInMapDefinitionList::Get())
        for (const engine::Ref<ZBChestInMapDefinition>& entry : list->chestInMapDefinitions)
            if (ZBChestInMapDefinition* chest = entry.Get(); chest && chest->Id == chestId) return chest;
    engine::Log::Info("Requested chest_map: " + std::string(chestId) + " , but not found on the ChestInMap List");
    return nullptr;
}

// The walk goes on after a match, so a later duplicate replaces an earlier one: with ids a, b, a,
// asking for a gives the third entry.
ScriptableStatueData* ScriptableStatueData::GetStatueInMap(std::string_view id) {
    ScriptableStatueData* found = nullptr;
    if (const ScriptableStatueDataDefinitionList* list = ScriptableStatueDataDefinitionList::Get()) {
        for (const engine::Ref<ScriptableStatueData>& entry : list->statueInMapDefinitions) {
            ScriptableStatueData* statue = entry.Get();
            if (!statue) {
                // The id logged is the one asked for, since a null entry has none to show. The
                // walk covers the whole list, so this appears even when the statue is found.
                engine::Log::Error("Statue with id " + std::string(id) + "is null in statueInMapDefinitions");
                continue;
            }
            if (statue->statueId == id) found = statue;
        }
    }
    if (!found)
        engine::Log::Warning("Requested statue in map: " + std::string(id) +
                             " , but not found on the Statues/Data/Resources folder");
    return found;
}

// The last match wins here as well, but null entries are passed over silently.
ScriptableBonus3DMapData* ScriptableBonus3DMapData::GetBonusInMap(std::string_view id) {
    ScriptableBonus3DMapData* found = nullptr;
    if (const ZBScriptableBonus3DMapDataDefinitionList* list = ZBScriptableBonus3DMapDataDefinitionList::Get())
        for (const engine::Ref<ScriptableBonus3DMapData>& entry : list->bonus3DMapDefinitions)
            if (ScriptableBonus3DMapData* bonus = entry.Get(); bonus && bonus->bonusInMapId == id) found = bonus;
    if (!found)
        engine::Log::Error("Requested bonus3D in map: " + std::string(id) +
                           " , but not found on the Bonus/Data/Resources folder");
    return found;
}

// Works as GetStatueInMap does, with null entries logged and the last match kept, except that an
// unknown id is logged as an error instead of a warning.
ScriptableBarrierData* ScriptableBarrierData::GetBarrierInMap(std::string_view id) {
    ScriptableBarrierData* found = nullptr;
    if (const ZBScriptableBarrierMapDataDefinitionList* list = ZBScriptableBarrierMapDataDefinitionList::Get()) {
        for (const engine::Ref<ScriptableBarrierData>& entry : list->barrierAssetList) {
            ScriptableBarrierData* barrier = entry.Get();
            if (!barrier) {
                engine::Log::Error("barrier with id " + std::string(id) + "is null in barrierAssetList");
                continue;
            }
            if (barrier->barrierId == id) found = barrier;
        }
    }
    if (!found)
        engine::Log::Error("Requested Barrier in map: " + std::string(id) +
                           " , but not found on the Barrier/Data/Resources folder");
    return found;
}
