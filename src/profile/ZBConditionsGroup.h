#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZBTileTypes.h"
#include "core/Comparisions.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "core/ZBConditionOptions.h"
#include "core/iTrapCallbackUser.h"
#include "core/iPlanksRefillUser.h"
#include "core/ZBPawnType.h"
#include "core/BoonsType.h"
#include "core/CurrencyTypes.h"
#include "profile/ProfileFwd.h"
#include "profile/ZBEventContext.h"
#include "profile/ZBQuestTypes.h"

namespace engine {
class ValidationContext;
}
class ZBBuildingData;
class ZBDialogPlayer;
class ZBEventSequence;
class ZBPlanksRefill;
class ZBPlayerProfile;
class ZBScriptableConditionGroup;
class ZBTrapController;
enum class MainMenuSubMenuTypes;

// The level objects a condition listens to. Copies start unregistered (a copy is another
// listener), and a condition that goes away takes itself off what is still alive.
class ZBConditionRegistration {
public:
    ZBConditionRegistration() = default;
    ZBConditionRegistration(const ZBConditionRegistration&) {}
    ZBConditionRegistration& operator=(const ZBConditionRegistration&) { return *this; }
    ~ZBConditionRegistration();

    engine::Ref<ZBTrapController> trap;
    engine::Ref<ZBPlanksRefill> planks;
    iTrapCallbackUser* trapUser = nullptr;
    iPlanksRefillUser* planksUser = nullptr;
};

// One designer condition: reads the live state of one subject, an asset or a system, and
// answers true or false; numeric kinds compare value1 with value2. Evaluating never throws:
// whatever a kind needs and does not find makes it false.
struct ZBCondition : public iTrapCallbackUser, public iPlanksRefillUser {
    static constexpr float kNoValue = -1234567.0f;
    enum class EspecificLevelTypes : int32_t { activeIndex = 0, levelData = 1 };

    engine::Ref<engine::Object> connectedConditionObject;
    engine::Ref<ZBUpgradeData> connectedUpgradeData;
    ZBConditionOptionsForUpgrades upgradeCondition = ZBConditionOptionsForUpgrades::cost;
    engine::Ref<ZBCurrencyDefinition> connectedCurrencyDefinition;
    engine::Ref<ScriptableLevelData> connectedLevel;
    engine::Ref<ZBEventSequence> connectedSecuence;
    ZBConditionOptionsForEventSequence secuenceCondition = ZBConditionOptionsForEventSequence::completed;
    engine::Ref<ZBChestInMapDefinition> connectedChest;
    ZBConditionOptionsForEventChest chestCondition = ZBConditionOptionsForEventChest::claimed;
    engine::Ref<ZBScriptableConditionGroup> connectedScriptableConditionsGroup;
    CurrencyTypes currencyToCheck = CurrencyTypes::NONE;
    float currencyAmountToCheck = 0.0f;
    ZBConditionOtherObjects otherConditionObjectSelected = ZBConditionOtherObjects::none;
    ZBConditionOptionsForSceneManager sceneManagerConditions = ZBConditionOptionsForSceneManager::isOnGameScene;
    bool useEspecificLevelForSceneManager = false;
    EspecificLevelTypes especificLevelType = EspecificLevelTypes::activeIndex;
    int32_t especificLevelActiveIndex = 0;
    engine::Ref<ScriptableLevelData> especificLevelData;
    ZBConditionOptionsForGameManager gameManagerConditions = ZBConditionOptionsForGameManager::IsRoundRunning;
    ZBPawnType pawnType = ZBPawnType::Invalid;
    engine::Ref<ZBSpells> gameStatsSpellToCompare;
    int32_t targetId = -1;
    bool conditionsBoolCheck = false;
    ZBTrapCallbackTypes trapEventType = ZBTrapCallbackTypes::OnActivated;
    ZBTileDir fenceDirNeeded = ZBTileDir::Forward;
    engine::Vector3 positionToCheck;
    float detectionRange = 0.0f;
    ZBConditionOptionsForInput inputConditions = ZBConditionOptionsForInput::MainMenu_ClickOverUpgradeStore;
    ZBConditionOptionsForMenuController menuConditions =
        ZBConditionOptionsForMenuController::Menu_Collections_isDetailPageOpen;
    bool useEspecificLevel = true;
    engine::Ref<ScriptableLevelData> levelForLoadout;
    engine::Ref<ZBSpells> spellIsActiveOnLoadout;
    bool useEspecificUpgrsStore = false;
    int32_t shop_ChestToCheckIfClaimed = 0;
    ZBConditionStores storeConditions = ZBConditionStores::inState;
    engine::Ref<ZBBuildingData> connectedBuildData;
    int32_t islandActiveIndex = 0;
    MainMenuSubMenuTypes subMenuType{};
    bool especificSpell = false;
    engine::Ref<ZBSpells> inGameSpellRef;
    ZBConditionOptionsForPlayerProfile playerProfileConditions = ZBConditionOptionsForPlayerProfile::haveEnoughtShards;
    engine::Ref<ZBSpells> ownedSpell;
    QuestChallenge questIdToCheck{};
    ZBConditionsOptionsForQuest questCondition = ZBConditionsOptionsForQuest::isClaimed;
    ZBConditionOptionsForIslandData islandCondition = ZBConditionOptionsForIslandData::normalStars;
    engine::Ref<ZBUpgradeData> upgradeData;
    int32_t chestMapIndex = 0;
    int32_t miniGameIdx = 0;
    BoonsType boonType = BoonsType::hint;
    ZBMapMinigameProgressStates miniGameStateNeeded = ZBMapMinigameProgressStates::Building;
    int32_t starRoadIdx = 0;
    int32_t activeLevelIdx = -1;
    ZBConditionOptionsForLevels levelCondition = ZBConditionOptionsForLevels::unlocked;
    float value1 = kNoValue;  // run time: the number compared with value2
    Comparisions operation = Comparisions::Equals;
    float value2 = 0.0f;
    bool inverse = false;
    bool debugMode = true;
    bool lastEvaluatedResult = false;  // run time, for the debug panel
    engine::Ref<ScriptableStatueData> statueData;
    int32_t neededStatueLevel = 0;
    engine::Ref<ScriptableBarrierData> barrierData;
    engine::Ref<ZBChestInMapDefinition> chestDataInput;
    bool useFilter = false;
    std::vector<ZBConditionOtherObjects> conditionTypesFilter;
    ZBFilterTypes filterType = ZBFilterTypes::NONE;
    bool dontResetFlags = false;

