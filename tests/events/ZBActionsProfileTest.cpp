/*
 * Runs single event steps against a player profile, then one whole sequence of them, and checks
 * what each leaves behind. A step's DoAction hands back a routine whose Advance answers Continues
 * or Finished; steps that should end at once go through RunOnce, while steps that hold are
 * advanced by hand. Steps take no profile or menu as an argument: they reach the profile through
 * the scope opened in SetUp and the menu through the installed ZBMenuStepHooks, so both must be in
 * place before a step runs. Results are read back from the profile, the fake opener and the
 * captured log, and uploadTimeout shows whether a step asked for a save.
 */
#include "events/ZBActionsProfile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "events/ZBEventSequence.h"
#include "events/ZBEventsSystem.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/RealLifeTimeManager.h"
#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"
#include "support/EngineFixture.h"

namespace {

// The bundled currencies, spells and cards, on a profile of the test's own.
class ProfileActions : public zbtest::EngineFixture {
protected:
    // The tests look entries up by id, such as Card.Gorgon, so renaming or dropping one in the
    // data fails them here.
    ProfileActions() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        profile.inventory.Validate();
        // From here on this profile is the current one, which is how the steps find it.
        current.emplace(profile);
        // The binary links the menus, whose hooks are in: each test starts without them.
        menuHooks = ZBMenuStepHooks::Get();
        // An empty set puts the steps on their "not installed" path until a test installs hooks of
        // its own.
        ZBMenuStepHooks::Install({});
    }
    void TearDown() override {
        // The profile's scope closes and the menus' hooks go back before the base fixture ends, so
        // the next test in this process finds the state this one found.
        current.reset();
        ZBMenuStepHooks::Install(menuHooks);
        EngineFixture::TearDown();
    }
    // Reads the limit from the currency's definition, so the expected values follow the data
    // instead of repeating a number.
    int32_t Max(CurrencyTypes type) {
        return profile.GetCurrencyMaxAmount(ZBCurrencyDefinition::FromCurrencyType(type));
    }

    ZBPlayerProfile profile;
    // Optional, so that SetUp can open the scope after the engine is up and TearDown can close it
    // before the engine goes.
    std::optional<ZBPlayerProfile::ScopedCurrent> current;
    engine::LogCapture log;
    ZBMenuStepHooks menuHooks;
};

// Advances a new routine once and keeps no hold of it, so a step that answers Continues cannot be
// resumed. Steps that wait need the routine kept in a local.
ZBStepAnswer RunOnce(ZBAction& step) { return step.DoAction()->Advance(ZBEventContext::Current()); }

TEST_F(ProfileActions, CurrencyStepsOperateOnTheHeldAmountAndStayInRange) {
    struct Case {
        AttributeOperation operation;
        int held, amount;
        int expected;  // -1: the currency's maximum
    };
    // 10 - 50 would be -40 and is stored as 0. 10 times 2,000,000,000 is 20,000,000,000, some nine
    // times the largest 32-bit int, so the step has to limit the product before narrowing it.
    const Case cases[] = {
        {AttributeOperation::Sum, 10, 5, 15},
        {AttributeOperation::Sum, 10, -50, 0},
        {AttributeOperation::Set, 10, 2'000'000'000, -1},
        {AttributeOperation::Multiply, 10, 2'000'000'000, -1},  // past any int: still the maximum
        {AttributeOperation::SumPercentage, 10, 15, 11},          // 11.5 truncated
        {AttributeOperation::Set, 10, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.operation)) + " " + std::to_string(c.amount));
        // The profile is shared by the whole loop, so each case sets its own starting amount.
        profile.inventory.SetCurrency(CurrencyTypes::Coins, c.held);
        ZBActionChangeCurrencyAmount step;
        step.currencyToChange = CurrencyTypes::Coins;
        step.operation = c.operation;
        step.amount = c.amount;
        EXPECT_EQ(RunOnce(step), ZBStepAnswer::Finished);
        EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins),
                  c.expected < 0 ? Max(CurrencyTypes::Coins) : c.expected);
    }
    EXPECT_EQ(profile.uploadTimeout, 0.0f);  // no save of its own
}

TEST_F(ProfileActions, AnUnlistedCurrencyIsRefusedWithBothMessages) {
    ZBActionChangeCurrencyAmount step;
    step.currencyToChange = CurrencyTypes::NONE;
    step.operation = AttributeOperation::Set;
    step.amount = 5;
    // The refusal still answers Finished, so a sequence with a bad currency moves on instead of
    // hanging.
    EXPECT_EQ(RunOnce(step), ZBStepAnswer::Finished);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "currency idx for NONE not found"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Trying to give invalid currency NONE"), 1);
}

