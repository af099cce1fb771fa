/*
 * Runs the collection screen from its bundled template against a profile built in memory, with no
 * application loop: the tests click buttons directly and pass time with PanelTick. The menu's tick
 * also carries the detail window, its coin offer and its level-up animation, so ticking the menu
 * moves them all. Holdings are set before PanelShow, which sorts the cards into the unlocked and
 * locked sections; Open then brings up one card's detail. The later tests watch the pawn in that
 * detail, whose clips and drag handling need the animation system, the clock and the input
 * advanced as well.
 */
#include "menus/ZBUICollectionMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/CurrencyTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIInfoPanels.h"
#include "menus/ZBMenuPuppet.h"
#include "menus/ZBUIPawnRotate.h"
#include "menus/ZBUIPawnStage.h"
#include "menus/ZBUIFx.h"
#include "menus/ZBUIPowerDetail.h"
#include "presentation/audio/ZBAudioController.h"
#include "menus/ZBUiPanel.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBTransaction.h"
#include "presentation/animation/ZBAnimPlayerController.h"
#include "presentation/pawn_look/CharacterMeshParts.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "support/EngineFixture.h"

namespace {

// The bundled screen and cards on a profile that has won the first level. The Leap and Bomber
// cards (five levels): coins 100, 250, 500, 1000; shards 2, 5, 10, 20; the Bomber's stats, its
// score 10, 12, 15, 19, 24 and its radius 1.5, 1.8, 2.1, 2.4, 2.7. A gem buys 10 coins.
class Collection : public zbtest::EngineFixture {
protected:
    Collection() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        profile.inventory.Validate();
        // Without this win the screen treats owned cards as locked too, so the tests that open a
        // card depend on it.
        profile.GetLevelProgress("Tutorial1", true)->completed = true;
        const engine::GameObject* prefab = engine::Resources::LoadTemplate("UI/Collection");
        ASSERT_NE(prefab, nullptr);
        menu = engine::Instantiate(*prefab)->GetComponent<ZBUICollectionMenu>();
        ASSERT_NE(menu, nullptr);
        detail = menu->powerDetail.Get();
        ASSERT_NE(detail, nullptr);
    }
    void TearDown() override {
        ZBTransaction::Reset();
        EngineFixture::TearDown();
    }

    // Appends without looking for an entry of the same card, so call it once per id. Levels count
    // from zero: 0 is shown as "Lv 1" and 4 is the last of five, while -1 stands for a card seen
    // but not held.
    void Own(const char* id, int level, int shards) {
        ZBUpgradeProgress& entry = profile.upgrades.emplace_back();
        entry.upgradeData = ZBUpgradeData::FromId(id);
        entry.currentLevel = level;
        entry.shards = shards;
    }
    // Sets both balances outright; nothing is added to what was there.
    void Hold(int coins, int gems) {
        profile.inventory.SetCurrency(CurrencyTypes::Coins, coins);
        profile.inventory.SetCurrency(CurrencyTypes::Gems, gems);
    }
    // Dereferences the lookup directly, so the card must have been given to Own first.
    ZBUpgradeProgress& Entry(const char* id) { return *profile.GetUpgradeProgress(ZBUpgradeData::FromId(id)); }
    static std::vector<std::string> Names(const engine::ui::RectTransform* section) {
        std::vector<std::string> names;
        for (const auto& child : section->gameObject()->children()) names.push_back(child->name);
        return names;
    }
    ZBUICollectionSkill* Card(const char* id) { return menu->GetBtnForUpgrade(ZBUpgradeData::FromId(id)); }
    // Opens the detail as a tap on the card does.
    void Open(const char* id) {
        // The tick gives the menu a frame to act on the click, and its zero length keeps timers
        // and animations where they are. A failed assertion here leaves only this helper; the
        // calling test runs on.
        Card(id)->Button()->OnClick();
        menu->PanelTick(0.0f);
        ASSERT_TRUE(detail->gameObject()->activeSelf());
    }
    // One click, then the given number of frames of a thirtieth of a second. Use OnClick alone to
    // put several clicks into the same frame.
    void Press(const engine::Ref<ZBUIButton>& button, int frames = 1) {
        button->OnClick();
        for (int i = 0; i < frames; ++i) menu->PanelTick(1.0f / 30.0f);
    }
    static std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t->GetText(); }
    ZBUINotEnoughGoldPanel& Offer() { return *detail->notEnoughGoldPanel; }

    ZBPlayerProfile profile;
    // Refers to the profile, so it must stay declared after it: members are destroyed in reverse
    // order, and this one has to go first.
    ZBPlayerProfile::ScopedCurrent current{profile};
    ZBUICollectionMenu* menu = nullptr;
    ZBUIPowerDetail* detail = nullptr;
};

