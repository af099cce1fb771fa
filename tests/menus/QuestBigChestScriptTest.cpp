#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "application/ZBHeadlessRun.h"
#include "core/CurrencyTypes.h"
#include "core/ZBTime.h"
#include "engine/assets/Resources.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIInfoPanels.h"
#include "menus/ZBUIChestOpener.h"
#include "menus/ZBUiMenuController.h"
#include "menus/ZBUiQuestController.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBQuestInventory.h"
#include "profile/ZBUpgradeData.h"
#include "profile/ZBUpgradeProgress.h"
#include "support/AccountsFixture.h"

namespace zbtest {
namespace quest_big_chest_script_test {

constexpr const char* kScript = ZB_DATA_DIR "/input/meta/QuestBigChest.txt";
// An hour into the fixture's quest period: its claimed quests stay held, nothing is drawn anew.
constexpr int64_t kNow = 1'760'000'000'000 + 3'600'000;

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using Card = std::tuple<std::string, int, int>;  // name, level, shards

struct Holdings {
    int coins = 0, gems = 0, stars = 0, bigChest = -1;
    std::vector<Card> cards;
    bool operator==(const Holdings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Holdings& h) {
    out << "coins " << h.coins << ", gems " << h.gems << ", stars " << h.stars << ", big chest " << h.bigChest
        << ", cards";
    for (const Card& c : h.cards) out << ' ' << std::get<0>(c) << '/' << std::get<1>(c) << '/' << std::get<2>(c);
    return out;
}

Holdings Of(const ZBPlayerProfile& profile) {
    Holdings h{profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins),
               profile.inventory.GetCurrencyAmount(CurrencyTypes::Gems),
               profile.inventory.GetCurrencyAmount(CurrencyTypes::Stars), -1, {}};
    if (profile.questInventory)
        for (const ZBQuestInventoryGod& god : profile.questInventory->gods)
            if (god.god == QuestGod::Zeus) h.bigChest = god.bigClaimedQuestAmount;
    for (const ZBUpgradeProgress& card : profile.upgrades)
        h.cards.emplace_back(card.upgradeData ? card.upgradeData->upgradeUniqueId : card.name, card.currentLevel,
                             card.shards);
    return h;
}

Holdings Of(const std::string& document) {
    ZBPlayerProfile profile;
    std::string error;
    EXPECT_TRUE(ZBGameAccountsManager::ProfileFromJson(document, profile, error)) << error;
    profile.inventory.Validate();
    return Of(profile);
}

class QuestBigChestScript : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        engine::Resources::SetDataRoot(ZB_DATA_DIR);
        engine::Resources::ClearCache();
        ZBTime::PinClock(kNow, 0);
    }
    void TearDown() override {
        ZBTime::UseDeviceClock();
        AccountsFixture::TearDown();
    }
};

// data/input/meta/QuestBigChest.txt on a player whose three claimed quests filled Zeus's big
// chest: the quest button, the big chest's Claim tapped twice, and taps through the opener.
// The chest (150 coins, 10 gems) and its 3 stars are paid once, no card moves, the bar is
// empty again and the window is back, whole, once the opener is done.
TEST_F(QuestBigChestScript, TheBigChestIsPaidOnceAndTheWindowComesBackAfterTheOpener) {
    Store("profile", ReadText(ZB_FIXTURES_DIR "/meta/QuestBigChest.profile.json"));
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.frameTime = kFrame;
    ZBHeadlessRun::Report report;
    std::string error;
    // The profile as the opened menu holds it, with the cards every player is handed.
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(settings, report, error)) << error;
    const Holdings before = Of(*ZBPlayerProfile::Get());
    End();
    const Card leap{"Card.Leap", 1, 4};
    ASSERT_NE(std::find(before.cards.begin(), before.cards.end(), leap), before.cards.end()) << before;
    EXPECT_EQ(before, (Holdings{40, 20, 5, 3, before.cards}));

    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenuScript(settings, kScript, 1.0f, report, error)) << error;

    const Holdings after{190, 30, 8, 0, before.cards};
    EXPECT_EQ(Of(*ZBPlayerProfile::Get()), after);
    const ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(false);
    ASSERT_NE(opener, nullptr);
    EXPECT_FALSE(opener->isShowingChest);
    const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    ASSERT_NE(menu, nullptr);
    ZBUiQuestController* quests = menu->uiQuestController.Get();
    ASSERT_NE(quests, nullptr);
    EXPECT_TRUE(quests->active);
    EXPECT_FALSE(quests->isShowingChest);
    ASSERT_FALSE(quests->containers.empty());
    for (const auto& container : quests->containers) EXPECT_TRUE(container->activeSelf());
    End();
    EXPECT_EQ(Of(StoredValue("profile")), after);
}

// Too few gems for the paid renewal: the menu's not-enough-gems panel opens on the pop-up
// canvas seen through the window's camera, and closing the window gives the canvas its own
// camera back, also after a second refusal while the first panel was up.
TEST_F(QuestBigChestScript, ARefusedRenewalLendsThePopUpCanvasTheWindowsCameraUntilItCloses) {
    std::string profile = ReadText(ZB_FIXTURES_DIR "/meta/QuestBigChest.profile.json");
    const std::string gems = R"({"type": "Gems", "amount": 20})";
    ASSERT_NE(profile.find(gems), std::string::npos);
    profile.replace(profile.find(gems), gems.size(), R"({"type": "Gems", "amount": 4})");
    Store("profile", profile);
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.frameTime = kFrame;
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(settings, report, error)) << error;
    ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    ASSERT_NE(menu, nullptr);
    ZBUiQuestController* quests = menu->uiQuestController.Get();
    ZBUINotEnoughGems* gemsPanel = menu->notEnoughGemsPanel.Get();
    ASSERT_TRUE(quests && gemsPanel);

    const auto makeCamera = [](const char* name) {
        engine::Camera* camera = engine::GameObject::Create(name)->AddComponent<engine::Camera>();
        camera->SetEnabled(false);  // never the view: only which one the canvas names counts
        return camera;
    };
    engine::Camera* own = makeCamera("CanvasCamera");
    engine::Camera* windows = makeCamera("QuestUICamera");
    engine::ui::Canvas* canvas = engine::GameObject::Create("PopUps")->AddComponent<engine::ui::Canvas>();
    canvas->worldCamera = own;
    quests->popUpCanvas = canvas;
    quests->ownUICamera = windows;

    quests->Activate();
    for (int refusal = 0; refusal < 2; ++refusal) {
        quests->questRefresherConfirmButton->OnClick();
        engine::Application::RunFrame(kFrame);
        EXPECT_TRUE(gemsPanel->gameObject()->activeSelf());
        EXPECT_EQ(canvas->worldCamera.Get(), windows);
    }
    EXPECT_EQ(ZBPlayerProfile::Get()->inventory.GetCurrencyAmount(CurrencyTypes::Gems), 4);
    quests->CloseThisWindow();
    EXPECT_EQ(canvas->worldCamera.Get(), own);
    quests->Activate();
    quests->CloseThisWindow();
    EXPECT_EQ(canvas->worldCamera.Get(), own);
}

}  // namespace
}  // namespace zbtest
