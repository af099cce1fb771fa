#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace zbtest {
namespace {

using engine::ForceMode;
using engine::Physics;
using engine::Rigidbody;
using engine::Vector3;

constexpr float kStep = 0.02f;

class PhysicsSim : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    }
    Rigidbody* Crate(const char* name, const Vector3& pos) {
        auto* c = Box(name, pos);
        return c->gameObject()->AddComponent<Rigidbody>();
    }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) Physics::Simulate(kStep);
    }
    engine::BoxCollider* ground = nullptr;
};

TEST_F(PhysicsSim, FallingBoxComesToRestOnTheGround) {
    Rigidbody* rb = Crate("crate", {0, 3, 0});
    auto* probe = rb->gameObject()->AddComponent<PhysicsProbe>();
    std::vector<std::string> log;
    probe->log = &log;
    Run(150);
    const Vector3 p = rb->transform()->position();
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 0.05f);
    // One enter with the ground, when it landed, with upward contact normals.
    EXPECT_EQ(log, std::vector<std::string>{"Collide:crate>ground"});
    ASSERT_EQ(probe->collisions.size(), 1u);
    const engine::Collision& c = probe->collisions[0];
    EXPECT_EQ(c.collider, ground);
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    for (const auto& cp : c.contacts) {
        EXPECT_NEAR(cp.normal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(cp.point.y, 0.0f, 0.05f);
        EXPECT_EQ(cp.thisCollider, rb->GetComponent<engine::BoxCollider>());
    }
    EXPECT_GT(c.relativeVelocity.y, 5.0f);  // fell about 2.5 m: the ground rises at it
}

TEST_F(PhysicsSim, TriggerEnterStayExitInStableOrder) {
    auto* zone = Box("zone", {0, 2, 0}, {2, 1, 2});
    zone->isTrigger = true;
    std::vector<std::string> log;
    zone->gameObject()->AddComponent<PhysicsProbe>()->log = &log;
    Rigidbody* rb = Crate("crate", {0, 6, 0});
    rb->gameObject()->AddComponent<PhysicsProbe>()->log = &log;
    rb->useGravity = false;
    rb->SetVelocity({0, -5, 0});
    std::vector<std::string> seen;
    for (int i = 0; i < 80 && rb->transform()->position().y > -5; ++i) {
        Physics::Simulate(kStep);
        // The crate passes through: give it back its speed after the ground stops it.
        if (rb->transform()->position().y < 1.2f) break;
    }
    // The zone (joined first) hears each event before the crate.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "Enter:zone>crate");
    EXPECT_EQ(log[1], "Enter:crate>zone");
    EXPECT_EQ(log[2], "Stay:zone>crate");
    EXPECT_EQ(log[3], "Stay:crate>zone");
    // Leaves: placed above, the next step reports the exit once.
    rb->transform()->SetPosition({0, 6, 0});
    log.clear();
    Physics::Simulate(kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"Exit:zone>crate", "Exit:crate>zone"}));
    log.clear();
    Physics::Simulate(kStep);
    EXPECT_TRUE(log.empty());
    // Triggers are skipped by queries that ignore them, and ignored pairs raise nothing.
    Physics::IgnoreCollision(zone, rb->GetComponent<engine::BoxCollider>());
    rb->transform()->SetPosition({0, 2, 0});
    Physics::Simulate(kStep);
    EXPECT_TRUE(log.empty()) << log[0];
}

