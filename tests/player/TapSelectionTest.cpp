#include <gtest/gtest.h>

#include <algorithm>

#include "level_ui/ZBUIButtonSpell.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "menus/ZBUIButton.h"
#include "player/TapTestRig.h"
#include "player/ZBSpellManager.h"
#include "support/LevelRules.h"

namespace {

using engine::Vector3;

// The in-level HUD's spell bar with a bomber slot and the basic-pawns button.
class TapSelectionTest : public zbtest::TapRig {
protected:
    void SetUp() override {
        TapRig::SetUp();
        if (HasFatalFailure()) return;
        ZBUIGame* ui = gm_->uiGame.Get();
        ASSERT_NE(ui, nullptr);
        ZBUIGameplay* hud = ui->uiGameplay.Get();
        ASSERT_NE(hud, nullptr);
        bar_ = engine::GameObject::Create("SpellBar")->AddComponent<ZBUISpellsCreation>();
        hud->SpellsSelector = bar_;
        slot_ = engine::GameObject::Create("BomberSlot")->AddComponent<ZBUIButtonSpell>();
        slot_->button = slot_->gameObject()->AddComponent<ZBUIButton>();
        slot_->button->hasSelectedState = true;
        slot_->isEmpty = false;
        slot_->pawnType = ZBPawnType::PawnBomber;
        bar_->spellButtons.emplace_back(slot_);
        basics_ = engine::GameObject::Create("BasicPawns")->AddComponent<ZBUIButton>();
        basics_->hasSelectedState = true;
        bar_->selectPawnsBtn = basics_;
        bar_->Init(gm_);
        spells_ = gm_->spellManager.Get();
        ASSERT_NE(spells_, nullptr);
        spells_->Restart();  // as a round start does, with the bar in place
    }

    bool InSelection(const ZBPawn* pawn) const {
        const auto& selection = pawns_->customSelectedPawns;
        return std::count(selection.begin(), selection.end(), pawn) == 1;
    }

    // The tap's select, as its step applies it; the bar follows on the HUD's next tick.
    bool Taps(ZBPawn* pawn) {
        const bool handled = player_->HandleClickOnPawns(pawn);
        bar_->Tick(0.0f);
        return handled;
    }

    ZBUISpellsCreation* bar_ = nullptr;
    ZBUIButtonSpell* slot_ = nullptr;
    ZBUIButton* basics_ = nullptr;
    ZBSpellManager* spells_ = nullptr;
};

TEST_F(TapSelectionTest, ATapOnABasicPawnChoosesTheBasicPawnsAsTheirButtonWould) {
    ZBPawn* basic = PlacePawn(Vector3(14.0f, 1.0f, 2.0f));
    ASSERT_NE(basic, nullptr);
    // A round starts with the basic pawns selected: a tap on one changes nothing.
    ASSERT_TRUE(basics_->isSelected);
    EXPECT_FALSE(Taps(basic));

    slot_->button->OnClick();  // choosing the bomber card turns them off, from the next step
    bar_->Tick(0.0f);
    EXPECT_TRUE(pawns_->selectedBasicPawns);
    gm_->ApplyQueuedCommands();
    bar_->Tick(0.0f);
    EXPECT_FALSE(pawns_->selectedBasicPawns);
    EXPECT_FALSE(basics_->isSelected);
    EXPECT_FALSE(InSelection(basic));

    zbtest::Rules().canSendNormalPawnAnywhere = false;
    EXPECT_FALSE(Taps(basic));
    EXPECT_FALSE(pawns_->selectedBasicPawns);

    zbtest::Rules().canSendNormalPawnAnywhere = true;
    EXPECT_TRUE(Taps(basic));
    EXPECT_TRUE(pawns_->selectedBasicPawns);
    EXPECT_TRUE(basics_->isSelected);
    EXPECT_TRUE(InSelection(basic));
}

TEST_F(TapSelectionTest, ATapOnAnotherSpecialPawnChoosesItsKindsCard) {
    ZBPawn* other = PlaceOf(ZBPawnType::PawnBomber, Vector3(14.0f, 1.0f, 2.0f));
    ASSERT_NE(other, nullptr);
    // The selected one itself: no choice.
    EXPECT_TRUE(Taps(selected_));
    EXPECT_FALSE(slot_->button->isSelected);
    EXPECT_EQ(spells_->spellPawnsSelected, ZBPawnType::Invalid);

    EXPECT_TRUE(Taps(other));
    EXPECT_EQ(spells_->spellPawnsSelected, ZBPawnType::PawnBomber);
    EXPECT_TRUE(slot_->button->isSelected);
    // The regathered selection holds every live pawn of the kind, each once.
    EXPECT_TRUE(InSelection(selected_));
    EXPECT_TRUE(InSelection(other));
}

TEST_F(TapSelectionTest, ATapOnAGroundWhereASpecialPawnStandsSelectsItInsteadOfSending) {
    ZBPawn* other = PlaceOf(ZBPawnType::PawnBomber, Vector3(14.0f, 1.0f, 2.0f));
    ASSERT_NE(other, nullptr);
    Settle();
    ASSERT_EQ(other->movement->currentGroundObject.Get(), Cell("Cell3")->GetGround());
    Tap(Vector3(15.5f, 1.0f, 3.5f));  // the same cell, beside the pawn
    EXPECT_EQ(player_->lastTapTrace, std::vector<ZBTapStep>{ZBTapStep::PawnOnGround});
    EXPECT_FALSE(wayPoint_->isVisible);
    EXPECT_EQ(spells_->spellPawnsSelected, ZBPawnType::PawnBomber);
    EXPECT_NE(gm_->gameState, ZBGameState::Running);
}

}  // namespace
