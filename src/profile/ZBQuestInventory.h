#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "core/BoonsType.h"
#include "core/CurrencyTypes.h"
#include "profile/ProfileFwd.h"
#include "profile/ZBQuestTypes.h"

class ZBQuestScriptable;
struct QuestData;
struct QuestGodData;
struct ZBStatuesInMapProgress;
struct ZBLevelCompletion;
enum class ZBHazzardType : int32_t;

// Levels are reported by id and spells by short name; an empty text is "none".

// One offered challenge of a god and its progress.
struct ZBQuestInventoryChallenge {
    QuestChallenge questId = QuestChallenge::LetXPawnsFallToTheWater;
    int32_t amount = 0;
    int32_t bigChestProgress = 1;
    float goal = 0.0f;
    std::string level;
    std::string spell;
    bool completed = false;
    bool claimed = false;
    bool showsInAfterAction = true;
    int32_t reward = -1;
    // Run time: goal, level, spell and flags came from the definition in this process.
    bool goalUpdated = false;

    void SetGoal(const QuestData& data);
    bool IsGoalUpdated() const { return goalUpdated; }
    // A report tied to a level or spell counts only for a challenge tied to the same one;
    // an untied report counts for every challenge of the kind. True when it counted.
    bool AddProgress(int32_t progress, std::string_view levelId, std::string_view spellName);
};

struct ZBQuestInventoryGod {
    QuestGod god = QuestGod::Zeus;
    std::vector<ZBQuestInventoryChallenge> challenges;
    int32_t claimedQuestAmount = 0;
    int32_t bigClaimedQuestAmount = 0;
    int32_t completedQuestAmount = 0;
    // Run time: the definitions, loaded on first need.
    engine::Ref<ZBQuestScriptable> questScriptable;
    int32_t godDataIndex = -1;  // into questScriptable's godData

    // The god's definitions, or null when there are none.
    const QuestGodData* GodData() const;
    void CheckData();
    void Init();
    // True when a challenge became completed.
    bool AddProgress(QuestChallenge questId, int32_t amount, std::string_view levelId, std::string_view spellName);
    ZBQuestInventoryChallenge* GetChallenge(QuestChallenge type);
    bool HasReadyToClaimChallenges() const;
    void ClearChallenges();
    void AddChallenges(const std::vector<ZBQuestInventoryChallenge>& newChallenges);

    // Takes the goal from the god's definition of the challenge's kind when it has none yet;
    // false when there is no definition.
    bool EnsureGoal(ZBQuestInventoryChallenge& challenge);
};

// The player's quests, kept in the profile. The hooks update the challenges in memory; saving
// is the caller's, except CompleteTutorialQuest.
struct ZBQuestInventory {
    static constexpr int64_t kDailyPeriodMillis = 86400000;

    int64_t lastDailyQuestStart = 0;  // Unix ms
    int64_t lastQuestStart = 0;       // Unix ms
    int32_t levelPerfectCombo = 0;
    bool completeTutorialQuest = false;
    bool dailyQuestsSelected = false;
    std::vector<ZBQuestInventoryGod> gods;
    // Run time.
    std::vector<std::string> fromMapContextTypes{"start_round", "collect_statue"};
    std::vector<std::string> spellsCasted;  // short names, this round
    bool alreadyInit = false;               // the login progress was given in this process

    // The loaded profile's quests; null, quietly, before a profile is loaded (tests and tools
    // that play a level without one), so gameplay can report without asking first.
    static ZBQuestInventory* Current();
    // Tests that play a level without a profile hand in their own record, and null after.
    static void SetCurrentForTests(ZBQuestInventory* quests);

    // ---- Hooks ----

    void Init();
    // The progress for every god; true when a challenge became completed.
    bool AddProgress(QuestChallenge questId, int32_t amount, std::string_view levelId = {},
                     std::string_view spellName = {});
    bool AddProgress(QuestChallenge questId, int32_t amount, const ScriptableLevelData* level,
                     std::string_view spellName = {});
    bool AddProgress(QuestChallenge questId, int32_t amount, const ScriptableLevelData* level, const ZBSpells* spell);
    void CheckDailyReset();
    // Marks the tutorial quest done and schedules its owner's save.
    void CompleteTutorialQuest(ZBPlayerProfile& owner);
    void RegisterRoundStart() { spellsCasted.clear(); }
    void RegisterSpellCast(std::string_view spellName);
    void RegisterSpellCast(const ZBSpells& spell);
    void RegisterLevelCompletion(const ZBLevelCompletion& completion, const ScriptableLevelData* level);
    bool AddBlockedWithShield(ZBHazzardType hazzardType, int32_t amount);
    void RegisterStatueBuilt(const ZBStatuesInMapProgress& statue);
    // attachedSpell: the card's spell, or null.
    void RegisterUpgrade(const ZBSpells* attachedSpell);
    void RegisterCurrencyIncrement(CurrencyTypes itemId, int32_t inAmount, std::string_view contextType);
    void RegisterCurrencyDecrement(CurrencyTypes, int32_t, std::string_view) {}
    void RegisterShardIncrement(std::string_view upgradeId, int32_t amount, std::string_view contextType);
    void RegisterShardDecrement(std::string_view, int32_t, std::string_view) {}
    void RegisterBoonIncrement(BoonsType, int32_t, std::string_view) {}
    void RegisterBoonDecrement(BoonsType boon, int32_t amount, std::string_view contextType);

    // ---- Queries ----

    bool HasReadyToClaimChallenges() const;
    // Of the first god holding a challenge of that kind; false when none holds one.
    bool CheckQuestReadyToClaim(QuestChallenge questId) const;
    bool CheckQuestRewardWasClaimed(QuestChallenge questId) const;
    // The god's entry, appended empty when missing.
    ZBQuestInventoryGod& GetGod(QuestGod god);

private:
    const ZBQuestInventoryChallenge* FirstHolding(QuestChallenge questId) const;
};
