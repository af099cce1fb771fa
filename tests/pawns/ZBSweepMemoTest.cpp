/*
 * Checks a memo that lets several asks share one physics query, by putting each ask to the memo
 * and to Physics directly and demanding equal answers. An ask carries its own mask and a wider
 * one; the memo queries the wider set, then picks from the stored hits what the narrower ask
 * wants. The query counter tells whether stored hits were reused or the world was asked again. The
 * fixture builds the row of shapes that the tests query, and ExpectSame compares the sweeps.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/ZBLayer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"
#include "pawns/ZBSweepMemo.h"

namespace zbtest {
namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

// Pawns, grounds and triggers on both, in a row along +x, with one pawn the sweep starts in.
class SweepMemo : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Sphere("start", {0.2f, 0, 0}, 0.5f, ZBLayer::Pawn);
        Box("wall", {2, 0, 0}, {0.5f, 2, 2}, ZBLayer::Ground);
        Sphere("pawn", {3, 0.3f, 0}, 0.5f, ZBLayer::Pawn);
        Sphere("pawnTrigger", {4, 0, 0}, 0.5f, ZBLayer::Pawn)->isTrigger = true;
        Box("groundTrigger", {5, 0, 0}, {1, 1, 1}, ZBLayer::Ground)->isTrigger = true;
        Box("wall2", {6, -0.2f, 0}, {0.5f, 2, 2}, ZBLayer::Wall);
        Sphere("other", {7, 0, 0}, 0.5f, ZBLayer::Enemy);
    }

    // Floats are compared exactly, so stored hits have to come back unchanged rather than be
    // worked out anew. A differing count leaves this helper before the loop reads entries the
    // shorter answer doesn't have; the calling test itself goes on.
    static void ExpectSame(const RaycastHit* a, int na, const RaycastHit* b, int nb, const std::string& what) {
        ASSERT_EQ(na, nb) << what;
        for (int i = 0; i < na; ++i) {
            EXPECT_EQ(a[i].collider, b[i].collider) << what << " hit " << i;
            EXPECT_EQ(a[i].distance, b[i].distance) << what << " hit " << i;
            EXPECT_EQ(a[i].point, b[i].point) << what << " hit " << i;
            EXPECT_EQ(a[i].normal, b[i].normal) << what << " hit " << i;
        }
    }
};

// Every narrower ask of a shared sweep gives exactly what its own query gives, in order,
// whatever the trigger rule, and the group costs one query.
TEST_F(SweepMemo, AnswersEachLayerSetOfOneSweepAsItsOwnQueryWould) {
    struct Ask {
        int32_t mask;
        QueryTriggerInteraction q;
        int capacity;
    };
    // The first ask takes triggers in, so later ones that ignore them can be answered by dropping
    // hits from what is stored. The last has room for one hit though more than one ground lies
    // ahead, so the memo must also honour the caller's capacity.
    const Ask asks[] = {
        {ZBLayer::PawnMask, QueryTriggerInteraction::Collide, 20},
        {ZBLayer::GroundsMask, QueryTriggerInteraction::UseGlobal, 20},
        {ZBLayer::GroundsMask, QueryTriggerInteraction::Ignore, 20},
        {ZBLayer::PawnMask, QueryTriggerInteraction::Ignore, 20},
        {ZBLayer::GroundsMask, QueryTriggerInteraction::Collide, 1},
    };
    const int32_t wide = ZBLayer::PawnMask | ZBLayer::GroundsMask;
    for (const bool globalTriggers : {true, false}) {
        // UseGlobal follows this static switch, so the same row has to yield the ground trigger on
        // one pass and leave it out on the other.
        Physics::queriesHitTriggers = globalTriggers;
        ZBSweepMemo memo;
        for (const Ask& ask : asks) {
            std::array<RaycastHit, 20> mine{}, theirs{};
            const int n = memo.SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, mine.data(), ask.capacity, 8.0f, ask.mask,
                                          ask.q, wide);
            const int m = Physics::SphereCastNonAlloc({0, 0, 0}, 0.5f, {1, 0, 0}, theirs.data(), ask.capacity, 8.0f,
                                                      ask.mask, ask.q);
            // Two empty answers would agree as well; this makes sure there was something to
            // compare.
            EXPECT_GT(m, 0);
            ExpectSame(mine.data(), n, theirs.data(), m,
                       "mask " + std::to_string(ask.mask) + " rule " + std::to_string(static_cast<int>(ask.q)) +
                           (globalTriggers ? " global triggers" : " no global triggers"));
        }
        EXPECT_EQ(memo.queries(), 1) << globalTriggers;
    }
}

// The same for the avoidance and trigger overlaps of one capsule; a moved capsule asks again.
TEST_F(SweepMemo, AnswersEachLayerSetOfOneOverlapAsItsOwnQueryWould) {
    const Vector3 top(3, 0.5f, 0), bottom(3, -0.5f, 0);
    struct Ask {
        int32_t mask;
        QueryTriggerInteraction q;
        Vector3 shift;
        int queries;
    };
    // The last number is the running total after the row, not the row's own cost. The first three
    // share one capsule and stay within the shared mask, so it holds at 1; GroundsMask is not part
    // of that mask and brings it to 2, and the shift by one along x brings it to 3.
    const Ask asks[] = {
        {ZBLayer::PawnMask, QueryTriggerInteraction::UseGlobal, {}, 1},
        {ZBLayer::TriggerMask | ZBLayer::PawnMask, QueryTriggerInteraction::Collide, {}, 1},
        {ZBLayer::PawnMask, QueryTriggerInteraction::Ignore, {}, 1},
        {ZBLayer::GroundsMask, QueryTriggerInteraction::Collide, {}, 2},
        {ZBLayer::PawnMask, QueryTriggerInteraction::Collide, {1, 0, 0}, 3},
    };
    ZBSweepMemo memo;
    for (const Ask& ask : asks) {
        std::array<engine::Collider*, 20> mine{}, theirs{};
        const int n = memo.OverlapCapsule(top + ask.shift, bottom + ask.shift, 1.5f, mine.data(), 20, ask.mask, ask.q,
                                          ZBLayer::PawnMask | ZBLayer::TriggerMask);
        const int m = Physics::OverlapCapsuleNonAlloc(top + ask.shift, bottom + ask.shift, 1.5f, theirs.data(), 20,
                                                      ask.mask, ask.q);
        EXPECT_GT(m, 0) << ask.mask;
        ASSERT_EQ(n, m) << ask.mask;
        for (int i = 0; i < n; ++i) EXPECT_EQ(mine[i], theirs[i]) << ask.mask << " hit " << i;
        EXPECT_EQ(memo.queries(), ask.queries) << ask.mask;
    }
}

// Another start, length or direction, a wider mask, triggers the first ask left out, or a
// clear: each asks the world again, and still answers as the world would.
TEST_F(SweepMemo, AsksTheWorldAgainForAnyOtherSweep) {
    ZBSweepMemo memo;
    std::array<RaycastHit, 20> mine{}, theirs{};
    // The ask's own mask doubles as the wide one, so nothing beyond it is fetched and a later call
    // with more layers cannot be served from an earlier one.
    auto check = [&](const Vector3& from, const Vector3& dir, float length, int32_t mask, QueryTriggerInteraction q,
                     int queries) {
        const int n = memo.SphereCast(from, 0.5f, dir, mine.data(), 20, length, mask, q, mask);
        const int m = Physics::SphereCastNonAlloc(from, 0.5f, dir, theirs.data(), 20, length, mask, q);
        ExpectSame(mine.data(), n, theirs.data(), m, "after " + std::to_string(queries) + " queries");
        EXPECT_EQ(memo.queries(), queries);
    };
    check({0, 0, 0}, {1, 0, 0}, 8.0f, ZBLayer::PawnMask, QueryTriggerInteraction::Ignore, 1);
    check({0, 0, 0}, {1, 0, 0}, 8.0f, ZBLayer::PawnMask, QueryTriggerInteraction::Ignore, 1);
    // The stored sweep left triggers out, and hits that were not stored cannot be added
    // afterwards.
    check({0, 0, 0}, {1, 0, 0}, 8.0f, ZBLayer::PawnMask, QueryTriggerInteraction::Collide, 2);
    check({0, 0, 0}, {1, 0, 0}, 8.0f, ZBLayer::PawnMask | ZBLayer::GroundsMask, QueryTriggerInteraction::Collide, 3);
    check({0.1f, 0, 0}, {1, 0, 0}, 8.0f, ZBLayer::PawnMask, QueryTriggerInteraction::Collide, 4);
    check({0.1f, 0, 0}, {1, 0, 0}, 3.0f, ZBLayer::PawnMask, QueryTriggerInteraction::Collide, 5);
    check({0.1f, 0, 0}, {1, 0.1f, 0}, 3.0f, ZBLayer::PawnMask, QueryTriggerInteraction::Collide, 6);
    // The asks before and after are the same, so without the clear the total would stay at 6. It
    // goes on to 7 rather than back to 1: clearing drops the hits but keeps the count.
    memo.Clear();
    check({0.1f, 0, 0}, {1, 0.1f, 0}, 3.0f, ZBLayer::PawnMask, QueryTriggerInteraction::Collide, 7);
}

// A shared sweep with more hits than the memo keeps answers from its own query instead of a
// cut list.
TEST_F(SweepMemo, AnswersAFullSweepFromItsOwnQuery) {
    // Layers alternate, so the shared sweep meets 300 shapes, 150 of them pawns. The last stands
    // at x = 159.5, within reach of a sweep from 9 over a length of 160.
    for (int i = 0; i < 300; ++i)
        Sphere(("crowd" + std::to_string(i)).c_str(), {10.0f + 0.5f * static_cast<float>(i), 0, 0}, 0.5f,
               i % 2 ? ZBLayer::Pawn : ZBLayer::Ground);
    ZBSweepMemo memo;
    std::array<RaycastHit, 20> mine{}, theirs{};
    const int32_t wide = ZBLayer::PawnMask | ZBLayer::GroundsMask;
    const int n = memo.SphereCast({9, 0, 0}, 0.5f, {1, 0, 0}, mine.data(), 20, 160.0f, ZBLayer::PawnMask,
                                  QueryTriggerInteraction::Collide, wide);
    const int m = Physics::SphereCastNonAlloc({9, 0, 0}, 0.5f, {1, 0, 0}, theirs.data(), 20, 160.0f, ZBLayer::PawnMask,
                                              QueryTriggerInteraction::Collide);
    EXPECT_EQ(m, 20);
    ExpectSame(mine.data(), n, theirs.data(), m, "crowd");
    EXPECT_EQ(memo.queries(), 2);
}

}  // namespace
}  // namespace zbtest
