// The grid's box gathers against the query tree's, which they replaced: the same entries, each
// once, on seeded random worlds that move, join and leave colliders between gathers.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Lifecycle.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryGrid.h"

namespace zbtest {
namespace query_grid_test {

using engine::Physics;
using engine::PhysicsWorld;
using engine::QueryGrid;
using engine::Vector3;
using engine::bullet::Bt;
using engine::bullet::Vec;

class Dice {
public:
    explicit Dice(uint32_t seed) : rng_(seed) {}
    float Uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f); }
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    Vector3 InBox(float h) { return {Uniform(-h, h), Uniform(-h / 4, h / 4), Uniform(-h, h)}; }

private:
    std::mt19937 rng_;
};

bool Touches(const Vector3& aLo, const Vector3& aHi, const Vector3& lo, const Vector3& hi) {
    return aLo.x <= hi.x && aHi.x >= lo.x && aLo.y <= hi.y && aHi.y >= lo.y && aLo.z <= hi.z && aHi.z >= lo.z;
}

// Sorted, so a duplicate shows as a difference from the reference.
std::vector<int> GridSet(QueryGrid& grid, const Vector3& lo, const Vector3& hi) {
    std::vector<int> out;
    grid.Gather(lo, hi, out);
    std::sort(out.begin(), out.end());
    return out;
}

// What the box gathers took from the tree: leaves meeting the box, then their own bounds.
std::vector<int> TreeSet(PhysicsWorld& pw, const Vector3& lo, const Vector3& hi) {
    struct Leaves : btBroadphaseAabbCallback {
        Vector3 lo, hi;
        std::vector<int> out;
        bool process(const btBroadphaseProxy* p) override {
            if (Touches(Vec(p->m_aabbMin), Vec(p->m_aabbMax), lo, hi))
                out.push_back(static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex());
            return true;
        }
    } cb;
    cb.lo = lo;
    cb.hi = hi;
    pw.QueryWorld()->getBroadphase()->aabbTest(Bt(lo), Bt(hi), cb);
    std::sort(cb.out.begin(), cb.out.end());
    return cb.out;
}

class PhysicsQueryGrid : public PhysicsFixture {};

TEST_F(PhysicsQueryGrid, GathersWhatTheTreeGathersThroughMovesJoinsAndLeaves) {
    Dice dice(11);
    std::vector<engine::GameObject*> live;
    int made = 0;
    auto join = [&] {
        const std::string name = "c" + std::to_string(made++);
        engine::GameObject* go = Object(name.c_str(), dice.InBox(12.0f));
        switch (dice.Pick(5)) {
            case 0: go->AddComponent<engine::SphereCollider>()->radius = dice.Uniform(0.1f, 1.5f); break;
            case 1: go->AddComponent<engine::CapsuleCollider>()->radius = dice.Uniform(0.2f, 0.6f); break;
            case 2:
                go->AddComponent<engine::BoxCollider>()->size = {dice.Uniform(0.2f, 3), dice.Uniform(0.2f, 3),
                                                                 dice.Uniform(0.2f, 3)};
                break;
            case 3:  // a floor: in the grid's list of large entries
                go->AddComponent<engine::BoxCollider>()->size = {dice.Uniform(10, 40), 1, dice.Uniform(10, 40)};
                break;
            default: {  // on a body: joining it rebuilds the world
                go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
                go->AddComponent<engine::Rigidbody>()->isKinematic = true;
            }
        }
        live.push_back(go);
    };
    for (int i = 0; i < 80; ++i) join();

    PhysicsWorld& pw = PhysicsWorld::Instance();
    int compared = 0, nonEmpty = 0;
    for (int round = 0; round < 40; ++round) {
        for (int k = 0; k < 15; ++k) {
            engine::GameObject* go = live[static_cast<size_t>(dice.Pick(static_cast<int>(live.size())))];
            go->transform()->SetPosition(go->transform()->position() + dice.InBox(dice.Pick(4) == 0 ? 8.0f : 0.6f));
        }
        switch (round % 4) {
            case 0: join(); break;
            case 1: {  // leaves for good
                const size_t i = static_cast<size_t>(dice.Pick(static_cast<int>(live.size())));
                engine::Lifecycle::DestroyNow(live[i]);
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
            case 2: live[static_cast<size_t>(dice.Pick(static_cast<int>(live.size())))]->SetActive(false); break;
            default:
                for (engine::GameObject* go : live) go->SetActive(true);
        }
        Physics::SyncTransforms();
        for (int q = 0; q < 25; ++q) {
            const Vector3 c = dice.InBox(14.0f), h(dice.Uniform(0, 3), dice.Uniform(0, 3), dice.Uniform(0, 3));
            const std::vector<int> grid = GridSet(pw.Grid(), c - h, c + h);
            EXPECT_EQ(grid, TreeSet(pw, c - h, c + h)) << "round " << round << " query " << q;
            ++compared;
            nonEmpty += !grid.empty();
        }
        // A box over many cells takes the grid's scan instead of its cells.
        EXPECT_EQ(GridSet(pw.Grid(), {-30, -4, -30}, {30, 4, 30}), TreeSet(pw, {-30, -4, -30}, {30, 4, 30}));
    }
    EXPECT_GT(nonEmpty, compared / 2);
}

// Bounds that meet only at a face, far from the origin, or not numbers at all.
TEST(QueryGridEdges, TouchingFarAndNonNumberBounds) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    QueryGrid grid;
    grid.Place(0, {0, 0, 0}, {2, 2, 2});          // one face on a cell border
    grid.Place(1, {1e9f, 0, 0}, {1e9f + 1, 1, 1});  // beyond the packed coordinates
    grid.Place(2, {-inf, -1, -1}, {inf, 1, 1});   // unbounded along x
    grid.Place(3, {nan, 0, 0}, {1, 1, 1});
    grid.Place(4, {5, 5, 5}, {6, 6, 6});
    grid.Place(4, {-6, 0, 0}, {-5, 1, 1});  // moved
    struct Case {
        Vector3 lo, hi;
        std::vector<int> want;
    } cases[] = {
        {{2, 2, 2}, {3, 3, 3}, {0}},
        {{-1, 0.5f, 0.5f}, {-0.5f, 3, 3}, {2}},
        {{1e9f, 0.5f, 0.5f}, {1e9f, 0.5f, 0.5f}, {1, 2}},
        {{5, 5, 5}, {6, 6, 6}, {}},
        {{-5.5f, 0.5f, 0.5f}, {-5.5f, 0.5f, 0.5f}, {2, 4}},
        {{nan, 0, 0}, {1, 1, 1}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(GridSet(grid, c.lo, c.hi), c.want) << c.lo.x << " " << c.lo.y;
    grid.Remove(2);
    grid.Remove(2);
    EXPECT_EQ(GridSet(grid, {-5.5f, 0.5f, 0.5f}, {-5.5f, 0.5f, 0.5f}), std::vector<int>{4});
    grid.Clear();
    EXPECT_TRUE(GridSet(grid, {-1e9f, -1e9f, -1e9f}, {1e9f, 1e9f, 1e9f}).empty());
}

}  // namespace
}  // namespace zbtest
