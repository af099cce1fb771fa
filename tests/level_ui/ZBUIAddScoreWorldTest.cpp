/*
 * Checks the floating score texts: their size, how long they live and when a new score feeds an
 * existing one. The first tests drive a single text by hand with Init, AddScore and Tick. The
 * later ones send rewards through a pawn or through the game manager, whose step events become
 * texts only after ApplyStepEvents and then ReadFrameEvents. Pawn texts are tracked in the pawn
 * manager's currUIAddScore list, while the game manager's own texts are counted in the pool.
 */
#include <gtest/gtest.h>

#include "core/ZBGeneralPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "level/ZBRoundScores.h"
#include "level_ui/ZBUIAddScoreWorld.h"
#include "pawns/PawnManagerFixture.h"
#include "support/LevelRules.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class ZBUIAddScoreWorldTest : public zbtest::PawnManagerFixture {
protected:
    void SetUp() override {
        PawnManagerFixture::SetUp();
        GameObject* go = GameObject::Create("Pools");
        // The reward tests take their texts from a named pool, so a pool manager has to be in the
        // scene.
        pools_ = go->AddComponent<ZBGeneralPoolManager>();
    }

    static ZBUIAddScoreWorld* Text() {
        GameObject* go = GameObject::Create("Score");
        auto* score = go->AddComponent<ZBUIAddScoreWorld>();
        score->text = GameObject::Create("Label", go->transform())->AddComponent<engine::ui::Text>();
        // Two size classes, 0 to 9 at scale 1.0 and 10 to 99 at 1.5, which leave -1 and 500
        // outside both.
        score->scoreConfigs = {{0, 9, 1.0f}, {10, 99, 1.5f}};
        return score;
    }

    ZBGeneralPoolManager* pools_ = nullptr;
};

