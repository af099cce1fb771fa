/*
 * Runs the real quest window, made from the bundled template and quests, for a player created by
 * the test. The first fixture covers the window alone: choice and progress of quests, claims,
 * renewal and the god's animations. The second loads a level as well, because the big chest opens
 * in the game's own opener. Tests press buttons and then tick the window, which acts on the
 * presses and refreshes its bars. Clock, random seed, current profile and current quest inventory
 * are shared by the process, so the fixtures set them before the window is set up and give clock
 * and inventory back afterwards.
 */
#include "menus/ZBUiQuestController.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/ZBTime.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Text.h"
#include "menus/ZBQuestBars.h"
#include "menus/ZBQuestReward.h"
#include "menus/ZBUIChestOpener.h"
#include "menus/ZBUIButton.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBQuestInventory.h"
#include "profile/ZBQuestScriptable.h"
#include "profile/catalogue/ZBActiveIslandsScriptable.h"
#include "support/EngineFixture.h"
#include "support/LevelFixture.h"

namespace {

// The moment the clock is pinned to. The tests work only with offsets from it.
constexpr int64_t kStart = 1'700'000'000'000;

// The bundled quest window on the bundled quests, for a player of our own.
class QuestWindowTest : public zbtest::EngineFixture {
protected:
    QuestWindowTest() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        // Clock and seed are fixed before any quest is chosen, because the choice uses both the
        // time and random numbers.
        ZBTime::PinClock(kStart, 0);
        engine::Random::Seed(7);
        profile.inventory.Validate();
        // The inventory lives inside the profile. Calling emplace again would leave this pointer,
        // and the god's below, pointing at a destroyed object.
        quests = &profile.questInventory.emplace();
        ZBQuestInventory::SetCurrentForTests(quests);
        const engine::GameObject* source = engine::Resources::LoadTemplate("UI/Quests");
        ASSERT_NE(source, nullptr);
        // The template itself stays untouched; the test works on a copy of it.
        window = engine::Instantiate(*source)->GetComponent<ZBUiQuestController>();
        ASSERT_NE(window, nullptr);
        // The inventory is handed over before the set-up, which fills it with the chosen quests.
        window->handedQuests = quests;
        // As the menu's opening leaves it.
        window->SetupQuestData();
        window->CloseThisWindow();
        // Points into the inventory, so it shows every later change without being fetched again.
        god = &quests->GetGod(QuestGod::Zeus);
    }
    void TearDown() override {
        // The shared pointer is cleared while the profile it leads into still exists, since
        // members are destroyed only after TearDown.
        ZBQuestInventory::SetCurrentForTests(nullptr);
        ZBTime::UseDeviceClock();
        EngineFixture::TearDown();
    }

    static void Tap(const engine::Ref<ZBUIButton>& button) {
        // A failed ASSERT leaves only this helper; the calling test goes on without the click.
        ASSERT_NE(button.Get(), nullptr);
        button->OnClick();
    }
    ZBQuestBars& Bar(size_t k) { return *window->QuestBars.at(k); }
    // Completes the held challenge k as play would.
    void Complete(size_t k) {
        ZBQuestInventoryChallenge& c = god->challenges.at(k);
        // A goal may not be set yet, so this comes before it is read as the amount of progress to
        // add.
        god->EnsureGoal(c);
        // Goes through the same entry as real progress and does not set the completed flag by
        // hand, so completion itself is tested too.
        quests->AddProgress(c.questId, static_cast<int32_t>(c.goal));
        ASSERT_TRUE(c.completed);
    }
    int Held(CurrencyTypes type) const { return profile.inventory.GetCurrencyAmount(type); }
    // A reward may be paid in gems or in coins; the sum shows the payment without the test knowing
    // which it was.
    int Wealth() const { return Held(CurrencyTypes::Gems) + Held(CurrencyTypes::Coins); }

    ZBPlayerProfile profile;
    // Declared after the profile, so it is created after it and destroyed before it, and the
    // current profile is never one that has gone.
    ZBPlayerProfile::ScopedCurrent current{profile};
    ZBQuestInventory* quests = nullptr;
    ZBQuestInventoryGod* god = nullptr;
    ZBUiQuestController* window = nullptr;
};

