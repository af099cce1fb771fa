#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Color.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ZBSpells.h"
#include "profile/ProfileFwd.h"
#include "profile/ZBQuestTypes.h"

class ZBStorePurchaseDefinition;

// The quest definitions: editor data, loaded once from "ScriptableQuest".

// One challenge kind and the text that describes it: {0} amount, {1} level name, {2} spell name.
class ZBQuestChallengeScriptable : public engine::DataAsset {
    ZB_TYPE(ZBQuestChallengeScriptable, engine::DataAsset)
public:
    QuestChallenge challenge = QuestChallenge::LetXPawnsFallToTheWater;
    engine::loc::LocalizedString description;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, challenge);
        ZB_FIELD(v, description);
    }
};

class QuestRewardScriptable : public engine::DataAsset {
    ZB_TYPE(QuestRewardScriptable, engine::DataAsset)
public:
    int32_t gemsToDuplicateReward = 0;
    engine::Ref<ZBStorePurchaseDefinition> storePurchaseDefinition;  // set: the reward is this chest
    engine::Ref<engine::DataAsset> typeOfReward;  // a currency definition, an upgrade card or a boon
    int32_t amount = 0;
    std::vector<float> rewardMultipliersPerLevel;  // empty: the quest's own multipliers serve

    void Fields(engine::FieldVisitor& v) override;
    // The entry at level, the last one past the end; 0 without a table.
    float GetRewardMultiplier(int32_t level) const;
};

struct QuestData {
    engine::Ref<ZBQuestChallengeScriptable> challengeData;
    int32_t stars = 1;
    int32_t bigChestProgress = 1;
    std::vector<engine::Ref<QuestRewardScriptable>> rewardData;
    bool daily = false;
    bool mandatory = false;
    bool showsInAfterAction = true;
    std::vector<int32_t> spellsRequired;  // spell indices
    int32_t biomeRequired = -1;           // island; -1 for any
    std::vector<QuestChallenge> incopatibleChallenges;
    float ammount = 0.0f;  // the goal
    engine::Ref<ScriptableLevelData> level;
    engine::Ref<ZBSpells> spell;

    void Fields(engine::FieldVisitor& v);
    // False when the challenge asset is missing.
    bool HasChallenge(QuestChallenge kind) const;
    std::string GetDescription() const;
};

struct QuestGodData {
    QuestGod god = QuestGod::Zeus;
    int32_t questsToBigChestReward = 0;
    engine::Ref<QuestRewardScriptable> rewardBigChest;
    int32_t bigChestStarAmount = 0;
    std::vector<QuestData> questData;

    void Fields(engine::FieldVisitor& v);
    // The first definition of that kind; none, with an error, otherwise.
    const QuestData* GetQuest(QuestChallenge challenge) const;
};

class ZBQuestScriptable : public engine::DataAsset {
    ZB_TYPE(ZBQuestScriptable, engine::DataAsset)
public:
    static constexpr std::string_view kResourceName = "ScriptableQuest";

    int64_t questMaxDuration = 86400000;  // ms: the length of a quest period
    std::vector<float> rewardMultipliersPerLevel;
    int32_t gemsToRestart = 0;
    std::vector<QuestGodData> godData;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    static ZBQuestScriptable* Get();
    // The god's definitions, or none.
    const QuestGodData* GetData(QuestGod god) const;
    int32_t GetDataIndex(QuestGod god) const;
    // The entry at level, the last one past the end; 1 without a table.
    float GetRewardMultiplier(int32_t level) const;
};

// How a god's quest screen looks.
class ZBQuestQuestGodData : public engine::DataAsset {
    ZB_TYPE(ZBQuestQuestGodData, engine::DataAsset)
public:
    QuestGod god = QuestGod::Zeus;
    engine::loc::LocalizedString localizedName;
    std::string background;            // sprite names; empty: the window's own
    std::string barDecoration;
    std::string barClaimedBackground;
    engine::loc::LocalizedString progressCompleteTitle;
    engine::Color progressTitleColor;
    engine::Color progressColor;

    void Fields(engine::FieldVisitor& v) override;

    // The god of the island holding the player's last unlocked level; the first island's
    // before any level is unlocked, null without islands or a profile.
    static ZBQuestQuestGodData* GetGodDataForLastUnlockedLevel();
};