// Static colliders moved while the world holds no body (a level without one, pawns walking): a
// body joining later meets them where they stand, not where the world last placed them.
TEST_F(PhysicsSim, StaticCollidersMovedWithNoBodyAreMetWhereTheyStand) {
    auto* wall = Box("wall", {8, 0.5f, 0});
    auto* zone = Box("zone", {-8, 2, 0}, {2, 1, 2});
    zone->isTrigger = true;
    Run(3);
    for (const auto& [wallX, zoneX] : {std::pair{4.0f, -4.0f}, {2.0f, 3.0f}, {0.0f, 7.0f}}) {
        wall->transform()->SetPosition({wallX, 0.5f, 0});
        zone->transform()->SetPosition({zoneX, 2, 0});
        Run(2);
    }
    std::vector<std::string> log;
    Rigidbody* crate = Crate("crate", {0, 3, 0});
    crate->gameObject()->AddComponent<PhysicsProbe>()->log = &log;
    Rigidbody* ball = Crate("ball", {7, 4, 0});
    ball->gameObject()->AddComponent<PhysicsProbe>()->log = &log;
    Run(150);
    EXPECT_NEAR(crate->transform()->position().y, 1.5f, 0.02f);  // on the wall
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);   // through the zone to the ground
    EXPECT_NE(std::find(log.begin(), log.end(), "Collide:crate>wall"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Enter:ball>zone"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Exit:ball>zone"), log.end());
}

TEST_F(PhysicsSim, ForceModesAndConstraints) {
    Physics::gravity = Vector3::zero;
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step of a mass-2 body pushed with 10 along x
    };
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    float z = 0;
    for (const Case& c : cases) {
        Rigidbody* rb = Crate("crate", {0, 5, z += 3});
        rb->mass = 2;
        rb->angularDrag = 0;
        rb->AddForce({10, 0, 0}, c.mode);
        Physics::Simulate(kStep);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
    }
    Rigidbody* frozen = Crate("frozen", {0, 5, 30});
    frozen->constraints = engine::FreezePositionX | engine::FreezeRotation;
    frozen->AddForceAtPosition({10, 10, 0}, {0, 5.5f, 30}, ForceMode::Impulse);
    Physics::Simulate(kStep);
    EXPECT_EQ(frozen->velocity().x, 0.0f);
    EXPECT_NEAR(frozen->velocity().y, 10.0f, 1e-4f);
    EXPECT_EQ(frozen->angularVelocity(), Vector3::zero);

    // Held in place but free to turn (a plank on its fulcrum), a push off its centre turns it.
    Rigidbody* pivoted = Crate("pivoted", {0, 5, 50});
    pivoted->angularDrag = 0;
    pivoted->constraints = engine::FreezePosition | engine::FreezeRotationX | engine::FreezeRotationY;
    pivoted->AddForceAtPosition({0, -10, 0}, {0.5f, 5, 50}, ForceMode::Impulse);
    Physics::Simulate(kStep);
    EXPECT_EQ(pivoted->velocity(), Vector3::zero);
    EXPECT_LT(pivoted->angularVelocity().z, -1.0f);
    EXPECT_EQ(pivoted->angularVelocity().x, 0.0f);

    Rigidbody* spun = Crate("spun", {0, 5, 40});
    spun->angularDrag = 0;
    spun->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(spun->angularVelocity().y, 3.0f, 1e-5f);
    spun->Sleep();
    EXPECT_TRUE(spun->IsSleeping());
    spun->WakeUp();
    EXPECT_FALSE(spun->IsSleeping());
}