    // One-shot events collected since they were last read (run time).
    bool dialogWasPressedFlag = false;
    bool trapRestartedFlag = false;
    bool trapActivatedFlag = false;
    bool trapProgressFlag = false;
    bool pickedUpPlankFlag = false;
    ZBConditionRegistration registration;

    void Fields(engine::FieldVisitor& v);
    // Refuses a kind or option number the game does not know; `field` is the record's path.
    void Validate(engine::ValidationContext& ctx, std::string_view field);

    // Reads only what `ctx` hands it: inside the fixed step (ctx.step) the level kinds answer
    // from the step and every other kind is false. With `highlight`, a level condition that
    // held plays the puzzle-step effect of the object that made it hold.
    bool Evaluate(const ZBEventContext& ctx, bool highlight = false);
    void Highlight(const ZBEventContext& ctx) { Evaluate(ctx, true); }
    // Whether the fixed step hands down all this condition reads: a level kind that reads
    // no interface, camera or boon screen.
    bool ReadableInStep() const;
    // Whether the answer is the scene's and the played level's alone (on a level's scene, a given
    // level's, on the main menu): it holds while they do.
    bool ReadsOnlyTheScene() const;
    void Restart();

    void OnRestartedTrap() override { trapRestartedFlag = true; }
    void OnTrapProgress(float /*progress*/) override { trapProgressFlag = true; }
    void OnActiveTrap() override { trapActivatedFlag = true; }
    void OnPickUpPlanks() override;
    // The dialog player's press callback, called by the player that was pressed.
    void OnDialogWasPressedMethodReceiver(ZBDialogPlayer& player);

    // Listening starts at the first evaluation: events before it are not collected.
    void RegisterOnTrapIfNecesary(ZBTrapController& trap);
    void RegisterOnPlankRefillIfNeceary(ZBPlanksRefill& planksRefill);
    bool EvalActiveLevelsProgress(ZBPlayerProfile& profile);

    std::string GetConditionLabel() const;
    std::string GetLabel() const { return GetConditionLabel(); }
    // The debug panel's line of this condition.
    std::string GUIDebug() const;
    // Whether the editor offers that system subject under this condition's filter.
    bool CanShowConditionTypes(ZBConditionOtherObjects conditionType) const;

private:
    bool EvalAsset(const ZBEventContext& ctx);
    bool EvalSceneManager(const ZBEventContext& ctx);
    bool EvalGameManager(const ZBEventContext& ctx, bool highlight);
    bool EvalPlayerProfile(ZBPlayerProfile& profile);
    bool EvalInputs(const ZBEventContext& ctx);
    bool EvalMenuController(const ZBEventContext& ctx);
    // An asset names the subject (an upgrade, a level, a sequence...), not a system.
    bool HasSubjectAsset() const;
    // The subject asset a label names by its name.
    const engine::Object* OtherAsset() const;
};

// Conditions joined by "and" or "or". An empty group holds in neither case.
struct ZBConditionsGroup {
    ZBConditionType conditionType = ZBConditionType::And;
    std::vector<ZBCondition> conditions;

    void Fields(engine::FieldVisitor& v);
    void Validate(engine::ValidationContext& ctx, std::string_view field);
    bool Evaluate(const ZBEventContext& ctx);
    void Restart();
    void Highlight(const ZBEventContext& ctx);
    // The conditions' labels joined by " AND " or " OR ".
    std::string GetSummary() const;
    // The debug panel's rows: "ALL"/"ANY" for several conditions, then one line each.
    std::string GUIDebug() const;
};

// Groups of conditions joined by one more "and" or "or"; a condition can evaluate it.
class ZBScriptableConditionGroup : public engine::DataAsset {
    ZB_TYPE(ZBScriptableConditionGroup, engine::DataAsset)
public:
    ZBConditionType conditionTypeBetweenGroups = ZBConditionType::And;
    std::vector<ZBConditionsGroup> conditionGroups;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;
    bool Evaluate(const ZBEventContext& ctx);
};