TEST_F(ZBUIAddScoreWorldTest, SizeClassIsTheFirstRangeHoldingTheScoreElseTheLast) {
    ZBUIAddScoreWorld* score = Text();
    const struct {
        int score;
        float scale;
    } cases[] = {{5, 1.0f}, {50, 1.5f}, {500, 1.5f}, {-1, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        // The same text is initialised again for each case, so Init has to replace the old number
        // and scale: after 5 and 50 it reads +50, not +55.
        score->Init(ZBTypeSpells::Bomber, c.score);
        EXPECT_FLOAT_EQ(score->transform()->localScale().x, c.scale);
        EXPECT_EQ(score->text->text, "+" + std::to_string(c.score));
    }
}

TEST_F(ZBUIAddScoreWorldTest, LivesTimeShowAfterItsLastScoreThenHidesAndGoesBack) {
    ZBUIAddScoreWorld* score = Text();
    score->Init(ZBTypeSpells::Bomber, 10);
    score->Tick(1.5f);
    // 10 + 5 makes 15, and currShow goes back to zero. Without that restart the next tick would
    // bring it to 1.5 + 1.9 = 3.4 s, well past the show time.
    score->AddScore(5);
    EXPECT_EQ(score->text->text, "+15");
    EXPECT_FLOAT_EQ(score->currShow, 0.0f);
    score->Tick(1.9f);
    EXPECT_FLOAT_EQ(score->currHide, 0.0f) << "the show time started again";
    // Now 2.1 s have passed since the last score, which is enough to start hiding.
    score->Tick(0.2f);
    EXPECT_GT(score->currHide, 0.0f);
    score->Tick(2.0f);
    EXPECT_FALSE(score->isActive);
    EXPECT_FALSE(score->gameObject()->activeSelf());
}

TEST_F(ZBUIAddScoreWorldTest, PawnScoresMergeIntoANearbyTextOfTheSameSpell) {
    // The template has to be in the pool before the first reward asks it for a text.
    pools_->GetOrCreate(ZBUIAddScoreWorld::kPoolName).poolTemplate = Text()->transform();
    // Spell scores must be switched on in the mode's rules, or the rewards below would show
    // nothing.
    zbtest::Rules(*gm_).activeScoreTypes[static_cast<size_t>(ZBScoreType::spellsCasting)] = true;
    ZBPawnManager& pawns = Manager();
    ZBPawn* pawn = Spawn(ZBPawnType::PawnBomber, Vector3(0.0f, 0.0f, 0.0f));
    // A score inside the step reaches the HUD once the step is over.
    auto reward = [&](ZBTypeSpells type, int score, const Vector3& at) {
        pawn->CreateShowReward(ZBScoreType::spellsCasting, type, score, at);
        gm_->ApplyStepEvents();
        gm_->ReadFrameEvents();
    };

    reward(ZBTypeSpells::Bomber, 10, Vector3(1.0f, 0.0f, 0.0f));
    ASSERT_EQ(pawns.currUIAddScore.size(), 1u);
    ZBUIAddScoreWorld* first = pawns.currUIAddScore[0].Get();
    // A pawn's text floats one unit above the point of the reward.
    EXPECT_EQ(first->transform()->position(), Vector3(1.0f, 1.0f, 0.0f));
    // Same spell, one unit further along x: the 5 is added to the first text and no second one
    // opens.
    reward(ZBTypeSpells::Bomber, 5, Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(pawns.currUIAddScore.size(), 1u);
    EXPECT_EQ(first->text->text, "+15");

    reward(ZBTypeSpells::Leap, 3, Vector3::zero);
    EXPECT_EQ(pawns.currUIAddScore.size(), 2u) << "another spell opens its own text";
    // The pawn moves along with the reward's point, so neither is near the first text any more.
    pawn->SetPosition(Vector3(10.0f, 0.0f, 0.0f), true);
    reward(ZBTypeSpells::Bomber, 1, Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(pawns.currUIAddScore.size(), 3u) << "too far from the first";

    zbtest::Rules(*gm_).activeScoreTypes[static_cast<size_t>(ZBScoreType::spellsCasting)] = false;
    reward(ZBTypeSpells::Bomber, 1, Vector3::zero);
    EXPECT_EQ(pawns.currUIAddScore.size(), 3u) << "the mode does not score spells";
    zbtest::Rules(*gm_).activeScoreTypes[static_cast<size_t>(ZBScoreType::spellsCasting)] = true;
    // The mode scores spells again here, so it is the pawn's own flag that holds this reward back.
    pawn->SetHiddenUIScores(true);
    reward(ZBTypeSpells::Bomber, 1, Vector3::zero);
    EXPECT_EQ(pawns.currUIAddScore.size(), 3u);

    // Finished texts leave the list before the next score looks for one to feed.
    for (const auto& text : pawns.currUIAddScore) text->Tick(5.0f);
    pawn->SetHiddenUIScores(false);
    reward(ZBTypeSpells::Bomber, 2, Vector3::zero);
    // The three finished texts are gone and a new one starts from 2; had the first survived, the
    // score would have been added to its 15.
    ASSERT_EQ(pawns.currUIAddScore.size(), 1u);
    EXPECT_EQ(pawns.currUIAddScore[0]->text->text, "+2");
}

TEST_F(ZBUIAddScoreWorldTest, TheRootsTextsAreNeverMergedAndComeFromTheBundledTemplate) {
    // No pool template is set in this test, so the data root must point at the bundled data for
    // one to be found.
    engine::Resources::SetDataRoot(ZB_DATA_DIR);
    gm_->CreateShowReward(ZBTypeSpells::Bomber, 4, Vector3(3.0f, 0.0f, 0.0f));
    gm_->CreateShowReward(ZBTypeSpells::Bomber, 4, Vector3(3.0f, 0.0f, 0.0f));
    // The round's scores are step events: nothing is shown before the frame reads them.
    const ZBTransformsPool* before = pools_->GetPool(ZBUIAddScoreWorld::kPoolName);
    // Either state is fine at this point: the pool not made yet, or made and still empty.
    EXPECT_TRUE(!before || before->Count() == 0);
    gm_->ApplyStepEvents();
    gm_->ReadFrameEvents();
    ZBTransformsPool* pool = pools_->GetPool(ZBUIAddScoreWorld::kPoolName);
    ASSERT_NE(pool, nullptr);
    // Same spell, same score, same point: a pawn's two rewards would have merged here, but these
    // stay two texts.
    EXPECT_EQ(pool->Count(), 2);
    const ZBUIAddScoreWorld* text = pool->InstanceAt(0)->gameObject()->GetComponent<ZBUIAddScoreWorld>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text->text, "+4");
    // Shown exactly at the given point, without the one-unit lift of a pawn's text.
    EXPECT_EQ(text->transform()->position(), Vector3(3.0f, 0.0f, 0.0f));
}

}  // namespace
