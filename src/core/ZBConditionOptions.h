/*
 * Numbers and names for the options a designer condition can test. Each list macro takes another
 * macro as its argument and applies it to every name and value pair; here that produces the enum
 * members, and the source file applies the same lists to produce the name functions. A stored
 * number has a meaning only together with its enum, because the enums reuse the same small values.
 * Existing values must therefore stay fixed, while a new option takes an unused number in its own
 * list.
 */
#pragma once

#include <cstdint>
#include <string_view>

// The enumerations of designer conditions. Data stores them by number, gaps included, so each
// list keeps its values; a name function answers "" for a number the list does not hold, which
// is how loading refuses an unknown kind.

#define ZB_CONDITION_ENUM_MEMBER(name, value) name = value,

// The name function answers in lower case, "and" for 0 and "or" for 1, so text compared with it
// must not use the members' spelling.
enum class ZBConditionType : int32_t { And = 0, Or = 1 };

// 0 is a listed value and gives the text "none", while an unlisted number such as 7 gives empty
// text; the two cases are distinct.
#define ZB_CONDITION_OTHER_OBJECTS(X)                                                          \
    X(none, 0)                                                                                 \
    X(sceneManager, 1) X(gameManager, 2) X(playerProfile, 3) X(inputs, 4) X(menuController, 5) \
        X(activeLevelsProgress, 6)

#define ZB_CONDITION_UPGRADE_OPTIONS(X) X(cost, 0) X(level, 1) X(hasPendingUpgrade, 2) X(hasTimedUpgradeInProgress, 3)

#define ZB_CONDITION_LEVEL_OPTIONS(X) X(unlocked, 0) X(completed, 1) X(stars, 2) X(completeInSecondPool, 3)

// completed is 0 here but 1 among the level options, so a number read with the wrong enum still
// yields a plausible name.
#define ZB_CONDITION_SEQUENCE_OPTIONS(X) X(completed, 0) X(Recursive_loopTimesDone, 1)

// Even a single option goes through a list, which gives it a name function: 0 answers "claimed"
// and every other number answers empty text.
#define ZB_CONDITION_CHEST_OPTIONS(X) X(claimed, 0)

// Names come back exactly as spelled here, with both isOn and IsOn beginnings, so a comparison has
// to match the case of each entry.
#define ZB_CONDITION_SCENE_MANAGER_OPTIONS(X)                                                                         \
    X(isOnGameScene, 0)                                                                                               \
    X(isOnMainMenu, 1) X(isOnLevelSelector, 2) X(isOnChestOpener, 3) X(IsLeavingChestOpener, 4) X(IsOnCinematicUi, 5) \
        X(IsOnCloudsMiniGame, 6) X(isOnStarRoadItem, 7)

// Values run from 0 to 26 without a gap, so the next free one is 27. Inserting an option in the
// middle and renumbering the rest would change what stored conditions mean.
#define ZB_CONDITION_GAME_MANAGER_OPTIONS(X)                                                                 \
    X(IsRoundRunning, 0)                                                                                     \
    X(IsGameSettedUp, 1) X(RoundJustEnded, 2) X(EspecialUnitIsSelected, 3) X(GameIntroEnded, 4)              \
        X(isWaitingByStopInFrame, 5) X(RoundWasReseted, 6) X(areShowingSpells, 7) X(BoonsSelectionIsOpen, 8) \
            X(SelectedBoon, 9) X(UsedBoonOfType, 10) X(PawnOfTypeAlreadySpawned, 11) X(PawnsInGoalCount, 12) \
                X(PawnsAccumulatedCount, 13) X(PawnsOfSpecificTypeCount, 14) X(PawnsDeadCount, 15)           \
                    X(PawnsActiveCount, 16) X(TrapControllerWasTriggered, 17) X(IsOnCinematicCamMode, 18)    \
                        X(EfficiencyPath, 19) X(CheckGapblockState, 20) X(IsPawnAtPosition, 21)              \
                            X(IsFenceFacingDir, 22) X(JustCollectedPlanks, 23) X(IsPushblockAtPosition, 24)  \
                                X(DoesLightningSockedOwnsClouds, 25) X(DestructibleWasDestroyed, 26)

// Each identifier is also the text returned at run time, so renaming an entry changes that text as
// well as the enumerator, even though its number stays the same.
#define ZB_CONDITION_PROFILE_OPTIONS(X)                                                                                \
    X(haveEnoughtShards, 0)                                                                                            \
    X(OwnsSpell, 1) X(starsForIsland, 2) X(isUpgradeCurrentlyLevelingUp, 3) X(OwnsQuest, 4) X(openSpecificChestMap, 5) \
        X(miniGameWasOpenedAtLeastOnce, 6) X(HasEnoughBoons, 7) X(StatueLevel, 8) X(StatueBuilding, 9)                 \
            X(MiniGameState, 10) X(Barrier_can_cross, 11) X(StatueWasLooked, 12) X(StatueIsNew, 13)                    \
                X(HasEnoughtCurrency, 14) X(ClaimReward, 15) X(ShowedChest, 16) X(sourveyAlreadySent, 17)              \
                    X(Barrier_isNew, 18)

