/*
 * Runs gameplay steps against a live level taken from the tap rig and checks the game manager,
 * spell manager, shrines and log afterwards. A step finds its targets through the event context it
 * is advanced with, and one test hands it a changed context to show that. Tests that move the
 * scene id to the main menu keep the level's id and write it back, since the id lives in the
 * shared app context.
 */
#include "events/ZBActionsGameplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "events/ZBActionsFlow.h"
#include "core/ZBAppContext.h"
#include "level_objects/ZBLevelContext.h"
#include "core/ZBSceneManager.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "level_ui/ZBUIButtonSpell.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "menus/ZBUIButton.h"
#include "player/TapTestRig.h"
#include "player/ZBSpellManager.h"
#include "profile/ZBSpells.h"

namespace actions_gameplay_test {

// A step run alone: its first advance.
ZBStepAnswer RunOnce(ZBAction& step) { return step.DoAction()->Advance(ZBEventContext::Current()); }

// A level with a bomber selected (the tap rig's lane), played by the steps.
class GameplayActions : public zbtest::TapRig {
protected:
    // The rig has to build its level first: the scene manager's setup then takes that level's
    // scene as the current one.
    void SetUp() override {
        TapRig::SetUp();
        // Its first use takes the active scene as current: before the tests move it.
        ZBSceneManager::EnsureSetUp();
    }
    // Gathers messages over the whole test, so an expected count of 1 also proves that no earlier
    // step logged the same line.
    engine::LogCapture log;
};

// Shows where the block flag lands among the spawner run flags, printed as a string of 0 and 1.
TEST_F(GameplayActions, TheStartBlockWritesEntryZeroUnlessAskedForItsRunIndex) {
    struct Case {
        bool onlyForIndex;
        int index;
        const char* flags;  // after blocking
    };
    // Without the index option the index 2 is ignored and entry 0 is set, giving "100". With it
    // entry 2 is set, giving "001". Indexes 7 and -1 lie outside the three entries and change
    // nothing.
    const Case cases[] = {{false, 2, "100"}, {true, 2, "001"}, {true, 7, "000"}, {true, -1, "000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.onlyForIndex) + " " + std::to_string(c.index));
        // Three cleared flags for every row, so a block from the row before cannot show up in the
        // next string.
        gm_->startRoundBlockedBySpawnerRunIndexes.assign(3, false);
        ZBActionChangeBlockStartRoundState step;
        step.blockStartRound = true;
        step.changeBlockOnlyForSpawnerIndex = c.onlyForIndex;
        step.especificRunIndex = c.index;
        EXPECT_EQ(RunOnce(step), ZBStepAnswer::Finished);
        std::string flags;
        for (bool b : gm_->startRoundBlockedBySpawnerRunIndexes) flags += b ? '1' : '0';
        EXPECT_EQ(flags, c.flags);
    }
}

TEST_F(GameplayActions, BlockingSpellsLeavesExactlyTheExceptionsUsableAndUnblockingFreesAll) {
    ZBSpellManager* spells = gm_->spellManager.Get();
    ZBSpells fire, ice, wind;
    fire.name = "Fire", ice.name = "Ice", wind.name = "Wind";
    spells->availableSpells = {&fire, &ice, &wind};
    // Runs parallel to availableSpells: the second flag belongs to Ice, which starts out locked.
    spells->lockedSpells = {false, true, false};

    // Blocking writes a state for the exceptions too: Fire and Wind become locked, and Ice goes
    // from locked to free.
    ZBActionChangeGameSpellsBlockState block;
    block.blockState = true;
    block.exceptions = {&ice};  // locked before by another rule: freed
    RunOnce(block);
    EXPECT_TRUE(spells->IsSpellLocked(&fire));
    EXPECT_FALSE(spells->IsSpellLocked(&ice));
    EXPECT_TRUE(spells->IsSpellLocked(&wind));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "setting spell: Fire lock state to: True"), 1);

    // When unblocking, the exceptions play no part: Fire is listed as one and still ends up free
    // like the others.
    block.blockState = false;
    block.exceptions = {&fire};
    RunOnce(block);
    for (const ZBSpells* spell : spells->availableSpells) EXPECT_FALSE(spells->IsSpellLocked(spell)) << spell->name;
}

TEST_F(GameplayActions, ForcedSelectionTapsTheWantedKindOnlyWhenAnotherIsSelected) {
    // The spell bar's bomber slot, which the player's tap on a bomber clicks.
    ZBUIGameplay* hud = gm_->uiGame->uiGameplay.Get();
    ASSERT_NE(hud, nullptr);
    auto* bar = engine::GameObject::Create("SpellBar")->AddComponent<ZBUISpellsCreation>();
    hud->SpellsSelector = bar;
    auto* slot = engine::GameObject::Create("BomberSlot")->AddComponent<ZBUIButtonSpell>();
    slot->button = slot->gameObject()->AddComponent<ZBUIButton>();
    slot->button->hasSelectedState = true;
    slot->isEmpty = false;
    slot->pawnType = ZBPawnType::PawnBomber;
    // The step works through the same slot a player's tap would use, so the bar needs a filled
    // slot of the bomber kind to click.
    bar->spellButtons.emplace_back(slot);
    bar->selectPawnsBtn = engine::GameObject::Create("BasicPawns")->AddComponent<ZBUIButton>();
    // The bundled data makes bombers only: a later one stands in for a tank.
    ZBPawn* tank = PlaceOf(ZBPawnType::PawnBomber, engine::Vector3(14.0f, 1.0f, 2.0f));
    ASSERT_NE(tank, nullptr);
    // Changing the kind by hand is enough, because the step compares the selected pawn's kind with
    // the wanted one.
    tank->pawnType = ZBPawnType::PawnTank;
    ZBSpellManager* spells = gm_->spellManager.Get();

    ZBActionForceDemigodSelection step;
    step.pawnType = ZBPawnType::PawnBomber;  // the selected kind: no tap
    RunOnce(step);
    EXPECT_FALSE(slot->button->CheckIfClicked());
    // Invalid means that no choice reached the spell manager, so the step left the bar alone.
    EXPECT_EQ(spells->spellPawnsSelected, ZBPawnType::Invalid);

    // With the tank selected the wanted kind differs, so the same step now taps a bomber.
    Select(tank);
    RunOnce(step);
    bar->Tick(0.0f);  // the bar follows the choice on its owner's tick
    EXPECT_EQ(spells->spellPawnsSelected, ZBPawnType::PawnBomber);

    // No pawn on the field has this kind, so the step has nothing to tap and warns with the kind's
    // name.
    step.pawnType = ZBPawnType::PawnGorgon;
    RunOnce(step);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Trying to force pawn selection, but no pawn of type: PawnGorgon was found"),
              1);
}