TEST_F(QuestWindowTest, TheWindowShowsTheChosenQuestsAndTheirProgress) {
    window->Activate();
    ASSERT_TRUE(window->active);
    EXPECT_TRUE(window->window->activeSelf());
    // Zeus: his two mandatory quests, then one of his other two.
    ASSERT_EQ(god->challenges.size(), 3u);
    EXPECT_EQ(god->challenges[0].questId, QuestChallenge::SaveXFollowers);
    EXPECT_EQ(god->challenges[1].questId, QuestChallenge::Login);
    // The quests were chosen during set-up, so the period starts at the pinned time.
    EXPECT_EQ(quests->lastQuestStart, kStart);
    EXPECT_EQ(window->title->GetText(), "Quests of Zeus");
    // Checks the beginning only, as the time left follows it: rfind with position 0 finds the text
    // nowhere but at the start.
    EXPECT_EQ(window->questRefreshTimer->GetText().rfind("New quests in ", 0), 0u)
        << window->questRefreshTimer->GetText();

    for (size_t k = 0; k < 3; ++k) {
        const ZBQuestInventoryChallenge& c = god->challenges[k];
        EXPECT_GE(c.reward, 0) << k;
        EXPECT_EQ(Bar(k).descriptionText->GetText(), window->godData->GetQuest(c.questId)->GetDescription()) << k;
        EXPECT_EQ(Bar(k).questAmmount->GetText(), "0/" + std::to_string(static_cast<int>(c.goal))) << k;
        EXPECT_FALSE(Bar(k).canClaim) << k;
    }

    // Part of the way, then done: the bar fills and offers its claim.
    quests->AddProgress(QuestChallenge::SaveXFollowers, 2);
    window->Tick(0.02f);
    // The goal is 5, so two steps fill 2/5 of the bar, and the claim is not offered yet.
    EXPECT_FLOAT_EQ(Bar(0).Fill(), 2.0f / 5.0f);
    EXPECT_EQ(Bar(0).questAmmount->GetText(), "2/5");
    EXPECT_FALSE(Bar(0).chestButton->gameObject()->activeInHierarchy());
    // 2 + 9 would be 11, but the count shown stops at the goal: "5/5".
    quests->AddProgress(QuestChallenge::SaveXFollowers, 9);
    window->Tick(0.02f);
    EXPECT_EQ(Bar(0).questAmmount->GetText(), "5/5");
    EXPECT_TRUE(Bar(0).canClaim);
    EXPECT_TRUE(Bar(0).chestButton->gameObject()->activeInHierarchy());
}

TEST_F(QuestWindowTest, AClaimPaysOnceWhateverIsTappedAndTheBarShowsItClaimed) {
    window->Activate();
    Complete(1);
    // The bar learns of the completion in a tick, and only then offers its claim.
    window->Tick(0.02f);
    const int before = Wealth();

    // A tap on a quest not done does nothing.
    Tap(Bar(2).chestButton);
    window->Tick(0.02f);
    EXPECT_FALSE(window->IsRewardPanelOpen());

    Tap(Bar(1).chestButton);
    window->Tick(0.02f);
    ASSERT_TRUE(window->IsRewardPanelOpen());
    ZBQuestReward& reward = *window->zbQuestReward;
    // The panel shows the single amount; the doubled payment below is measured against it.
    const int single = std::stoi(reward.rewardAmmountText->GetText());
    EXPECT_GT(single, 0);
    // Both buttons in one frame, then again: one double claim, and no more.
    Tap(reward.duplicateRewardButton);
    Tap(reward.continueButton);
    // Both presses are handled in one tick and only the doubling one may count. Paying for each of
    // them would give three times the amount.
    window->Tick(0.02f);
    Tap(reward.continueButton);
    Tap(Bar(1).chestButton);
    window->Tick(0.02f);
    window->Tick(0.02f);
    // Exactly twice the single amount: the later taps on the continue button and on the claimed
    // bar added nothing.
    EXPECT_EQ(Wealth(), before + 2 * single);
    EXPECT_FALSE(window->IsRewardPanelOpen());
    EXPECT_TRUE(god->challenges[1].claimed);
    EXPECT_EQ(god->claimedQuestAmount, 1);
    EXPECT_TRUE(Bar(1).isClaimed);
    EXPECT_TRUE(Bar(1).claimed->activeSelf());
    EXPECT_FALSE(Bar(1).canClaim);
}

