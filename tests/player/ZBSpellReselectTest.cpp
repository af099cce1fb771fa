#include <gtest/gtest.h>

#include "level/ZBGameManager.h"
#include "level_ui/SpellBarFixture.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawnExplotions.h"

namespace {

using engine::Vector3;
using zbtest::SpellBarTest;

// Spell 0 makes bombers, spell 1 another kind; the bar's first two cards hold them.
TEST_F(SpellBarTest, ABombersDeathChoosesTheFirstCastSpellOfAnotherKindUnlessItsCardIsSelected) {
    // The kinds the spells make, put back afterwards: the spell list is shared by every test.
    struct Kinds {
        ZBPawnType first = Spell(0)->pawnType, second = Spell(1)->pawnType;
        ~Kinds() {
            Spell(0)->pawnType = first;
            Spell(1)->pawnType = second;
        }
    } restore;
    const ZBPawnType bomber = ZBPawnType::PawnBomber;
    Spell(0)->pawnType = bomber;
    Spell(1)->pawnType = ZBPawnType::PawnBuilder;
    struct Case {
        const char* what;
        std::vector<int> used;
        bool cardSelected;
        ZBPawnType dead;
        bool selects;
    };
    const Case cases[] = {
        {"the other spell was cast", {1, 1}, false, bomber, true},
        {"the other spell was never cast", {1, 0}, false, bomber, false},
        {"its card is already selected", {1, 1}, true, bomber, false},
        // A kind no spell makes: the first cast slot is taken.
        {"the first slot of another kind", {1, 1}, false, ZBPawnType::PawnGorgon, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpellRecords(c.used, {1, 1});
        bar->Refresh();
        for (ZBUIButtonSpell* card : cards) card->button->SetSelected(false);
        const int expected = c.dead == bomber ? 1 : 0;
        cards[static_cast<size_t>(expected)]->button->SetSelected(c.cardSelected);

        spells->SelectNextSpellAvailable(c.dead, bar);
        bar->Tick(0.0f);  // the bar follows the choice as the HUD's tick does

        EXPECT_EQ(spells->selectedSpells[static_cast<size_t>(expected)], c.selects);
        EXPECT_EQ(cards[static_cast<size_t>(expected)]->button->isSelected, c.selects || c.cardSelected);
        EXPECT_EQ(spells->GetSelectedSpell(), c.selects ? Spell(expected) : nullptr);
    }
    // Without a bar nothing is selected.
    SpellRecords({1, 1}, {1, 1});
    spells->SelectNextSpellAvailable(bomber, nullptr);
    EXPECT_EQ(spells->GetSelectedSpell(), nullptr);
}

// In a level: the bomber dies inside a step, the step records it, and the frame side's spell
// bar moves on to the other spell.
class BomberDeathReselect : public zbtest::PawnLaneFixture {};

TEST_F(BomberDeathReselect, TheFrameAfterABombersDeathSelectsTheNextCastSpell) {
    ZBUIGameplay* hud = gm_->uiGame ? gm_->uiGame->uiGameplay.Get() : nullptr;
    ASSERT_NE(hud, nullptr);
    ZBSpellManager* spells = gm_->spellManager.Get();
    ASSERT_NE(spells, nullptr);
    ZBSpells* bomberSpell = ZBSpellOptions::Get()->At(0);
    ZBSpells* otherSpell = ZBSpellOptions::Get()->At(1);

    auto* bar = engine::GameObject::Create("SpellBar")->AddComponent<ZBUISpellsCreation>();
    hud->SpellsSelector = bar;
    bar->spellManager = spells;
    for (ZBSpells* spell : {bomberSpell, otherSpell}) {
        auto* card = engine::GameObject::Create("Card")->AddComponent<ZBUIButtonSpell>();
        card->button = card->gameObject()->AddComponent<ZBUIButton>();
        card->button->hasSelectedState = true;
        card->mySpell = spell;
        card->isEmpty = false;
        bar->spellButtons.emplace_back(card);
    }

    ZBPawn* bomber = spawner_->CreatePawn(true, Vector3::zero, bomberSpell->pawnType, 0);
    ASSERT_NE(bomber, nullptr);
    ASSERT_NE(bomber->pawnExplotions.Get(), nullptr);
    Park(*bomber);
    ZBPawn* carrier = PlacePawn(Vector3(14.0f, 1.0f, 2.0f));
    ASSERT_NE(carrier, nullptr);
    spells->SetAvailableSpells({bomberSpell, otherSpell});
    spells->spellsUsed = {1, 1};
    spells->pawnsBySpellApplied[0].pawns = {bomber};
    spells->pawnsBySpellApplied[1].pawns = {carrier};
    gm_->gameState = ZBGameState::Running;

    bomber->lifeController->KillEntity(ZBDamageFrom::Undefined, nullptr, true, ZBDamageType::Normal);
    Steps(3);  // the death is counted by the step after it
    EXPECT_EQ(spells->GetSelectedSpell(), otherSpell);
    bar->Tick(0.0f);
    EXPECT_TRUE(bar->spellButtons[1]->button->isSelected);
    EXPECT_FALSE(bar->spellButtons[0]->button->isSelected);
}

}  // namespace
