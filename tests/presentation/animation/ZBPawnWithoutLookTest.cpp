// A pawn made without its look, as a play that nothing shows makes them: a handful of objects,
// and every answer the run reads of the look the same as the full template's.
#include <gtest/gtest.h>

#include <string>

#include "core/SeededRandom.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "support/EngineFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

int ObjectsIn(const engine::GameObject& root) {
    int count = 0;
    root.VisitDepthFirst(true, [&](const engine::GameObject&) { return ++count > 0; });
    return count;
}

// The most objects a shipped pawn without its look holds today is 6 (the shield bearer, its
// shield with the shield's two cues, its zone and the zone's point), with a margin; a pawn with
// its look holds about a hundred.
constexpr int kMostObjectsWithoutLook = 8;

class PawnWithoutLook : public zbtest::EngineFixture {
protected:
    PawnWithoutLook() : EngineFixture(ZB_DATA_DIR) {}
};

TEST_F(PawnWithoutLook, EveryShippedKindIsAFewObjectsGivingTheLooksAnswers) {
    auto* templates = engine::Resources::Load<ZBPawnTemplatesData>("Pawns/PawnTemplatesData");
    ASSERT_NE(templates, nullptr);
    ASSERT_FALSE(templates->pawnTemplates.empty());
    LogCapture capture;
    bool someBodyTakesTime = false;
    for (const PawnTemplateData& entry : templates->pawnTemplates) {
        SCOPED_TRACE(entry.templatePath);
        ZBPawn* full = templates->GetTemplateForPawn(entry.pawnType);
        ZBPawn* bare = templates->GetTemplateWithoutLook(entry.pawnType);
        ASSERT_NE(full, nullptr);
        ASSERT_NE(bare, nullptr);
        EXPECT_EQ(templates->GetTemplateWithoutLook(entry.pawnType), bare);  // made once
        auto* fullLook = dynamic_cast<ZBAnimController*>(full->animController.Get());
        auto* bareLook = dynamic_cast<ZBAnimController*>(bare->animController.Get());
        ASSERT_NE(fullLook, nullptr);
        ASSERT_NE(bareLook, nullptr);
        ASSERT_TRUE(bareLook->lookLeftOut);
        EXPECT_FALSE(fullLook->lookLeftOut);

        EXPECT_EQ(bare->gameObject()->GetComponentInChildren<ZBPawnPuppet>(true), nullptr);
        EXPECT_EQ(bare->gameObject()->GetComponentInChildren<ZBPawnAudio>(true), nullptr);
        EXPECT_LE(ObjectsIn(*bare->gameObject()), kMostObjectsWithoutLook);
        EXPECT_GT(ObjectsIn(*full->gameObject()), 20);  // the puppet: its bones, body parts and effects

        // The dying time, the goals' start delays and the spook's delay (its cry drawn from
        // the pawn's generator, so both start from one state).
        EXPECT_EQ(bareLook->GetDeadDuration(), fullLook->GetDeadDuration());
        someBodyTakesTime = someBodyTakesTime || fullLook->GetDeadDuration() > 0.0f;
        for (ZBGoalBehaviourType goal : {ZBGoalBehaviourType::Pool, ZBGoalBehaviourType::Ascend})
            EXPECT_EQ(bareLook->GetGoalStartAnimDelay(goal), fullLook->GetGoalStartAnimDelay(goal));
        full->rng = SeededRandom(77u);
        bare->rng = SeededRandom(77u);
        EXPECT_EQ(bareLook->GetDelaySpookToLocomotion(*bare), fullLook->GetDelaySpookToLocomotion(*full));
        EXPECT_EQ(bare->rng.state(), full->rng.state());

        // The shipped looks flatten a crushed body rather than send it to its ragdoll.
        bareLook->Init(nullptr, false);
        EXPECT_FALSE(bareLook->goRagdollWhenCrushed);
    }
    EXPECT_TRUE(someBodyTakesTime);  // else the dying times above compare nothing
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

}  // namespace