TEST_F(GameplayActions, ThePauseStepWritesSimulatingAsItIsNamedAndWarnsInTheMainMenu) {
    ZBActionSetGamePauseState step;
    // The step copies its flag into simulating as it stands: false stops the simulation and true
    // lets it run. The manager's own paused field stays false throughout.
    step.paused = false;
    gm_->simulating = true;
    RunOnce(step);
    EXPECT_FALSE(gm_->simulating);
    // Taken before the frames run; an equal count afterwards shows that the manager really stood
    // still, not just that a flag changed.
    const int ticks = gm_->ticks;
    engine::Application::RunFrames(5);
    EXPECT_EQ(gm_->ticks, ticks);  // held
    step.paused = true;
    RunOnce(step);
    EXPECT_TRUE(gm_->simulating);
    EXPECT_FALSE(gm_->paused);

    std::string& scene = ZBAppContext::Current().currSceneId;
    // A copy, unlike the reference above it, so the level's id survives the assignment below and
    // can be put back.
    const std::string level = scene;
    scene = std::string(ZBSceneManager::SCENE_ID_MAINMENU);
    step.paused = false;
    RunOnce(step);
    // The flag asked for false, so a value still true proves the step wrote nothing in the main
    // menu.
    EXPECT_TRUE(gm_->simulating);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "<SetGamePauseState> but you are in the main menu"), 1);
    ZBActionChangeBlockStartRoundState block;
    RunOnce(block);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "<ChangeBlockStartRoundState> but you aren't game"), 1);
    scene = level;
}

// What a step writes is what its context hands it: a context without the root leaves the
// loaded one alone.
TEST_F(GameplayActions, AStepActsOnTheRootItsContextNamesNotOnTheLoadedOne) {
    ZBActionSetGamePauseState step;
    step.paused = false;
    gm_->simulating = true;
    ZBEventContext withoutRoot = ZBEventContext::Current();
    // Empties the root in the local copy of the context; the current context keeps its own, which
    // the later RunOnce uses.
    withoutRoot.root.Reset();
    EXPECT_EQ(step.DoAction()->Advance(withoutRoot), ZBStepAnswer::Finished);
    EXPECT_TRUE(gm_->simulating);
    RunOnce(step);
    EXPECT_FALSE(gm_->simulating);
}

TEST_F(GameplayActions, OnlyTheFirstShrineOfTheKindIsToggled) {
    // Adds each shrine to the end of the level context's list, so the order of the calls below is
    // the order the step searches in.
    auto shrine = [](ZBPawnType type) {
        auto* s = engine::GameObject::Create("Shrine")->AddComponent<ZBSpecialUnitsShrine>();
        s->unitType = type;
        ZBLevelContext::Current().shrines.emplace_back(s);
        return s;
    };
    // A shrine of another kind comes first, so the step has to match the kind and cannot simply
    // take the first entry.
    ZBSpecialUnitsShrine* other = shrine(ZBPawnType::PawnTank);
    ZBSpecialUnitsShrine* first = shrine(ZBPawnType::PawnBomber);
    ZBSpecialUnitsShrine* second = shrine(ZBPawnType::PawnBomber);
    ZBActionToggleSpawnSpecialPawns step;
    step.unitType = ZBPawnType::PawnBomber;
    step.active = false;
    RunOnce(step);
    EXPECT_TRUE(other->canSpawn);
    EXPECT_FALSE(first->canSpawn);
    // The search ends at the first match, so a second bomber shrine keeps spawning.
    EXPECT_TRUE(second->canSpawn);
}

TEST_F(GameplayActions, AForcedRestartRestartsTheRoundInALevelOnly) {
    ZBActionForceToRestart restart;
    std::string& scene = ZBAppContext::Current().currSceneId;
    const std::string level = scene;
    scene = std::string(ZBSceneManager::SCENE_ID_MAINMENU);
    RunOnce(restart);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "<ForceToRestart> but you are in the main menu"), 1);
    // The manager logs this line when it restarts, so its absence shows that the step stopped at
    // the warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Called ZBGameManager.Restart"), 0);
    // Put back before the second run, which needs the level and also leaves the id as it was
    // found.
    scene = level;
    EXPECT_EQ(RunOnce(restart), ZBStepAnswer::Finished);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Called ZBGameManager.Restart"), 1);
}

}  // namespace
