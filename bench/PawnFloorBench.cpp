// The floor for the pawn step: the least work a walking pawn needs, on the same Bullet
// library. Per pawn and step: three broadphase queries (neighbours, the move, the ground),
// closed-form capsule tests on what they return, one leaf update and the integration. Pawns
// stand in BM_PawnFixedStep's patches and sway the same way, so the run prints the step's
// time per pawn as a multiple of this one.
#include <benchmark/benchmark.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CrowdLayout.h"
#include "FloorRatio.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ShapeQueries.h"

namespace {

using engine::Vector3;
namespace shapes = engine::shapes;

// kHalfHeight includes the round caps, so a capsule is 2 tall. At kSpeed a pawn covers 2.5 / 50 =
// 0.05 in a step.
constexpr float kRadius = 0.5f, kHalfHeight = 1.0f, kSpeed = 2.5f;
constexpr float kStep = 1.0f / 50.0f;

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }

// Gathers the ids of the leaves a tree query reaches. The client object is an integer id stored as
// a pointer, never an address to follow; out must be set before the query.
struct Candidates : btDbvt::ICollide {
    std::vector<int>* out = nullptr;
    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        out->push_back(static_cast<int>(reinterpret_cast<intptr_t>(proxy->m_clientObject)));
    }
};

// The pawns and their ground in one Bullet tree. Pawn i has id i and the same index in pos and
// proxies, so these must stay in step. The pair cache is declared before the tree that points to
// it, so it also outlives it.
struct Floor {
    btNullPairCache pairs;
    btDbvtBroadphase tree{&pairs};
    btNodeStack stack;
    std::vector<int> near;
    std::vector<Vector3> pos;
    std::vector<btBroadphaseProxy*> proxies;
    shapes::Box ground;
    int groundId = 0;

    explicit Floor(int count) {
        // Defers Bullet's own pair search, so creating and moving proxies only updates the tree.
        tree.m_deferedcollide = true;
        pos.resize(static_cast<size_t>(count));
        const float depth = bench::crowd::Depth(count) + 1.0f;
        // Puts the ground's top face at y = 0, since its centre is at -1 and its half height is 1.
        ground.center = {10.0f, -1.0f, depth * 0.5f};
        ground.axis[0] = Vector3::right;
        ground.axis[1] = Vector3::up;
        ground.axis[2] = Vector3::forward;
        ground.half = {10.0f, 1.0f, depth * 0.5f};
        // One past the last pawn index, so it cannot clash with a pawn's id.
        groundId = count;
        Add(ground.center - ground.half, ground.center + ground.half, groundId);
        for (int i = 0; i < count; ++i) {
            pos[static_cast<size_t>(i)] = bench::crowd::Spot(i, kHalfHeight);
            Vector3 lo, hi;
            Bounds(pos[static_cast<size_t>(i)], lo, hi);
            proxies.push_back(Add(lo, hi, i));
        }
        tree.optimize();
    }
    btBroadphaseProxy* Add(const Vector3& lo, const Vector3& hi, int id) {
        return tree.createProxy(Bt(lo), Bt(hi), 0, reinterpret_cast<void*>(static_cast<intptr_t>(id)), 1, -1, nullptr);
    }
    static void Bounds(const Vector3& p, Vector3& lo, Vector3& hi) {
        lo = {p.x - kRadius, p.y - kHalfHeight, p.z - kRadius};
        hi = {p.x + kRadius, p.y + kHalfHeight, p.z + kRadius};
    }
    // The segment ends lie 0.5 above and below the middle; with the radius added, the feet are at
    // p.y - 1.
    static shapes::Round Capsule(const Vector3& p) {
        const Vector3 h(0.0f, kHalfHeight - kRadius, 0.0f);
        return {p - h, p + h, kRadius};
    }
    // Returns the shared buffer, which the next call overwrites, so finish with one result before
    // querying again. Hits are box overlaps only; callers do the exact test. The stack is kept
    // between calls to reuse its memory.
    std::vector<int>& Query(const Vector3& lo, const Vector3& hi) {
        near.clear();
        Candidates cb;
        cb.out = &near;
        tree.m_sets[0].collideTVNoStackAlloc(tree.m_sets[0].m_root, btDbvtVolume::FromMM(Bt(lo), Bt(hi)), stack, cb);
        return near;
    }

