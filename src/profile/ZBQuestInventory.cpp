/*
 * Turns gameplay reports into progress on the challenges each god has on offer. A Register hook or
 * AddProgress call on the inventory goes to every god, then to that god's challenges of the
 * reported kind, where level, spell and threshold filters decide whether it counts. Goals come
 * from the quest definitions, and EnsureGoal fetches them before progress is added, so a challenge
 * without a definition stays still. Win challenges about spells also read spellsCasted, which
 * holds the casts since the last RegisterRoundStart, so a round must start there and report its
 * casts before its completion.
 */
#include "profile/ZBQuestInventory.h"

#include <algorithm>
#include <cstddef>

#include "core/ZBTime.h"
#include "core/ZBAppContext.h"
#include "core/ZBHazzardType.h"
#include "core/ZBPawnType.h"
#include "profile/ZBSpells.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBLevelCompletion.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBQuestScriptable.h"
#include "profile/map/ZBMapBuildingProgress.h"

// ---- Challenge -----------------------------------------------------------------------------

void ZBQuestInventoryChallenge::SetGoal(const QuestData& data) {
    // Only the definition's side is copied. The amount and the completed flag stay as they were,
    // and completed is worked out again at the next report that counts.
    goal = data.ammount;
    bigChestProgress = data.bigChestProgress;
    const ScriptableLevelData* levelData = data.level.Get();
    // A definition without a level or spell leaves an empty text, which no named report matches:
    // such a challenge moves only on reports that name none.
    level = levelData ? levelData->levelId : std::string();
    const ZBSpells* spellData = data.spell.Get();
    spell = spellData ? spellData->shortName : std::string();
    showsInAfterAction = data.showsInAfterAction;
    goalUpdated = true;
}

// The filters run before anything changes, so a refused report leaves amount and completed
// untouched.
bool ZBQuestInventoryChallenge::AddProgress(int32_t progress, std::string_view levelId, std::string_view spellName) {
    if (!levelId.empty() && levelId != level) return false;
    if (!spellName.empty() && spellName != spell) return false;
    // For threshold kinds a single report must reach the goal by itself. With a goal of 5000, a
    // report of 4000 adds nothing, and two of them do not add up to a completion; a report of 6000
    // completes it.
    if (IsThresholdChallenge(questId) && goal > static_cast<float>(progress)) return false;
    amount += progress;
    // The goal is a float and the amount whole, so a goal of 2.5 is still open at 2 and met at 3.
    completed = goal <= static_cast<float>(amount);
    return true;
}

// ---- God -----------------------------------------------------------------------------------

const QuestGodData* ZBQuestInventoryGod::GodData() const {
    // This does not load anything: it gives null until CheckData has run. The result points into
    // the asset's own list, so use it at once and do not store it.
    const ZBQuestScriptable* quests = questScriptable.Get();
    if (!quests || godDataIndex < 0 || static_cast<size_t>(godDataIndex) >= quests->godData.size()) return nullptr;
    return &quests->godData[static_cast<size_t>(godDataIndex)];
}

void ZBQuestInventoryGod::CheckData() {
    // A handle: once the resources are cleared it reads null and the definitions load again.
    if (questScriptable.Get()) return;
    questScriptable = ZBQuestScriptable::Get();
    // The index belongs to the asset just fetched, so both are set together. A missing asset or an
    // unlisted god leaves -1, which GodData turns into null.
    godDataIndex = questScriptable ? questScriptable->GetDataIndex(god) : -1;
}

// The goal is fetched once per process, after which the flag answers at once. On failure the flag
// stays false, so a later call tries again.
bool ZBQuestInventoryGod::EnsureGoal(ZBQuestInventoryChallenge& challenge) {
    if (challenge.IsGoalUpdated()) return true;
    CheckData();
    const QuestGodData* data = GodData();
    if (!data) return false;
    const QuestData* quest = data->GetQuest(challenge.questId);
    if (!quest) return false;
    challenge.SetGoal(*quest);
    return true;
}