// The numbers jump between groups, and a number inside a gap has no name: 151 answers
// "clickChestSkip", 152 answers empty text.
#define ZB_CONDITION_INPUT_OPTIONS(X)                                                                         \
    X(MainMenu_ClickOverUpgradeStore, 0)                                                                      \
    X(Loadout_ClickOverEmptySpellSlot, 100) X(ClickOnChest, 150) X(clickChestSkip, 151) X(ClickOnDialog, 200) \
        X(ClickReleaseOnDialog, 201) X(ClickOnNextButtonAAR, 202)

// A member's position says nothing about its value: Map_Quest_GeneralUiOpen is the eighth entry
// but has the value 106, as 105 is not used. Looping from the first value to the last would meet
// numbers with no member.
#define ZB_CONDITION_MENU_OPTIONS(X)                                                                           \
    X(Menu_Collections_isDetailPageOpen, 0)                                                                    \
    X(Menu_IsInitialized, 1) X(Map_OpenFirstUnlockedChest, 100) X(Map_IsOnIslandActiveIndex, 101)              \
        X(Map_IsFullyOpen, 102) X(Map_IsNavigationLocked, 103) X(Map_buildingPanel_IsOpen, 104)                \
            X(Map_Quest_GeneralUiOpen, 106) X(Map_Quest_IsConfirmPanelOpen, 107) X(Map_IsOnSpecificLevel, 110) \
                X(IsAboutToGoToGameScene, 200) X(IsSubMenuPanelOpen, 201) X(Shop_ClaimedChest, 300)

// The fixed int32_t underlying type lets any 32-bit number be cast to the enum, listed or not,
// which is what allows a name function to be asked about an unknown value. The comma left after
// the last expanded member is legal in an enumerator list.
enum class ZBConditionOtherObjects : int32_t { ZB_CONDITION_OTHER_OBJECTS(ZB_CONDITION_ENUM_MEMBER) };
enum class ZBConditionOptionsForUpgrades : int32_t { ZB_CONDITION_UPGRADE_OPTIONS(ZB_CONDITION_ENUM_MEMBER) };
enum class ZBConditionOptionsForLevels : int32_t { ZB_CONDITION_LEVEL_OPTIONS(ZB_CONDITION_ENUM_MEMBER) };
enum class ZBConditionOptionsForEventSequence : int32_t { ZB_CONDITION_SEQUENCE_OPTIONS(ZB_CONDITION_ENUM_MEMBER) };
enum class ZBConditionOptionsForEventChest : int32_t { ZB_CONDITION_CHEST_OPTIONS(ZB_CONDITION_ENUM_MEMBER) };
enum class ZBConditionOptionsForSceneManager : int32_t { ZB_CONDITION_SCENE_MANAGER_OPTIONS(ZB_CONDITION_ENUM_MEMBER) };
enum class ZBConditionOptionsForGameManager : int32_t { ZB_CONDITION_GAME_MANAGER_OPTIONS(ZB_CONDITION_ENUM_MEMBER) };
enum class ZBConditionOptionsForPlayerProfile : int32_t { ZB_CONDITION_PROFILE_OPTIONS(ZB_CONDITION_ENUM_MEMBER) };
enum class ZBConditionOptionsForInput : int32_t { ZB_CONDITION_INPUT_OPTIONS(ZB_CONDITION_ENUM_MEMBER) };
enum class ZBConditionOptionsForMenuController : int32_t { ZB_CONDITION_MENU_OPTIONS(ZB_CONDITION_ENUM_MEMBER) };

// This enum and those below it have no list and no name function; as scoped enums do not convert
// to one another, passing one to ZBConditionOptionName does not compile.
enum class ZBConditionsOptionsForQuest : int32_t { isClaimed = 0 };
enum class ZBConditionOptionsForIslandData : int32_t { normalStars = 0 };
enum class ZBConditionStores : int32_t { inState = 0 };
// A zero-initialised value is ExcludeItems, not NONE, which is 2.
enum class ZBFilterTypes : int32_t { ExcludeItems = 0, IncludeItems = 1, NONE = 2 };
enum class ZBTrapCallbackTypes : int32_t { OnActivated = 0, OnProgress = 1, OnReset = 2 };
enum class ZBMapMinigameProgressStates : int32_t { Building = 0, Built = 1 };

// The argument's type picks the table, so a raw number must first be cast to the right enum: 1 is
// "or" as ZBConditionType but "sceneManager" as ZBConditionOtherObjects. The returned views point
// at string literals and stay valid for the whole run.
std::string_view ZBConditionOptionName(ZBConditionType v);
std::string_view ZBConditionOptionName(ZBConditionOtherObjects v);
std::string_view ZBConditionOptionName(ZBConditionOptionsForUpgrades v);
std::string_view ZBConditionOptionName(ZBConditionOptionsForLevels v);
std::string_view ZBConditionOptionName(ZBConditionOptionsForEventSequence v);
std::string_view ZBConditionOptionName(ZBConditionOptionsForEventChest v);
std::string_view ZBConditionOptionName(ZBConditionOptionsForSceneManager v);
std::string_view ZBConditionOptionName(ZBConditionOptionsForGameManager v);
std::string_view ZBConditionOptionName(ZBConditionOptionsForPlayerProfile v);
std::string_view ZBConditionOptionName(ZBConditionOptionsForInput v);
std::string_view ZBConditionOptionName(ZBConditionOptionsForMenuController v);
