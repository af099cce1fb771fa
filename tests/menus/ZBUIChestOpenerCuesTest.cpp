// The chest opener's sounds and bursts as a player hears and sees them, and a headless run
// that has none of them: the real start-up and main menu, the chest granted as the store does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZBSceneManager.h"
#include "core/ZBTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "menus/ZBChest3DController.h"
#include "menus/ZBUIChestOpener.h"
#include "menus/ZBUIFrameRateController.h"
#include "menus/ZBUIFx.h"
#include "menus/ZBUIStore.h"
#include "menus/ZBUiMenuController.h"
#include "presentation/audio/ZBAudioController.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"
#include "support/AccountsFixture.h"
#include "support/MenuTaps.h"

namespace zbtest {
namespace {

class ChestOpenerCues : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        ZBUIFrameRateController::MarkQualityCheckDone();
        ZBTime::PinClock(1'800'000'000'000, 0);
    }
    void TearDown() override {
        for (const engine::LogEntry& e : log.Entries()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message;
        AccountsFixture::TearDown();
        ZBTime::UseDeviceClock();
    }

    // The opened main menu, then the island's chest granted and shown.
    ZBUIChestOpener* OpenChest(bool presented) {
        Begin(std::string(ZBSceneManager::SCENE_ID_STARTUP), presented);
        EXPECT_TRUE(RunUntil(menu::Opened));
        ZBStorePurchaseDefinition* chest = ZBStorePurchaseDefinition::FromId("island0_chest");
        EXPECT_NE(chest, nullptr);
        if (!chest) return nullptr;
        ZBUIStore::GiveChest(chest, ZBChest3DModel::Horns, false, nullptr, true, true);
        return ZBUIChestOpener::GetInstance(false);
    }
    void Frames(int n) {
        RunUntil([] { return false; }, n);
    }
    static int Plays(const engine::Ref<ZBUIFx>& fx) { return fx ? fx->plays : -1; }
    static int Heard(const engine::Ref<ZBUIFx>& fx) {
        return fx && fx->sound ? fx->sound->oneShotsRequested : -1;
    }
    static int Coins() { return ZBPlayerProfile::Get()->inventory.GetCurrencyAmount(CurrencyTypes::Coins); }

    engine::LogCapture log;
};

TEST_F(ChestOpenerCues, EachStageSoundsItsCueTheLidBurstsAndATapDuringABurstActsOnce) {
    ZBUIChestOpener* opener = OpenChest(true);
    ASSERT_NE(opener, nullptr);
    ASSERT_GE(opener->rewardCount(), 2);  // a second card has a cue of its own
    Frames(2);
    EXPECT_EQ(Plays(opener->introFx), 1);
    EXPECT_EQ(Heard(opener->introFx), 1);
    ZBChest3DController* chest = opener->SelectedChest();
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(chest->particles.Get(), nullptr);
    EXPECT_FALSE(chest->particles->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return chest->appearProgress >= 1.0f; }, 60));
    Frames(2);
    EXPECT_EQ(Plays(opener->rumbleFx), 1);  // landed, it shakes for the tap
    EXPECT_EQ(Plays(opener->rewardFx), 0);

    menu::Tap({540.0f, 960.0f});
    ASSERT_TRUE(RunUntil([&] { return chest->openProgress > 0.0f; }, 10));
    EXPECT_EQ(Plays(opener->rewardFx), 1);
    EXPECT_EQ(Heard(opener->rewardFx), 1);
    EXPECT_TRUE(chest->particles->isPlaying());
    EXPECT_GT(chest->particles->particleCount(), 0);
    ASSERT_TRUE(opener->rewardFx->IsPlaying());
    ASSERT_EQ(opener->rewardFx->sparks().size(), static_cast<size_t>(opener->rewardFx->sparkCount));
    EXPECT_TRUE(opener->rewardFx->sparks().front()->gameObject()->activeInHierarchy());

    // A tap while the sparks fly speeds the lid up; it does not also dismiss the first card.
    menu::Tap({540.0f, 960.0f});
    ASSERT_TRUE(RunUntil([&] { return opener->shownReward() == 0; }, 60));
    Frames(40);
    EXPECT_EQ(opener->shownReward(), 0);
    EXPECT_FALSE(opener->rewardFx->IsPlaying());
    EXPECT_EQ(Plays(opener->secondRewardFx), 0);
    menu::Tap({540.0f, 960.0f});
    ASSERT_TRUE(RunUntil([&] { return opener->shownReward() == 1; }, 60));
    EXPECT_EQ(Plays(opener->secondRewardFx), 1);

    for (int tap = 0; tap < 20 && opener->shownReward() < opener->rewardCount(); ++tap) {
        menu::Tap({540.0f, 960.0f});
        Frames(30);
    }
    ASSERT_EQ(opener->shownReward(), opener->rewardCount());
    EXPECT_EQ(Plays(opener->endFx), 1);
    EXPECT_EQ(Plays(opener->secondRewardFx), opener->rewardCount() - 1);
    Frames(30);
    for (int i = 0; i < opener->rewardCount(); ++i) {
        ZBUIChestSummaryItem* card = opener->summaryItems[static_cast<size_t>(i)].Get();
        EXPECT_EQ(Plays(card->appearCardFx), 1) << "card " << i;
        EXPECT_EQ(Heard(card->appearCardFx), 1) << "card " << i;
    }

    // The closing tap, while the summary's sparks may still fly, closes once: nothing under the
    // opener is bought by it.
    const int coins = Coins();
    menu::Tap({540.0f, 960.0f});
    ASSERT_TRUE(RunUntil([&] { return !opener->isShowingChest; }, 120));
    Frames(10);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Plays(opener->introFx), 1);
}

// Headless: the same show, step for step, with no sound asked for, no spark made and no particle.
TEST_F(ChestOpenerCues, AHeadlessOpeningPlaysNoCueAndBuildsNoSpark) {
    ZBUIChestOpener* opener = OpenChest(false);
    ASSERT_NE(opener, nullptr);
    ZBChest3DController* chest = opener->SelectedChest();
    ASSERT_NE(chest, nullptr);
    bool burst = false;
    for (int tap = 0; tap < 30 && opener->isShowingChest; ++tap) {
        menu::Tap({540.0f, 960.0f});
        for (int f = 0; f < 30; ++f) {
            Frames(1);
            if (chest->particles && chest->particles->particleCount() > 0) burst = true;
        }
    }
    EXPECT_FALSE(opener->isShowingChest);
    EXPECT_FALSE(burst);
    std::vector<engine::Ref<ZBUIFx>> cues{opener->introFx, opener->rumbleFx, opener->rewardFx, opener->secondRewardFx,
                                          opener->endFx};
    for (const engine::Ref<ZBUIChestSummaryItem>& card : opener->summaryItems) cues.push_back(card->appearCardFx);
    for (const engine::Ref<ZBUIFx>& fx : cues) {
        ASSERT_NE(fx.Get(), nullptr);
        EXPECT_EQ(fx->plays, 0) << fx->gameObject()->name;
        EXPECT_EQ(Heard(fx), 0) << fx->gameObject()->name;
        EXPECT_TRUE(fx->sparks().empty()) << fx->gameObject()->name;
    }
}

}  // namespace
}  // namespace zbtest