void ZBQuestInventoryGod::Init() {
    CheckData();
    // Without definitions every EnsureGoal below would fail after another attempt to fetch the
    // asset, so the loop is skipped.
    if (!GodData()) return;
    for (ZBQuestInventoryChallenge& challenge : challenges) EnsureGoal(challenge);
}

// All challenges of the kind receive the report, claimed ones included. Only the step from open to
// completed is counted: with a goal of 3 and three reports of 2, the amount goes 2, 4, 6 and
// completedQuestAmount rises once, at 4.
bool ZBQuestInventoryGod::AddProgress(QuestChallenge questId, int32_t amount, std::string_view levelId,
                                      std::string_view spellName) {
    bool anyCompleted = false;
    for (ZBQuestInventoryChallenge& challenge : challenges) {
        if (challenge.questId != questId) continue;
        // Without a goal a challenge would complete at once: it waits for its definition.
        if (!EnsureGoal(challenge)) continue;
        const bool wasCompleted = challenge.completed;
        challenge.AddProgress(amount, levelId, spellName);
        if (!wasCompleted && challenge.completed) {
            completedQuestAmount += 1;
            anyCompleted = true;
        }
    }
    return anyCompleted;
}

// Gives the first challenge of the kind. The pointer leads into the challenges vector, so
// ClearChallenges or AddChallenges can leave it dangling.
ZBQuestInventoryChallenge* ZBQuestInventoryGod::GetChallenge(QuestChallenge type) {
    for (ZBQuestInventoryChallenge& challenge : challenges)
        if (challenge.questId == type) return &challenge;
    return nullptr;
}

bool ZBQuestInventoryGod::HasReadyToClaimChallenges() const {
    return std::any_of(challenges.begin(), challenges.end(),
                       [](const ZBQuestInventoryChallenge& c) { return c.completed && !c.claimed; });
}

// Only the claimed count starts over with the list; bigClaimedQuestAmount and completedQuestAmount
// carry on.
void ZBQuestInventoryGod::ClearChallenges() {
    challenges.clear();
    claimedQuestAmount = 0;
}

// Appends without looking for kinds already held. The argument must not be this god's own
// challenges vector, because insert does not allow a range from the vector it grows.
void ZBQuestInventoryGod::AddChallenges(const std::vector<ZBQuestInventoryChallenge>& newChallenges) {
    challenges.insert(challenges.end(), newChallenges.begin(), newChallenges.end());
}

// ---- Inventory -----------------------------------------------------------------------------

namespace {
// Not owned: whoever sets it must set null again before the record is destroyed.
ZBQuestInventory* testInventory = nullptr;
}

void ZBQuestInventory::SetCurrentForTests(ZBQuestInventory* quests) { testInventory = quests; }

ZBQuestInventory* ZBQuestInventory::Current() {
    if (testInventory) return testInventory;
    // HasProfile is asked first, so a missing profile ends in null before ZBPlayerProfile::Get is
    // reached.
    const ZBGameAccountsManager* accounts = ZBAppContext::Current().gameAccounts.Get();
    if (!accounts || !accounts->HasProfile()) return nullptr;
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    return profile && profile->questInventory ? &*profile->questInventory : nullptr;
}

void ZBQuestInventory::Init() {
    // Goals are refreshed on every call and before the login report. The flag then keeps a
    // repeated Init from giving the login progress twice.
    for (ZBQuestInventoryGod& god : gods) god.Init();
    if (alreadyInit) return;
    alreadyInit = true;
    if (completeTutorialQuest) AddProgress(QuestChallenge::Login, 1);
}

bool ZBQuestInventory::AddProgress(QuestChallenge questId, int32_t amount, std::string_view levelId,
                                   std::string_view spellName) {
    bool anyCompleted = false;
    // There is no early exit, since a completion at one god must not keep the report from the gods
    // after it.
    for (ZBQuestInventoryGod& god : gods)
        if (god.AddProgress(questId, amount, levelId, spellName)) anyCompleted = true;
    return anyCompleted;
}