TEST_F(ProfileActions, ASpellAlreadyHeldStillGetsItsShardsAndATakeStopsAtZero) {
    const ZBUpgradeData* card = ZBUpgradeData::FromId("Card.Gorgon");
    ASSERT_NE(card, nullptr);
    ZBActionGiveSpell step;
    // FromId gives const data while the step's fields take plain pointers, hence the casts.
    step.spellToGive = const_cast<ZBSpells*>(card->attachedSpell.Get());
    step.spellUpgrade = const_cast<ZBUpgradeData*>(card);

    RunOnce(step);  // no shards asked: the spell alone, no save
    EXPECT_TRUE(profile.inventory.CheckIfHasSpell(card->attachedSpell.Get()));
    // Giving the spell alone opens no upgrade record for its card; the shards do that below.
    EXPECT_EQ(profile.GetUpgradeProgress(card), nullptr);
    EXPECT_EQ(profile.uploadTimeout, 0.0f);

    step.giveUpgradeShard = true;
    step.shardsAmount = 4;
    // The spell is held by now, so this run adds only the shards and, unlike the first, starts the
    // upload timer.
    RunOnce(step);
    EXPECT_EQ(profile.GetShardAmount(card), 4);
    EXPECT_GT(profile.uploadTimeout, 0.0f);
    // One message over both runs: the second did not give the spell again.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Giving spell"), 1);

    // 4 - 10 would be -6; the count stops at 0.
    step.shardsAmount = -10;
    RunOnce(step);
    EXPECT_EQ(profile.GetShardAmount(card), 0);
}

TEST_F(ProfileActions, AnUpgradeLevelIsAppliedOnlyInsideItsTable) {
    const ZBUpgradeData* card = ZBUpgradeData::FromId("Card.Gorgon");  // no waits
    ASSERT_NE(card, nullptr);
    // The loop dereferences the card's progress record, so the card must have one; this asks for
    // it with zero shards.
    profile.GiveShards(card->upgradeUniqueId, 0);
    ZBActionChangeProfileUpgrade step;
    step.upgradeData = const_cast<ZBUpgradeData*>(card);
    struct Case {
        int newLevel, expected;
        engine::LogLevel refusal;
    };
    // The rows share one record, so their order matters: 2 is applied first, then 9 and -1 are
    // refused and must leave that 2 in place. Info marks the row where no refusal is expected.
    const Case cases[] = {{2, 2, engine::LogLevel::Info}, {9, 2, engine::LogLevel::Error}, {-1, 2, engine::LogLevel::Warning}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newLevel);
        // The capture runs through the whole test, so a refusal is measured as a rise of one over
        // the count before the step.
        const int before = log.Count(c.refusal);
        step.newLevel = c.newLevel;
        EXPECT_EQ(RunOnce(step), ZBStepAnswer::Finished);
        EXPECT_EQ(profile.GetUpgradeProgress(card)->currentLevel, c.expected);
        if (c.refusal != engine::LogLevel::Info) {
            EXPECT_EQ(log.Count(c.refusal), before + 1);
        }
    }
}

TEST_F(ProfileActions, TheQuestStepFillsItsChallengesAndFinishesOnTheNextAdvance) {
    ZBQuestInventory& quests = profile.questInventory.emplace();
    ZBQuestInventoryGod& god = quests.gods.emplace_back();
    ZBQuestInventoryChallenge& challenge = god.challenges.emplace_back();
    challenge.questId = QuestChallenge::CompleteTutorial;
    challenge.goal = 1.0f;
    challenge.goalUpdated = true;  // as if its definition had been read
    // A copy that differs only in its quest id, to show that the step fills the matching challenge
    // and leaves its neighbour at 0.
    ZBQuestInventoryChallenge other = challenge;
    other.questId = QuestChallenge::LetXPawnsFallToTheWater;
    god.challenges.push_back(other);

    ZBActionCompleteQuest step;
    step.quest = QuestChallenge::CompleteTutorial;
    // Kept in a local because the step needs two advances: the first does all the work and answers
    // Continues, the second only ends it.
    auto routine = step.DoAction();
    EXPECT_EQ(routine->Advance(ZBEventContext::Current()), ZBStepAnswer::Continues);
    // The amount lands at 999, far past the goal of 1, and the challenge is marked completed in
    // the same advance.
    EXPECT_EQ(quests.gods[0].challenges[0].amount, 999);
    EXPECT_TRUE(quests.gods[0].challenges[0].completed);
    EXPECT_EQ(quests.gods[0].challenges[1].amount, 0);
    EXPECT_TRUE(quests.completeTutorialQuest);
    EXPECT_EQ(routine->Advance(ZBEventContext::Current()), ZBStepAnswer::Finished);
}