TEST_F(Collection, ListsEverySpellCardUnlockedFirstWithItsLevelAndShards) {
    Own("Card.Bomber", 1, 6);    // coins short for its next level
    Own("Card.Bridger", -1, 0);  // seen, never held: locked
    Own("Card.Leap", 0, 3);      // ready
    Own("Card.GodSpeed", 4, 0);  // last level
    Own("Card.Metal", 0, 1);
    Hold(180, 0);
    menu->PanelShow();

    EXPECT_EQ(menu->numSkills, 13);
    EXPECT_EQ(
        Names(menu->unlockedContainer.Get()),
        (std::vector<std::string>{"Card Card.Bomber", "Card Card.Leap", "Card Card.GodSpeed", "Card Card.Metal"}));
    // 13 cards less the 4 unlocked. Bridger is among the 9, because an entry with level -1 and no
    // shards does not count as held.
    EXPECT_EQ(menu->lockedContainer->gameObject()->children().size(), 9u);
    EXPECT_EQ(menu->unlockedAmountTxt->GetText(), "4 / 13 spells unlocked");
    EXPECT_TRUE(menu->lockedTitle->activeSelf());

    // The bar's colour and the badge follow different rules. Bomber has 6 of 5 shards, so its bar
    // is ready, but 180 coins do not cover 250 and it gets no badge. Leap has 3 of 2 shards and
    // its 100 coins, so it gets both. A card at its last level keeps a full, ready bar without a
    // badge.
    const struct {
        const char* id;
        std::string level, shards;
        float fill;
        bool ready, badge;
    } cards[] = {
        {"Card.Bomber", "Lv 2", "6 / 5", 1.0f, true, false},
        {"Card.Leap", "Lv 1", "3 / 2", 1.0f, true, true},
        {"Card.GodSpeed", "Lv 5", "MAX", 1.0f, true, false},
        {"Card.Metal", "Lv 1", "1 / 2", 0.5f, false, false},
    };
    for (const auto& c : cards) {
        SCOPED_TRACE(c.id);
        const ZBUICollectionSkill* card = Card(c.id);
        EXPECT_TRUE(card->unlocked);
        EXPECT_EQ(card->levelText->GetText(), c.level);
        EXPECT_EQ(card->shardsText->GetText(), c.shards);
        const engine::ui::Image* bar = card->shardsProgressBar.Get();
        // The bar's width is its right anchor, from 0 to 1: Metal's 1 of 2 shards gives 0.5, and
        // Bomber's 6 of 5 is held at 1.
        EXPECT_FLOAT_EQ(bar->GetComponent<engine::ui::RectTransform>()->anchorMax.x, c.fill);
        EXPECT_EQ(bar->color, c.ready ? card->shardsProgressReady : card->shardsProgressBase);
        EXPECT_EQ(card->upgradeButton->gameObject()->activeSelf(), c.badge);
        EXPECT_TRUE(card->shards->activeSelf());
        EXPECT_FALSE(card->unlockLevelContainer->activeSelf());
        EXPECT_FALSE(card->ghostedFilter->activeSelf());
    }
    const ZBUICollectionSkill* bridger = Card("Card.Bridger");
    EXPECT_FALSE(bridger->unlocked);
    EXPECT_TRUE(bridger->ghostedFilter->activeSelf());
    EXPECT_TRUE(bridger->unlockLevelContainer->activeSelf());
    // No star-road rank gives it.
    EXPECT_EQ(bridger->unlockLevelText->GetText(), "Locked");

    // A shard of Bridger unlocks it on the next show, in its place in the spell order.
    Entry("Card.Bridger").shards = 1;
    menu->PanelHide();
    menu->PanelShow();
    EXPECT_EQ(Names(menu->unlockedContainer.Get()),
              (std::vector<std::string>{"Card Card.Bomber", "Card Card.Bridger", "Card Card.Leap", "Card Card.GodSpeed",
                                        "Card Card.Metal"}));
    EXPECT_EQ(menu->unlockedAmountTxt->GetText(), "5 / 13 spells unlocked");
}