bool ZBQuestInventory::AddProgress(QuestChallenge questId, int32_t amount, const ScriptableLevelData* level,
                                   std::string_view spellName) {
    // A null level becomes an empty text, which makes the report untied rather than dropping it.
    return AddProgress(questId, amount, level ? std::string_view(level->levelId) : std::string_view(), spellName);
}

void ZBQuestInventory::CheckDailyReset() {
    const int64_t now = ZBTime::NowMillis();
    // A clock set back restarts the day without a new choice: daily offers never come twice.
    if (now < lastDailyQuestStart) {
        lastDailyQuestStart = now;
        return;
    }
    // With the default start of 0 the first check already finds the period over. The new period
    // runs from the moment of the check, not from the old boundary: a check 30 hours after the
    // start makes the next reset due at 54 hours.
    if (now - lastDailyQuestStart < kDailyPeriodMillis) return;
    lastDailyQuestStart = now;
    dailyQuestsSelected = false;
}

void ZBQuestInventory::CompleteTutorialQuest(ZBPlayerProfile& owner) {
    completeTutorialQuest = true;
    owner.Save();
}

// Repeated casts are stored again, which does no harm: the list is only searched and tested for
// being empty.
void ZBQuestInventory::RegisterSpellCast(std::string_view spellName) {
    AddProgress(QuestChallenge::CastXSpellYTimes, 1, std::string_view(), spellName);
    spellsCasted.emplace_back(spellName);
}

void ZBQuestInventory::RegisterSpellCast(const ZBSpells& spell) { RegisterSpellCast(spell.shortName); }

bool ZBQuestInventory::AddProgress(QuestChallenge questId, int32_t amount, const ScriptableLevelData* level,
                                   const ZBSpells* spell) {
    return AddProgress(questId, amount, level, spell ? std::string_view(spell->shortName) : std::string_view());
}

void ZBQuestInventory::RegisterLevelCompletion(const ZBLevelCompletion& completion, const ScriptableLevelData* level) {
    const std::string_view levelId = level ? std::string_view(level->levelId) : std::string_view();

    int32_t saved = 0;
    // The sum takes in all pawn types, so bombers count here and once more in their own challenge
    // below.
    for (const int32_t count : completion.atGoalPerType) saved += count;
    AddProgress(QuestChallenge::SaveXFollowers, saved);
    constexpr size_t kBomber = static_cast<size_t>(ZBPawnType::PawnBomber);
    // The list may be too short to have an entry for bombers.
    if (completion.atGoalPerType.size() > kBomber)
        AddProgress(QuestChallenge::GetXBombersToTheGoal, completion.atGoalPerType[kBomber]);

    // Followers and bombers count for a lost level too; everything below needs a victory.
    if (!completion.victory) return;

    const int32_t bonus = completion.bonus;
    const int32_t score = completion.score;
    if (completion.earnedStars > 2) AddProgress(QuestChallenge::Get3StarsAtXLevel, 1, levelId);
    if (bonus <= 0) {
        levelPerfectCombo = 0;
    } else {
        levelPerfectCombo += 1;
        AddProgress(QuestChallenge::GetPerfectAtXLevel, 1, levelId);
        // The report carries the length of the streak, not 1: the third perfect level in a row
        // reports 3.
        AddProgress(QuestChallenge::GetPerfectInXLevelsInARow, levelPerfectCombo);
    }
    AddProgress(QuestChallenge::GetXScoreOrHigherAtLevel, score, levelId);
    AddProgress(QuestChallenge::GetXScore, score);
    AddProgress(QuestChallenge::GetXScoreOrHigher, score);
    AddProgress(QuestChallenge::GetXStars, completion.earnedStars);

    // Each "win without that spell" challenge asks about its own spell, so it is counted one
    // by one; the god's completed count does not move on this path.
    for (ZBQuestInventoryGod& god : gods)
        for (ZBQuestInventoryChallenge& challenge : god.challenges) {
            if (challenge.questId != QuestChallenge::WinXLevelWihtoutYSpell) continue;
            // The spell is the definition's: known only once the goal is.
            if (!god.EnsureGoal(challenge)) continue;
            if (std::find(spellsCasted.begin(), spellsCasted.end(), challenge.spell) != spellsCasted.end()) continue;
            // Passing the challenge's own spell satisfies the spell filter, so only the level can
            // still refuse the win.
            challenge.AddProgress(1, levelId, challenge.spell);
        }

    if (spellsCasted.empty()) AddProgress(QuestChallenge::WinXLevelWihtoutSpells, 1, levelId);
}

