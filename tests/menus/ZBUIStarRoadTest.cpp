#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "application/ZBHeadlessRun.h"
#include "core/CurrencyTypes.h"
#include "core/ZBTime.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIPawnStage.h"
#include "events/ZBActionsInterface.h"
#include "profile/ZBEventTargetInfo.h"
#include "menus/ZBUIStarRoad.h"
#include "menus/ZBUIStore.h"
#include "menus/ZBUIFx.h"
#include "menus/ZBUIStarRoadItemOpener.h"
#include "presentation/audio/ZBAudioController.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/economy/ZBStarRoadClaim.h"
#include "menus/ZBMenuPuppet.h"
#include "presentation/animation/ZBAnimPlayerController.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "profile/ZBSpells.h"
#include "profile/ZBUpgradeData.h"
#include "support/AccountsFixture.h"
#include "support/MenuTaps.h"
#include "support/FakeBackend.h"

namespace zbtest {
namespace ui_star_road_test {

constexpr const char* kScript = ZB_DATA_DIR "/input/meta/StarRoadClaim.txt";

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A player with 7 stars won (Tutorial1 and 2 with three, Tutorial3 with one) who has taken the
// first prize (3 stars) and not yet the rank at 6.
const std::string& FixtureProfile() {
    static const std::string text = ReadText(ZB_FIXTURES_DIR "/meta/StarRoadClaim.profile.json");
    return text;
}

struct Holdings {
    int coins = 0, gems = 0, stars = 0, level = 0;
    std::vector<bool> claimed;
    bool operator==(const Holdings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Holdings& h) {
    out << "coins " << h.coins << ", gems " << h.gems << ", stars " << h.stars << ", level " << h.level << ", claimed";
    for (bool c : h.claimed) out << ' ' << c;
    return out;
}

Holdings Of(const ZBPlayerProfile& profile) {
    return {profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins),
            profile.inventory.GetCurrencyAmount(CurrencyTypes::Gems), profile.GetTotalStars(),
            profile.currentAccountLevel, profile.starRoad.claimed.value_or(std::vector<bool>{})};
}

Holdings Of(const std::string& document) {
    ZBPlayerProfile profile;
    std::string error;
    EXPECT_TRUE(ZBGameAccountsManager::ProfileFromJson(document, profile, error)) << error;
    profile.inventory.Validate();
    return Of(profile);
}

// Before: 40 coins, 20 gems. The rank at 6 stars gives 100 coins and the island chest (50
// coins, 5 gems) and the account level 2.
const Holdings kBefore{40, 20, 7, 1, {true}};
const Holdings kAfter{190, 25, 7, 2, {true, true}};

class StarRoadMenu : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        // The stored documents are read against the bundled currencies.
        engine::Resources::SetDataRoot(ZB_DATA_DIR);
        engine::Resources::ClearCache();
    }
    engine::ApplicationSettings Settings() const {
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        settings.frameTime = kFrame;
        return settings;
    }
    ZBUIStarRoad* Road() const {
        ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
        return menu ? menu->starRoad.Get() : nullptr;
    }
};