    // Pawns move one after another in place, so later pawns meet the new positions of earlier
    // ones; changing the order changes the result.
    void Step(const Vector3& velocity) {
        const Vector3 dir = velocity.normalized();
        const float reach = velocity.magnitude() * kStep;
        for (size_t i = 0; i < pos.size(); ++i) {
            Vector3 p = pos[i];
            Vector3 lo, hi;
            // Neighbours: push out of the capsules this one overlaps.
            Bounds(p, lo, hi);
            Vector3 push;
            const shapes::Round self = Capsule(p);
            for (int j : Query(lo, hi)) {
                // A pawn's box overlaps its own leaf, and the ground has no entry in pos, so both
                // must be skipped before pos is read.
                if (j == static_cast<int>(i) || j == groundId) continue;
                Vector3 d;
                float depth = 0.0f;
                // Takes half of the overlap and leaves the rest to the other pawn's turn: a depth
                // of 0.2 adds a push of 0.1.
                if (shapes::Penetration(self, Capsule(pos[static_cast<size_t>(j)]), d, depth)) push += d * (0.5f * depth);
            }
            // The move: a sphere at the pawn's middle swept along it, stopped by the first capsule.
            float travel = reach;
            const Vector3 end = p + dir * reach;
            const Vector3 sweepLo = Vector3::Min(p, end) - Vector3(kRadius, kRadius, kRadius);
            const Vector3 sweepHi = Vector3::Max(p, end) + Vector3(kRadius, kRadius, kRadius);
            for (int j : Query(sweepLo, sweepHi)) {
                if (j == static_cast<int>(i) || j == groundId) continue;
                shapes::Contact c;
                const shapes::Round other = Capsule(pos[static_cast<size_t>(j)]);
                // Capsules already overlapped at the start are left to the push, so they don't pin
                // the pawn in place. Passing the current travel as the sweep's limit lets a later
                // hit only shorten the move.
                if (!shapes::Overlap({p, p, kRadius}, other) && shapes::SweepSphere(p, kRadius, dir, travel, other, c))
                    travel = c.distance;
            }
            p += dir * travel + Vector3(push.x, 0.0f, push.z);
            // The ground: the foot sphere cast down onto the floor, and the pawn snapped to it.
            const Vector3 foot(p.x, p.y - kHalfHeight + kRadius + 0.1f, p.z);
            // The box reaches 0.2 further down to cover the whole cast.
            for (int j : Query(foot - Vector3(kRadius, kRadius + 0.2f, kRadius), foot + Vector3(kRadius, kRadius, kRadius))) {
                shapes::Contact c;
                // The cast starts 0.1 above the resting height, which is taken off again: at p.y =
                // 1.05 the distance is 0.15 and the pawn drops 0.05, while at 0.95 it is 0.05 and
                // the pawn rises 0.05.
                if (j == groundId && shapes::SweepSphere(foot, kRadius, Vector3::down, 0.2f, ground, c))
                    p.y -= c.distance - 0.1f;
            }
            pos[i] = p;
            Bounds(p, lo, hi);
            // Refreshes the leaf before the next pawn queries the tree.
            tree.setAabb(proxies[i], Bt(lo), Bt(hi), nullptr);
        }
        btDbvt& set = tree.m_sets[0];
        // Spreads the tree's upkeep over the steps, in proportion to its size: 3200 pawns and the
        // ground make 3201 leaves, hence 101 passes.
        set.optimizeIncremental(1 + set.m_leaves / 32);
    }
};

void BM_PawnFloorStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Floor floor(count);
    int stepIndex = 0;
    const bench::LoopClock clock;
    for (auto _ : state) {
        // The heading turns 0.12 radians a step, a full circle in about 52 steps, so pawns sway
        // around their spots instead of walking off.
        const float angle = 6.0f * static_cast<float>(stepIndex++) * kStep;
        floor.Step(Vector3(std::cos(angle), 0.0f, std::sin(angle)) * kSpeed);
    }
    // Stored under the pawn count; the clock is created after the tree is built, so set-up stays
    // out of the figure.
    bench::RecordFloor(count, clock.Seconds(), static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(floor.pos.data());
    state.counters["pawns"] = static_cast<double>(count);
    // The inverted rate gives time per pawn and step: 1000 steps of 200 pawns in 0.1 s come to 0.5
    // microseconds.
    state.counters["time_per_pawn"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PawnFloorStep)->ArgName("pawns")->Arg(50)->Arg(200)->Arg(800)->Arg(3200)->Unit(benchmark::kMicrosecond);

}  // namespace
