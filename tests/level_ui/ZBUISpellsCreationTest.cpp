#include "level_ui/ZBUISpellsCreation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"
#include "menus/ZBUIButton.h"
#include "support/EngineFixture.h"
#include "level_ui/SpellBarFixture.h"
#include "player/ZBPlayerManager.h"
#include "level/ZBFrameEventReaders.h"
#include "level_ui/ZBUICardsController.h"
#include "level_ui/ZBUIGameplay.h"
#include "profile/ScriptableLevelData.h"

namespace {

using zbtest::SpellBarTest;

TEST(SpellBarUsableSpells, AreTheOwnedOnesOrTheOwnedAmongTheLevelsRequiredInItsOrder) {
    ZBSpells a, b, c;
    a.idx = 0;
    b.idx = 1;
    c.idx = 2;
    const std::vector<const ZBSpells*> owned{&a, &b};
    ScriptableLevelData level;
    EXPECT_EQ(ZBUISpellsCreation::UsableSpells(owned, &level), (std::vector<ZBSpells*>{&a, &b}));
    EXPECT_EQ(ZBUISpellsCreation::UsableSpells(owned, nullptr), (std::vector<ZBSpells*>{&a, &b}));
    level.spellRequired = {&c, &b, &a};  // c is not owned
    EXPECT_EQ(ZBUISpellsCreation::UsableSpells(owned, &level), (std::vector<ZBSpells*>{&b, &a}));
}

TEST_F(SpellBarTest, FillsACardPerUsableSpellAndHidesTheRestWithTheirSlots) {
    bar->Refresh();
    EXPECT_EQ(cards[0]->mySpell, Spell(0));
    EXPECT_EQ(cards[1]->mySpell, Spell(1));
    EXPECT_TRUE(cards[0]->active && cards[0]->draggable);
    EXPECT_TRUE(cards[2]->isEmpty);
    EXPECT_FALSE(cards[2]->gameObject()->activeSelf());
    EXPECT_FALSE(cards[2]->imgParent->gameObject()->activeSelf());
    // No spell stands for the empty card; an unknown spell has no card, and says so.
    EXPECT_EQ(bar->GetBtnBySpellType(nullptr), cards[2]);
    engine::LogCapture log;
    ZBSpells stranger;
    stranger.shortName = "Stranger";
    EXPECT_EQ(bar->GetBtnBySpellType(&stranger), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Didn't get any button for the spell Stranger"), 1);
}

TEST_F(SpellBarTest, ASpentSpellKeepsAnActiveCardOnlyWhilePawnsCarryIt) {
    struct Case {
        const char* what;
        int carriers;
        bool active;
    };
    for (const Case c : {Case{"carried", 2, true}, Case{"no carrier left", 0, false}}) {
        SCOPED_TRACE(c.what);
        SpellRecords({1, 0}, {c.carriers, 0});  // the first spell cast once: the default limit
        bar->Refresh();
        EXPECT_EQ(cards[0]->active, c.active);
        EXPECT_FALSE(cards[0]->draggable);
        EXPECT_TRUE(cards[1]->active && cards[1]->draggable);
    }
}

TEST_F(SpellBarTest, AClickedCardStaysSelectedAndACardNoPawnCarriesDeselects) {
    SpellRecords({0, 0}, {1, 0});
    bar->Refresh();
    basics->SetSelected(true);

    // The click is a command for the next step: the card shows chosen, the pawns are not yet.
    cards[0]->button->OnClick();
    bar->Tick(0.0f);
    EXPECT_TRUE(cards[0]->button->isSelected);
    EXPECT_FALSE(spells->selectedSpells[0]);
    ASSERT_EQ(root->queuedCommands.size(), 1u);
    EXPECT_EQ(root->queuedCommands[0].ToText(), "choose spell 0");
    root->ApplyQueuedCommands();
    bar->Tick(0.0f);
    EXPECT_TRUE(cards[0]->button->isSelected);
    EXPECT_TRUE(spells->selectedSpells[0]);
    EXPECT_FALSE(basics->isSelected);
    EXPECT_FALSE(cards[0]->lockState->gameObject()->activeSelf());

    cards[0]->button->OnClick();  // again: a card is not turned off by its own click
    Step();
    EXPECT_TRUE(cards[0]->button->isSelected);
    EXPECT_TRUE(spells->selectedSpells[0]);

    // No pawn carries the second spell yet: the card shows chosen at once, and its choice
    // waits for the pawn instead of being dropped.
    cards[1]->button->OnClick();
    bar->Tick(0.0f);
    EXPECT_TRUE(root->queuedCommands.empty());
    EXPECT_EQ(bar->lastRefusal, ZBTapRefusal::CardHasNoPawns);
    EXPECT_TRUE(cards[1]->button->isSelected);
    EXPECT_FALSE(cards[0]->button->isSelected);
    EXPECT_TRUE(spells->selectedSpells[0]);
    bar->Tick(0.0f);
    EXPECT_TRUE(root->queuedCommands.empty()) << "still no pawn to take it";
    spells->pawnsBySpellApplied[1].pawns.push_back(spells->pawnsBySpellApplied[0].pawns[0]);
    bar->Tick(0.0f);
    ASSERT_EQ(root->queuedCommands.size(), 1u);
    EXPECT_EQ(root->queuedCommands[0].ToText(), "choose spell 1");
    root->ApplyQueuedCommands();
    bar->Tick(0.0f);
    EXPECT_TRUE(spells->selectedSpells[1]);
    EXPECT_TRUE(cards[1]->button->isSelected);
}

TEST_F(SpellBarTest, TheBasicPawnsButtonStaysSelectedWhenClickedAgainAndClearsTheCards) {
    SpellRecords({0, 0}, {1, 0});
    bar->Refresh();
    cards[0]->button->OnClick();
    Step();
    for (int click = 0; click < 2; ++click) {
        basics->OnClick();
        Step();
        EXPECT_TRUE(basics->isSelected);
        EXPECT_FALSE(cards[0]->button->isSelected);
        EXPECT_TRUE(cards[0]->lockState->gameObject()->activeSelf());
        EXPECT_FALSE(spells->selectedSpells[0]);
    }
}

TEST_F(SpellBarTest, AnEndedCastClicksTheCardOfTheSpellCastBeforeWhilePawnsCarryIt) {
    SpellRecords({0, 0}, {1, 0});
    bar->Refresh();
    spells->spellBeignCasted = Spell(0);
    bar->Tick(0.0f);  // the cast begins: nothing to click yet
    EXPECT_FALSE(cards[0]->button->isSelected);
    spells->spellBeignCasted = nullptr;
    bar->Tick(0.0f);  // the cast ended: the click is polled on the next tick
    EXPECT_EQ(spells->spellBtnSelected.Get(), cards[0]->button.Get());
    Step();
    EXPECT_TRUE(cards[0]->button->isSelected);
    EXPECT_TRUE(spells->selectedSpells[0]);
    EXPECT_EQ(bar->previewingSpell, nullptr);
}

TEST_F(SpellBarTest, AForcedPanelStateWinsOverTheRoundState) {
    auto* panel = engine::GameObject::Create("Cards")->AddComponent<ZBUICardsController>();
    bar->cardsController = panel;
    bar->Refresh();  // outside a round: closed
    EXPECT_FALSE(panel->isShowingSpells);
    bar->SetOverrideShowState(true, true);
    EXPECT_TRUE(panel->isShowingSpells);
    bar->SetOverrideShowState(true, false);
    EXPECT_FALSE(panel->isShowingSpells);
}

TEST_F(SpellBarTest, StandInCardsKeepTheirPawnKindWhileNoSpellIsUsable) {
    profile.inventory.spellIds = std::vector<int32_t>{};
    cards[0]->pawnType = ZBPawnType::PawnBomber;
    bar->Refresh();
    EXPECT_TRUE(cards[0]->IsStandIn());
    EXPECT_TRUE(cards[0]->gameObject()->activeSelf());
    EXPECT_EQ(bar->GetBtnByPawnType(ZBPawnType::PawnBomber), cards[0]);
    EXPECT_FALSE(cards[1]->gameObject()->activeSelf());
    cards[0]->button->OnClick();
    Step();
    EXPECT_EQ(spells->spellPawnsSelected, ZBPawnType::PawnBomber);
}

// A level can offer a waiting special pawn beside its spells: a card past the usable spells whose
// data give a pawn kind selects that kind, and selecting a spell's pawns takes over from it.
TEST_F(SpellBarTest, ACardPastTheUsableSpellsKeepsItsPawnKindBesideThem) {
    cards[2]->pawnType = ZBPawnType::pawnBrute;
    SpellRecords({0, 0}, {1, 0});
    bar->Refresh();
    EXPECT_EQ(cards[0]->mySpell, Spell(0));
    EXPECT_EQ(cards[1]->mySpell, Spell(1));
    EXPECT_TRUE(cards[2]->IsStandIn());
    EXPECT_TRUE(cards[2]->gameObject()->activeSelf() && cards[2]->imgParent->gameObject()->activeSelf());
    EXPECT_EQ(bar->GetBtnByPawnType(ZBPawnType::pawnBrute), cards[2]);

    cards[2]->button->OnClick();
    Step();
    EXPECT_EQ(spells->spellPawnsSelected, ZBPawnType::pawnBrute);
    EXPECT_TRUE(cards[2]->button->isSelected);

    cards[0]->button->OnClick();
    Step();
    EXPECT_TRUE(cards[0]->button->isSelected);
    EXPECT_FALSE(cards[2]->button->isSelected);
    EXPECT_EQ(spells->spellPawnsSelected, ZBPawnType::Invalid);
}

// A spawner's release of a spell's pawn chooses that spell once the frame reads the step's
// events, as a press of its card did; it is no command, or a replay of commands would make it twice.
TEST_F(SpellBarTest, ASpawnersReleaseChoosesItsSpellWhenTheFrameReadsTheEvents) {
    SpellRecords({1, 1}, {1, 1});
    bar->Refresh();
    ZBStepEvents events;
    events.spellCardPresses.push_back({Spell(1)});
    const int before = spells->choicesApplied;
    ZBFrameEventReaders::ReadAll(events, *root);
    EXPECT_EQ(spells->choicesApplied, before + 1);
    EXPECT_TRUE(root->queuedCommands.empty());
    bar->Tick(0.0f);
    EXPECT_TRUE(cards[1]->button->isSelected);
    EXPECT_FALSE(cards[0]->button->isSelected);
}

}  // namespace

// The bundled bar's cards show what is chosen: a chosen card is bright and the others dimmed,
// the basic pawns' button too (its dim follows its selection through its data-bound events),
// and a filled card takes its spell's icon and colour.
class BundledSpellBar : public zbtest::EngineFixture {
protected:
    BundledSpellBar() : EngineFixture(ZB_DATA_DIR) {}
};

TEST_F(BundledSpellBar, TheChosenCardIsTheOneNotDimmedAndAFilledCardShowsItsSpell) {
    const engine::GameObject* bundled = engine::Resources::LoadTemplate("UI/SpellBar");
    ASSERT_NE(bundled, nullptr);
    engine::GameObject* bar = engine::Instantiate(*bundled);
    const auto dim = [&](std::string_view card) {
        const engine::Transform* t = bar->transform()->Find(std::string(card) + "/Dim");
        return t && t->gameObject()->activeSelf();
    };
    ZBUIButton* basics = bar->transform()->Find("BasicPawnsButton")->gameObject()->GetComponent<ZBUIButton>();
    ZBUIButtonSpell* bomber = bar->transform()->Find("BomberButton")->gameObject()->GetComponent<ZBUIButtonSpell>();
    ZBUIButtonSpell* spell = bar->transform()->Find("SpellButton0")->gameObject()->GetComponent<ZBUIButtonSpell>();
    ASSERT_TRUE(basics && bomber && spell);
    EXPECT_TRUE(dim("BasicPawnsButton")) << "nothing is chosen before the round chooses the basic pawns";
    basics->SetSelected(true);
    bomber->SetLockState(true);
    EXPECT_FALSE(dim("BasicPawnsButton"));
    EXPECT_TRUE(dim("BomberButton"));
    basics->SetSelected(false);
    bomber->SetLockState(false);
    EXPECT_TRUE(dim("BasicPawnsButton"));
    EXPECT_FALSE(dim("BomberButton"));

    ZBSpells speed;
    speed.imageSpell = "Models/SpellSpeed.png";
    speed.colorSpell = engine::Color(0.9f, 0.8f, 0.3f, 1.0f);
    spell->Fill(0, &speed, true);
    ASSERT_TRUE(spell->imgIcon && spell->imgBG);
    EXPECT_EQ(spell->imgIcon->spriteName, "Models/SpellSpeed.png");
    EXPECT_EQ(spell->imgBG->color, speed.colorSpell);
    engine::Lifecycle::DestroyNow(bar);
}

// A card's icon cleared by name draws no texture, and set again draws its own.
TEST_F(BundledSpellBar, AnIconWhoseNameIsTakenAwayDrawsNoTexture) {
    engine::GameObject* go = engine::GameObject::Create("Icon");
    auto* icon = go->AddComponent<engine::ui::Image>();
    engine::ui::UiDrawList list;
    engine::ui::DrawContext ctx;
    ctx.rect = engine::Rect(0.0f, 0.0f, 10.0f, 10.0f);
    icon->spriteName = "Models/SpellSpeed.png";
    icon->Populate(list, ctx);
    const engine::Texture2D* speed = icon->sprite.texture;
    ASSERT_NE(speed, nullptr);
    icon->spriteName.clear();
    icon->Populate(list, ctx);
    EXPECT_EQ(icon->sprite.texture, nullptr);
    icon->spriteName = "Models/SpellSpeed.png";
    icon->Populate(list, ctx);
    EXPECT_EQ(icon->sprite.texture, speed);
    engine::Lifecycle::DestroyNow(go);
}