// A plank pinned on its fulcrum and free to turn about z, pressed down at one end as a pawn's
// weight presses a seesaw: the block under that end stops it, as the ground stops the other.
TEST_F(PhysicsSim, APinnedPlankTurnsOntoTheBlockUnderItsEndAndStaysThere) {
    Rigidbody* plank = Box("plank", {0, 1, 0}, {4, 0.2f, 1})->gameObject()->AddComponent<Rigidbody>();
    plank->mass = 10;
    plank->useGravity = false;
    plank->constraints = engine::FreezePosition | engine::FreezeRotationX | engine::FreezeRotationY;
    Box("stop", {1.5f, 0, 0}, {1, 1, 1});  // top at 0.5, under the plank's +x end
    float lowest = 1.0f;
    for (int i = 0; i < 150; ++i) {
        const Vector3 end = plank->transform()->TransformPoint(Vector3(1.8f, 0.1f, 0));
        plank->AddForceAtPosition({0, -1000, 0}, end, ForceMode::Force);
        Physics::Simulate(kStep);
        lowest = std::min(lowest, plank->transform()->TransformPoint(Vector3(2, -0.1f, 0)).y);
    }
    // It may sink into the block in the step it lands, never through it, and rests on its top.
    EXPECT_GT(lowest, 0.2f);
    EXPECT_NEAR(plank->transform()->TransformPoint(Vector3(2, -0.1f, 0)).y, 0.5f, 0.02f);
    EXPECT_NEAR(plank->transform()->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(plank->angularVelocity().z, 0.0f, 0.05f);
}

TEST_F(PhysicsSim, KinematicMovesPushAndChildCollidersJoinTheBody) {
    Physics::gravity = Vector3::zero;
    Rigidbody* pusher = Crate("pusher", {-2, 0.5f, 0});
    pusher->isKinematic = true;
    Rigidbody* crate = Crate("crate", {0, 0.6f, 0});
    for (int i = 1; i <= 25; ++i) {
        pusher->MovePosition({-2.0f + 0.04f * i, 0.5f, 0});
        Physics::Simulate(kStep);
    }
    EXPECT_NEAR(pusher->transform()->position().x, -1.0f, 1e-5f);
    EXPECT_GT(crate->transform()->position().x, 0.0f);  // pushed along +x
    EXPECT_GT(crate->velocity().x, 0.5f);

    // A collider on a child is part of the body: it moves with it.
    Rigidbody* body = Crate("body", {5, 5, 0});
    auto* arm = engine::GameObject::Create("arm", body->transform());
    arm->transform()->SetLocalPosition({1, 0, 0});
    auto* armBox = arm->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(armBox->attachedRigidbody(), body);
    body->SetVelocity({0, -1, 0});
    Physics::Simulate(0.5f);
    EXPECT_NEAR(arm->transform()->position().y, 4.5f, 1e-4f);
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({6, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, armBox);
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_NEAR(hit.point.y, 5.0f, 1e-3f);
}


// A heap of crates and a jointed limb, stepped from a freshly built world.
class PhysicsDeterminism : public PhysicsSim {
protected:
    // With churn, static walls join around the heap and earlier ones leave while it falls,
    // as pawns do in play: the world changes without a rebuild.
    std::vector<uint32_t> Build(bool churn = false) {
        ground->size = {60, 1, 60};  // the tower topples and spreads
        for (int i = 0; i < 6; ++i) {
            Rigidbody* rb = Crate("crate", {0.3f * i, 1.0f + 1.5f * i, 0.1f * i});
            rb->transform()->SetEulerAngles({7.0f * i, 11.0f * i, 0});
            bodies.push_back(rb);
        }
        auto* ball = Sphere("ball", {0.2f, 11, 0.3f});
        bodies.push_back(ball->gameObject()->AddComponent<Rigidbody>());
        auto* limb = Capsule("limb", {0.2f, 13, 0.3f}, 0);
        bodies.push_back(limb->gameObject()->AddComponent<Rigidbody>());
        auto* joint = limb->gameObject()->AddComponent<engine::CharacterJoint>();
        joint->connectedBody = bodies[6];
        joint->anchor = {0, -1, 0};
        Physics::RebuildWorld();
        std::vector<uint32_t> bits;
        std::vector<engine::BoxCollider*> walls;
        for (int s = 0; s < 200; ++s) {
            if (churn && s >= 20 && s < 160 && s % 10 == 0) {
                const float x = s % 20 == 0 ? 1.5f : -1.5f;
                engine::BoxCollider* wall = Box("wall", {x, 1, 0});
                wall->size = {0.5f, 2, 4};  // set after joining: the build must wait for it
                walls.push_back(wall);
                if (walls.size() > 2) walls[walls.size() - 3]->SetEnabled(false);
            }
            Physics::Simulate(kStep);
            for (Rigidbody* rb : bodies) {
                const Vector3 p = rb->transform()->position();
                const engine::Quaternion q = rb->transform()->rotation();
                for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) bits.push_back(std::bit_cast<uint32_t>(f));
            }
        }
        return bits;
    }
    std::vector<Rigidbody*> bodies;
};

TEST_F(PhysicsDeterminism, SameSceneSteppedTwiceGivesTheSameBits) {
    const std::vector<uint32_t> first = Build();
    engine::SceneManager::Reset();
    bodies.clear();
    ground = Box("ground", {0, -0.5f, 0}, {60, 1, 60});
    const std::vector<uint32_t> second = Build();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
    // And the heap settled on the ground rather than falling through.
    for (Rigidbody* rb : bodies) EXPECT_GT(rb->transform()->position().y, 0.0f);
}

// More touching pairs than the collision library's pools hold (256 of each): the rest come
// from the heap, and the heap still settles and replays.
TEST_F(PhysicsDeterminism, AHeapPastTheContactPoolsSettlesAndReplays) {
    auto heap = [this] {
        ground->size = {60, 1, 60};
        std::vector<Rigidbody*> crates;
        for (int x = 0; x < 18; ++x)
            for (int z = 0; z < 18; ++z) crates.push_back(Crate("crate", {1.02f * x - 9, 0.55f + 0.01f * (x % 3), 1.02f * z - 9}));
        Physics::RebuildWorld();
        std::vector<uint32_t> bits;
        for (int s = 0; s < 60; ++s) {
            Physics::Simulate(kStep);
            for (Rigidbody* rb : crates) bits.push_back(std::bit_cast<uint32_t>(rb->transform()->position().y));
        }
        for (Rigidbody* rb : crates) EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.05f);
        return bits;
    };
    const std::vector<uint32_t> first = heap();
    engine::SceneManager::Reset();
    ground = Box("ground", {0, -0.5f, 0}, {60, 1, 60});
    EXPECT_TRUE(first == heap());
}