TEST_F(QuestWindowTest, QuestsRenewWhenThePeriodEndsWhileTheWindowIsOpen) {
    window->Activate();
    Complete(1);
    Tap(Bar(1).chestButton);
    window->Tick(0.02f);
    Tap(window->zbQuestReward->continueButton);
    window->Tick(0.02f);
    ASSERT_EQ(god->claimedQuestAmount, 1);

    // The first moment of the next period. One step of 1000 earlier the claim is still there; at
    // exactly this time the quests are renewed, so the end does not belong to the old period.
    const int64_t end = kStart + window->questScriptable->questMaxDuration;
    ZBTime::PinClock(end - 1000, 0);
    window->Tick(0.02f);
    EXPECT_TRUE(god->challenges[1].claimed);
    ZBTime::PinClock(end, 0);
    window->Tick(0.02f);
    // The new period starts at the time of the renewal, and the god's claim count begins again at
    // zero.
    EXPECT_EQ(quests->lastQuestStart, end);
    EXPECT_EQ(god->claimedQuestAmount, 0);
    ASSERT_EQ(god->challenges.size(), 3u);
    for (const ZBQuestInventoryChallenge& c : god->challenges) EXPECT_FALSE(c.claimed || c.completed);
    EXPECT_FALSE(Bar(1).isClaimed);
}

TEST_F(QuestWindowTest, ARenewalWithoutTheGemsTakesNothingAndWithThemChoosesAgain) {
    window->Activate();
    const int cost = window->questScriptable->gemsToRestart;
    ASSERT_GT(cost, 0);
    // One gem short, the closest case that still has to be refused.
    profile.inventory.SetCurrency(CurrencyTypes::Gems, cost - 1);
    // A copy, because a renewal changes the god's own list.
    const std::vector<ZBQuestInventoryChallenge> held = god->challenges;

    Tap(window->questRefresherButton);
    // The first button only opens the question; gems are spent by the confirm button inside it.
    window->Tick(0.02f);
    EXPECT_TRUE(window->questRefresherConfirm->activeSelf());
    Tap(window->questRefresherConfirmButton);
    window->Tick(0.02f);
    EXPECT_EQ(Held(CurrencyTypes::Gems), cost - 1);
    EXPECT_EQ(god->challenges.size(), held.size());
    EXPECT_TRUE(window->notEnoughGemsNotice->activeSelf());

    // Exactly the price is enough and leaves 0.
    profile.inventory.SetCurrency(CurrencyTypes::Gems, cost);
    // The clock moves on so that the start of the new choice can be told from the old one.
    ZBTime::PinClock(kStart + 60'000, 0);
    Tap(window->questRefresherConfirmButton);
    window->Tick(0.02f);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 0);
    EXPECT_FALSE(window->questRefresherConfirm->activeSelf());
    EXPECT_EQ(quests->lastQuestStart, kStart + 60'000);
    // The daily Login is offered once a day: the same day's new choice holds two.
    EXPECT_EQ(god->challenges.size(), 2u);
    for (const ZBQuestInventoryChallenge& c : god->challenges) EXPECT_NE(c.questId, QuestChallenge::Login);
}

// Islands without a quest god leave the window empty; a period that has run out must not
// make the set-up and the timer call each other for ever.
TEST_F(QuestWindowTest, WithoutAQuestGodTheWindowOpensEmptyAndSaysWhyOnce) {
    for (const engine::Ref<ZBMap3DBiomeData>& island : ZBActiveIslandsScriptable::Get()->biomes)
        if (island) island->questGod = {};
    const int64_t before = quests->lastQuestStart;
    const size_t held = god->challenges.size();
    // One past the end of the period, so a renewal is due and the window would start one if it had
    // a god.
    ZBTime::PinClock(kStart + window->questScriptable->questMaxDuration + 1, 0);

    // Opened before the first Activate, so it covers both openings and the three ticks between
    // them.
    engine::LogCapture log;
    window->Activate();
    for (int i = 0; i < 3; ++i) window->Tick(0.02f);
    window->CloseThisWindow();
    window->Activate();
    EXPECT_TRUE(window->active);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "questGod"), 1);
    // The total is 1 as well, so the message counted above is the only warning or error.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(quests->lastQuestStart, before);  // nothing renewed, nothing chosen
    EXPECT_EQ(god->challenges.size(), held);
    for (const engine::Ref<ZBQuestBars>& bar : window->QuestBars) EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(QuestWindowTest, APeriodOfNoLengthRenewsOnceAFrame) {
    // With a length of 0 the period is over as soon as it starts. Renewing until it is no longer
    // over would never end, so one renewal for each opening or tick is expected.
    window->questScriptable->questMaxDuration = 0;
    window->Activate();
    EXPECT_EQ(quests->lastQuestStart, kStart);
    EXPECT_EQ(god->challenges.size(), 2u);  // the day's Login is not offered again
    ZBTime::PinClock(kStart + 1000, 0);
    window->Tick(0.02f);
    EXPECT_EQ(quests->lastQuestStart, kStart + 1000);
    // Set-up already offered the daily Login, and the clock moved only a little, so two quests are
    // chosen each time.
    EXPECT_EQ(god->challenges.size(), 2u);
}

