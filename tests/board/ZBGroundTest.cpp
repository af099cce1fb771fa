/*
 * Exercises a ground's pawn bookkeeping on the Lane board, then its step sounds, slip settings and
 * movement between steps. A pawn first registers for a slot and only then asks for a stay spot;
 * leaving gives both back. Slots and spots are numbered separately, and stayPositionsStates links
 * them: its index is the slot and its value the spot held, or -1. Sounds are gathered in a
 * ZBStepEvents and timed by frames the test advances itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/ZBGroundDefinition.h"
#include "board/ZBGroundDynamic.h"
#include "board/BoardFixture.h"
#include "core/ZBStepEvents.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "support/TestStep.h"

namespace zbtest {
namespace {

using engine::Vector3;

class ZBGroundTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Load("Lane");
    }
    // The registry's round restart: slots, then the spots of a surface ground.
    static ZBGround* Ready(const std::string& cell) {
        ZBGround* g = Ground(cell);
        g->Restart();
        // Has to follow Restart, which sizes the spots to the slot count but leaves them at zero.
        g->AssignStayPosition(Vector3::forward);
        return g;
    }
};

TEST_F(ZBGroundTest, FindsItsGroupAndTileFromTheCell) {
    ZBGround* g = Ground("Cell0");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->TileGroup(), Group("Cell0"));
    // No tile above the ground's object: the group's tile nearest to 1 unit over it.
    EXPECT_EQ(NameOf(g->Tile()), "Cell0/Tile_t00");
    // Only the height is replaced: 7 becomes the top at 1, while x and z are passed through.
    EXPECT_EQ(g->GetTopAtPosition({2.5f, 7.0f, 1.5f}), Vector3(2.5f, 1.0f, 1.5f));
}

TEST_F(ZBGroundTest, StaySpotsFollowTheSlotCount) {
    struct Case {
        int slots;
        std::vector<Vector3> spots;  // the cell's top is (10, 1, 2)
    };
    const Case cases[] = {
        {1, {{10, 1, 2}}},
        {2, {{9.5f, 1, 2.5f}, {10.5f, 1, 1.5f}}},
        // No layout for three: all in the middle, never the world origin.
        {3, {{10, 1, 2}, {10, 1, 2}, {10, 1, 2}}},
        {0, {}},
    };
    for (const Case& c : cases) {
        ZBGround* g = Ground("Cell2");
        // The count takes effect at the next Restart, so it is set before that call.
        g->maxPlodletsAvailableOnGround = c.slots;
        g->Restart();
        g->AssignStayPosition(Vector3::forward);
        EXPECT_EQ(g->pawnsStayPositions, c.spots) << c.slots;
        EXPECT_EQ(g->stayPositionsStates, std::vector<int>(static_cast<size_t>(c.slots), -1)) << c.slots;
        EXPECT_EQ(g->CanReceiveMorePawns(), c.slots > 0) << c.slots;
    }
}

TEST_F(ZBGroundTest, PawnsWalkingAlongXGetTheSpotNearestSideways) {
    ZBGround* g = Ready("Cell2");  // two slots
    // Far along x but near spot 1 along z: only the sideways axis counts.
    BoardPawn* first = MakePawn({-30, 1, 1.4f});
    BoardPawn* second = MakePawn({9.5f, 1, 2.4f});
    BoardPawn* third = MakePawn({0, 1, 2});
    g->RegisterPawnTargeting(first);
    g->RegisterPawnTargeting(second);
    g->RegisterPawnTargeting(third);
    // Registering on a full ground is no error; the pawn simply ends up without a slot.
    EXPECT_EQ(g->SlotOf(third), -1);

    // Sideways, z 1.4 is 0.1 from spot 1 at 1.5 and 1.1 from spot 0 at 2.5. Distance along x would
    // favour spot 0 instead, 39.5 against 40.5.
    EXPECT_EQ(g->GetStayPositionForPawn(first, Vector3::right), Vector3(10.5f, 1, 1.5f));
    EXPECT_EQ(g->GetStayPositionForPawn(second, Vector3::right), Vector3(9.5f, 1, 2.5f));
    // Kept until the pawn unregisters, whatever it asks with.
    EXPECT_EQ(g->GetStayPositionForPawn(first, Vector3::forward), Vector3(10.5f, 1, 1.5f));

    engine::LogCapture log;
    // Without a slot the pawn is given its own position back, so following the answer leaves it
    // where it is.
    EXPECT_EQ(g->GetStayPositionForPawn(third, Vector3::right), third->position);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not added as a target pawn"), 1);

    g->UnregisterPawnTargeting(first);
    // The first pawn's slot 0 is free again, while the second pawn in slot 1 still holds spot 0.
    EXPECT_EQ(g->stayPositionsStates, (std::vector<int>{-1, 0}));
    g->RegisterPawnTargeting(third);
    // The third pawn inherits the freed slot and gets spot 1, the only one not held.
    EXPECT_EQ(g->GetStayPositionForPawn(third, Vector3::right), Vector3(10.5f, 1, 1.5f));
}

TEST_F(ZBGroundTest, NoFreeSpotLeavesThePawnWhereItStands) {
    ZBGround* g = Ready("Cell2");
    // Both pawns can still register, since slots are not shortened with the spots; only the second
    // request for a spot finds none left.
    g->pawnsStayPositions.resize(1);  // fewer spots than slots
    BoardPawn* a = MakePawn({9, 1, 2});
    BoardPawn* b = MakePawn({11, 1, 3});
    g->RegisterPawnTargeting(a);
    g->RegisterPawnTargeting(b);
    EXPECT_EQ(g->GetStayPositionForPawn(a, Vector3::right), Vector3(9.5f, 1, 2.5f));
    engine::LogCapture log;
    EXPECT_EQ(g->GetStayPositionForPawn(b, Vector3::right), Vector3(11, 1, 3));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no available stay pos"), 1);
    // The failed request must leave the slot's entry at -1, or it would seem to hold a spot that
    // does not exist.
    EXPECT_EQ(g->stayPositionsStates[1], -1);
}

TEST_F(ZBGroundTest, StealingTakesOnlyABasicPawnsSlot) {
    struct Case {
        const char* name;
        ZBPawnType holder0, holder1;
        bool newcomerAlreadyHolds;
        // The slot the newcomer ends with, or -1 if nobody could be displaced.
        int expectNewcomerSlot;
        int expectTold0, expectTold1;
    };
    const Case cases[] = {
        {"basic and special", ZBPawnType::PawnBasic, ZBPawnType::PawnTank, false, 0, 1, 0},
        {"special first", ZBPawnType::PawnTank, ZBPawnType::PawnBasic, false, 1, 0, 1},
        {"all special", ZBPawnType::PawnTank, ZBPawnType::PawnBuilder, false, -1, 0, 0},
        {"already holds", ZBPawnType::PawnBasic, ZBPawnType::PawnBasic, true, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // The same cell serves each case, and the restart inside Ready clears the slots held by
        // the previous case's pawns.
        ZBGround* g = Ready("Cell2");
        BoardPawn* h0 = MakePawn({9, 1, 2}, c.holder0);
        BoardPawn* h1 = MakePawn({11, 1, 2}, c.holder1);
        BoardPawn* newcomer = c.newcomerAlreadyHolds ? h1 : MakePawn({2, 1, 2});
        for (BoardPawn* p : {h0, h1}) {
            // Set before the steal, because a displaced pawn frees its slot through heading.
            // Registration order fixes the slots: the first holder gets 0, the second 1.
            p->heading = g;
            g->RegisterPawnTargeting(p);
        }
        // In the first case the basic pawn in slot 0 is told to leave and the newcomer takes 0. In
        // the second the tank is passed over and slot 1 changes hands. A pawn that already holds a
        // slot keeps it and nobody is told.
        g->TakeOrStealGroundProperty(newcomer);
        EXPECT_EQ(g->SlotOf(newcomer), c.expectNewcomerSlot) << c.name;
        EXPECT_EQ(h0->toldToLeave, c.expectTold0) << c.name;
        EXPECT_EQ(h1->toldToLeave, c.expectTold1) << c.name;
    }
}

TEST_F(ZBGroundTest, StepSoundsAreRateLimitedPerGround) {
    ZBStepEvents events;
    ZBGround* g = Ready("Cell1");
    BoardPawn* a = MakePawn({6, 1, 2});
    BoardPawn* b = MakePawn({6, 1, 2});
    BoardPawn* idle = MakePawn({6, 1, 2});
    idle->moving = false;

    // The test drives the clock: the first step comes in this frame, the next check 0.3 s later is
    // too early, and the one after a further 0.25 s is at 0.55 s and passes the 0.5 s limit.
    engine::Time::BeginFrame(0.1f);
    g->OnPawnStepOverPlatform(idle, &events);  // at start-up already: the first step is never held back
    EXPECT_EQ(g->lastTimeAudioPlayed, static_cast<double>(engine::Time::RealtimeSinceStartup()));
    g->OnPawnStepOverPlatform(a, &events);     // same frame, within 0.5 s: no new batch
    engine::Time::BeginFrame(0.3f);
    g->OnPawnStepOverPlatform(b, &events);
    EXPECT_EQ(g->PlayStepAudio(&events), 0);
    // The first batch made no sound because its only pawn was not moving, yet it still started the
    // waiting time.
    EXPECT_TRUE(events.sounds.empty());
    engine::Time::BeginFrame(0.25f);  // past 0.5 s since the first batch
    g->maxPawnsToPlayStepAudio = 1;
    EXPECT_EQ(g->PlayStepAudio(&events), 1);  // the idle pawn is skipped, a takes the only place

    // The footstep is an event of the step: the ground's kind, where a stands, a short wait.
    ASSERT_EQ(events.sounds.size(), 1u);
    const ZBStepSound& step = events.sounds[0];
    EXPECT_EQ(step.kind, ZBStepSound::Kind::Ground);
    EXPECT_EQ(step.groundSound, static_cast<int32_t>(GroundSoundType::ROCK));
    EXPECT_EQ(step.position, a->transform()->position());
    EXPECT_GE(step.delay, 0.0f);
    EXPECT_LE(step.delay, 0.2f);

    g->OnPawnLeavesPlatform(a);
    EXPECT_EQ(g->pawnsOverPlatform.size(), 2u);
    // A whole second passes and a moving pawn remains on the ground, so the missing sound can only
    // come from the NONE kind.
    g->groundSoundType = GroundSoundType::NONE;
    engine::Time::BeginFrame(1.0f);
    EXPECT_EQ(g->PlayStepAudio(&events), 0);
    EXPECT_EQ(events.sounds.size(), 1u);
}

TEST_F(ZBGroundTest, RestartFreesEverySlotAndThePawnsOnIt) {
    ZBGround* g = Ready("Cell2");
    BoardPawn* a = MakePawn({9, 1, 2});
    g->RegisterPawnTargeting(a);
    g->GetStayPositionForPawn(a, Vector3::right);
    g->OnPawnStepOverPlatform(a, nullptr);
    g->Restart();
    EXPECT_EQ(g->SlotOf(a), -1);
    EXPECT_EQ(g->stayPositionsStates, (std::vector<int>{-1, -1}));
    // The spots keep their count but lose their places, so AssignStayPosition is needed again
    // before pawns ask for one.
    EXPECT_EQ(g->pawnsStayPositions, (std::vector<Vector3>{Vector3::zero, Vector3::zero}));
    EXPECT_TRUE(g->pawnsOverPlatform.empty());
}

TEST_F(ZBGroundTest, DefinitionsKeepTheirSlipCosinesConsistent) {
    auto* normal = engine::Resources::Load<ZBGroundDefinition>("Grounds/Normal");
    auto* ice = engine::Resources::Load<ZBGroundDefinition>("Grounds/Ice");
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(ice, nullptr);
    // Without slipping: 96 and 90 degrees, set outright, whatever the file said.
    EXPECT_EQ(normal->slipMinAngle, 96.0f);
    EXPECT_EQ(normal->slipMaxAngle, 90.0f);
    EXPECT_EQ(normal->minSlipDotAngle.operation, AttributeOperation::Set);
    EXPECT_EQ(normal->maxSlipDotAngle.operation, AttributeOperation::Set);
    // These are the cosines of 96 and 90 degrees. They are compared with a tolerance because a
    // float cosine of 90 degrees is not exactly zero.
    EXPECT_NEAR(normal->minSlipDotAngle.value, -0.1045f, 1e-4f);
    EXPECT_NEAR(normal->maxSlipDotAngle.value, 0.0f, 1e-6f);

    EXPECT_EQ(ice->slipMinAngle, 10.0f);
    EXPECT_EQ(ice->slipMaxAngle, 30.0f);
    // Exact equality works because the expected value repeats the same float calculation. The
    // smaller angle has the larger cosine, about 0.985 for 10 degrees against 0.866 for 30.
    EXPECT_EQ(ice->minSlipDotAngle.value, std::cos(10.0f * ZBGroundDefinition::kDegToRad));
    EXPECT_EQ(ice->maxSlipDotAngle.value, std::cos(30.0f * ZBGroundDefinition::kDegToRad));
    EXPECT_EQ(ice->minSlipDotAngle.operation, AttributeOperation::Set);  // not authored: the floor sets it

    ice->canSlip = false;
    // Validation is run by hand after the change; it replaces the authored 10 degrees with the 96
    // of a ground that does not slip.
    ice->OnValidate();
    EXPECT_EQ(ice->slipMinAngle, 96.0f);
    EXPECT_EQ(ice->maxSlipDotAngle.operation, AttributeOperation::Set);
}

TEST_F(ZBGroundTest, MovingGroundMeasuresTheChangeOfEachStep) {
    engine::GameObject* go = engine::GameObject::Create("Lift");
    auto* dyn = go->AddComponent<ZBGroundDynamic>();
    dyn->FixedTick(zbtest::Step(0.02f));  // nothing to compare with yet: no usable change
    // A zero result means the matrix is not the identity, which would return 1, 2, 3 as the last
    // check does.
    EXPECT_EQ(dyn->transformChangesSinceLastFrame.MultiplyPoint3x4({1, 2, 3}), Vector3::zero);
    go->transform()->SetPosition({0, 0.5f, 0});
    dyn->FixedTick(zbtest::Step(0.02f));
    // The lift rose by 0.5 since the previous tick, so a point at height 2 is carried to 2.5.
    EXPECT_EQ(dyn->transformChangesSinceLastFrame.MultiplyPoint3x4({1, 2, 3}), Vector3(1, 2.5f, 3));
    dyn->FixedTick(zbtest::Step(0.02f));
    // No movement since the last tick gives the identity: the change is per step and does not add
    // up.
    EXPECT_EQ(dyn->transformChangesSinceLastFrame.MultiplyPoint3x4({1, 2, 3}), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace zbtest