TEST_F(Collection, BeforeTheFirstWinEveryCardIsLockedAndKeepsItsTemplateLook) {
    // SetUp has already made this entry, so it is only looked up here and its win taken back.
    profile.GetLevelProgress("Tutorial1", false)->completed = false;
    // A card well past its first level, to show that the missing win outweighs what the profile
    // holds.
    Own("Card.Leap", 2, 7);
    menu->PanelShow();
    EXPECT_EQ(menu->unlockedContainer->gameObject()->children().size(), 0u);
    EXPECT_EQ(menu->unlockedAmountTxt->GetText(), "0 / 13 spells unlocked");
    const ZBUICollectionSkill* leap = Card("Card.Leap");
    EXPECT_FALSE(leap->levelContainer->activeSelf());
    // Unlike Bridger in the test above, which is locked after the win and does get the filter.
    EXPECT_FALSE(leap->ghostedFilter->activeSelf());
    // A tap on a locked card opens nothing.
    leap->Button()->OnClick();
    menu->PanelTick(0.0f);
    EXPECT_FALSE(detail->gameObject()->activeSelf());
}

TEST_F(Collection, TheDetailShowsTheCardAndLevelsItUpOnceForADoubleTap) {
    // 20 shards leave 18 after the first level-up, still more than the 5 the next one needs, so a
    // shortage of shards cannot be what stops the repeated taps.
    Own("Card.Bomber", 0, 20);
    Hold(180, 0);
    menu->PanelShow();
    Open("Card.Bomber");
    EXPECT_EQ(TextOf(detail->powerNameTxt), "Bomber");
    EXPECT_EQ(TextOf(detail->upgradeLvlNumberTxt), "1");
    EXPECT_EQ(TextOf(detail->uprgadeProgressTxt), "20/2");
    EXPECT_EQ(TextOf(detail->uprgadeGoldCostTxt), "100");
    EXPECT_TRUE(detail->UpgradeIndicator->activeSelf());
    EXPECT_EQ(TextOf(detail->statTxts[0]), "10");
    EXPECT_EQ(TextOf(detail->statTxts[1]), "1.5");
    EXPECT_TRUE(detail->statTxts[1]->transform()->parent()->gameObject()->activeSelf());
    // Each stat's row is the parent of its text. The Bomber has two stats, so the third row is
    // switched off whole, label included.
    EXPECT_FALSE(detail->statTxts[2]->transform()->parent()->gameObject()->activeSelf());

    // Two taps in one frame, and one more on the next while the level-up plays.
    detail->upgradeButton->OnClick();
    Press(detail->upgradeButton);
    Press(detail->upgradeButton);
    // Still the result of the first tap: a later one that had been handled would have replaced it,
    // as 180 coins do not reach the next cost of 250.
    EXPECT_EQ(detail->lastResult(), ZBSpellLevelUpResult::LeveledUp);
    EXPECT_EQ(Entry("Card.Bomber").currentLevel, 1);
    EXPECT_EQ(Entry("Card.Bomber").shards, 18);
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 180);  // shards only
    EXPECT_TRUE(detail->animatingLevelUp);
    // One celebration for the three taps: its sparks and the card's sound, once.
    ASSERT_NE(detail->levelUpFx.Get(), nullptr);
    EXPECT_EQ(detail->levelUpFx->plays, 1);
    EXPECT_EQ(detail->levelUpFx->sound->oneShotsRequested, 1);
    EXPECT_EQ(TextOf(detail->levelUplvlPrev), "1");
    EXPECT_EQ(TextOf(detail->levelUplvlNext), "2");
    // The detail itself moves on to the new level at once, while the celebration is still counting
    // up.
    EXPECT_EQ(TextOf(detail->upgradeLvlNumberTxt), "2");
    EXPECT_EQ(TextOf(detail->uprgadeGoldCostTxt), "250");

    // The score counts 10, 11, 12; the radius rises by 0.3.
    EXPECT_TRUE(detail->levelUpStatTxtsPrev[0]->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(detail->levelUpStatTxtsPrev[0]), "+2");
    EXPECT_TRUE(detail->levelUpStatTxtsPrev[1]->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(detail->levelUpStatTxtsPrev[1]), "+0.3");
    // Starts from the text on show and adds an entry only when it changes, so a skipped number or
    // a step backwards would show in the list. Sixty frames give the count two seconds.
    std::vector<std::string> counted{TextOf(detail->levelUpStatTxtsNext[0])};
    for (int i = 0; i < 60; ++i) {
        menu->PanelTick(1.0f / 30.0f);
        if (counted.back() != TextOf(detail->levelUpStatTxtsNext[0]))
            counted.push_back(TextOf(detail->levelUpStatTxtsNext[0]));
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"10", "11", "12"}));
    EXPECT_FALSE(detail->levelUpStatTxtsPrev[0]->gameObject()->activeSelf());
    // The frame limit makes an animation that does not end fail the check below instead of hanging
    // the test.
    for (int i = 0; i < 60 && detail->animatingLevelUp; ++i) menu->PanelTick(1.0f / 30.0f);
    EXPECT_FALSE(detail->animatingLevelUp);
    // Checked again because the end of the animation must not grant a second level.
    EXPECT_EQ(Entry("Card.Bomber").currentLevel, 1);

    // Back: the card shows its new level.
    Press(detail->backButton);
    EXPECT_FALSE(detail->gameObject()->activeSelf());
    EXPECT_EQ(Card("Card.Bomber")->levelText->GetText(), "Lv 2");
}