// The script taps the Star Road tab, taps the rank's claim button twice in a row, and taps
// the item reveals away.
TEST_F(StarRoadMenu, TheClaimScriptPaysTheRankOnceAndAReloadOffersItNoMore) {
    Store("profile", FixtureProfile());
    ASSERT_EQ(Of(StoredValue("profile")), kBefore);
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenuScript(Settings(), kScript, 1.0f, report, error)) << error;
    ASSERT_NE(Road(), nullptr);
    EXPECT_TRUE(Road()->isVisible);
    EXPECT_EQ(Of(*ZBPlayerProfile::Get()), kAfter);
    EXPECT_FALSE(Road()->hasRewardsToClaim);
    EXPECT_FALSE(ZBUIStarRoadItemOpener::GetInstance(false)->showing());
    // The double tap sparkled one row once; each reveal sounded as it came and as it went.
    int sparkled = 0;
    for (const engine::Ref<ZBUIStarRoadItem>& item : Road()->items)
        if (const ZBUIFx* fx = item->claimVFX ? item->claimVFX->GetComponent<ZBUIFx>() : nullptr) sparkled += fx->plays;
    EXPECT_EQ(sparkled, 1);
    const ZBUIStarRoadItemOpener* reveal = ZBUIStarRoadItemOpener::GetInstance(false);
    EXPECT_GT(reveal->rewardFx->plays, 0);
    EXPECT_EQ(reveal->endFx->plays, reveal->rewardFx->plays);
    EXPECT_EQ(reveal->rewardFx->sound->oneShotsRequested, reveal->rewardFx->plays);
    // A tutorial points at a row's claim button by the row's index.
    ZBEventTargetInfo target;
    target.targetType = EventTargetTypes::StarRoad_ClaimRewardBtn;
    target.rewardIndex = 2;
    EXPECT_EQ(ZBEventTargetInfo::GetTarget(target, ZBEventContext::Current()), Road()->items[2]->button->transform());
    End();
    EXPECT_EQ(Of(StoredValue("profile")), kAfter);

    // The next session starts with the device clock set back a day: nothing is offered again.
    ZBTime::PinClock(ZBTime::DeviceNow().unixMillis - 86'400'000LL, 0);
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(Settings(), report, error)) << error;
    ZBUiMenuController::Instance->OpenSubMenu(MainMenuSubMenuTypes::StarRoad);
    engine::Application::RunFrame(kFrame);
    ZBUIStarRoad* road = Road();
    ASSERT_NE(road, nullptr);
    ASSERT_GT(road->items.size(), 1u);
    EXPECT_FALSE(road->items[1]->button->gameObject()->activeSelf());
    EXPECT_FALSE(road->hasRewardsToClaim);
    road->ClaimRewards(1);
    EXPECT_EQ(road->lastClaim().refused, ZBStarRoadClaim::Refusal::AlreadyClaimed);
    EXPECT_EQ(Of(*ZBPlayerProfile::Get()), kAfter);

    // The chip under the coins: the next rank and the stars; its badge and the tab's light
    // only while a prize waits.
    const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    auto badgesLit = [menu] {
        int lit = 0;
        for (const auto& badge : menu->starRoadNotifications) lit += badge->activeSelf() ? 1 : 0;
        return lit;
    };
    EXPECT_EQ(engine::ui::UiQuery::TextOf(engine::ui::UiQuery::Find("MainMenu/SafeArea/StarRoadBar/Rank/Level")), "3");
    EXPECT_EQ(engine::ui::UiQuery::TextOf(engine::ui::UiQuery::Find("MainMenu/SafeArea/StarRoadBar/Amount")), "7");
    EXPECT_EQ(badgesLit(), 0);
    // A tutorial's step scrolls the road to a row, which then sits at the road's bottom.
    ZBActionMoveStarRoad move;
    move.starRoadItemIdx = 3;
    move.DoAction()->Advance(ZBEventContext::Current());
    EXPECT_FLOAT_EQ(road->container->anchoredPosition.y,
                    -road->items[3]->GetComponent<engine::ui::RectTransform>()->anchoredPosition.y);
    ZBPlayerProfile::Get()->inventory.GiveCurrency(CurrencyTypes::Stars, 5);
    engine::Application::RunFrame(kFrame);
    EXPECT_EQ(badgesLit(), 2);
    End();
    ZBTime::UseDeviceClock();
    Holdings stored = kAfter;
    stored.stars = 12;
    EXPECT_EQ(Of(StoredValue("profile")), stored);
}

