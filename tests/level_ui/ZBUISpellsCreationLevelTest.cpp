/*
 * Runs the spell bar inside the tap rig's level, where the round state, the level rules and the
 * pawns drive it. The fixture wires one card, the card panel and the basic-pawns button by hand.
 * Tests then change a rule or a state, call Init, and advance the bar through Tick, whole
 * application frames or CardUpkeep.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/ui/Graphic.h"
#include "level_ui/ZBUICardsController.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "menus/ZBUIButton.h"
#include "player/TapTestRig.h"
#include "player/ZBSpellManager.h"
#include "profile/ZBSpells.h"
#include "support/LevelRules.h"

namespace {

using engine::Vector3;

// The spell bar in the tap rig's level: a bomber card and the basic-pawns button.
class SpellBarLevelTest : public zbtest::TapRig {
protected:
    void SetUp() override {
        TapRig::SetUp();
        // A failed ASSERT in the base set-up returns only from that function, so without this
        // check the lines below would go on with a half-built rig.
        if (HasFatalFailure()) return;
        bar_ = engine::GameObject::Create("SpellBar")->AddComponent<ZBUISpellsCreation>();
        card_ = engine::GameObject::Create("Card", bar_->transform())->AddComponent<ZBUIButtonSpell>();
        card_->button = card_->gameObject()->AddComponent<ZBUIButton>();
        card_->button->hasSelectedState = true;
        card_->checkGoal = engine::GameObject::Create("Check", card_->transform())->AddComponent<engine::ui::Image>();
        card_->pawnType = ZBPawnType::PawnBomber;
        bar_->spellButtons.emplace_back(card_);
        panel_ = engine::GameObject::Create("Cards")->AddComponent<ZBUICardsController>();
        bar_->cardsController = panel_;
        basics_ = engine::GameObject::Create("BasicPawns")->AddComponent<ZBUIButton>();
        basics_->hasSelectedState = true;
        bar_->selectPawnsBtn = basics_;
        spells_ = gm_->spellManager.Get();
        ASSERT_NE(spells_, nullptr);
    }

    ZBUISpellsCreation* bar_ = nullptr;
    ZBUIButtonSpell* card_ = nullptr;
    ZBUICardsController* panel_ = nullptr;
    ZBUIButton* basics_ = nullptr;
    ZBSpellManager* spells_ = nullptr;
};

TEST_F(SpellBarLevelTest, WithEveryCastingFlagTheCardsShowInEveryStateButTheIntro) {
    // The rules are set before Init and stay fixed; from there on only the round state changes.
    zbtest::Rules().canApplySpellOnStart = true;
    zbtest::Rules().canApplySpellOnRun = true;
    zbtest::Rules().canApplySpellOnWayPoint = true;
    gm_->ChangeGameState(ZBGameState::GameIntro);
    bar_->Init(gm_);
    EXPECT_FALSE(panel_->isShowingSpells);
    // GameIntro comes last so that the panel is also seen closing after it was open, not just
    // staying closed from the start.
    for (ZBGameState state : {ZBGameState::Waiting, ZBGameState::Running, ZBGameState::Ended, ZBGameState::Paused,
                              ZBGameState::GameIntro}) {
        SCOPED_TRACE(static_cast<int>(state));
        gm_->ChangeGameState(state);
        bar_->Tick(0.0f);
        EXPECT_EQ(panel_->isShowingSpells, state != ZBGameState::GameIntro);
    }
    gm_->ChangeGameState(ZBGameState::Ended);
    // With the flags set, a tick keeps the panel open in the Ended state, so the closing below is
    // the refresh's doing.
    bar_->Tick(0.0f);
    ASSERT_TRUE(panel_->isShowingSpells);
    bar_->Refresh();  // a refresh decides by the state alone: closed once the round ended
    EXPECT_FALSE(panel_->isShowingSpells);
}

TEST_F(SpellBarLevelTest, TheSelectPawnsRoutineRunsExceptOnPerSecondLevels) {
    for (SpawnTypes type : {SpawnTypes::AtRoundStart, SpawnTypes::PerSecond}) {
        SCOPED_TRACE(static_cast<int>(type));
        zbtest::Rules().spawnType = type;
        bar_->Init(gm_);
        // Deselected after Init, so a selected button at the end of the loop must come from the
        // delayed routine.
        basics_->SetSelected(false);
        // Steps whole frames of 0.1 s until half a second past the delay, which leaves room for
        // rounding in the summed time.
        for (float t = 0.0f; t < ZBUISpellsCreation::kSelectPawnsDelay + 0.5f; t += 0.1f)
            engine::Application::RunFrame(0.1f);
        EXPECT_EQ(basics_->isSelected, type == SpawnTypes::AtRoundStart);
    }
}

TEST_F(SpellBarLevelTest, ASpecialPawnAtItsGoalKeepsItsSpentCardUntilTheNextRefresh) {
    ZBSpells bomber;
    bomber.pawnType = ZBPawnType::PawnBomber;
    bar_->Init(gm_);
    // The card as the spells subsystem would fill it, its one cast spent.
    card_->Fill(0, &bomber, true);
    spells_->availableSpells = {&bomber};
    // The two lists go by the same index: entry 0 says that the bomber spell has been cast once.
    spells_->spellsUsed = {1};
    selected_->inFinalGoal = true;
    bar_->CardUpkeep();
    EXPECT_TRUE(card_->checkGoal->gameObject()->activeSelf());
    EXPECT_TRUE(card_->lockDesactiveCard);
    // Tries to switch the card off while lockDesactiveCard is set; the card must still be there
    // after the next upkeep.
    card_->SetBtnActive(false);
    bar_->CardUpkeep();
    EXPECT_TRUE(card_->gameObject()->activeSelf());

    // Init ends the hold. The spell is still spent and the pawn still at its goal, yet the same
    // upkeep now hides the card.
    card_->Init();  // as every Refresh does
    bar_->CardUpkeep();
    EXPECT_FALSE(card_->gameObject()->activeSelf());
}

}  // namespace