TEST_F(Collection, ShortShardsAreSaidAndTheLastLevelOffersNoUpgrade) {
    Own("Card.Leap", 0, 1);
    Own("Card.GodSpeed", 4, 30);
    // Far more coins and gems than needed, so that shards are the only thing that can be short.
    Hold(5000, 500);
    menu->PanelShow();
    Open("Card.Leap");
    Press(detail->upgradeButton);
    EXPECT_EQ(detail->lastResult(), ZBSpellLevelUpResult::NotEnoughShards);
    EXPECT_TRUE(detail->experienceTooltip->activeSelf());
    EXPECT_EQ(Entry("Card.Leap").currentLevel, 0);
    // The button is drawn as disabled but still takes the press, which is how the player gets to
    // see the reason.
    EXPECT_EQ(detail->upgradeButtonImage->color, detail->upgradeButtonDisabled);
    // Three seconds, by the end of which the tooltip has gone by itself.
    for (int i = 0; i < 90; ++i) menu->PanelTick(1.0f / 30.0f);
    EXPECT_FALSE(detail->experienceTooltip->activeSelf());
    Press(detail->backButton);

    Open("Card.GodSpeed");
    EXPECT_EQ(TextOf(detail->uprgadeProgressTxt), "MAX");
    EXPECT_FALSE(detail->upgradeButton->gameObject()->activeSelf());
    // Both flags are false for want of a next level, not of means: the profile holds 5000 coins
    // and 30 shards. The cost therefore takes the missing colour as well.
    EXPECT_FALSE(detail->hasEnoughGold);
    EXPECT_FALSE(detail->hasEnoughExperience);
    EXPECT_EQ(detail->uprgadeGoldCostTxt->color, detail->missingGoldColor);
    EXPECT_FLOAT_EQ(detail->upgradeProgressBar->GetComponent<engine::ui::RectTransform>()->anchorMax.x, 1.0f);
}