bool ZBQuestInventory::AddBlockedWithShield(ZBHazzardType hazzardType, int32_t amount) {
    bool anyCompleted = false;
    if (hazzardType == ZBHazzardType::Cannonball && AddProgress(QuestChallenge::BlockXCannonballs, amount))
        anyCompleted = true;
    // A cannonball counts for both kinds, so this second report must not depend on the result of
    // the first.
    if (AddProgress(QuestChallenge::BlockXWithShield, amount)) anyCompleted = true;
    return anyCompleted;
}

void ZBQuestInventory::RegisterStatueBuilt(const ZBStatuesInMapProgress& statue) {
    // One report per call, whatever the level reached; level 0 gives none.
    if (statue.statueLevel > 0) AddProgress(QuestChallenge::UpgradeXStatues, 1);
}

void ZBQuestInventory::RegisterUpgrade(const ZBSpells* attachedSpell) {
    if (attachedSpell) AddProgress(QuestChallenge::UpgradeXSpells, 1);
}

void ZBQuestInventory::RegisterCurrencyIncrement(CurrencyTypes itemId, int32_t inAmount, std::string_view contextType) {
    switch (itemId) {
        case CurrencyTypes::Coins:
            AddProgress(QuestChallenge::CollectXCoins, inAmount);
            break;
        case CurrencyTypes::Gems:
            // Gems count only under the listed context texts; under any other they are ignored.
            if (std::find(fromMapContextTypes.begin(), fromMapContextTypes.end(), contextType) !=
                fromMapContextTypes.end())
                AddProgress(QuestChallenge::CollectXGemsFromMap, inAmount);
            break;
        case CurrencyTypes::Stars:
            AddProgress(QuestChallenge::GetXStars, inAmount);
            break;
        default:
            break;
    }
}

void ZBQuestInventory::RegisterShardIncrement(std::string_view, int32_t amount, std::string_view) {
    AddProgress(QuestChallenge::GetXShards, amount);
}

void ZBQuestInventory::RegisterBoonDecrement(BoonsType, int32_t amount, std::string_view) {
    AddProgress(QuestChallenge::UseXBoons, amount);
}

bool ZBQuestInventory::HasReadyToClaimChallenges() const {
    return std::any_of(gods.begin(), gods.end(),
                       [](const ZBQuestInventoryGod& g) { return g.HasReadyToClaimChallenges(); });
}

// The order of gods decides when several hold the same kind: a claimed challenge at the first god
// hides a claimable one at the second from both checks below.
const ZBQuestInventoryChallenge* ZBQuestInventory::FirstHolding(QuestChallenge questId) const {
    for (const ZBQuestInventoryGod& god : gods)
        for (const ZBQuestInventoryChallenge& challenge : god.challenges)
            if (challenge.questId == questId) return &challenge;
    return nullptr;
}

bool ZBQuestInventory::CheckQuestReadyToClaim(QuestChallenge questId) const {
    const ZBQuestInventoryChallenge* challenge = FirstHolding(questId);
    return challenge && challenge->completed && !challenge->claimed;
}

bool ZBQuestInventory::CheckQuestRewardWasClaimed(QuestChallenge questId) const {
    const ZBQuestInventoryChallenge* challenge = FirstHolding(questId);
    return challenge && challenge->completed && challenge->claimed;
}

ZBQuestInventoryGod& ZBQuestInventory::GetGod(QuestGod god) {
    for (ZBQuestInventoryGod& entry : gods)
        if (entry.god == god) return entry;
    // Growing the vector can move every entry, so references from earlier GetGod calls may dangle
    // after this. Do not call it while looping over gods.
    ZBQuestInventoryGod& added = gods.emplace_back();
    added.god = god;
    return added;
}