// The god idles from the window's opening; every timeBetweenAnimations seconds of an open window
// he makes one of his gestures, and back to his idle when it ends. A closed window keeps him still.
TEST_F(QuestWindowTest, TheGodIdlesAndGesturesOnHisTimeline) {
    window->Activate();
    engine::AnimationPlayer* player = window->zeusAnimPlayer.Get();
    ASSERT_NE(player, nullptr) << "the god's stage holds his figure";
    const float every = window->timeBetweenAnimations;
    ASSERT_GT(every, 0.0f);
    std::set<std::string> gestures;
    // The gesture is picked among several, so the checks below ask whether the clip is one of
    // these and not which one.
    for (const engine::ClipTransition& t : window->animations) gestures.insert(t.clip);
    ASSERT_FALSE(gestures.empty());
    const auto playing = [player] {
        const engine::AnimationState* state = player->currentState();
        // With nothing playing the name is empty.
        return state ? state->name() : std::string();
    };
    EXPECT_EQ(playing(), window->zeusIdle.clip);

    struct Step {
        const char* what;
        float seconds;
        bool open;
        bool gesture;  // else the idle
        // The value expected after the step. It is back at 0 once the wait is reached, so counting
        // starts afresh with each gesture.
        float timer;
    };
    const Step steps[] = {
        {"short of the wait", every - 0.5f, true, false, every - 0.5f},
        {"the wait reached", 0.5f, true, true, 0.0f},
        {"a closed window does not count", 3.0f * every, false, true, 0.0f},
        {"opening again idles from the start", 0.0f, true, false, 0.0f},
        {"the next gesture", every, true, true, 0.0f},
    };
    // The steps build on each other and their order matters. Each one first opens or closes the
    // window if needed and then ticks it; a step of 0 seconds shows what the opening alone does.
    // The closed step still shows the gesture, since ticking the window does not move the figure's
    // own clock.
    for (const Step& step : steps) {
        if (step.open && !window->active) window->Activate();
        if (!step.open && window->active) window->CloseThisWindow();
        if (step.seconds > 0.0f) window->Tick(step.seconds);
        EXPECT_FLOAT_EQ(window->timer, step.timer) << step.what;
        if (step.gesture)
            EXPECT_EQ(gestures.count(playing()), 1u) << step.what << ": " << playing();
        else
            EXPECT_EQ(playing(), window->zeusIdle.clip) << step.what;
    }
    // The gesture ends on its own clock and he idles again.
    engine::AnimationPlayer::AdvanceAll(5.0f);
    EXPECT_EQ(playing(), window->zeusIdle.clip);
}

// The bundled big chest is a store chest: its bar opens it in the store's opener, and its
// lines, the god's big-chest stars and the emptied bar are in the profile before the first card
// shows. A second tap pays nothing. The opener is the game's own, so the game runs (a level).
class QuestChestInGameTest : public zbtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        ZBTime::PinClock(kStart, 0);
        ZBGameManager* gm = Load();
        ASSERT_NE(gm, nullptr);
        // The level first finishes its own set-up; only then does the test's profile become the
        // current one.
        RunUntilSetUp(*gm);
        current_ = std::make_unique<ZBPlayerProfile::ScopedCurrent>(profile);
        profile.inventory.Validate();
        quests = &profile.questInventory.emplace();
        ZBQuestInventory::SetCurrentForTests(quests);
        const engine::GameObject* source = engine::Resources::LoadTemplate("UI/Quests");
        ASSERT_NE(source, nullptr);
        window = engine::Instantiate(*source)->GetComponent<ZBUiQuestController>();
        ASSERT_NE(window, nullptr);
        window->handedQuests = quests;
        window->SetupQuestData();
        window->CloseThisWindow();
        god = &quests->GetGod(QuestGod::Zeus);
    }
    void TearDown() override {
        // Clears the shared inventory and drops the current profile before the level is taken
        // down, while the profile itself still exists.
        ZBQuestInventory::SetCurrentForTests(nullptr);
        current_.reset();
        ZBTime::UseDeviceClock();
        LevelFixture::TearDown();
    }
    int Held(CurrencyTypes type) const { return profile.inventory.GetCurrencyAmount(type); }

    ZBPlayerProfile profile;
    // Held by pointer because it may only start after the level is running, not when the fixture
    // is constructed.
    std::unique_ptr<ZBPlayerProfile::ScopedCurrent> current_;
    ZBQuestInventory* quests = nullptr;
    ZBQuestInventoryGod* god = nullptr;
    ZBUiQuestController* window = nullptr;
};