TEST_F(PhysicsDeterminism, StaticCollidersJoiningAndLeavingMidRunReplay) {
    const std::vector<uint32_t> first = Build(true);
    // The last two walls stand with their own size; the earlier ones left.
    engine::Collider* found[16];
    const int n = Physics::OverlapBoxNonAlloc({0, 1, 0}, Vector3(1.7f, 0.1f, 1.9f), found, 16);
    int walls = 0;
    for (int i = 0; i < n; ++i) walls += found[i]->gameObject()->name == "wall";
    EXPECT_EQ(walls, 2);
    const int inWall = Physics::OverlapSphereNonAlloc({1.5f, 1, 1.9f}, 0.05f, found, 16);  // the 4-deep wall's end
    walls = 0;
    for (int i = 0; i < inWall; ++i) walls += found[i]->gameObject()->name == "wall";
    EXPECT_EQ(walls, 1);
    engine::SceneManager::Reset();
    bodies.clear();
    ground = Box("ground", {0, -0.5f, 0}, {60, 1, 60});
    const std::vector<uint32_t> second = Build(true);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
}
}  // namespace
}  // namespace zbtest

namespace zbtest {
namespace {

// A ball that grows as it rolls (the snowball's way), a wall that grows in place, crates in
// its path and a trigger riding the ball: the world resized in place must step exactly as
// the rebuilt one did, contacts and events included, and must not rebuild.
class PhysicsRescale : public PhysicsSim {
protected:
    struct Run {
        std::vector<uint32_t> bits;
        std::vector<std::string> events;
        uint64_t rebuilds = 0;
    };
    Run Play(bool rebuildEachResize) {
        Run out;
        for (int i = 0; i < 3; ++i) bodies.push_back(Crate("crate", {3.0f + 1.2f * i, 0.5f, 0.2f * i}));
        auto* ball = Sphere("ball", {0, 0.6f, 0}, 0.5f);
        Rigidbody* rb = ball->gameObject()->AddComponent<Rigidbody>();
        rb->mass = 2.0f;
        bodies.push_back(rb);
        auto* probe = ball->gameObject()->AddComponent<PhysicsProbe>();
        probe->log = &out.events;
        engine::GameObject* halo = engine::GameObject::Create("halo");
        halo->transform()->SetParent(ball->transform(), false);
        auto* sensor = halo->AddComponent<engine::SphereCollider>();
        sensor->radius = 1.5f;
        sensor->isTrigger = true;
        engine::BoxCollider* wall = Box("wall", {6, 1, 4}, {0.5f, 2, 1});
        Physics::RebuildWorld();
        engine::PhysicsWorld& world = engine::PhysicsWorld::Instance();
        const uint64_t before = world.Rebuilds();
        for (int s = 0; s < 150; ++s) {
            if (s < 5) rb->AddForce({40, 0, 6}, ForceMode::Force);
            if (s % 3 == 1) {
                const float k = 1.0f + 0.01f * s;
                ball->transform()->SetLocalScale({k, k, k});
                wall->transform()->SetLocalScale({1, 1, k});
                if (rebuildEachResize) world.MarkDirty();
            }
            Physics::Simulate(kStep);
            for (Rigidbody* b : bodies) {
                const Vector3 p = b->transform()->position();
                const engine::Quaternion q = b->transform()->rotation();
                for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) out.bits.push_back(std::bit_cast<uint32_t>(f));
            }
        }
        out.rebuilds = world.Rebuilds() - before;
        return out;
    }
    std::vector<Rigidbody*> bodies;
};

TEST_F(PhysicsRescale, InPlaceStepsAsARebuildDoesWithoutRebuilding) {
    const Run inPlace = Play(false);
    engine::SceneManager::Reset();
    bodies.clear();
    ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    const Run rebuilt = Play(true);
    EXPECT_EQ(inPlace.rebuilds, 0u);
    EXPECT_EQ(rebuilt.rebuilds, 50u);
    ASSERT_EQ(inPlace.bits.size(), rebuilt.bits.size());
    const size_t apart = static_cast<size_t>(
        std::mismatch(inPlace.bits.begin(), inPlace.bits.end(), rebuilt.bits.begin()).first - inPlace.bits.begin());
    const size_t perStep = 7 * bodies.size();
    EXPECT_EQ(apart, inPlace.bits.size()) << "apart from step " << apart / perStep << ", body " << apart % perStep / 7;
    EXPECT_EQ(inPlace.events, rebuilt.events);
    // The ball reached the crates and the trigger saw them.
    EXPECT_NE(std::find(inPlace.events.begin(), inPlace.events.end(), "Collide:ball>crate"), inPlace.events.end());
    EXPECT_NE(std::find(inPlace.events.begin(), inPlace.events.end(), "Enter:ball>crate"), inPlace.events.end());
}

// Triggers against spheres, capsules and boxes are answered in closed form; the same scene
// under Bullet's general test must play the same bits and raise the same events. Crates
// shoved into one another keep several responding contacts in one island while trigger pairs
// begin and end around them, so a trigger pair that took or gave back its contact record at
// another moment would reorder the solver's work and move the crates.
class PhysicsClosedFormTriggers : public PhysicsSim {
protected:
    struct Run {
        std::vector<uint32_t> bits;
        std::vector<std::string> events;
    };
    template <class C> C* Heard(C* c, Run& out) {
        c->gameObject()->template AddComponent<PhysicsProbe>()->log = &out.events;
        return c;
    }
    template <class C> C* Trigger(C* c) {
        c->isTrigger = true;
        return c;
    }
    engine::GameObject* Child(engine::Component* parent, const char* name, const Vector3& local) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(local);
        return go;
    }
    Run Play(bool closedForm) {
        engine::PhysicsWorld::Instance().SetClosedFormTriggers(closedForm);
        Run out;
        std::vector<Rigidbody*> bodies;
        // A pile: four crates on the ground, two on them.
        for (int i = 0; i < 6; ++i)
            bodies.push_back(Crate("crate", {5.0f + 1.02f * (i % 2) + 0.5f * (i / 4), 0.5f + (i / 4),
                                             2.3f + 1.02f * (i / 2 % 2) + 0.5f * (i / 4)}));
        Heard(Trigger(Box("zone", {0, 1, 0}, {4, 2, 4})), out);  // passed deep through
        Heard(Trigger(Capsule("post", {-2, 1, 1.2f})), out)->radius = 0.6f;
        Heard(Trigger(Sphere("orb", {3, 1, -3}, 1.0f)), out);
        Heard(Trigger(Sphere("bell", {2, 1, 3.2f}, 0.6f)), out);
        // Crosses the zone and the post; its halo, a trigger riding its body, sweeps the crates.
        auto* ball = Heard(Sphere("ball", {-7, 1, 0.5f}, 0.4f), out);
        Heard(Trigger(Child(ball, "halo", {})->AddComponent<engine::SphereCollider>()), out)->radius = 1.2f;
        // A capsule body along the zone's edge and through the bell.
        auto* walker = Heard(Capsule("walker", {-7, 1.01f, 2.4f}), out);
        // A body of two colliders, a sphere and a box, through the orb; and a box trigger carried
        // by a sphere body through the orb.
        auto* pair = Heard(Sphere("pairSphere", {3, 1, -9}, 0.3f), out);
        Child(pair, "pairBox", {0, 0, -0.8f})->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        auto* carrier = Sphere("carrier", {-6, 1.2f, -6}, 0.3f);
        Heard(Trigger(Child(carrier, "scoop", {0, 0, 0.6f})->AddComponent<engine::BoxCollider>()), out);
        struct Mover {
            engine::Component* c;
            Vector3 v;
            bool gravity;
        };
        for (const Mover& m : {Mover{ball, {9, 0, 0.6f}, false}, Mover{walker, {4, 0, 0}, false},
                               Mover{pair, {0, 0, 5}, false}, Mover{carrier, {6, 0, 2}, false}}) {
            Rigidbody* rb = m.c->gameObject()->AddComponent<Rigidbody>();
            rb->useGravity = m.gravity;
            if (m.c == walker) rb->constraints = engine::FreezeRotation;
            rb->SetVelocity(m.v);
            bodies.push_back(rb);
        }
        for (int s = 0; s < 150; ++s) {
            if (s < 20) bodies[0]->AddForce({40, 0, 4}, ForceMode::Force);
            Physics::Simulate(kStep);
            for (Rigidbody* b : bodies) {
                const Vector3 p = b->transform()->position();
                const engine::Quaternion q = b->transform()->rotation();
                for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) out.bits.push_back(std::bit_cast<uint32_t>(f));
            }
        }
        return out;
    }
    void TearDown() override {
        engine::PhysicsWorld::Instance().SetClosedFormTriggers(true);
        PhysicsSim::TearDown();
    }
};