// The grant and the claimed flag live in one document: a refused upload stores neither, the
// next upload stores both, and the prize is then claimed for good.
TEST_F(StarRoadMenu, AClaimWhoseSaveIsRefusedIsStoredWholeByTheNextSave) {
    FakeBackend fake;
    ASSERT_TRUE(fake.Running()) << fake.Error();
    fake.SetValueForDevice(ZBGameAccountsManager::DeviceId(), "profile", FixtureProfile());
    UseFake(fake);
    engine::LogCapture log;
    Begin();
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(Flush());
    const auto* prizes = engine::Resources::Load<ZBStarRoadPrizeDataList>("StarRoad/Prizes");
    ASSERT_NE(prizes, nullptr);
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    fake.Script({FakeBackend::FaultKind::Error, 1000, "UpdateUserData"});
    const auto grantChest = [](const ZBStorePurchaseDefinition& chest) {
        ZBUIStore::GiveChest(const_cast<ZBStorePurchaseDefinition*>(&chest), ZBChest3DModel::Horns, false, nullptr,
                             true, true);
    };
    ASSERT_EQ(ZBStarRoadClaim::Claim(prizes->prizes, 1, profile->GetTotalStars(), grantChest).refused,
              ZBStarRoadClaim::Refusal::None);
    ASSERT_TRUE(RunUntil([] { return engine::Services::Writer().Refused("profile"); }));
    EXPECT_EQ(Of(*fake.Value(accounts->playerId(), "profile")), kBefore);
    EXPECT_EQ(Of(*profile), kAfter);

    profile->Save();
    ASSERT_TRUE(Flush());
    EXPECT_EQ(Of(*fake.Value(accounts->playerId(), "profile")), kAfter);
    End();

    Begin();
    ASSERT_TRUE(LogIn());
    profile = ZBPlayerProfile::Get();
    // The end cleared the asset cache: the prizes are loaded anew.
    prizes = engine::Resources::Load<ZBStarRoadPrizeDataList>("StarRoad/Prizes");
    ASSERT_NE(prizes, nullptr);
    EXPECT_EQ(ZBStarRoadClaim::Claim(prizes->prizes, 1, profile->GetTotalStars(), grantChest).refused,
              ZBStarRoadClaim::Refusal::AlreadyClaimed);
    EXPECT_EQ(Of(*profile), kAfter);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "'profile' was refused"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error while writing to server"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// A rank that unlocks a pawn shows it live on a stage of its own; a tap on the portrait opens
// the rank's popup, a tap on the popup closes it, and the claim button stays on top of it.
TEST_F(StarRoadMenu, ARankShowsItsPawnAndItsPortraitOpensItsInfo) {
    Store("profile", FixtureProfile());
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(Settings(), report, error)) << error;
    ZBUiMenuController::Instance->OpenSubMenu(MainMenuSubMenuTypes::StarRoad);
    for (int i = 0; i < 10; ++i) engine::Application::RunFrame(kFrame);
    ZBUIStarRoad* road = Road();
    ASSERT_NE(road, nullptr);
    ASSERT_EQ(road->items.size(), 8u);
    // Ranks 3, 4 and 5 unlock the Brute, the Gorgon and the Golfer; rank 2 no pawn.
    const struct {
        int row;
        const char* pawn;
    } ranks[] = {{1, nullptr}, {3, "Card.Brute"}, {5, "Card.Gorgon"}, {7, "Card.Golfer"}};
    std::vector<engine::Vector3> stages;
    for (const auto& rank : ranks) {
        SCOPED_TRACE(rank.row);
        const ZBUIStarRoadItem* row = road->items[static_cast<size_t>(rank.row)].Get();
        EXPECT_EQ(row->pawnView->gameObject()->activeSelf(), rank.pawn != nullptr);
        EXPECT_EQ(row->noPawn->activeSelf(), rank.pawn == nullptr);
        if (!rank.pawn) {
            EXPECT_EQ(row->pawnPuppet.Get(), nullptr);
            continue;
        }
        ASSERT_NE(row->rankPawnData.Get(), nullptr);
        EXPECT_EQ(row->rankPawnData->upgradeUniqueId, rank.pawn);
        ASSERT_NE(row->pawnPuppet.Get(), nullptr);
        EXPECT_EQ(row->pawnPuppet->transform()->parent(), row->pawnView->PawnHolder());
        const engine::GameObject* stage = row->pawnView->StageIfMade();
        ASSERT_NE(stage, nullptr);
        EXPECT_TRUE(stage->activeSelf());
        for (const engine::Vector3& other : stages)
            EXPECT_GT((other - stage->transform()->position()).magnitude(), 50.0f);  // out of each other's view
        stages.push_back(stage->transform()->position());
    }

    // Rank 3 (20 stars) is out of reach of 7: its popup names its pawn and the stars missing.
    road->PanelShowForce(2);
    engine::Application::RunFrame(kFrame);
    ZBUIStarRoadItem* brute = road->items[3].Get();
    menu::Tap(menu::CentreOf(brute->buttonInfo->gameObject()));
    for (int i = 0; i < 5; ++i) engine::Application::RunFrame(kFrame);
    ASSERT_TRUE(brute->popupInfo->activeSelf());
    EXPECT_TRUE(road->showingPopupInfo);
    EXPECT_EQ(brute->txtInfoTitle->GetText(), "Brute");
    EXPECT_EQ(brute->txtInfoBody->GetText(), brute->rankPawnData->attachedSpell->locDescription.GetLocalizedString());
    EXPECT_EQ(brute->txtInfoStatus->GetText(), "Win 13 more stars to reach this rank");
    menu::Tap(menu::CentreOf(brute->popupInfo.Get()));
    for (int i = 0; i < 5; ++i) engine::Application::RunFrame(kFrame);
    EXPECT_FALSE(brute->popupInfo->activeSelf());
    EXPECT_FALSE(road->showingPopupInfo);

    // Rank 2 is reached: its popup says so, and its claim button, drawn over the popup, claims.
    ZBUIStarRoadItem* scout = road->items[1].Get();
    road->PanelShowForce(0);
    engine::Application::RunFrame(kFrame);
    menu::Tap(menu::CentreOf(scout->buttonInfo->gameObject()));
    for (int i = 0; i < 5; ++i) engine::Application::RunFrame(kFrame);
    ASSERT_TRUE(scout->popupInfo->activeSelf());
    EXPECT_EQ(scout->txtInfoTitle->GetText(), "Scout");
    EXPECT_EQ(scout->txtInfoStatus->GetText(), "Rank reached: claim its prizes!");
    menu::Tap(menu::CentreOf(scout->button->gameObject()));
    for (int i = 0; i < 5; ++i) engine::Application::RunFrame(kFrame);
    EXPECT_EQ(road->lastClaim().refused, ZBStarRoadClaim::Refusal::None);
    EXPECT_TRUE(ZBPlayerProfile::Get()->starRoad.IsPrizeClaimed(1));

    // Hidden with the road, the stages neither tick nor draw.
    ZBUiMenuController::Instance->OpenSubMenu(MainMenuSubMenuTypes::Map);
    for (int i = 0; i < 5; ++i) engine::Application::RunFrame(kFrame);
    EXPECT_FALSE(scout->popupInfo->activeSelf());
    EXPECT_FALSE(brute->pawnView->StageIfMade()->activeSelf());
    End();
}

