/*
 * Drives the round's score recount with pawns that carry spells, and checks when God Speed, Leap
 * and Skeleton pay their reward. Each test makes spells in a list the fixture owns, places pawns
 * with them, sets movement or life state by hand, then calls RefreshCurrRoundScores and reads the
 * first team's entry for the spell. The three rules share one shape: the reward waits until the
 * whole group has met its condition, is paid once for the group, and the condition is then used
 * up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ZBStepEvents.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level/ZBRoundScores.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnSkeleton.h"
#include "pawns/ZBSpellsScores.h"
#include "profile/ZBSpells.h"
#include "support/LevelRules.h"

namespace {

using engine::Vector3;

class RoundSpellScores : public zbtest::PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        // With a score type switched off the scoring calls refuse, and the rewards expected below
        // would stay at 0.
        zbtest::Rules(*gm_).activeScoreTypes.fill(true);
    }
    // Returns a reference to a heap object owned by spells_. The unique_ptr keeps its address
    // stable when the vector grows, so a second spell can be made while a pawn still uses the
    // first.
    ZBSpells& Spell(ZBTypeSpells type, float reward) {
        ZBSpells& spell = *spells_.emplace_back(std::make_unique<ZBSpells>());
        spell.typeSpell = type;
        spell.Type = SpellType::changeStats;
        spell.spellActionReward.floatValue = reward;
        return spell;
    }
    ZBPawn* PawnWith(ZBSpells& spell, float x) {
        ZBPawn* pawn = PlacePawn(Vector3(x, 1.0f, 2.0f));
        if (pawn) pawn->SaveSpell(&spell);
        return pawn;
    }
    // A spell with no entry reads as 0, so the checks made before the first payment need no entry
    // to exist.
    int SpellScore(ZBTypeSpells type) {
        for (const ZBSpellsScores& entry : gm_->gameStats->teamStats[0].spellsScores)
            if (entry.typeSpell == type) return entry.score;
        return 0;
    }

    std::vector<std::unique_ptr<ZBSpells>> spells_;
};

TEST_F(RoundSpellScores, GodSpeedScoresOnceEveryPawnCoveredItsDistanceAndEndsWhenStaminaIsSpent) {
    ZBPawn* a = PawnWith(Spell(ZBTypeSpells::GodSpeed, 7.0f), 2.0f);
    ZBPawn* b = PawnWith(Spell(ZBTypeSpells::GodSpeed, 7.0f), 6.0f);
    ASSERT_TRUE(a && b);
    for (ZBPawn* p : {a, b}) {
        p->movement->movementDistanceToScore = 1.0f;
        p->movement->godSpedStamina = 5.0f;
    }
    a->movement->deltaDistanceSpell = 2.0f;
    gm_->RefreshCurrRoundScores();
    EXPECT_EQ(SpellScore(ZBTypeSpells::GodSpeed), 0);  // b has not covered its distance
    // The distance is kept while a waits for b. Were it cleared here, b's own distance would not
    // complete the pair.
    EXPECT_EQ(a->movement->deltaDistanceSpell, 2.0f);

    b->movement->deltaDistanceSpell = 2.0f;
    gm_->RefreshCurrRoundScores();
    // One pawn's score for the step, not the sum.
    EXPECT_EQ(SpellScore(ZBTypeSpells::GodSpeed), 7);
    EXPECT_EQ(a->movement->deltaDistanceSpell, 0.0f);
    EXPECT_EQ(b->movement->deltaDistanceSpell, 0.0f);
    EXPECT_TRUE(a->HasSpellTypeApplied(ZBTypeSpells::GodSpeed));

    // Again 2 units exceed the distance of 1, and now 6 spent exceeds the stamina of 5, so one
    // recount both pays and ends the spell: 7 + 7 = 14.
    for (ZBPawn* p : {a, b}) {
        p->movement->deltaDistanceSpell = 2.0f;
        p->movement->deltaGodSpeedStamina = 6.0f;
    }
    // Drops the events of the earlier payment, so the two HUD changes counted below belong to the
    // next recount alone.
    gm_->StepEvents().Clear();
    gm_->RefreshCurrRoundScores();
    EXPECT_EQ(SpellScore(ZBTypeSpells::GodSpeed), 14);
    for (ZBPawn* p : {a, b}) {
        EXPECT_FALSE(p->HasSpellTypeApplied(ZBTypeSpells::GodSpeed));
        EXPECT_EQ(p->movement->deltaGodSpeedStamina, 0.0f);
    }
    // The text and the spell bar hear of it through the events, after the step.
    const std::vector<ZBStepHudChange>& hud = gm_->StepEvents().hud;
    ASSERT_EQ(hud.size(), 2u);
    EXPECT_EQ(hud[0].kind, ZBStepHudChange::Kind::RoundSpellScore);
    // The event carries the points of this payment, not the running 14.
    EXPECT_EQ(hud[0].score, 7);
    EXPECT_EQ(hud[0].position, (a->physicPosition() + b->physicPosition()) / 2.0f);  // over the pair
    EXPECT_EQ(hud[1].kind, ZBStepHudChange::Kind::SpellBarRefresh);
    EXPECT_EQ(gm_->gameStats->teamStats[0].teamTotalScore, 0);  // spell scores stay apart
}

TEST_F(RoundSpellScores, LeapScoresWhenEveryLeapPawnIsInAJumpAndStaysOn) {
    // Both pawns share one spell object, whereas the God Speed pawns have one each; the group is
    // formed either way.
    ZBSpells& leap = Spell(ZBTypeSpells::Leap, 4.0f);
    ZBPawn* a = PawnWith(leap, 2.0f);
    ZBPawn* b = PawnWith(leap, 6.0f);
    ASSERT_TRUE(a && b);
    a->movement->inJump = true;
    gm_->RefreshCurrRoundScores();
    EXPECT_EQ(SpellScore(ZBTypeSpells::Leap), 0);
    EXPECT_TRUE(a->movement->inJump);

    b->movement->inJump = true;
    gm_->RefreshCurrRoundScores();
    EXPECT_EQ(SpellScore(ZBTypeSpells::Leap), 4);
    // Payment uses up the jumps. Left set, the flags would earn another 4 at the next recount
    // without a new leap.
    EXPECT_FALSE(a->movement->inJump);
    EXPECT_FALSE(b->movement->inJump);
    EXPECT_TRUE(b->HasSpellTypeApplied(ZBTypeSpells::Leap));

    // A dead Leap pawn neither waits for its jump nor scores.
    b->lifeController->KillEntity(ZBDamageFrom::Hazard, nullptr, true, ZBDamageType::Normal);
    // The flag of b is still false from the last payment, so a rule that waited for b would leave
    // the score at 4. With b dead, a completes the group alone: 4 + 4 = 8.
    a->movement->inJump = true;
    gm_->RefreshCurrRoundScores();
    EXPECT_EQ(SpellScore(ZBTypeSpells::Leap), 8);
}

TEST_F(RoundSpellScores, SkeletonsThatFellTogetherScoreOnceAllHaveRebuilt) {
    ZBSpells& skeleton = Spell(ZBTypeSpells::Skeleton, 6.0f);
    struct Body {
        float x;
        ZBDamageFrom from;
    };
    // Two fall to a hazard side by side and one drowns; later one falls to the hazard 12 units off.
    const Body bodies[] = {{2.0f, ZBDamageFrom::Hazard},
                           {3.0f, ZBDamageFrom::Hazard},
                           {4.0f, ZBDamageFrom::Water},
                           {14.0f, ZBDamageFrom::Hazard}};
    std::vector<ZBPawn*> pawns;
    for (const Body& body : bodies) {
        ZBPawn* pawn = PawnWith(skeleton, body.x);
        ASSERT_NE(pawn, nullptr);
        pawn->pawnType = ZBPawnType::PawnSkeleton;
        pawn->skeletonBehaviour = pawn->gameObject()->AddComponent<ZBPawnSkeleton>();
        pawn->lifeController->canDie = false;  // it rebuilds itself
        pawns.push_back(pawn);
    }
    for (size_t i = 0; i < pawns.size(); ++i) {
        pawns[i]->lifeController->KillEntity(bodies[i].from, nullptr, true, ZBDamageType::Normal);
        ASSERT_TRUE(pawns[i]->lifeController->IsDead());
        // This recount sees the first three deaths together; the fourth pawn is killed after it
        // and first appears in the recount below the loop.
        if (i == 2) gm_->RefreshCurrRoundScores();  // the far one falls in a later step
    }
    gm_->RefreshCurrRoundScores();
    // Four deaths leave one group. The pawns at 2 and 3 share cause, place and moment; the one at
    // 4 is near but drowned, and the one at 14 fell later and 11 units from the nearest other
    // hazard victim.
    ASSERT_EQ(gm_->spellSkeletonConditions.size(), 1u);
    const ZBGameSpellsCondition& group = gm_->spellSkeletonConditions[0];
    EXPECT_EQ(group.damageType, ZBDamageFrom::Hazard);
    ASSERT_EQ(group.pawns.size(), 2u);
    for (const ZBPawn* member : {pawns[0], pawns[1]})
        EXPECT_TRUE(group.pawns[0].Get() == member || group.pawns[1].Get() == member);

    // Sets by hand the state of a finished rebuild: the pawn is no longer dead, and its skeleton
    // behaviour reports the revival.
    auto rebuild = [](ZBPawn* pawn) {
        pawn->lifeController->dead = false;
        pawn->skeletonBehaviour->revived = true;
    };
    rebuild(pawns[0]);
    gm_->RefreshCurrRoundScores();
    EXPECT_EQ(SpellScore(ZBTypeSpells::Skeleton), 0);
    rebuild(pawns[1]);
    gm_->RefreshCurrRoundScores();
    // One 6 for the group, not 12 for its two members. The group is removed on payment, so a
    // further recount finds nothing to pay.
    EXPECT_EQ(SpellScore(ZBTypeSpells::Skeleton), 6);
    EXPECT_TRUE(gm_->spellSkeletonConditions.empty());
    gm_->RefreshCurrRoundScores();
    EXPECT_EQ(SpellScore(ZBTypeSpells::Skeleton), 6);  // once
}

}  // namespace