TEST_F(PhysicsClosedFormTriggers, PlayTheBitsAndEventsOfBulletsGeneralTest) {
    const Run closed = Play(true);
    engine::SceneManager::Reset();
    ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    const Run general = Play(false);
    ASSERT_EQ(closed.bits.size(), general.bits.size());
    const size_t apart = static_cast<size_t>(
        std::mismatch(closed.bits.begin(), closed.bits.end(), general.bits.begin()).first - closed.bits.begin());
    EXPECT_EQ(apart, closed.bits.size()) << "apart from step " << apart / (7 * 10) << ", body " << apart % (7 * 10) / 7;
    EXPECT_EQ(closed.events, general.events);
    // Each shape pair the closed form answers met in the scene, deep inside and out again.
    for (const char* seen : {"Enter:zone>ball", "Stay:zone>ball", "Exit:zone>ball", "Enter:post>ball",
                             "Enter:zone>walker", "Enter:bell>walker", "Enter:orb>pairBox", "Enter:scoop>orb",
                             "Enter:halo>crate", "Exit:halo>crate", "Enter:scoop>pairBox",
                             "Exit:scoop>pairBox"})
        EXPECT_NE(std::find(closed.events.begin(), closed.events.end(), seen), closed.events.end()) << seen;
}

}  // namespace
}  // namespace zbtest