TEST_F(ProfileActions, LevelProgressIsOverriddenOnlyWhereTheProfileHasARecord) {
    const ScriptableActiveLevels* list = ScriptableActiveLevels::Get();
    ASSERT_TRUE(list && !list->levels.empty());
    // Taken from the list itself, so index 0 and the levels[0] asset used further down lead to the
    // same record.
    const std::string first = list->levels[0]->levelId;
    ZBActionOverrideLevelProgress step;
    step.levelIndex = 0;
    // Each value has its own override switch. The one for completed stays off, so that field must
    // survive the step.
    step.overrideUnlocked = step.unlocked = true;
    step.overrideStars = true;
    step.stars = 7;  // past the level's three

    RunOnce(step);
    // With false the lookup only searches; with true, as below, it makes the missing record.
    EXPECT_EQ(profile.GetLevelProgress(first, false), nullptr);  // no record made

    profile.GetLevelProgress(first, true)->completed = true;
    RunOnce(step);
    // Read again after the later runs too, which must edit this same record.
    const ZBPlayerLevelProgression* record = profile.GetLevelProgress(first, false);
    EXPECT_TRUE(record->unlocked);
    EXPECT_TRUE(record->completed);  // not overridden
    EXPECT_EQ(record->stars, 3);

    // One past the last index: no level matches, so the stars stay at 3 and the -2 is not applied.
    step.levelIndex = static_cast<int32_t>(list->levels.size());
    step.stars = -2;
    RunOnce(step);
    EXPECT_EQ(record->stars, 3);

    // Now the level comes from the asset instead of the index. The same -2 reaches the record and
    // is raised to 0, the lower end of the 0 to 3 range.
    step.useIndex = false;
    step.levelData = list->levels[0];
    RunOnce(step);
    EXPECT_EQ(record->stars, 0);
    EXPECT_EQ(profile.uploadTimeout, 0.0f);
}

TEST_F(ProfileActions, TheEnergyLockIsSetOnlyInTheMainMenu) {
    // A reference into the app context, so assigning to it changes the scene the step sees; the
    // old id is put back at the end.
    std::string& scene = ZBAppContext::Current().currSceneId;
    const std::string before = scene;
    // The lock is set through static calls and belongs to no fixture, so it is cleared before the
    // test and again after it.
    RealLifeTimeManager::SetCurrencyLock(CurrencyTypes::Energy, false);
    ZBActionLockCurrencyTimers step;
    step.lockState = true;

    scene = "scenes/SomeLevel";
    RunOnce(step);
    EXPECT_FALSE(RealLifeTimeManager::IsCurrencyLock(CurrencyTypes::Energy));
    scene = std::string(ZBSceneManager::SCENE_ID_MAINMENU);
    RunOnce(step);
    EXPECT_TRUE(RealLifeTimeManager::IsCurrencyLock(CurrencyTypes::Energy));

    RealLifeTimeManager::SetCurrencyLock(CurrencyTypes::Energy, false);
    scene = before;
}

// The menu's side stands in a fake: the step holds until the opener is closed.
struct FakeOpener {
    // Static because the hooks are lambdas without captures. The values outlive a test, so a test
    // that relies on a starting value sets it first.
    static inline int given = 0;
    static inline bool showing = false;
};

