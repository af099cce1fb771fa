/*
 * Describes the quest assets to the serializer, checks them on validation and answers lookups in
 * them. A lookup runs from ZBQuestScriptable::Get through the god's entry to the first quest of a
 * challenge kind, and the pointers returned lead into the asset's own vectors, so they last no
 * longer than those. Reward multipliers come from per-level tables that share one clamping rule
 * but differ in what an empty table gives.
 */
#include "profile/ZBQuestScriptable.h"

#include <string>

#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBActiveIslandsScriptable.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"

ZB_REGISTER_ASSET(ZBQuestChallengeScriptable);
ZB_REGISTER_ASSET(QuestRewardScriptable);
ZB_REGISTER_ASSET(ZBQuestScriptable);
ZB_REGISTER_ASSET(ZBQuestQuestGodData);

namespace {

// The entry at level, the last one past the end.
float MultiplierAt(const std::vector<float>& table, int32_t level, float none) {
    // The empty case must leave first, because size() - 1 below would wrap around. For a table of
    // 1, 1.5 and 2, level -3 gives 1, level 1 gives 1.5 and level 9 gives 2.
    if (table.empty()) return none;
    if (level < 0) level = 0;
    const size_t at = static_cast<size_t>(level) < table.size() ? static_cast<size_t>(level) : table.size() - 1;
    return table[at];
}

// A value without a name is shown as its number, so the error text still tells which kind was
// asked for.
std::string KindName(QuestChallenge kind) {
    if (const std::optional<std::string_view> name = ZBEnumToName(kind)) return std::string(*name);
    return std::to_string(static_cast<int32_t>(kind));
}

}  // namespace

void QuestRewardScriptable::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, gemsToDuplicateReward);
    ZB_FIELD(v, storePurchaseDefinition);
    ZB_FIELD(v, typeOfReward);
    ZB_FIELD(v, amount);
    ZB_FIELD(v, rewardMultipliersPerLevel);
}

float QuestRewardScriptable::GetRewardMultiplier(int32_t level) const {
    // An empty table gives 0 here, not the neutral 1 of the quest asset, so the result should not
    // be multiplied in without checking that the table has entries.
    return MultiplierAt(rewardMultipliersPerLevel, level, 0.0f);
}

void QuestData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, challengeData);
    ZB_FIELD(v, stars);
    ZB_FIELD(v, bigChestProgress);
    ZB_FIELD(v, rewardData);
    ZB_FIELD(v, daily);
    ZB_FIELD(v, mandatory);
    ZB_FIELD(v, showsInAfterAction);
    ZB_FIELD(v, spellsRequired);
    ZB_FIELD(v, biomeRequired);
    ZB_FIELD(v, incopatibleChallenges);
    ZB_FIELD(v, ammount);
    ZB_FIELD(v, level);
    ZB_FIELD(v, spell);
}

bool QuestData::HasChallenge(QuestChallenge kind) const {
    const ZBQuestChallengeScriptable* data = challengeData.Get();
    return data && data->challenge == kind;
}

std::string QuestData::GetDescription() const {
    const ZBQuestChallengeScriptable* data = challengeData.Get();
    if (!data) return {};
    // Level and spell are optional: a missing one puts an empty text in its place, while a missing
    // challenge asset empties the whole description.
    const ScriptableLevelData* levelData = level.Get();
    const ZBSpells* spellData = spell.Get();
    return data->description.GetLocalizedString(ammount, levelData ? levelData->lvlName : std::string(),
                                                spellData ? spellData->locName.GetLocalizedString() : std::string());
}

void QuestGodData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, god);
    ZB_FIELD(v, questsToBigChestReward);
    ZB_FIELD(v, rewardBigChest);
    ZB_FIELD(v, bigChestStarAmount);
    ZB_FIELD(v, questData);
}

// Each miss is logged as an error, so this is meant for kinds the god is expected to have, not for
// probing.
const QuestData* QuestGodData::GetQuest(QuestChallenge challenge) const {
    for (const QuestData& quest : questData)
        if (quest.HasChallenge(challenge)) return &quest;
    const std::optional<std::string_view> godName = ZBEnumToName(god);
    ZBDebug::New("QuestGodData")
        .Error("Challenge " + KindName(challenge) + " data not found for " + std::string(godName.value_or("?")));
    return nullptr;
}

void ZBQuestScriptable::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, questMaxDuration);
    ZB_FIELD(v, rewardMultipliersPerLevel);
    ZB_FIELD(v, gemsToRestart);
    ZB_FIELD(v, godData);
}

void ZBQuestScriptable::Validate(engine::ValidationContext& ctx) {
    // A period of 0 or less would count as over at every check. The message is built before
    // Restore is given the field, so it quotes the refused value.
    if (questMaxDuration <= 0) {
        ctx.Reject("questMaxDuration", "must be above 0 ms, got " + std::to_string(questMaxDuration));
        ctx.Restore("questMaxDuration", questMaxDuration);
    }
    // A quest without its challenge asset can never be offered or counted.
    for (size_t g = 0; g < godData.size(); ++g)
        for (size_t q = 0; q < godData[g].questData.size(); ++q)
            if (!godData[g].questData[q].challengeData)
                ctx.Reject("godData[" + std::to_string(g) + "].questData[" + std::to_string(q) + "].challengeData",
                           "names no challenge");
}

ZBQuestScriptable* ZBQuestScriptable::Get() {
    // The handle is static, so all callers share it and later calls pass GetAsset the same one.
    // Callers still have to allow for null.
    static engine::Ref<ZBQuestScriptable> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

// With two entries for one god the first wins. The index holds only for this asset's present
// order.
int32_t ZBQuestScriptable::GetDataIndex(QuestGod god) const {
    for (size_t i = 0; i < godData.size(); ++i)
        if (godData[i].god == god) return static_cast<int32_t>(i);
    return -1;
}

const QuestGodData* ZBQuestScriptable::GetData(QuestGod god) const {
    const int32_t at = GetDataIndex(god);
    return at < 0 ? nullptr : &godData[static_cast<size_t>(at)];
}

float ZBQuestScriptable::GetRewardMultiplier(int32_t level) const {
    // Without a table the factor is 1, which leaves the reward as defined: an amount of 50 claimed
    // double pays 100.
    return MultiplierAt(rewardMultipliersPerLevel, level, 1.0f);
}

void ZBQuestQuestGodData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, god);
    ZB_FIELD(v, localizedName);
    ZB_FIELD(v, background);
    ZB_FIELD(v, barDecoration);
    ZB_FIELD(v, barClaimedBackground);
    ZB_FIELD(v, progressCompleteTitle);
    ZB_FIELD(v, progressTitleColor);
    ZB_FIELD(v, progressColor);
}

ZBQuestQuestGodData* ZBQuestQuestGodData::GetGodDataForLastUnlockedLevel() {
    // A missing profile, biome or quest god does not end the search here; each falls through to
    // the walk below.
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (profile)
        if (ZBMap3DBiomeData* biome = ZBMap3DBiomeData::GetBiomeForLevel(profile->GetLastUnlockedLevelId()))
            if (ZBQuestQuestGodData* god = biome->questGod.Get()) return god;
    // Islands that are empty or have no quest god are passed over: if only the third has one, that
    // is the result.
    for (const engine::Ref<ZBMap3DBiomeData>& biome : ZBMap3DBiomeData::GetBiomes())
        if (biome && biome->questGod) return biome->questGod.Get();
    return nullptr;
}