TEST_F(Collection, MissingCoinsAreOfferedForGemsAndBoughtWithTheLevelUpOnce) {
    Own("Card.Leap", 1, 12);  // next level: 5 shards, 250 coins
    Hold(100, 20);
    menu->PanelShow();
    Open("Card.Leap");
    EXPECT_FALSE(detail->UpgradeIndicator->activeSelf());
    EXPECT_EQ(detail->uprgadeGoldCostTxt->color, detail->missingGoldColor);
    Press(detail->upgradeButton);
    EXPECT_EQ(detail->lastResult(), ZBSpellLevelUpResult::NotEnoughCoins);
    ASSERT_TRUE(Offer().gameObject()->activeSelf());
    // 250 needed less 100 held leaves 150 to buy, which at 10 coins a gem costs 15 gems.
    EXPECT_EQ(Offer().missingGoldAmountTxt->GetText(), "150");
    EXPECT_EQ(Offer().gemsCostAmountInButtonTxt->GetText(), "15");
    EXPECT_EQ(Entry("Card.Leap").currentLevel, 1);

    // Accepted twice: one purchase, one level.
    for (int i = 0; i < 10; ++i) menu->PanelTick(1.0f / 30.0f);  // the offer fades in
    // Each click gets its own tick, so the second arrives after the first purchase has been
    // handled, not merged with it in one frame.
    Offer().missingGoldActionButton->OnClick();
    menu->PanelTick(1.0f / 30.0f);
    Offer().missingGoldActionButton->OnClick();
    menu->PanelTick(1.0f / 30.0f);
    EXPECT_EQ(detail->lastResult(), ZBSpellLevelUpResult::LeveledUp);
    EXPECT_EQ(Entry("Card.Leap").currentLevel, 2);
    EXPECT_EQ(Entry("Card.Leap").shards, 7);
    // 20 gems less one purchase of 15. A second purchase could not be hidden in this figure.
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Gems), 5);
    // 100 held and 150 bought. The level-up requires 250 coins but does not take them; what it
    // spends is shards, 12 less 5.
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 250);
    for (int i = 0; i < 20; ++i) menu->PanelTick(1.0f / 30.0f);
    EXPECT_FALSE(Offer().gameObject()->activeSelf());
}

TEST_F(Collection, TooFewGemsForTheCoinsSayGemsAreMissingAndChangeNothing) {
    Own("Card.Leap", 1, 12);
    // One gem short of the 15 that the missing 150 coins cost.
    Hold(100, 14);
    menu->PanelShow();
    Open("Card.Leap");
    Press(detail->upgradeButton);
    for (int i = 0; i < 10; ++i) menu->PanelTick(1.0f / 30.0f);
    Press(Offer().missingGoldActionButton);
    EXPECT_EQ(detail->lastResult(), ZBSpellLevelUpResult::NotEnoughGems);
    EXPECT_TRUE(detail->notEnoughGemsPanel->gameObject()->activeSelf());
    // The purchase and the level-up go through together or not at all, so level, shards and both
    // balances must all read as they did at the start.
    EXPECT_EQ(Entry("Card.Leap").currentLevel, 1);
    EXPECT_EQ(Entry("Card.Leap").shards, 12);
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Gems), 14);
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 100);
    EXPECT_FALSE(detail->animatingLevelUp);
}

// The clip the detail's pawn plays on its base layer.
std::string BaseClip(const ZBPawnPuppet* puppet) {
    // Any link from the puppet to its playing state may be absent. The empty name returned then
    // matches no clip the tests expect, so a check fails instead of reading through null.
    const ZBAnimPlayerController* clips = ZBMenuPuppet::Clips(puppet);
    const engine::AnimationState* state = clips && clips->player() ? clips->player()->currentState() : nullptr;
    return state ? state->name() : "";
}

// The heading of the forward vector on the ground plane: 0 along +z and 90 along +x. It jumps from
// 180 to -180 behind, so differences between two yaws should go through Turn.
float Yaw(const engine::Transform* t) {
    const engine::Vector3 f = t->forward();
    return std::atan2(f.x, f.z) * 57.29578f;
}

// From one yaw to another the short way round, in degrees.
float Turn(float from, float to) { return std::remainder(to - from, 360.0f); }