TEST_F(ProfileActions, AGivenChestHoldsTheSequenceOnlyWhenAskedToWait) {
    ZBStorePurchaseDefinition chest;
    ZBActionGiveChest step;

    EXPECT_EQ(RunOnce(step), ZBStepAnswer::Finished);  // no chest
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no chest assigned"), 1);

    step.chestToGive = &chest;
    EXPECT_EQ(RunOnce(step), ZBStepAnswer::Finished);  // no menu to show it
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not installed"), 1);

    FakeOpener::given = 0;
    ZBMenuStepHooks::Install({
        .giveChest = [](ZBStorePurchaseDefinition*, ZBChest3DModel, bool) { ++FakeOpener::given, FakeOpener::showing = true; },
        .isShowingChest = [] { return FakeOpener::showing; },
    });
    auto routine = step.DoAction();
    EXPECT_EQ(routine->Advance(ZBEventContext::Current()), ZBStepAnswer::Continues);
    // A second Continues shows that the step asks isShowingChest again on each advance and does
    // not just wait one frame.
    EXPECT_EQ(routine->Advance(ZBEventContext::Current()), ZBStepAnswer::Continues);
    FakeOpener::showing = false;
    EXPECT_EQ(routine->Advance(ZBEventContext::Current()), ZBStepAnswer::Finished);

    // Without waiting, the step ends while the opener still shows. The total of 2 also proves that
    // the three advances above gave the chest only once.
    step.waitUntilFinish = false;
    EXPECT_EQ(RunOnce(step), ZBStepAnswer::Finished);
    EXPECT_TRUE(FakeOpener::showing);
    EXPECT_EQ(FakeOpener::given, 2);
}

TEST_F(ProfileActions, StoreStepsWithoutTheMenuWarnAndFinish) {
    ZBActionOverrideShopFreeChest overrideChest;
    ZBActionShopForceTimerFinishedForChest ready;
    EXPECT_EQ(RunOnce(overrideChest), ZBStepAnswer::Finished);
    EXPECT_EQ(RunOnce(ready), ZBStepAnswer::Finished);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not installed"), 2);

    // The menus' own hooks, with no main menu loaded: nothing to change, and no fault.
    ZBMenuStepHooks::Install(menuHooks);
    overrideChest.chestIdxToOverride = ready.chestIdx = 99;
    EXPECT_EQ(RunOnce(overrideChest), ZBStepAnswer::Finished);
    EXPECT_EQ(RunOnce(ready), ZBStepAnswer::Finished);
    // Counts warnings of any text, so the two from the empty hooks must be the only ones: the
    // menus' hooks stay silent.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(ProfileActions, ASequenceGivesCoinsAQuestAndAChestThenWaitsForTheOpener) {
    ZBQuestInventory& quests = profile.questInventory.emplace();
    quests.gods.emplace_back().challenges.emplace_back().questId = QuestChallenge::CompleteTutorial;
    ZBMenuStepHooks::Install({
        .giveChest = [](ZBStorePurchaseDefinition*, ZBChest3DModel, bool) { FakeOpener::showing = true; },
        .isShowingChest = [] { return FakeOpener::showing; },
    });
    ZBStorePurchaseDefinition chest;
    ZBActionChangeCurrencyAmount coins;
    coins.currencyToChange = CurrencyTypes::Coins;
    coins.operation = AttributeOperation::Set;
    coins.amount = 7;
    ZBActionCompleteQuest quest;
    quest.quest = QuestChallenge::CompleteTutorial;
    ZBActionGiveChest gift;
    gift.chestToGive = &chest;
    // Stands behind the chest so that the sequence has a step it must not reach while the opener
    // is up.
    ZBActionFillStoreCurrency last;
    ZBEventSequence sequence;
    sequence.secuenceName = "Gifts";
    // Order follows the position: coins 0, quest 1, gift 2, last 3. The steps are locals declared
    // before the sequence, so they outlive the list that points to them.
    for (ZBAction* step : std::initializer_list<ZBAction*>{&coins, &quest, &gift, &last}) {
        step->order = static_cast<int32_t>(sequence.actions.size());
        sequence.actions.emplace_back(step);
    }
    sequence.RebuildAnalyticsId();
    auto* system = engine::GameObject::Create("Events")->AddComponent<ZBEventsSystem>();
    system->SetApplication(ZBAppContext::Current());
    const auto frame = [&] {
        // The frame's time is set before the tick, so the system runs on a fixed thirtieth of a
        // second and not on the real clock.
        engine::Time::BeginFrame(1.0f / 30.0f);
        system->Tick();
    };

    // An earlier test may have left this true, and then the check after the frames would prove
    // nothing.
    FakeOpener::showing = false;
    system->Start(sequence);
    // More frames than the first two steps need, so the index staying at 2 means the gift is
    // holding and not that time ran out.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 7);
    EXPECT_TRUE(quests.completeTutorialQuest);
    EXPECT_TRUE(FakeOpener::showing);
    EXPECT_EQ(sequence.runtimeInfo.actionIdx, 2);  // held by the opener
    EXPECT_FALSE(sequence.runtimeInfo.isDone);

    FakeOpener::showing = false;
    // Enough for the gift to see the opener closed and for the last step to run.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(sequence.runtimeInfo.isDone);
}

}  // namespace
