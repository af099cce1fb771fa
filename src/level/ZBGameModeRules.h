#pragma once

#include <cstdint>
#include <vector>

#include "core/ZBCameraMovTypes.h"
#include "level/ZBGameModes.h"
#include "core/ZBRoundState.h"
#include "level/ZBRoundScores.h"
#include "pawns/PawnStatScriptableOverride.h"
#include "level/ZBLevelRules.h"
#include "pawns/ZBPawnNavConfig.h"
#include "level/ZBDrainGoal.h"
#include "profile/ProfileFwd.h"

// The rule kinds of a game mode. Each is its own data asset; applied, it writes its settings
// into the live level root's rules record (the camera rule into the level's camera rig), and
// does nothing without a root. Rules run once per level visit, in the mode's list order.

class ZBGameModeRuleApplySpellsOnRunConfigs : public ZBGameModeRuleData {
    ZB_TYPE(ZBGameModeRuleApplySpellsOnRunConfigs, ZBGameModeRuleData)
public:
    bool canApplyOnRoundStart = true;
    bool canApplyOnRun = false;
    bool canApplyOnWayPoint = false;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void WriteRules(ZBLevelRules& rules) const override;
};

class ZBGameModeRuleCameraConfig : public ZBGameModeRuleData {
    ZB_TYPE(ZBGameModeRuleCameraConfig, ZBGameModeRuleData)
public:
    ZBCameraMovTypes movType = ZBCameraMovTypes::Drag;
    bool enableAutoZoom = false;
    bool enableManualPitch = false;
    bool enableManualYaw = false;
    bool enableManualZoom = false;

    void Fields(engine::FieldVisitor& v) override;
    void ApplyRule(ZBGameManager& root) override;
};

class ZBGameModeRuleChangeTileGroupOnTap : public ZBGameModeRuleData {
    ZB_TYPE(ZBGameModeRuleChangeTileGroupOnTap, ZBGameModeRuleData)
public:
    bool canChangeTileGroupByGhost = true;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void WriteRules(ZBLevelRules& rules) const override;
};

class ZBGameModeRuleEndGame : public ZBGameModeRuleData {
    ZB_TYPE(ZBGameModeRuleEndGame, ZBGameModeRuleData)
public:
    static constexpr const char* kStarsWarning = "stars can only be 2 of 4, fixing...";

    int pawnsNeededToWin = 20;
    int extraStarsAmount = 3;
    std::vector<ZBStarWinningCondition> winStarCondition;
    ZBDrainGoal drainGoal;

    void Fields(engine::FieldVisitor& v) override;

    void OnLoaded() override { Validate(); }
    // The authoring fix-up, run on load since there is no editor: only 2 or 4 extra stars,
    // and a given condition list follows that count.
    void Validate();

protected:
    void WriteRules(ZBLevelRules& rules) const override;
};

class ZBGameModeRuleEnergyCostPerRound : public ZBGameModeRuleData {
    ZB_TYPE(ZBGameModeRuleEnergyCostPerRound, ZBGameModeRuleData)
public:
    int energyCost = 1;

    void Fields(engine::FieldVisitor& v) override;

    // What a visit to the level costs, from its game mode (the default mode when it has none),
    // before the level is loaded: the map asks it of a tapped level. A mode without the rule
    // keeps the rules' default.
    static int CostOf(const ScriptableLevelData* level);

protected:
    void WriteRules(ZBLevelRules& rules) const override;
};

class ZBGameModeRuleKillStreakPawnsAmount : public ZBGameModeRuleData {
    ZB_TYPE(ZBGameModeRuleKillStreakPawnsAmount, ZBGameModeRuleData)
public:
    int killStreakPawnsAmount = 1;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void WriteRules(ZBLevelRules& rules) const override;
};

class ZBGameModeRuleOverrideStatsForPawns : public ZBGameModeRuleData {
    ZB_TYPE(ZBGameModeRuleOverrideStatsForPawns, ZBGameModeRuleData)
public:
    std::vector<PawnStatScriptableOverride> statsPerPawnsOverride;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void WriteRules(ZBLevelRules& rules) const override;
};

enum class ZBPawnDieBehaviours : int32_t { normal = 0, ReappearAtSpawner = 1, ReapperAtWayPoint = 2 };

class ZBGameModeRulePawnDieBehaviour : public ZBGameModeRuleData {
    ZB_TYPE(ZBGameModeRulePawnDieBehaviour, ZBGameModeRuleData)
public:
    static constexpr const char* kApplyingMessage = "Applying pawnDieBehaviourRule";

    ZBPawnDieBehaviours dieBehaviour = ZBPawnDieBehaviours::normal;

    void Fields(engine::FieldVisitor& v) override;
    // Only logs: no die behaviour other than the normal one exists.
    void ApplyRule(ZBGameManager& root) override;
};

class ZBGameModeRulePawnMovements : public ZBGameModeRuleData {
    ZB_TYPE(ZBGameModeRulePawnMovements, ZBGameModeRuleData)
public:
    PlodlinsNavEntityConfig defaultNavConsiderForEspecialPawns = PlodlinsNavEntityConfig::ConsiderAsNormalPawn;
    bool defaultPlodletsCollWithEspecialUnits = false;
    std::vector<ZBPlodlinsCollisionsWithOthersConfigs> collConfigsPerPawnType;
    bool specialPawnIgnorePawnsCollision = false;
    bool ignorePawnsPreventFalling = false;
    bool hideUIPawns = false;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void WriteRules(ZBLevelRules& rules) const override;
};

class ZBGameModeRuleScore : public ZBGameModeRuleData {
    ZB_TYPE(ZBGameModeRuleScore, ZBGameModeRuleData)
public:
    bool pawnEnterGoalCanScore = true;
    bool especialPawnsCanScore = true;
    bool spellsCastingCanScore = true;
    bool endOfRoundCanScore = true;
    bool useScorePerSecond = false;
    int scorePerSecond = 0;
    std::vector<ZBGameState> validGameStatesForScorePerSecond;
    bool countWaitingStateOnlyOnWayPoints = true;
    bool pawnsOnGoalNeedUniquePawns = true;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void WriteRules(ZBLevelRules& rules) const override;
};

class ZBGameModeRuleSendPawnsControlsType : public ZBGameModeRuleData {
    ZB_TYPE(ZBGameModeRuleSendPawnsControlsType, ZBGameModeRuleData)
public:
    bool canSendNormalPawnsAnywhere = true;
    bool canSendSpecialPawnsAnywhere = true;
    bool considerSpellsAsNormalPawns = true;
    bool snapSendToTilesCenter = true;
    bool forcePawnsSnapToTargetPosition = false;
    bool canChangePawnSelectionWhileEspecialPawnMoving = false;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void WriteRules(ZBLevelRules& rules) const override;
};

class ZBGameModeRuleSpawnType : public ZBGameModeRuleData {
    ZB_TYPE(ZBGameModeRuleSpawnType, ZBGameModeRuleData)
public:
    SpawnTypes spawnType = SpawnTypes::AtRoundStart;
    float delayBetweenPawns = 0.0f;
    bool limitPawnsAliveAtSameTime = false;
    int maxPawnsAliveAtSameTime = 0;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void WriteRules(ZBLevelRules& rules) const override;
};

class ZBGameModeRuleSpellsAmountPerRound : public ZBGameModeRuleData {
    ZB_TYPE(ZBGameModeRuleSpellsAmountPerRound, ZBGameModeRuleData)
public:
    int spellsAmountPerRound = 1;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void WriteRules(ZBLevelRules& rules) const override;
};