TEST_F(Collection, TheDetailStandsTheSpellsOwnPawnOnItsStageFacingTheCamera) {
    Own("Card.Leap", 0, 1);
    Own("Card.Bomber", 0, 1);
    Own("Card.Gorgon", 0, 1);
    menu->PanelShow();
    const struct {
        const char* card;
        const char* skin;                                 // the pawn kind's look
    } cases[] = {{"Card.Leap", "Materials/Pawns/Basic"},  // a spell of no pawn of its own: the basic one
                 {"Card.Bomber", "Materials/Pawns/Bomber"},
                 {"Card.Gorgon", "Materials/Pawns/Gorgon"}};
    ZBUIPawnStage* stage = detail->pawnStage.Get();
    ASSERT_NE(stage, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        Open(c.card);
        // Fetched again for each card, as the pawn on the stage changes with the card opened.
        ZBPawnPuppet* puppet = detail->pawnPuppet.Get();
        ASSERT_NE(puppet, nullptr);
        EXPECT_EQ(puppet->transform()->parent(), stage->PawnHolder());
        EXPECT_EQ(puppet->GetMeshParts()->pawnMaterial.Get(), engine::Resources::Load<engine::Material>(c.skin));
        EXPECT_TRUE(puppet->GetMeshParts()->forceNearLod) << "seen close up, never as a far mesh";
        EXPECT_EQ(BaseClip(puppet), "Models/Caveman.gltf#idle");
        // Its cues came with it, and the menu idle sound was asked for.
        ASSERT_NE(puppet->GetAudioComponent(), nullptr);
        EXPECT_TRUE(puppet->GetAudioComponent()->transform()->IsChildOf(puppet->transform()));
        // Facing the stage's camera, the one the drag's rays come from.
        const engine::Camera* camera = stage->StageCamera();
        ASSERT_NE(camera, nullptr);
        EXPECT_FALSE(camera->enabled()) << "the map's camera stays the main one";
        const engine::Vector3 toCamera = camera->transform()->position() - puppet->transform()->position();
        // A positive product means the camera lies somewhere in the half in front of the pawn; it
        // does not ask for an exact heading.
        EXPECT_GT(engine::Vector3::Dot(puppet->transform()->forward(), toCamera), 0.0f);
        Press(detail->backButton);
        EXPECT_FALSE(stage->Stage()->activeSelf());
    }
    // Opened again, the same pawn stands at the same angle; only one is on the stage.
    Open("Card.Bomber");
    const float yaw = Yaw(detail->pawnPuppet->transform());
    Press(detail->backButton);
    Open("Card.Bomber");
    EXPECT_NEAR(Yaw(detail->pawnPuppet->transform()), yaw, 1e-4f);
    // The stage has been opened five times by now, for three different pawns, so those shown
    // before must have left the holder.
    EXPECT_EQ(stage->PawnHolder()->childCount(), 1);
}