TEST_F(QuestChestInGameTest, TheBigChestOpensInTheChestOpenerPaidOnceBeforeItsFirstCard) {
    window->Activate();
    const QuestRewardScriptable* reward = window->godData->rewardBigChest.Get();
    // The purchase definition is what makes this reward a store chest; without it the rest of the
    // test would have no chest to open.
    ASSERT_TRUE(reward && reward->storePurchaseDefinition);
    // Sets the count straight to the threshold instead of claiming that many quests. The tick
    // after it lets the bar offer the chest.
    god->bigClaimedQuestAmount = window->godData->questsToBigChestReward;
    window->Tick(0.02f);
    const int coins = Held(CurrencyTypes::Coins), gems = Held(CurrencyTypes::Gems);
    const int stars = Held(CurrencyTypes::Stars);

    window->bigChestBar->chestButton->OnClick();
    window->Tick(0.02f);
    const ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(false);
    ASSERT_NE(opener, nullptr);
    EXPECT_TRUE(opener->isShowingChest);
    // No card has been shown yet, while the amounts checked below are already in the profile: the
    // payment does not wait for the cards.
    EXPECT_EQ(opener->shownReward(), -1);
    ASSERT_EQ(opener->rewardCount(), 2);
    EXPECT_EQ(Held(CurrencyTypes::Coins), coins + 150);
    EXPECT_EQ(Held(CurrencyTypes::Gems), gems + 10);
    // The stars come from the god's data and are paid on top of the chest's two lines.
    EXPECT_EQ(Held(CurrencyTypes::Stars), stars + window->godData->bigChestStarAmount);
    // The count is emptied by the claim, so the second tap finds no full bar and pays nothing.
    EXPECT_EQ(god->bigClaimedQuestAmount, 0);

    window->bigChestBar->chestButton->OnClick();
    window->Tick(0.02f);
    EXPECT_EQ(Held(CurrencyTypes::Coins), coins + 150);
    EXPECT_EQ(Held(CurrencyTypes::Gems), gems + 10);
}

// The window's parts hide in the frame of the claim, so nothing of it shows through the
// opener's shade, and come back when the opener is done or when the window closes first.
TEST_F(QuestChestInGameTest, TheWindowHidesUnderTheOpenerAndComesBackAfterIt) {
    ASSERT_FALSE(window->containers.empty());
    // Counts the window's parts that are switched on; all of them or none are expected, never a
    // mixture.
    const auto shown = [this] {
        int n = 0;
        for (const engine::Ref<engine::GameObject>& c : window->containers) n += c->activeSelf() ? 1 : 0;
        return n;
    };
    const int all = static_cast<int>(window->containers.size());
    for (const bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst ? "closed under the opener" : "opener done");
        window->Activate();
        // The claim of the round before emptied the bar, so it is filled again each time.
        god->bigClaimedQuestAmount = window->godData->questsToBigChestReward;
        window->Tick(0.02f);
        EXPECT_EQ(shown(), all);
        window->bigChestBar->chestButton->OnClick();
        window->Tick(0.02f);
        ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(false);
        ASSERT_TRUE(opener && opener->isShowingChest);
        EXPECT_TRUE(window->isShowingChest);
        EXPECT_EQ(shown(), 0);
        // Another frame under the opener must not bring the parts back.
        window->Tick(0.02f);
        EXPECT_EQ(shown(), 0);
        if (closeFirst) {
            // The window is closed while the opener is still showing, and has to drop its own flag
            // without waiting for it.
            window->CloseThisWindow();
            EXPECT_FALSE(window->isShowingChest);
            opener->isShowingChest = false;
            window->Activate();
        } else {
            // Clearing the flag stands for the opener being done; the window notices it in its
            // next tick.
            opener->isShowingChest = false;
            window->Tick(0.02f);
        }
        EXPECT_FALSE(window->isShowingChest);
        EXPECT_EQ(shown(), all);
        // Leaves the window closed, so the next round starts with a real opening.
        window->CloseThisWindow();
    }
}

}  // namespace
