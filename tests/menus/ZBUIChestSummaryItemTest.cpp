/*
 * Drives a chest summary card by hand instead of playing its animation: a test arranges a holding,
 * calls Setup with a reward and an amount, then picks a progress and reads the text, bar and
 * colour that Refresh leaves. Setup has to come before Shown, since it fixes the two amounts that
 * the progress runs between. Log entries above plain information also fail a test at tear-down,
 * apart from two kinds of message about missing names.
 */
#include "menus/ZBUIChestOpener.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/HoldingsFixture.h"
#include "profile/ZBCurrencyDefinition.h"

namespace zbtest {
namespace {

// A summary card on the holdings fixture's player: what it counts from and to, and what it
// shows on the way. The fixture's items have no names to show; only that is let pass.
class ChestSummaryCard : public HoldingsTest {
protected:
    void SetUp() override {
        HoldingsTest::SetUp();
        card = engine::GameObject::Create("Card")->AddComponent<ZBUIChestSummaryItem>();
        card->txtProgress = engine::GameObject::Create("Progress")->AddComponent<engine::ui::Text>();
        card->fillImage = engine::GameObject::Create("Fill")->AddComponent<engine::ui::Image>();
        card->fillRect = card->fillImage->gameObject()->AddComponent<engine::ui::RectTransform>();
        bomber = ZBUpgradeData::FromId("bomber_card");
        ASSERT_NE(bomber, nullptr);
    }
    // The log is read first, so that whatever the scene reset and the base tear-down write is not
    // judged.
    void TearDown() override {
        for (const engine::LogEntry& e : log.Entries())
            if (e.level != engine::LogLevel::Info) {
                EXPECT_TRUE(e.message.find("localized name") != std::string::npos ||
                            e.message.find("No string table") != std::string::npos)
                    << e.message;
            }
        engine::SceneManager::Reset();
        HoldingsTest::TearDown();
    }
    // Refresh redraws the text and the colour together, so Green() answers for the progress last
    // passed here.
    std::string Shown(float progress) {
        card->animProgress = progress;
        card->Refresh();
        return card->txtProgress->GetText();
    }
    bool Green() const { return card->fillImage->color == card->fillGreen; }

    engine::LogCapture log;
    ZBUIChestSummaryItem* card = nullptr;
    ZBUpgradeData* bomber = nullptr;
};

TEST_F(ChestSummaryCard, ACardsShardsCountTowardsItsNextLevelsCostAndTurnGreenAtIt) {
    bomber->upgradeCostsShards = {2, 4, 8};
    OwnCard("bomber_card", 0, 3);
    card->Setup({bomber, 2});
    EXPECT_EQ(card->prevAmount, 3);
    EXPECT_EQ(card->nextAmount, 5);
    EXPECT_TRUE(card->hasMaxAmount);
    EXPECT_EQ(card->maxAmount, 4);  // the cost of level 1
    EXPECT_FALSE(card->isNew);
    EXPECT_EQ(Shown(0.0f), "3 / 4");
    EXPECT_FALSE(Green());
    EXPECT_EQ(Shown(0.25f), "4 / 4");  // 3.5: halves round to even
    EXPECT_TRUE(Green());
    EXPECT_EQ(Shown(1.0f), "5 / 4");
    EXPECT_TRUE(Green());
    // 5 of 4 would be 1.25 of the bar; the fill stops at its full width.
    EXPECT_FLOAT_EQ(card->fillRect->anchorMax.x, 1.0f);
}

TEST_F(ChestSummaryCard, ACardNeverHeldIsNewAndAFreeNextLevelStillHasATopOfOne) {
    bomber->upgradeCostsShards = {0, 0};
    card->Setup({bomber, 1});
    EXPECT_TRUE(card->isNew);
    EXPECT_EQ(card->prevAmount, 0);
    // The cost of 0 is raised to 1, so one shard reads "1 / 1" and not "1 / 0".
    EXPECT_EQ(card->maxAmount, 1);
    EXPECT_EQ(Shown(1.0f), "1 / 1");
}

TEST_F(ChestSummaryCard, ACurrencyCountsFromTheHoldingWithNoTop) {
    profile.inventory.SetCurrency(CurrencyTypes::Coins, 40);
    card->Setup({ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Coins), 25});
    EXPECT_FALSE(card->hasMaxAmount);
    EXPECT_EQ(card->prevAmount, 40);
    EXPECT_EQ(card->nextAmount, 65);
    // 40 held and 25 gained. With no top there is no slash, and the bar does not turn green
    // however much is held.
    EXPECT_EQ(Shown(1.0f), "65");
    EXPECT_FALSE(Green());
}

}  // namespace
}  // namespace zbtest
