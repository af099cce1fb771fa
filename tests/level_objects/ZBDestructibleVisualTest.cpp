/*
 * Blasts a breakable object built from ten loose pieces and checks which come off, how they fly
 * and how they return. Explosion adds its share to a running progress and releases pieces by
 * turning their bodies from kinematic to dynamic; FixedTick later parks them, and Init puts them
 * all back. Released reads that kinematic flag, so it lists the pieces that are loose at the
 * moment. The strike test drives the same path from a hit on the target, through the destructible
 * object's delay, to the visual.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBDestructibleVisual.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTarget.h"
#include "presentation/camera/ZBCamShakeTrigger.h"
#include "support/EngineFixture.h"
#include "support/DormantRoot.h"
#include "support/TestStep.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Ten pieces in a row along x: weights 3, 3, 2, 2, 2, 1, 1, 1, 1 and one die-only piece of
// weight 5, so the order of release is visible.
class DestructibleVisual : public zbtest::EngineFixture {
protected:
    DestructibleVisual() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("Barrel");
        visual_ = go->AddComponent<ZBDestructibleVisual>();
        const float weights[] = {3, 3, 2, 2, 2, 1, 1, 1, 1, 5};
        for (int i = 0; i < 10; ++i) {
            GameObject* piece = GameObject::Create("Piece", go->transform());
            // The row runs from x -4.5 to 4.5, so pieces 0 to 4 lie left of the origin and 5 to 9
            // right of it.
            piece->transform()->SetLocalPosition(Vector3(static_cast<float>(i) - 4.5f, 1, 0));
            auto* rb = piece->AddComponent<engine::Rigidbody>();
            // Without gravity, the velocities read later come from the blast.
            rb->useGravity = false;
            // The reference is used up within this pass, since the next emplace_back may move the
            // elements.
            DestructibleObjectDefinition& def = visual_->destructables.emplace_back();
            def.destructibleGO = piece;
            def.body = rb;
            def.weight = weights[i];
            def.OnlyDestroyOnDie = i == 9;
        }
        // Init runs once the list is complete; it leaves the pieces held, ready for the first
        // blast.
        visual_->Init();
    }

    std::vector<int> Released() const {
        std::vector<int> out;
        for (size_t i = 0; i < visual_->destructables.size(); ++i)
            if (!visual_->destructables[i].body->isKinematic) out.push_back(static_cast<int>(i));
        return out;
    }

    ZBDestructibleVisual* visual_ = nullptr;
};

// Each blast of 0.3 frees three of the ten pieces. Progress goes 0.3, 0.6, 0.9 with nine pieces
// out, then 1.2, which passes 1 and frees the die-only piece as well; a fifth blast brings it to
// 1.5.
TEST_F(DestructibleVisual, PiecesLeaveHeaviestFirstAndTheDieOnlyOnesLast) {
    visual_->Explosion(Vector3::zero, 10, 0.3f);  // three pieces: both 3s, then one of the 2s
    std::vector<int> out = Released();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 1);
    EXPECT_GE(out[2], 2);
    EXPECT_LE(out[2], 4);
    visual_->Explosion(Vector3::zero, 10, 0.3f);
    visual_->Explosion(Vector3::zero, 10, 0.3f);
    EXPECT_EQ(Released().size(), 9u) << "the die-only piece waits for the end";
    EXPECT_TRUE(visual_->destructables[9].body->isKinematic);
    visual_->Explosion(Vector3::zero, 10, 0.3f);  // progress reaches 1: everything left goes
    EXPECT_EQ(Released().size(), 10u);
    visual_->Explosion(Vector3::zero, 10, 0.3f);  // nothing left; the progress still adds up
    EXPECT_FLOAT_EQ(visual_->currDestructProgress, 1.5f);
}

TEST_F(DestructibleVisual, AWholeBlastThrowsEveryPieceAwayFromIt) {
    // A share of 100 is far beyond 1, so this single call releases the die-only piece too.
    visual_->Explosion(Vector3(0, 1, 0), 10, 100.0f);
    EXPECT_EQ(Released().size(), 10u);
    // Pieces left of the blast go left, those right go right, and a near one harder.
    const Vector3 nearLeft = visual_->destructables[4].body->velocity();
    const Vector3 farLeft = visual_->destructables[0].body->velocity();
    const Vector3 right = visual_->destructables[5].body->velocity();
    // Piece 4 starts half a unit from the blast and piece 0 four and a half, so the nearer one
    // must have the more negative speed.
    EXPECT_LT(nearLeft.x, farLeft.x);
    EXPECT_LT(farLeft.x, 0.0f);
    EXPECT_GT(right.x, 0.0f);
}

TEST_F(DestructibleVisual, ReleasedPiecesAreParkedAfterTheirTimeAndComeBackWithInit) {
    visual_->disappearTime = 1.0f;
    visual_->Explosion(Vector3::zero, 10, 0.3f);
    const std::vector<int> first = Released();
    // At 0.02 s a step, 49 steps reach 0.98 s and the pieces are still loose. Two more are run
    // because the float sum may fall just short of 1 s at the fiftieth.
    for (int i = 0; i < 49; ++i) visual_->FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(Released(), first);
    visual_->FixedTick(zbtest::Step(0.02f));
    visual_->FixedTick(zbtest::Step(0.02f));
    EXPECT_TRUE(Released().empty());
    // Parked pieces are kinematic again and sit at height -50, out of the level, instead of being
    // destroyed; that is what lets Init bring them back.
    for (int i : first) EXPECT_FLOAT_EQ(visual_->destructables[i].destructibleGO->transform()->position().y, -50.0f);

    visual_->Init();
    EXPECT_EQ(visual_->AvailableCount(), 10);
    EXPECT_FLOAT_EQ(visual_->destructables[first[0]].destructibleGO->transform()->localPosition().y, 1.0f);
    // The same blast after a reset throws the same pieces.
    visual_->Explosion(Vector3::zero, 10, 0.3f);
    EXPECT_EQ(Released(), first);

    visual_->Init();
    visual_->disappearTime = -1.0f;  // kept where they fall
    visual_->Explosion(Vector3::zero, 10, 0.3f);
    // Two seconds pass, twice the time that parked the pieces above, and a negative disappearTime
    // keeps them loose.
    for (int i = 0; i < 100; ++i) visual_->FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(Released().size(), 3u);
}

// A strike on a breakable object throws its share of pieces and shakes the camera only once the
// anticipation time has run, counted in fixed steps.
TEST_F(DestructibleVisual, AStrikeOnItsObjectLandsAfterTheAnticipationTime) {
    // The parts go on the visual's own object, and the destructible object has picked up that
    // visual by the time Init returns.
    GameObject* go = visual_->gameObject();
    auto* life = go->AddComponent<ZBLifeController>();
    life->initialLifeMin = life->initialLifeMax = 10;
    auto* target = go->AddComponent<ZBTarget>();
    target->lifeController = life;
    auto* shake = go->AddComponent<ZBCamShakeTrigger>();
    auto* object = go->AddComponent<ZBDestructibleObject>();
    object->thisTarget = target;
    object->camShake = shake;
    target->destructibleObject = object;
    object->Init();
    ASSERT_EQ(object->Visual(), visual_);

    // The shake is the camera's, on the frame after the step.
    ZBGameManager* root = zbtest::CreateDormantRoot();
    object->stepLevel = root;
    // The order matters: the object's step raises the event, the root applies it, and the frame
    // read then starts the shake.
    auto step = [root, object] {
        object->FixedTick(zbtest::Step(0.02f));
        root->ApplyStepEvents();
        root->ReadFrameEvents();
    };
    // One strike takes 3 of the 10 life points, and that share of 0.3 is what frees three pieces
    // below.
    ASSERT_TRUE(target->Hit(object->GetAmountOfDamage(), false, nullptr));
    // Nine steps are 0.18 s and nothing has happened yet; eleven are 0.22 s and the strike has
    // landed. The spare step absorbs the rounding of the float sum.
    for (int i = 0; i < 9; ++i) step();
    EXPECT_TRUE(Released().empty());
    EXPECT_EQ(shake->shakesStarted, 0);
    step();
    step();
    EXPECT_EQ(Released().size(), 3u);
    EXPECT_EQ(shake->shakesStarted, 1);
    // The level context is reached through a static call, so the pointer to this root is cleared
    // and does not linger there.
    ZBLevelContext::Current().gameManager = nullptr;

    object->Restart();  // the next round brings every piece back
    EXPECT_TRUE(Released().empty());
    EXPECT_FALSE(object->StrikePending());
}

TEST_F(DestructibleVisual, APieceWithoutABodyIsNamedAndTheRestStillGo) {
    engine::LogCapture log;
    GameObject* go = GameObject::Create("Crate");
    auto* visual = go->AddComponent<ZBDestructibleVisual>();
    // This piece gets a label but no body, so the log entry can name it by index and label.
    visual->destructables.emplace_back().label = "Lid";
    DestructibleObjectDefinition& side = visual->destructables.emplace_back();
    side.body = GameObject::Create("Side", go->transform())->AddComponent<engine::Rigidbody>();
    visual->Init();
    EXPECT_TRUE(log.Contains("destructables[0].body: piece 'Lid' has no rigid body"));
    visual->Explosion(Vector3::zero, 10, 1.0f);
    EXPECT_FALSE(side.body->isKinematic);
    // The piece without a body does not count as available, so the total reaches 0 once the other
    // is released.
    EXPECT_EQ(visual->AvailableCount(), 0);
}

}  // namespace
