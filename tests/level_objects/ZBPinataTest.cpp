/*
 * Checks how a pinata turns hits, pawn actions and direct calls into reward items, and how an item
 * then flies to its currency bar and pays out. The fixture builds a HUD, a dormant root and one
 * pinata, and one profile serves both as the current one and as the root's. Tests trigger a
 * release, let time pass through Run and then read allPinataItems2D, which grows with each
 * release. The root must exist before a pinata is made, because MakePinata hands it over. The
 * value and currency-name test needs none of this, as it calls static functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/PinataItem2D.h"
#include "level_objects/ZBPinata.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "level_ui/ZBUIBarWithNumber.h"
#include "level_ui/ZBUIGameplay.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBSpawner.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/economy/ZBGachaData.h"
#include "profile/economy/ZBTransaction.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"

namespace pinata_test {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 0.02f;

// A pinata on the "crate" prize, under a HUD that has coin and gem bars but no energy bar.
class Pinata : public zbtest::EngineFixture {
protected:
    Pinata() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/pinata") {}
    void SetUp() override {
        EngineFixture::SetUp();
        profile_.inventory.Validate();  // rewards are paid into its currencies
        GameObject* hudGo = GameObject::Create("HUD");
        hud_ = hudGo->AddComponent<ZBUIGameplay>();
        // Energy comes last so that a test can take its bar away with a single pop_back.
        for (CurrencyTypes type : {CurrencyTypes::Coins, CurrencyTypes::Gems, CurrencyTypes::Energy}) {
            GameObject* bar = GameObject::Create("Bar", hudGo->transform());
            // The bars sit 10 units above the origin, where the tests release their items, so an
            // item has a distance to fly.
            bar->transform()->SetPosition(Vector3(0, 10, 0));
            CurrencyObject& record = hud_->currencyBars.emplace_back();
            record.currencyType = type;
            record.currencyBar = bar->AddComponent<ZBUIBarWithNumber>();
        }
        ZBLevelContext::Current().uiGameplay = hud_;
        root_ = zbtest::CreateDormantRoot();
        root_->handedProfile = &profile_;  // the pool rolls and the shards read the root's
        zbtest::LinkHud(root_, hud_);
        pinata_ = MakePinata("crate");
    }
    void TearDown() override {
        // Cleared while level_ is still in scope: the fixture's members are destroyed only after
        // TearDown has returned.
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

    // Fills in the list, the prize and the root before Init runs. The pool tests add gachaData
    // afterwards, which is early enough because it comes before their first ShowPinataItem.
    ZBPinata* MakePinata(const char* id) {
        GameObject* go = GameObject::Create("Pinata");
        auto* pinata = go->AddComponent<ZBPinata>();
        pinata->pinataRewardsDataList = engine::Resources::Load<ZBPinataRewardsDataList>("Rewards");
        pinata->pinataId = id;
        pinata->stepLevel = root_;
        pinata->Init();
        return pinata;
    }

    // The dormant root runs no frame of its own: the HUD reads the rewards' events here.
    void Run(float seconds) {
        // Events are read before each frame, so what a frame raises reaches the HUD at the start
        // of the next pass. Time moves in whole frames: Run(0.04f) is about two of them.
        for (float t = 0.0f; t < seconds; t += kFrame) {
            root_->ReadFrameEvents();
            engine::Application::RunFrame(kFrame);
        }
    }

    // Amounts in order of release. Items are appended and stay listed, so a later release is read
    // from the old size onwards.
    std::vector<int> Amounts() const {
        std::vector<int> out;
        for (const auto& ref : pinata_->allPinataItems2D) out.push_back(ref->amountReward);
        return out;
    }

    ZBLevelContext::Scope level_;
    // Declared before current_, which refers to it, so the profile outlives the scope that makes
    // it current.
    ZBPlayerProfile profile_;
    ZBPlayerProfile::ScopedCurrent current_{profile_};
    ZBUIGameplay* hud_ = nullptr;
    ZBGameManager* root_ = nullptr;
    ZBPinata* pinata_ = nullptr;
};

TEST_F(Pinata, AHitReleasesTheDamageAndOnePawnItemsAfterTheDelay) {
    // The first argument is the delay: nothing may show after about 0.1 s, and all four items must
    // be there after about 0.3 s.
    pinata_->OnGetHit(0.2f, Vector3::zero, nullptr);
    Run(0.1f);
    EXPECT_TRUE(pinata_->allPinataItems2D.empty());
    Run(0.2f);
    // Gold 3, gems 0 counted as 1, gold 2 with no level to multiply, energy 2; the two-pawn,
    // goal and destruction entries stay.
    EXPECT_EQ(Amounts(), (std::vector<int>{3, 1, 2, 2}));

    pinata_->OnGetHit(0.0f, Vector3::zero, nullptr);  // every hit releases again
    // Even a hit with no delay gets a couple of frames before its items are counted. Four more on
    // top of the first four make 8.
    Run(0.04f);
    EXPECT_EQ(pinata_->allPinataItems2D.size(), 8u);

    pinata_->ShowPinataItem(2, Vector3::zero, nullptr);  // two pawns: the two-pawn gems instead
    const std::vector<int> all = Amounts();
    // The first 8 amounts belong to the two hits. The rest were added by the direct call, without
    // any frame in between.
    EXPECT_EQ(std::vector<int>(all.begin() + 8, all.end()), (std::vector<int>{3, 5, 2, 2}));
}

// A strike on the pinata's own target releases its hit items, whether or not it breaks.
TEST_F(Pinata, AStrikeOnItsTargetReleasesTheHitItems) {
    auto* target = pinata_->gameObject()->AddComponent<ZBTarget>();
    auto* life = pinata_->gameObject()->AddComponent<ZBLifeController>();
    // A strike of 1 against a life of at least 10 does not break the pinata, so the items come
    // from the strike itself.
    life->initialLifeMin = 10;
    life->initialLifeMax = 11;
    target->lifeController = life;
    life->Init(target);
    ASSERT_TRUE(target->Hit(1, false, nullptr));
    Run(0.04f);
    EXPECT_EQ(Amounts(), (std::vector<int>{3, 1, 2, 2}));
}

TEST_F(Pinata, AnItemFollowsFliesGrantsAndHides) {
    hud_->currencyBars.pop_back();  // no energy bar
    ZBPinata* pinata = MakePinata("coins");
    // Opened after the pinata is made, so the error counts below cover only the release and the
    // flight.
    engine::LogCapture log;
    pinata->ShowPinataItem(1, Vector3::zero, nullptr);
    ASSERT_EQ(pinata->allPinataItems2D.size(), 2u);
    // A paid item is deactivated and stays in the list, which lets these pointers be read after it
    // has gone from view.
    PinataItem2D* gold = pinata->allPinataItems2D[0].Get();
    PinataItem2D* energy = pinata->allPinataItems2D[1].Get();
    // The three runs stop at about 1.2, 1.6 and 2.0 s: in flight and unpaid, paid but still in
    // view, then hidden.
    Run(1.2f);
    EXPECT_FALSE(gold->isClaimed);
    EXPECT_TRUE(gold->isMoving);
    Run(0.4f);
    EXPECT_TRUE(gold->isClaimed);
    EXPECT_TRUE(gold->gameObject()->activeSelf());
    Run(0.4f);
    EXPECT_FALSE(gold->gameObject()->activeSelf());
    // No energy bar: that item stays where it is and grants nothing.
    EXPECT_FALSE(energy->isClaimed);
    EXPECT_TRUE(energy->gameObject()->activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "currency bar not assigned on the ui for pinata item 2D: Energy"), 1);
    // The missing bar is named once for the item, not once per frame over some 100 frames.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(ZBTransaction::contextId(), "Get Pinata Item 2D with currency Coins");
    // One entry of 3, the gold amount, shows that the energy item added nothing to the
    // transaction.
    ASSERT_EQ(ZBTransaction::giveCurrencies().size(), 1u);
    EXPECT_EQ(ZBTransaction::giveCurrencies()[0].amount, 3);
}

TEST_F(Pinata, OnlyTheFirstActionOfAShrinesUnitInARoundPays) {
    // Replacing the list leaves the hit trigger out, which the later OnGetHit relies on.
    pinata_->triggers = {ZBPinataTriggerOptions::OnPlayerAction};
    ZBPinata* second = MakePinata("crate");
    second->triggers = pinata_->triggers;
    GameObject* shrineGo = GameObject::Create("Shrine");
    auto* shrine = shrineGo->AddComponent<ZBSpecialUnitsShrine>();
    auto* spawner = shrineGo->AddComponent<ZBSpawner>();
    // The pinata finds the shrine through the pawn: comesFromSpawner leads to the spawner, and
    // that leads to the shrine. The stranger has no such chain.
    spawner->shrine = shrine;
    auto* unit = GameObject::Create("Unit")->AddComponent<ZBPawn>();
    unit->comesFromSpawner = spawner;
    auto* stranger = GameObject::Create("Stranger")->AddComponent<ZBPawn>();

    pinata_->OnPawnAction(stranger);  // no shrine, no reward
    EXPECT_TRUE(pinata_->allPinataItems2D.empty());
    pinata_->OnPawnAction(unit);
    // Both pinatas see the same unit, but the first has used up the shrine's action for the round.
    // The mark is kept on the shrine, not on a pinata.
    second->OnPawnAction(unit);
    EXPECT_EQ(pinata_->allPinataItems2D.size(), 4u);
    EXPECT_TRUE(second->allPinataItems2D.empty());
    pinata_->OnGetHit(0.0f, Vector3::zero, nullptr);  // not an OnHit pinata
    Run(0.04f);
    EXPECT_EQ(pinata_->allPinataItems2D.size(), 4u);

    shrine->demigodActionDone = false;  // what the shrine's round start does
    second->OnPawnAction(unit);
    EXPECT_EQ(second->allPinataItems2D.size(), 4u);
}

TEST_F(Pinata, APoolEntryRollsEveryMatchingPoolAndShowsItsItemsApart) {
    ZBPinata* pinata = MakePinata("pool");
    pinata->gachaData = engine::Resources::Load<ZBGachaData>("Gacha");
    ASSERT_TRUE(pinata->gachaData);
    pinata->ShowPinataItem(1, Vector3::zero, nullptr);
    ASSERT_EQ(pinata->allPinataItems2D.size(), 1u);  // the first at once
    EXPECT_EQ(pinata->allPinataItems2D[0]->currencyType, CurrencyTypes::Coins);
    // About 0.06 s in, the second item is still waiting; the next run takes the total to about
    // 0.12 s, past the 0.1 s gap.
    Run(0.06f);
    EXPECT_EQ(pinata->allPinataItems2D.size(), 1u);
    Run(0.06f);  // the next 0.1 s later
    ASSERT_EQ(pinata->allPinataItems2D.size(), 2u);
    EXPECT_EQ(pinata->allPinataItems2D[1]->currencyType, CurrencyTypes::Gems);

    pinata->ShowPinataItem(1, Vector3::zero, nullptr);  // a new roll, nothing shown again
    Run(0.2f);
    // Two items from the first call and two from the second. A repeat of the earlier items would
    // push the count above 4.
    EXPECT_EQ(pinata->allPinataItems2D.size(), 4u);
}

// The roll reads the account level of the root's profile; a root without one rolls at level 0.
TEST_F(Pinata, APoolRollsAtTheAccountLevelOfTheRootsProfile) {
    const struct {
        bool profile;
        int32_t accountLevel;
        // Levels 2 and 3 stand on either side of the step from coins to gems. In the last case
        // profile_ is still the current profile and holds level 5, yet coins are drawn, so the
        // roll does not fall back on the current profile.
        CurrencyTypes drawn;
    } cases[] = {{true, 2, CurrencyTypes::Coins}, {true, 3, CurrencyTypes::Gems}, {false, 5, CurrencyTypes::Coins}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.accountLevel) + (c.profile ? " with a profile" : " without one"));
        profile_.currentAccountLevel = c.accountLevel;
        root_->handedProfile = c.profile ? &profile_ : nullptr;
        // A fresh pinata for each case keeps its list at one item, so index 0 is this case's draw.
        ZBPinata* pinata = MakePinata("veteran_pool");
        pinata->gachaData = engine::Resources::Load<ZBGachaData>("Gacha");
        pinata->ShowPinataItem(1, Vector3::zero, nullptr);
        ASSERT_EQ(pinata->allPinataItems2D.size(), 1u);
        EXPECT_EQ(pinata->allPinataItems2D[0]->currencyType, c.drawn);
    }
}

TEST_F(Pinata, BadRewardDataIsNamedAndReleasesNothing) {
    struct Case {
        const char* list;  // empty: none set
        const char* id;
        const char* message;
    };
    const Case cases[] = {
        {"", "crate", "pinataRewardsDataList: a pinata needs a rewards list"},
        {"Rewards", "barrel", "pinataId: no prize 'barrel' in the rewards list"},
        {"BrokenTemplates", "crate", "pinataItem2DTemplate: 'NoItem' carries no PinataItem2D"},
    };
    for (const Case& c : cases) {
        // Opened before the load, Init and the release, so the message is caught whichever of them
        // logs it.
        engine::LogCapture log;
        auto* pinata = GameObject::Create("Pinata")->AddComponent<ZBPinata>();
        if (*c.list) pinata->pinataRewardsDataList = engine::Resources::Load<ZBPinataRewardsDataList>(c.list);
        pinata->pinataId = c.id;
        pinata->Init();
        pinata->ShowPinataItem(1, Vector3::zero, nullptr);
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        EXPECT_TRUE(pinata->allPinataItems2D.empty()) << c.message;
    }
}

// The level multiplies only coins marked level_id: 3 at level 7 gives 21, while gems and XP stay
// at 3. A result of 0 is raised to 1, whether the amount is 0 or the level is (3 * 0).
TEST(PinataRewards, ValuesAndCurrencies) {
    struct Case {
        int amount;
        ZBMultiplierTypes multiplier;
        CurrencyTypes currency;
        int levelIdx;
        int value;
    };
    const Case cases[] = {
        {0, ZBMultiplierTypes::None, CurrencyTypes::Coins, 7, 1},
        {1, ZBMultiplierTypes::None, CurrencyTypes::Coins, 7, 1},
        {3, ZBMultiplierTypes::level_id, CurrencyTypes::Coins, 7, 21},
        {3, ZBMultiplierTypes::level_id, CurrencyTypes::Coins, 1, 3},
        {3, ZBMultiplierTypes::level_id, CurrencyTypes::Coins, 0, 1},
        {3, ZBMultiplierTypes::level_id, CurrencyTypes::Gems, 7, 3},
        {3, ZBMultiplierTypes::level_id, CurrencyTypes::XP, 7, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZBPinata::RewardValue(c.amount, c.multiplier, c.currency, c.levelIdx), c.value)
            << c.amount << " " << c.levelIdx;
    EXPECT_EQ(ZBPinata::GetItemCurrencyType("currency_gold"), CurrencyTypes::Coins);
    EXPECT_EQ(ZBPinata::GetItemCurrencyType("currency_gems"), CurrencyTypes::Gems);
    EXPECT_EQ(ZBPinata::GetItemCurrencyType("currency_energy"), CurrencyTypes::Energy);
    EXPECT_EQ(ZBPinata::GetItemCurrencyType("currency_experience"), CurrencyTypes::XP);
    // Only the full name with its prefix is recognised; a bare "gold" maps to NONE.
    EXPECT_EQ(ZBPinata::GetItemCurrencyType("gold"), CurrencyTypes::NONE);
}

}  // namespace