// A card the player did not hold shows its pawn in place of the card; a tap ends it and the
// next reveal, of a held card, is its plain card.
TEST_F(StarRoadMenu, ANewCardShowsItsPawnLiveAndAHeldOneItsCard) {
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(Settings(), report, error)) << error;
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    ZBUpgradeData* gorgon = ZBUpgradeData::FromId("Card.Gorgon");
    ASSERT_NE(gorgon, nullptr);
    ASSERT_EQ(profile->GetShardAmount(gorgon), 0);
    ZBUpgradeProgress& entry = profile->upgrades.emplace_back();  // granted, as the road does first
    entry.upgradeData = gorgon;
    entry.shards = 3;
    ZBUIStarRoadItemOpener* opener = ZBUIStarRoadItemOpener::GetInstance(true);
    int ended = 0;
    ZBStarRoadPrizeReward reward;
    reward.itemToGive = gorgon;
    reward.amount = 3;
    opener->PlayItemAnimation(reward, false, [&ended] { ++ended; });
    reward.amount = 0;  // the holding stays 3: a card the player holds
    opener->PlayItemAnimation(reward, false, [&ended] { ++ended; });
    for (int i = 0; i < 20; ++i) engine::Application::RunFrame(kFrame);
    const ZBPawnPuppet* puppet = opener->pawnPuppet.Get();
    ASSERT_NE(puppet, nullptr);
    EXPECT_TRUE(opener->newUpgradeContainer->activeSelf());
    EXPECT_FALSE(opener->itemsContainer->activeSelf());
    EXPECT_EQ(opener->newUpgradeName->GetText(), "Gorgon");
    EXPECT_EQ(ZBMenuPuppet::Clips(puppet)->player()->currentState()->name(), "Models/Caveman.gltf#cheer");

    menu::Tap({540.0f, 960.0f});
    for (int i = 0; i < 5; ++i) engine::Application::RunFrame(kFrame);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(opener->pawnPuppet.Get(), nullptr);
    EXPECT_FALSE(opener->newUpgradeContainer->activeSelf());
    EXPECT_TRUE(opener->itemsContainer->activeSelf());
    for (int tap = 0; tap < 6 && opener->showing(); ++tap) {
        menu::Tap({540.0f, 960.0f});
        for (int i = 0; i < 30; ++i) engine::Application::RunFrame(kFrame);
    }
    EXPECT_EQ(ended, 2);
    End();
}

}  // namespace
}  // namespace zbtest
