/*
 * Evaluates conditions and groups of them, built in code or loaded from broken fixture assets, and
 * compares the answers, labels, load errors and log. A condition finds its subject through a
 * connected asset or otherConditionObjectSelected and then a kind within it; numeric kinds compare
 * what they read with value2 through operation, and inverse turns the final answer round.
 * Conditions supplies a current profile, LevelConditions adds a level root with one team, and
 * ScreenConditions stands alone with a menu and its map. Some kinds keep state between
 * evaluations, such as a trap's event or the report's click, so there the order of calls decides
 * the answer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level_objects/ZBPlanksRefill.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "events/ZBActionsFlow.h"
#include "profile/ZBConditionsGroup.h"
#include "events/ZBEventSequence.h"
#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level_objects/ZBLevelContext.h"
#include "level_ui/ZBUIButtonSpell.h"
#include "level_ui/ZBUIEndgame.h"
#include "level_ui/ZBUIGame.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUiMenuController.h"
#include "menus/ZBUiPanel.h"
#include "core/ZBSceneManager.h"
#include "level_objects/ZBLightningCloudHazard.h"
#include "level_objects/ZBLightningCloudsOwner.h"
#include "level_objects/ZBTrapController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTeamStats.h"
#include "player/ZBBoonsManager.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "world_map/UIStormCloudsMinigame.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBMap3DItem.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"

namespace {

using Arrange = std::function<void(ZBCondition&)>;

// One table row: setup fills a fresh condition, holds is the answer expected after inverse has
// been applied, and name only tells failing rows apart.
struct Case {
    const char* name;
    Arrange setup;
    bool holds;
    std::string label;  // empty: not checked
};

// A player with a little of everything the asset and profile subjects read.
class Conditions : public zbtest::EngineFixture {
protected:
    // Loads from the event fixtures instead of the bundled data, which is where the broken assets
    // used further down are found.
    Conditions() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/events") {}

    void SetUp() override {
        EngineFixture::SetUp();
        level.levelId = "L1";
        level.lvlName = "Cliffs";
        // True makes the record when it is missing, so L1 is a level the player has touched.
        ZBPlayerLevelProgression* record = profile.GetLevelProgress("L1", true);
        record->unlocked = true;
        record->stars = 2;
        // L2 gets no record on purpose: conditions on it must cope with that and must not create
        // one.
        unplayed.levelId = "L2";
        unplayed.lvlName = "Caves";

        card.upgradeName = "Club";
        // The cost is looked up by the current level: at level 1 the condition reads 20, the
        // second entry.
        card.upgradeCostsCoins = {10, 20, 40};
        ZBUpgradeProgress owned;
        owned.upgradeData = &card;
        owned.currentLevel = 1;
        owned.hasPendingUpgrade = true;
        profile.upgrades.push_back(owned);

        chest.name = "RedChest";
        ZBChestInMapProgress chestProgress;
        chestProgress.assignedChest = &chest;
        chestProgress.claimed = true;
        profile.chestInMapProgress.push_back(chestProgress);

        statue.statueId = "S";
        ZBStatuesInMapProgress statueProgress;
        statueProgress.assignedStatue = &statue;
        statueProgress.statueLevel = 3;
        statueProgress.wasLooked = true;
        profile.statuesInMapProgress.push_back(statueProgress);

        // One amount per boon type, indexed by the type's value: the 4 belongs to thunderbolt.
        profile.inventory.boonsInInventory = std::vector<int32_t>{0, 0, 4, 0};
        // Only prize 1 is claimed; the star road rows ask for it and for an index beyond the road.
        profile.starRoad.SetPrizeClaimed(1);
        profile.sourveyAlreadySent = true;
    }

    // Runs each row on a new condition so that nothing carries over, and puts the row's name in
    // the failure text. The label is compared only where the row gives one.
    void Check(const Case* cases, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            ZBCondition c;
            cases[i].setup(c);
            EXPECT_EQ(c.Evaluate(ZBEventContext::Current()), cases[i].holds) << cases[i].name;
            // Evaluate also stores its answer, and what it stores is the final one, with inverse
            // applied.
            EXPECT_EQ(c.lastEvaluatedResult, cases[i].holds) << cases[i].name;
            if (!cases[i].label.empty()) {
                EXPECT_EQ(c.GetConditionLabel(), cases[i].label) << cases[i].name;
            }
        }
    }

    ZBPlayerProfile profile;
    // Declared after the profile, so it is destroyed first and the current profile never points to
    // a dead object.
    ZBPlayerProfile::ScopedCurrent current{profile};
    ScriptableLevelData level, unplayed;
    ZBUpgradeData card;
    ZBChestInMapDefinition chest;
    ScriptableStatueData statue;
};

TEST_F(Conditions, AssetSubjectsReadTheProfileAndNameThemselvesInTheirLabel) {
    using L = ZBConditionOptionsForLevels;
    using U = ZBConditionOptionsForUpgrades;
    ZBEventSequence sequence;
    sequence.name = "Intro";
    sequence.runtimeInfo.isDone = true;
    auto onLevel = [&](ScriptableLevelData& l, L option, bool inverse = false, float value2 = 0.0f,
                       Comparisions op = Comparisions::Equals) {
        // The level is captured by reference because its address goes into the condition, while
        // the rest are copied: the outer call's parameters are gone by the time Check runs the
        // setup.
        return [&l, option, inverse, value2, op](ZBCondition& c) {
            c.connectedLevel = &l;
            c.levelCondition = option;
            c.inverse = inverse;
            c.value2 = value2;
            c.operation = op;
        };
    };
    auto onCard = [&](U option, float value2 = 0.0f) {
        return [this, option, value2](ZBCondition& c) {
            c.connectedUpgradeData = &card;
            c.upgradeCondition = option;
            c.value2 = value2;
        };
    };
    // Inverse acts on the result of the compare: 2 stars are not at least 3, so the inverted stars
    // row holds. An unplayed level does not count as 0 stars: 0 equals 0 would hold and its
    // inverse fail, yet that row expects true, because a missing record fails before any compare.
    const Case cases[] = {
        {"unlocked", onLevel(level, L::unlocked), true, "Level:Cliffs is unlocked"},
        {"not completed", onLevel(level, L::completed, true), true, "Level:Cliffs is NOT completed"},
        {"stars", onLevel(level, L::stars, false, 2), true, "Get 2 at level: Cliffs"},
        {"stars, inverted", onLevel(level, L::stars, true, 3, Comparisions::GreaterOrEqualThan), true,
         "NOT Get 3 at level: Cliffs"},
        {"second pool", onLevel(level, L::completeInSecondPool), false, "You need to complete in second pool: Cliffs"},
        // No record: false, and none is made.
        {"unplayed", onLevel(unplayed, L::unlocked), false, "Level:Caves is unlocked"},
        {"unplayed stars, inverted", onLevel(unplayed, L::stars, true, 0), true, ""},
        {"card cost", onCard(U::cost, 20), true, "Club cost Has to be:  20"},
        {"card level", onCard(U::level, 1), true, "Club level Has to be:  1"},
        {"card pending", onCard(U::hasPendingUpgrade), true, ""},
        {"card timed", onCard(U::hasTimedUpgradeInProgress), false, ""},
        {"chest", [&](ZBCondition& c) { c.connectedChest = &chest; }, true, "RedChest"},
        {"sequence", [&](ZBCondition& c) { c.connectedSecuence = &sequence; }, true, "Intro"},
        {"sequence loops",
         [&](ZBCondition& c) {
             // This kind of the sequence subject answers false and logs an error, which the count
             // after the table looks for.
             c.connectedSecuence = &sequence;
             c.secuenceCondition = ZBConditionOptionsForEventSequence::Recursive_loopTimesDone;
         },
         false, ""},
    };
    // Opened before the table runs, since only messages logged during its lifetime are counted.
    engine::LogCapture log;
    Check(cases, std::size(cases));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unimplemented eventsequence condition: Recursive_loopTimesDone"), 1);
    // Asking about L2 several times has left the profile without a record for it.
    EXPECT_EQ(profile.GetLevelProgress("L2", false), nullptr);
}

TEST_F(Conditions, ProfileAndActiveLevelSubjects) {
    using P = ZBConditionOptionsForPlayerProfile;
    // Selects the player profile and one kind, then lets the row set further fields. Both
    // arguments are copied into the setup, and an empty more is skipped, as calling an empty
    // std::function throws.
    auto on = [](P option, std::function<void(ZBCondition&)> more = {}) {
        return [option, more](ZBCondition& c) {
            c.otherConditionObjectSelected = ZBConditionOtherObjects::playerProfile;
            c.playerProfileConditions = option;
            if (more) more(c);
        };
    };
    // Indexes beyond the data, such as star road 7 or chest 5, and a kind outside the enum, such
    // as 77, are answered with false. The survey row reads a true flag and inverts it, and its
    // label gains a NOT.
    const Case cases[] = {
        {"boons",
         on(P::HasEnoughBoons,
            [](ZBCondition& c) {
                c.boonType = BoonsType::thunderbolt;
                c.operation = Comparisions::GreaterOrEqualThan;
                c.value2 = 4;
            }),
         true, "playerProfile"},
        {"boons short", on(P::HasEnoughBoons, [](ZBCondition& c) { c.value2 = 1; }), false, ""},
        // value2 is the statue's needed level, not the one written in the condition.
        {"statue level",
         on(P::StatueLevel,
            [&](ZBCondition& c) {
                c.statueData = &statue;
                c.neededStatueLevel = 3;
                c.value2 = 99;
            }),
         true, ""},
        {"statue looked", on(P::StatueWasLooked, [&](ZBCondition& c) { c.statueData = &statue; }), true, ""},
        {"no statue", on(P::StatueIsNew), false, ""},
        {"star road", on(P::ClaimReward, [](ZBCondition& c) { c.starRoadIdx = 1; }), true, ""},
        {"star road beyond", on(P::ClaimReward, [](ZBCondition& c) { c.starRoadIdx = 7; }), false, ""},
        {"survey", on(P::sourveyAlreadySent, [](ZBCondition& c) { c.inverse = true; }), false, "NOT playerProfile"},
        {"chest by index", on(P::openSpecificChestMap, [](ZBCondition& c) { c.chestMapIndex = 0; }), true, ""},
        {"chest beyond", on(P::openSpecificChestMap, [](ZBCondition& c) { c.chestMapIndex = 5; }), false, ""},
        {"unknown kind", on(static_cast<P>(77)), false, ""},
        {"no subject", [](ZBCondition&) {}, false, "none"},
    };
    Check(cases, std::size(cases));

    // No index is set here, and the default is negative: the condition logs an error and answers
    // false instead of reading the list.
    ZBCondition negative;
    negative.otherConditionObjectSelected = ZBConditionOtherObjects::activeLevelsProgress;
    engine::LogCapture log;
    EXPECT_FALSE(negative.Evaluate(ZBEventContext::Current()));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Looking to negative index"), 1);
}

TEST_F(Conditions, ANumericKindWithoutItsSubjectLeavesTheSentinelAndFailsUnlessInverted) {
    ZBCondition c;
    c.otherConditionObjectSelected = ZBConditionOtherObjects::playerProfile;
    c.playerProfileConditions = ZBConditionOptionsForPlayerProfile::StatueLevel;  // no statue given
    c.operation = Comparisions::LessThan;
    c.value2 = 0;  // the sentinel is below it: a compare would hold
    EXPECT_FALSE(c.Evaluate(ZBEventContext::Current()));
    EXPECT_EQ(c.value1, ZBCondition::kNoValue);
    // A missing subject counts as a failed answer, and inverse is applied after that. An inverted
    // condition without its subject therefore holds, which is worth knowing when setting up
    // assets.
    c.inverse = true;
    EXPECT_TRUE(c.Evaluate(ZBEventContext::Current()));
}

// A dormant level root whose team 0 has some pawns through.
class LevelConditions : public Conditions {
protected:
    // The base runs first, so level tests have the same profile as the others.
    void SetUp() override {
        Conditions::SetUp();
        // Any id other than the main menu's will do: the level kinds are refused only there.
        ZBAppContext::Current().currSceneId = "scenes/Levels/Test";
        // The root is dormant, so the stats that the conditions read are filled in by hand below.
        gm = zbtest::CreateDormantRoot();
        gm->gameStats = std::make_unique<ZBGameStats>();
        ZBTeamStats team;
        team.pawnsAtGoal = 3;
        team.deadPawns = 1;
        // One counter per pawn type, indexed by the type's value. With 20 of them, a type of 400
        // has no counter, which one row relies on.
        team.pawnsAtGoalPerType.assign(20, 0);
        team.pawnsAtGoalPerType[static_cast<size_t>(ZBPawnType::PawnTank)] = 2;
        // The first entry is team 0, the team whose counts the conditions read.
        gm->gameStats->teamStats.push_back(team);
        gm->efficiencyPaths = 0.5f;
    }
    // The level context and scene id are reached through globals, so the root and the id are
    // cleared before the base fixture tears the engine down.
    void TearDown() override {
        ZBLevelContext::Current().gameManager = nullptr;
        ZBAppContext::Current().currSceneId.clear();
        Conditions::TearDown();
    }

    // The counterpart of the profile test's helper for the level root. What it returns can go into
    // a table or be applied at once, as in On(kind)(condition).
    static Arrange On(ZBConditionOptionsForGameManager option, std::function<void(ZBCondition&)> more = {}) {
        return [option, more](ZBCondition& c) {
            c.otherConditionObjectSelected = ZBConditionOtherObjects::gameManager;
            c.gameManagerConditions = option;
            if (more) more(c);
        };
    }
    // Captures by value, as the setup runs after this call has returned. The default type is for
    // kinds that do not look at one.
    static std::function<void(ZBCondition&)> Compare(Comparisions op, float value2,
                                                     ZBPawnType type = ZBPawnType::Invalid) {
        return [=](ZBCondition& c) {
            c.operation = op;
            c.value2 = value2;
            c.pawnType = type;
        };
    }

    // As a member it opens before SetUp makes the level root and closes only after TearDown has
    // let go of it.
    ZBLevelContext::Scope levelScope;
    ZBGameManager* gm = nullptr;
};

TEST_F(LevelConditions, LevelRootKindsReadTheRoundAndTeamZero) {
    using G = ZBConditionOptionsForGameManager;
    using C = Comparisions;
    // Waiting counts as past the intro but not as running. setup alone is not enough for the
    // set-up kind, as the row below notes.
    gm->gameState = ZBGameState::Waiting;
    gm->setup = true;
    // Where a number is read, the row shows its compare: 3 is at least 3, 1 does not differ from
    // 1, 0.5 is below 0.75. Type 400 is asked for at least 0, which a count of zero would meet, so
    // its false proves that no number was read at all.
    const Case cases[] = {
        {"running", On(G::IsRoundRunning), false, "gameManager"},
        {"intro ended", On(G::GameIntroEnded), true, ""},
        {"set up needs the round's init too", On(G::IsGameSettedUp), false, ""},
        {"at goal", On(G::PawnsInGoalCount, Compare(C::GreaterOrEqualThan, 3)), true, ""},
        {"dead", On(G::PawnsDeadCount, Compare(C::isDiferentThan, 1)), false, ""},
        {"tanks", On(G::PawnsOfSpecificTypeCount, Compare(C::Equals, 2, ZBPawnType::PawnTank)), true, ""},
        {"type beyond the counts",
         On(G::PawnsOfSpecificTypeCount, Compare(C::GreaterOrEqualThan, 0, static_cast<ZBPawnType>(400))), false, ""},
        {"efficiency", On(G::EfficiencyPath, Compare(C::LessThan, 0.75f)), true, ""},
        {"no such trap", On(G::TrapControllerWasTriggered, [](ZBCondition& c) { c.targetId = 5; }), false, ""},
        {"unknown kind", On(static_cast<G>(300)), false, ""},
    };
    Check(cases, std::size(cases));

    // The dormant root has no boon manager set, so one is added and assigned before the boon kind
    // is asked.
    gm->boonManager = gm->gameObject()->AddComponent<ZBBoonsManager>();
    gm->boonManager->ActiveBoon(BoonsType::thunderbolt);
    ZBCondition queued;
    On(G::SelectedBoon, [](ZBCondition& c) { c.boonType = BoonsType::thunderbolt; })(queued);
    EXPECT_TRUE(queued.Evaluate(ZBEventContext::Current()));
    // Only the type changes, so the false answer is down to the type and not to a missing boon.
    queued.boonType = BoonsType::hint;
    EXPECT_FALSE(queued.Evaluate(ZBEventContext::Current()));
}

TEST_F(LevelConditions, LevelRootKindsAreRefusedOnTheMainMenuAndMenuKindsInALevel) {
    ZBCondition running;
    On(ZBConditionOptionsForGameManager::GameIntroEnded)(running);
    gm->gameState = ZBGameState::Running;
    ZBCondition menu;
    menu.otherConditionObjectSelected = ZBConditionOtherObjects::menuController;
    menu.menuConditions = ZBConditionOptionsForMenuController::Menu_IsInitialized;
    {
        // In a level the root's kind answers, and the menu's kind is simply false. The empty log
        // shows that this mismatch is not reported; the inner scope keeps the capture apart from
        // the one below.
        engine::LogCapture log;
        EXPECT_TRUE(running.Evaluate(ZBEventContext::Current()));
        EXPECT_FALSE(menu.Evaluate(ZBEventContext::Current()));
        EXPECT_TRUE(log.Entries().empty());
    }
    // Only the scene id changes and the root stays as it was, so the refusal that follows rests on
    // the id alone.
    ZBAppContext::Current().currSceneId = std::string(ZBSceneManager::SCENE_ID_MAINMENU);
    engine::LogCapture log;
    EXPECT_FALSE(running.Evaluate(ZBEventContext::Current()));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Curr Scene: scenes/MainMenu"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "while being on the main menu scene"), 1);
    EXPECT_FALSE(menu.Evaluate(ZBEventContext::Current()));  // no menu controller in this test
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "menu controller is not ready"), 1);
}

TEST_F(LevelConditions, ATrapEventCountsOnlyAfterTheFirstLookAndIsConsumedUnlessKept) {
    engine::GameObject* go = engine::GameObject::Create("Trap");
    go->SetActive(false);  // only its fields: the registry finds it by its target's id
    auto* target = go->AddComponent<ZBTarget>();
    target->targetId = 7;
    auto* trap = go->AddComponent<ZBTrapController>();
    trap->thisTarget = target;
    // Conditions look traps up in this list by target id, so the trap must be in it before the
    // first evaluation.
    ZBLevelContext::Current().traps.emplace_back(trap);

    ZBConditionsGroup group;
    group.conditions.resize(1);
    On(ZBConditionOptionsForGameManager::TrapControllerWasTriggered,
       [](ZBCondition& c) { c.targetId = 7; })(group.conditions[0]);
    // A reference into the vector, valid as long as the group's conditions are neither resized nor
    // cleared.
    ZBCondition& fired = group.conditions[0];
    fired.OnActiveTrap();  // before it listens: forgotten at registration
    // The first evaluation registers the condition with the trap and drops any flag raised
    // earlier. That is why events count only after this look.
    EXPECT_FALSE(group.Evaluate(ZBEventContext::Current()));
    ASSERT_EQ(trap->callbacksUsers.size(), 1u);
    // Goes through the trap's own list of listeners, which proves that the registration leads back
    // to this condition.
    for (iTrapCallbackUser* user : trap->callbacksUsers) user->OnActiveTrap();
    EXPECT_TRUE(group.Evaluate(ZBEventContext::Current()));
    EXPECT_FALSE(group.Evaluate(ZBEventContext::Current()));  // consumed

    // The flag now survives a true answer, so the same event satisfies each evaluation until
    // Restart clears it.
    fired.dontResetFlags = true;
    fired.trapEventType = ZBTrapCallbackTypes::OnProgress;
    // Called directly, without the trap's list. It counts because the condition is already
    // registered and now waits for the progress event.
    fired.OnTrapProgress(0.5f);
    EXPECT_TRUE(group.Evaluate(ZBEventContext::Current()));
    EXPECT_TRUE(group.Evaluate(ZBEventContext::Current()));  // kept until the round restarts
    group.Restart();
    EXPECT_FALSE(group.Evaluate(ZBEventContext::Current()));
    // Evaluating again after Restart has not added a second entry: a condition is listed once
    // however often it is asked.
    EXPECT_EQ(trap->callbacksUsers.size(), 1u);

    // A copy listens on its own; a condition that goes away stops listening.
    {
        // The copy does not share the original's registration. Its own first evaluation adds it,
        // giving 2 listeners, and its destruction at the end of the block takes it out again.
        ZBConditionsGroup copy = group;
        copy.Evaluate(ZBEventContext::Current());
        EXPECT_EQ(trap->callbacksUsers.size(), 2u);
    }
    EXPECT_EQ(trap->callbacksUsers.size(), 1u);
    // Destroying the last condition empties the trap's list, so the trap keeps no pointer to a
    // condition that is gone.
    group.conditions.clear();
    EXPECT_TRUE(trap->callbacksUsers.empty());
}

// A socket answers by whether it holds a cloud now; an unknown id, or a pawn's, answers false.
TEST_F(LevelConditions, ALightningSocketOwnsCloudsWhileItHoldsOne) {
    engine::GameObject* go = engine::GameObject::Create("Socket");
    auto* target = go->AddComponent<ZBTarget>();
    target->targetId = 4;
    target->targetType = ZBTargetType::LightningSocket;
    auto* socket = go->AddComponent<ZBLightningCloudsOwner>();
    socket->thisTarget = target;
    ZBLevelContext::Current().lightningCloudOwner.emplace_back(socket);
    auto* cloud = engine::GameObject::Create("Cloud")->AddComponent<ZBLightningCloudHazard>();

    ZBCondition owns;
    On(ZBConditionOptionsForGameManager::DoesLightningSockedOwnsClouds, [](ZBCondition& c) { c.targetId = 4; })(owns);
    // Copied before any cloud is set and differing only in the id, so it shows that a filled
    // socket does not answer for others.
    ZBCondition unknown = owns;
    unknown.targetId = 5;
    EXPECT_FALSE(owns.Evaluate(ZBEventContext::Current()));
    socket->SetClouds(cloud);
    EXPECT_TRUE(owns.Evaluate(ZBEventContext::Current()));
    EXPECT_FALSE(unknown.Evaluate(ZBEventContext::Current()));
    // Setting null empties the socket, and the next evaluation sees it: the answer is not
    // remembered from the time a cloud was held.
    socket->SetClouds(nullptr);
    EXPECT_FALSE(owns.Evaluate(ZBEventContext::Current()));

    // The clouds a lightning rod carries are its pawn's: no socket answers for them.
    engine::GameObject* rodGo = engine::GameObject::Create("Rod");
    auto* rodTarget = rodGo->AddComponent<ZBTarget>();
    rodTarget->targetId = 6;
    rodTarget->targetType = ZBTargetType::LightningSocket;
    // The only difference that matters from the socket above: this target belongs to a pawn. The
    // rod is registered and holds clouds like the socket did, yet its id must answer false.
    rodTarget->pawn = rodGo->AddComponent<ZBPawn>();
    auto* rod = rodGo->AddComponent<ZBLightningCloudsOwner>();
    rod->thisTarget = rodTarget;
    ZBLevelContext::Current().lightningCloudOwner.emplace_back(rod);
    rod->SetClouds(engine::GameObject::Create("RodCloud")->AddComponent<ZBLightningCloudHazard>());
    ZBCondition carried = owns;
    carried.targetId = 6;
    EXPECT_FALSE(carried.Evaluate(ZBEventContext::Current()));
}

TEST_F(Conditions, GroupsCombineInvertedAnswersAndSummariseTheirLabels) {
    // No kind is set: unlocked is the default for a level, as the labels below show.
    ZBCondition unlocked;
    unlocked.connectedLevel = &level;
    ZBCondition caves = unlocked;
    caves.connectedLevel = &unplayed;
    caves.inverse = true;  // not unlocked: holds
    ZBConditionsGroup group;
    group.conditions = {unlocked, caves};
    // A new group joins its conditions with And, so both must hold: L1 is unlocked, and the
    // inverted answer for L2 is true.
    EXPECT_TRUE(group.Evaluate(ZBEventContext::Current()));
    EXPECT_EQ(group.GetSummary(), "Level:Cliffs is unlocked AND Level:Caves is NOT unlocked");
    group.conditionType = ZBConditionType::Or;
    EXPECT_EQ(group.GetSummary(), "Level:Cliffs is unlocked OR Level:Caves is NOT unlocked");
    EXPECT_EQ(ZBConditionsGroup{}.GetSummary(), "");

    ZBScriptableConditionGroup asset;
    // An asset without groups answers false, not true as an empty And might suggest.
    EXPECT_FALSE(asset.Evaluate(ZBEventContext::Current()));
    ZBConditionsGroup none;
    // The filled group holds, so And can only fail through the empty one: a group without
    // conditions is false as well. With Or below, the filled group is enough.
    asset.conditionGroups = {none, group};
    EXPECT_FALSE(asset.Evaluate(ZBEventContext::Current()));
    asset.conditionTypeBetweenGroups = ZBConditionType::Or;
    EXPECT_TRUE(asset.Evaluate(ZBEventContext::Current()));
    // A condition may have a whole asset as its subject. The asset holds at this point, so the
    // inverted condition is false.
    ZBCondition ofAsset;
    ofAsset.connectedScriptableConditionsGroup = &asset;
    ofAsset.inverse = true;
    EXPECT_FALSE(ofAsset.Evaluate(ZBEventContext::Current()));
}

TEST_F(Conditions, AnUnknownKindIsALoadErrorNamingTheFileAndField) {
    engine::LogCapture log;
    // Unknown kinds do not stop the load: the asset comes back usable, and the trouble is reported
    // in LoadErrors and the log.
    auto* asset = engine::Resources::Load<ZBScriptableConditionGroup>("Conditions/Broken");
    ASSERT_NE(asset, nullptr);
    std::string errors;
    // Joined into one text, so the checks do not depend on the order of the errors and a failure
    // prints them all.
    for (const std::string& e : engine::Resources::LoadErrors()) errors += e + "\n";
    EXPECT_NE(errors.find("Conditions/Broken.asset.json: conditionGroups[0].conditions[1].gameManagerConditions: 99"),
              std::string::npos)
        << errors;
    EXPECT_NE(
        errors.find("Conditions/Broken.asset.json: conditionGroups[1].conditions[0].otherConditionObjectSelected: "
                    "42"),
        std::string::npos)
        << errors;
    // The known condition kept its kind; the refused ones fell back to safe defaults.
    ASSERT_EQ(asset->conditionGroups.size(), 2u);
    // The first condition shares its group with a refused one and still keeps what the file says,
    // so a bad kind affects only its own field.
    EXPECT_EQ(asset->conditionGroups[0].conditions[0].gameManagerConditions,
              ZBConditionOptionsForGameManager::PawnsInGoalCount);
    EXPECT_EQ(asset->conditionGroups[0].conditions[1].gameManagerConditions,
              ZBConditionOptionsForGameManager::IsRoundRunning);
    EXPECT_EQ(asset->conditionGroups[1].conditions[0].otherConditionObjectSelected, ZBConditionOtherObjects::none);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "is no known kind"), 2);
}

// Every owner of conditions checks them at load, naming its own field.
TEST_F(Conditions, EveryOwnerRefusesAnUnknownKindNamingItsField) {
    struct Case {
        const char* asset;
        std::vector<std::string> fields;
    };
    // The paths reach into nested data, as in the puzzle solution's first step: an owner has to
    // pass its own field path down when it checks its conditions.
    const Case cases[] = {
        {"Conditions/BrokenLevel", {"conditionToOpen", "puzzleSolutionData.steps[0].conditions[0]"}},
        {"Conditions/BrokenChest", {"conditionToOpen"}},
        {"Conditions/BrokenBarrier", {"conditionToOpen"}},
        {"Conditions/BrokenCheck", {"condition", "abortCondition"}},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        // Loaded through the common base type, as the assets are of different kinds.
        ASSERT_NE(engine::Resources::Load<engine::DataAsset>(c.asset), nullptr) << c.asset;
        // Built anew for each asset. The search text starts with the asset's own path, so errors
        // listed for another asset cannot satisfy it.
        std::string errors;
        for (const std::string& e : engine::Resources::LoadErrors()) errors += e + "\n";
        for (const std::string& field : c.fields)
            EXPECT_NE(errors.find(std::string(c.asset) + ".asset.json: " + field +
                                  ".conditions[0].gameManagerConditions: 99"),
                      std::string::npos)
                << errors;
    }
    // One message per field in the table: 2 for the level, 1 each for chest and barrier, 2 for the
    // check.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "is no known kind"), 6);
    // The broken level's file names no level scene either.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Level Data has no level reference: Conditions/BrokenLevel"), 1);
}


// The menu's screens as the system subjects read them: the clouds game, the map's chest buttons, the loadout's selected slot, the report's next button and the touches.
class ScreenConditions : public zbtest::EngineFixture {
protected:
    // Unlike the condition fixtures above, this one runs on the bundled data.
    ScreenConditions() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        // Only their fields: nothing here awakes, opens a screen or loads a map.
        holder = engine::GameObject::Create("Screens");
        // Deactivated before any component is added, so that none of them wakes up during setup.
        holder->SetActive(false);
        menu = holder->AddComponent<ZBUiMenuController>();
        // The conditions find the menu through this static pointer, so TearDown has to clear it.
        ZBUiMenuController::Instance = menu;
        menu->world3DController = holder->AddComponent<ZB3DWorldMenuController>();
        auto* map = holder->AddComponent<ZBMap3DController>();
        // The chest button is reached from the menu by a chain: world controller, map controller,
        // biome, button. Each link is set by hand, as no map is loaded to do it.
        menu->world3DController->map3DController = map;
        auto* biome = holder->AddComponent<ZBMap3DBiome>();
        map->instantiatedBiomes.emplace_back(biome);
        chestBtn = holder->AddComponent<ZBMap3DChest>();
        // Ties the button to the chest that Input asks about; the chest kinds are matched through
        // this data.
        chestBtn->chestData = &chest;
        biome->chest3DBtns.emplace_back(chestBtn);
    }
    void TearDown() override {
        ZBUiMenuController::Instance = nullptr;
        // The selected object and the touches are kept in static engine state and would otherwise
        // leak into the next test.
        engine::ui::EventSystem::SetSelectedGameObject(nullptr);
        engine::Input::Reset();
        EngineFixture::TearDown();
    }

    // Static because it needs nothing from the fixture: the scene manager kinds read the menu
    // through its global instance.
    static bool Scene(ZBConditionOptionsForSceneManager option) {
        ZBCondition c;
        c.otherConditionObjectSelected = ZBConditionOtherObjects::sceneManager;
        c.sceneManagerConditions = option;
        return c.Evaluate(ZBEventContext::Current());
    }
    // Builds a new condition for each call, so a changed answer comes from the state of the
    // screens and not from the condition.
    bool Input(ZBConditionOptionsForInput option) {
        ZBCondition c;
        c.otherConditionObjectSelected = ZBConditionOtherObjects::inputs;
        c.inputConditions = option;
        c.chestDataInput = &chest;
        return c.Evaluate(ZBEventContext::Current());
    }

    engine::GameObject* holder = nullptr;
    ZBUiMenuController* menu = nullptr;
    ZBMap3DChest* chestBtn = nullptr;
    ZBChestInMapDefinition chest;
};

TEST_F(ScreenConditions, TheSceneManagerSeesTheOpenCloudsGame) {
    using S = ZBConditionOptionsForSceneManager;
    // Each step below adds one requirement, and the answer turns true only with the last: a
    // current minigame whose panel is open and visible.
    EXPECT_FALSE(Scene(S::isOnChestOpener)) << "no opener made";
    EXPECT_FALSE(Scene(S::IsOnCloudsMiniGame)) << "no game open";
    auto* clouds = holder->AddComponent<UIStormCloudsMinigame>();
    clouds->zbUiPanel = holder->AddComponent<ZBUiPanel>();
    menu->currMiniGame = clouds;
    EXPECT_FALSE(Scene(S::IsOnCloudsMiniGame)) << "its panel is closed";
    clouds->zbUiPanel->isOpenAndVisible = true;
    EXPECT_TRUE(Scene(S::IsOnCloudsMiniGame));
}

TEST_F(ScreenConditions, InputKindsReadTheChestButtonsTheSelectedSlotTheTouchAndTheReport) {
    using I = ZBConditionOptionsForInput;
    engine::LogCapture log;
    EXPECT_FALSE(Input(I::ClickOnChest));
    chestBtn->pressed = true;
    EXPECT_TRUE(Input(I::ClickOnChest));
    // A press alone is not a skip: the two kinds read separate flags on the same button.
    EXPECT_FALSE(Input(I::clickChestSkip));
    chestBtn->skiped = true;
    EXPECT_TRUE(Input(I::clickChestSkip));
    // ClickOnChest was asked twice and logged once, so the message comes with the press and not
    // with each look.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Entered chestBtn"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "skip skipChest"), 1);

    EXPECT_FALSE(Input(I::Loadout_ClickOverEmptySpellSlot)) << "nothing selected";
    auto* slot = engine::GameObject::Create("Slot");
    slot->SetActive(false);
    // A new spell button counts as empty, as the first check after selecting it shows.
    ZBUIButtonSpell* spellBtn = slot->AddComponent<ZBUIButtonSpell>();
    engine::ui::EventSystem::SetSelectedGameObject(slot);
    EXPECT_TRUE(Input(I::Loadout_ClickOverEmptySpellSlot));
    spellBtn->isEmpty = false;
    EXPECT_FALSE(Input(I::Loadout_ClickOverEmptySpellSlot));
    // Two looks with the slot selected, one empty and one not, log twice. The look with nothing
    // selected logs nothing.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Entered SpellBtn"), 2);

    EXPECT_FALSE(Input(I::ClickReleaseOnDialog));
    engine::Input::TouchDown(7, {10.0f, 10.0f});
    EXPECT_FALSE(Input(I::ClickReleaseOnDialog)) << "still down";
    // A new frame separates the press from the release. The dialog kind holds in the frame where
    // the finger goes up, not while it is down.
    engine::Input::BeginFrame();
    engine::Input::TouchUp(7, {10.0f, 10.0f});
    EXPECT_TRUE(Input(I::ClickReleaseOnDialog));

    EXPECT_FALSE(Input(I::ClickOnNextButtonAAR)) << "no level";
    // Opened only now, so that the check just before it could run without a level.
    ZBLevelContext::Scope levelScope;
    ZBGameManager* gm = zbtest::CreateDormantRoot();
    // The report's button is reached through the level root, its game UI and the endgame screen,
    // so all three links are needed before the kind can be asked.
    ZBUIGame* ui = holder->AddComponent<ZBUIGame>();
    ui->uiEndgame = holder->AddComponent<ZBUIEndgame>();
    ui->uiEndgame->buttGo = holder->AddComponent<ZBUIButton>();
    gm->uiGame = ui;
    EXPECT_FALSE(Input(I::ClickOnNextButtonAAR));
    ui->uiEndgame->buttGo->OnClick();
    EXPECT_TRUE(Input(I::ClickOnNextButtonAAR));
    // Unlike the chest's pressed flag, the report's click is used up by the first true answer, so
    // two conditions cannot both see one click.
    EXPECT_FALSE(Input(I::ClickOnNextButtonAAR)) << "reading takes the click";
    // The root is let go while the level scope is still open; the scope is a local and closes
    // right after.
    ZBLevelContext::Current().gameManager = nullptr;
}

}  // namespace