TEST_F(Collection, TheDetailsPawnDancesWhenLeftAloneAndCheersALevelUp) {
    Own("Card.Bomber", 0, 20);
    Hold(500, 0);
    menu->PanelShow();
    Open("Card.Bomber");
    ZBPawnPuppet* puppet = detail->pawnPuppet.Get();
    ASSERT_NE(puppet, nullptr);
    EXPECT_GE(detail->timerDance, 0.0f);
    EXPECT_LT(detail->timerDance, detail->danceTimeToActivate);
    // Two clocks have to move together: the panel's tick runs the dance timer and the level-up,
    // and the animation system plays the clips. With only the first, a dance clip would not reach
    // its end.
    auto frame = [&](float dt) {
        menu->PanelTick(dt);
        engine::AnimationSystem::AdvanceAll(dt);
    };
    // Left alone it dances once the wait is over, then idles through the cooldown.
    detail->timerDance = detail->danceTimeToActivate - 0.01f;
    frame(0.02f);
    EXPECT_EQ(BaseClip(puppet), "Models/Caveman.gltf#cheer");
    EXPECT_TRUE(detail->inDanceCooldown);
    EXPECT_LT(detail->timerDance, 0.0f) << "the cooldown counts from the dance's end";
    // When a dance starts the timer is set below zero by the dance's length and counts up,
    // reaching zero as the dance ends.
    const float dance = -detail->timerDance;
    for (float t = 0.0f; t < dance + 0.1f; t += 0.02f) frame(0.02f);
    EXPECT_EQ(BaseClip(puppet), "Models/Caveman.gltf#idle");
    // The timer already stands about 0.1 s into the cooldown, so this stops some 0.4 s before its
    // end. The 40 frames further down add 0.8 s and carry it past.
    for (float t = 0.0f; t < detail->danceCooldown - 0.5f; t += 0.02f) frame(0.02f);
    EXPECT_TRUE(detail->inDanceCooldown);
    EXPECT_EQ(BaseClip(puppet), "Models/Caveman.gltf#idle");
    for (int i = 0; i < 40; ++i) frame(0.02f);
    EXPECT_FALSE(detail->inDanceCooldown);

    // A level-up: the pawn cheers, and idles again once it is over.
    Press(detail->upgradeButton);
    ASSERT_EQ(detail->lastResult(), ZBSpellLevelUpResult::LeveledUp);
    EXPECT_EQ(BaseClip(puppet), "Models/Caveman.gltf#cheer");
    for (int i = 0; i < 200 && detail->animatingLevelUp; ++i) frame(0.02f);
    EXPECT_FALSE(detail->animatingLevelUp);
    // The clip is waited for separately, since the cheer may outlast the level-up animation. The
    // limit is 250 frames, or 5 s.
    for (int i = 0; i < 250 && BaseClip(puppet) != "Models/Caveman.gltf#idle"; ++i) frame(0.02f);
    EXPECT_EQ(BaseClip(puppet), "Models/Caveman.gltf#idle");

    // Without dancing allowed it only idles.
    detail->allowDancePuppet = false;
    // The wait is already over, so the switch alone keeps the pawn from dancing.
    detail->timerDance = detail->danceTimeToActivate;
    frame(0.02f);
    EXPECT_EQ(BaseClip(puppet), "Models/Caveman.gltf#idle");
}

TEST_F(Collection, ADragOnTheDetailsPawnTurnsItAndADragBesideItDoesNot) {
    Own("Card.Bomber", 0, 1);
    menu->PanelShow();
    Open("Card.Bomber");
    ZBPawnPuppet* puppet = detail->pawnPuppet.Get();
    ASSERT_NE(puppet, nullptr);
    ZBUIPawnRotate* rotate = puppet->GetComponent<ZBUIPawnRotate>();
    ASSERT_NE(rotate, nullptr);
    // Where the player sees the pawn's middle.
    const engine::Vector3 seen = detail->pawnStage->StageCamera()->WorldToScreenPoint(puppet->transform()->position() +
                                                                                      engine::Vector3(0, 1, 0));
    const engine::Vector2 body(seen.x, seen.y);
    // A drag takes three frames: press, move, release. Each frame is begun before its pointer
    // event is fed, so that the event belongs to the frame the pawn's Tick then reads. The release
    // repeats the moved position and so adds no distance.
    auto drag = [&](engine::Vector2 from, float right) {
        auto step = [&](const std::function<void()>& feed) {
            engine::Time::BeginFrame(0.02f);
            engine::Input::BeginFrame();
            feed();
            rotate->Tick();
        };
        step([&] { engine::Input::PointerDown(from); });
        step([&] { engine::Input::PointerMove(from + engine::Vector2(right, 0.0f)); });
        step([&] { engine::Input::PointerUp(from + engine::Vector2(right, 0.0f)); });
    };
    const float before = Yaw(puppet->transform());
    drag(body, 20.0f);
    // A drag to the right lowers the yaw. Turn keeps the difference right across the jump at 180:
    // from 170 to -170 it gives 20, not -340.
    EXPECT_NEAR(Turn(before, Yaw(puppet->transform())), -20.0f * detail->rotateSensitivity, 1e-3f);
    drag(engine::Vector2(seen.x + 300.0f, seen.y), 20.0f);
    // Still measured from before the first drag. Had the one 300 pixels to the side turned the
    // pawn too, the total would no longer match a single drag of 20.
    EXPECT_NEAR(Turn(before, Yaw(puppet->transform())), -20.0f * detail->rotateSensitivity, 1e-3f);
}

}  // namespace
