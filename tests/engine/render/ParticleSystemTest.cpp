/*
 * Drives ParticleSystem components through emission, stopping, hierarchy, clock speed, seeding,
 * scene data and mesh building, and checks the resulting counts, flags and geometry. Apart from
 * the scene data test, each test starts from a silent system built by Make and switches on just
 * what it examines. Time then moves through Run for a single system or RunAll for the shared tick.
 * Both step by an eighth of a second, so the sums carry no rounding and counts can be compared
 * exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/SceneLoader.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace particle_system_test {

using engine::GameObject;
using engine::ParticleBurst;
using engine::ParticleSystem;
using engine::Vector3;

// An exact binary step, so emission counts are exact too.
constexpr float kStep = 0.125f;

class ParticleSystemTest : public EngineFixture {
protected:
    // A system that emits nothing by itself and whose particles outlive the test.
    static ParticleSystem* Make(const char* name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        ParticleSystem* ps = go->AddComponent<ParticleSystem>();
        // Long enough that nothing expires in these runs, which makes particleCount() the total
        // emitted so far. Tests about expiry set a shorter lifetime.
        ps->main.startLifetime = 100.0f;
        ps->emission.rateOverTime = 0.0f;
        return ps;
    }
    // Advances this one system by hand and calls no shared tick. Only whole steps are taken, so a
    // length that is not a multiple of kStep is rounded up: 1.0 gives 8 steps, 0.3 would give 3.
    static void Run(ParticleSystem& ps, float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) ps.Advance(kStep);
    }
    // Uses the static tick instead of one system's Advance. The tests of play on awake and of the
    // Disable and Destroy stop actions rely on it.
    static void RunAll(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) ParticleSystem::AdvanceAll(kStep);
    }
};

TEST_F(ParticleSystemTest, BurstsFireByTheirCyclesWithinTheLoop) {
    struct Case {
        const char* what;
        ParticleBurst burst;
        float duration;
        bool looping;
        float seconds;
        int expected;
    };
    // A cycles value of 0 repeats without a limit of its own. Probability defaults to 1, so only
    // the case about chance has to name it.
    auto burst = [](float time, int count, int cycles, float interval, float probability = 1.0f) {
        ParticleBurst b;
        b.time = time;
        b.count = count;
        b.cycleCount = cycles;
        b.repeatInterval = interval;
        b.probability = probability;
        return b;
    };
    // With two of three cycles due, firings fall at 0, 0.5 and 1.0, and 0.75 seconds sees the
    // first two. Endless firing every second hits 0, 1, 2 and 3 within 3.5 seconds, giving 4 * 5 =
    // 20, but a non-looping duration of 2 leaves only 0 and 1, giving 10. A looping duration of 1
    // fires its single burst again at 1, 2 and 3, giving 4 * 4 = 16.
    const Case cases[] = {
        {"once at the start", burst(0, 10, 1, 0.01f), 5, true, 1.0f, 10},
        {"three cycles, all due", burst(0, 10, 3, 0.5f), 5, true, 2.0f, 30},
        {"three cycles, two due", burst(0, 10, 3, 0.5f), 5, true, 0.75f, 20},
        {"endless cycles", burst(0, 5, 0, 1.0f), 5, true, 3.5f, 20},
        {"endless cycles end with the cycle", burst(0, 5, 0, 1.0f), 2, false, 3.5f, 10},
        {"not yet due", burst(2, 7, 1, 0.01f), 5, true, 1.5f, 0},
        {"due later", burst(2, 7, 1, 0.01f), 5, true, 2.5f, 7},
        {"again each loop", burst(0, 4, 1, 0.01f), 1, true, 3.5f, 16},
        {"once without looping", burst(0, 4, 1, 0.01f), 1, false, 3.5f, 4},
        {"never by probability", burst(0, 9, 3, 0.25f, 0.0f), 5, true, 2.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = Make(c.what);
        ps->main.duration = c.duration;
        ps->main.looping = c.looping;
        // Replaces the whole list, and Make has set the rate to 0, so this burst is the only
        // source of particles.
        ps->emission.bursts = {c.burst};
        ps->Play();
        Run(*ps, c.seconds);
        EXPECT_EQ(ps->particleCount(), c.expected);
    }
}

// The expected count is the rate times the emitting time, with a fraction left owed: 10 * (3 - 1)
// = 20 after a delay of one second, and 0.5 * 3 = 1.5 yields 1.
TEST_F(ParticleSystemTest, RateEmitsItsShareOfEachSecondAfterTheDelay) {
    struct Case {
        float rate, delay, seconds;
        int expected;
    };
    for (const Case& c : {Case{10, 0, 3, 30}, Case{3, 0, 2, 6}, Case{10, 1, 3, 20}, Case{0.5f, 0, 3, 1}}) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " delay " << c.delay);
        ParticleSystem* ps = Make("Rate");
        ps->emission.rateOverTime = c.rate;
        ps->main.startDelay = c.delay;
        ps->Play();
        Run(*ps, c.seconds);
        EXPECT_EQ(ps->particleCount(), c.expected);
    }
    // The cap holds however much is owed.
    ParticleSystem* capped = Make("Capped");
    // One second owes 100 particles, four times the cap, and none dies to make room.
    capped->emission.rateOverTime = 100.0f;
    capped->main.maxParticles = 25;
    capped->Play();
    Run(*capped, 1.0f);
    EXPECT_EQ(capped->particleCount(), 25);
}

// With duration 1 and lifetime 0.5, emission ends at 1.0 and the last particles are gone by 1.5.
// The checks at 1.25 and 1.75 therefore fall once between those two ends and once after both.
TEST_F(ParticleSystemTest, NonLoopingSystemFinishesThenDisablesItsObject) {
    ParticleSystem* ps = Make("OneShot");
    ps->main.duration = 1.0f;
    ps->main.looping = false;
    ps->main.startLifetime = 0.5f;
    ps->main.stopAction = ParticleSystem::StopAction::Disable;
    ps->emission.rateOverTime = 10.0f;
    // Played on awake by the frame's tick, not by hand.
    RunAll(1.25f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // the last particles still live
    EXPECT_GT(ps->particleCount(), 0);
    // The clock halts at the duration and does not follow the remaining particles to 1.25.
    EXPECT_FLOAT_EQ(ps->time(), 1.0f);
    // The stop action waits for the last particle, not for the end of emission.
    EXPECT_TRUE(ps->gameObject()->activeSelf());
    RunAll(0.5f);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->gameObject()->activeSelf());

    // Switched on again (as a pool would), it plays again from the start.
    ps->gameObject()->SetActive(true);
    ParticleSystem::AdvanceAll(kStep);
    EXPECT_TRUE(ps->isEmitting());
    // A clock of exactly one step shows that it began again at 0 and did not go on from 1.0.
    EXPECT_FLOAT_EQ(ps->time(), kStep);
}

TEST_F(ParticleSystemTest, DestroyStopActionRemovesTheObject) {
    ParticleSystem* ps = Make("Puff");
    ps->main.startLifetime = 0.25f;
    ps->main.stopAction = ParticleSystem::StopAction::Destroy;
    // Otherwise the first RunAll would start the system by itself, and the half of the test about
    // a system that was never played would lose its point.
    ps->main.playOnAwake = false;
    ps->Emit(3);
    ps->Stop();
    // The Ref turns false once its object is destroyed, so it can still be tested when ps is gone.
    // After the last RunAll, ps must not be touched.
    const engine::Ref<GameObject> go = ps->gameObject();
    RunAll(0.5f);  // never played: no stop action owed
    EXPECT_TRUE(go);
    // The first three particles live 0.25 seconds and ran out during the half second above. Now
    // there is a play to finish, so the stop action falls due when the new ones expire.
    ps->Play();
    ps->Emit(3);
    ps->Stop();
    RunAll(0.5f);
    EXPECT_FALSE(go);
}

// A refused value is reported with its full path and leaves the field at its default, while the
// rest of the object is still read. That is why duration stays 5 and the second burst keeps a
// count of 30.
TEST_F(ParticleSystemTest, ReadsItsModulesFromDataAndRefusesValuesItCannotUse) {
    std::vector<std::string> errors;
    engine::ObjectTreeReader reader("fx.scene.json", errors);
    auto go = reader.ReadObject(engine::Json::parse(R"({"name": "FX", "components": [{"type": "ParticleSystem",
        "main": {"duration": -1, "looping": false, "stopAction": 1, "simulationSpace": 1, "startColor": "#FF000080"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0.5, "count": 12, "cycleCount": 2, "repeatInterval": 0.25},
                                                   {"count": -3}]},
        "shape": {"shapeType": 3, "boxSize": [1, 2, 3]},
        "sizeOverLifetime": {"enabled": true, "size": [[0, 1, 0, 0], [1, 0, 0, 0]]},
        "randomSeed": 42}]})"),
                                 "objects[0]");
    reader.Finish();
    ASSERT_TRUE(go);
    // Compared as a whole list, so an extra message, a missing one or a changed order fails too.
    const std::vector<std::string> expected = {
        "fx.scene.json: objects[0].components[0].main.duration: must be positive, got -1",
        "fx.scene.json: objects[0].components[0].emission.bursts[1].count: must be 0 to 100000, got -3",
    };
    EXPECT_EQ(errors, expected);
    const ParticleSystem* ps = go->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->main.duration, 5.0f);
    EXPECT_FALSE(ps->main.looping);
    // Enums arrive as plain numbers: stopAction 1 is Disable, simulationSpace 1 is World and
    // shapeType 3 is Box. Renumbering one of these enums would change what scene data means.
    EXPECT_EQ(ps->main.stopAction, ParticleSystem::StopAction::Disable);
    EXPECT_EQ(ps->main.simulationSpace, ParticleSystem::SimulationSpace::World);
    EXPECT_EQ(ps->main.startColor.r, 1.0f);
    ASSERT_EQ(ps->emission.bursts.size(), 2u);
    EXPECT_EQ(ps->emission.bursts[0].cycleCount, 2);
    EXPECT_EQ(ps->emission.bursts[0].repeatInterval, 0.25f);
    EXPECT_EQ(ps->emission.bursts[1].count, 30);
    EXPECT_EQ(ps->shape.shapeType, ParticleSystem::ShapeType::Box);
    EXPECT_EQ(ps->shape.boxSize, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(ps->sizeOverLifetime.size.length(), 2);
    EXPECT_EQ(ps->randomSeed, 42u);
}

TEST_F(ParticleSystemTest, StopClearsAtOnceOrLetsParticlesLiveOut) {
    ParticleBurst ten;
    ten.count = 10;
    // Both systems add to this one counter, so its value also tells who has finished: clearing
    // brings it to 1, fading to 2.
    int stopped = 0;
    ParticleSystem* clearing = Make("Clearing");
    ParticleSystem* fading = Make("Fading");
    for (ParticleSystem* ps : {clearing, fading}) {
        ps->main.startLifetime = 1.0f;
        ps->main.stopAction = ParticleSystem::StopAction::Callback;
        ps->onStopped = [&stopped] { ++stopped; };
        ps->emission.bursts = {ten};
        ps->Play();
        Run(*ps, 0.25f);
        ASSERT_EQ(ps->particleCount(), 10);
    }
    clearing->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    fading->Stop(true, ParticleSystem::StopBehavior::StopEmitting);
    EXPECT_EQ(clearing->particleCount(), 0);
    EXPECT_FALSE(clearing->IsAlive());
    EXPECT_EQ(fading->particleCount(), 10);
    EXPECT_TRUE(fading->IsAlive());
    EXPECT_FALSE(fading->isEmitting());

    clearing->Advance(kStep);
    EXPECT_EQ(stopped, 1);  // the cleared one is done on its next step
    // The burst is now 0.25 + 0.5 = 0.75 seconds old with a lifetime of 1, so all ten remain. The
    // next half second takes them past it.
    Run(*fading, 0.5f);
    EXPECT_EQ(fading->particleCount(), 10);
    EXPECT_EQ(stopped, 1);
    Run(*fading, 0.5f);
    EXPECT_EQ(fading->particleCount(), 0);
    EXPECT_FALSE(fading->IsAlive());
    EXPECT_EQ(stopped, 2);
    Run(*fading, 1.0f);
    EXPECT_EQ(stopped, 2);  // once per play
}

TEST_F(ParticleSystemTest, PlayAndStopWithChildrenReachDescendantSystems) {
    ParticleSystem* parent = Make("Parent");
    GameObject* middle = GameObject::Create("Middle", parent->transform());  // no system of its own
    ParticleSystem* child = Make("Child", middle);
    child->emission.rateOverTime = 10.0f;

    // Passing false keeps the call to this system. The default reaches down the hierarchy and
    // passes through Middle, although that object has no system.
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());

    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    Run(*child, 1.0f);
    // The parent emits nothing itself, so only the child can make it count as alive when children
    // are included.
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_TRUE(parent->IsAlive(true));
    parent->Stop(true, ParticleSystem::StopBehavior::StopEmitting);
    // isStopped() is true right after Stop even though ten particles remain. IsAlive is the call
    // that tells whether any are left.
    EXPECT_TRUE(child->isStopped());
    EXPECT_EQ(child->particleCount(), 10);
    EXPECT_TRUE(parent->IsAlive(true));
    EXPECT_FALSE(parent->IsAlive(false));
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(parent->IsAlive(true));

    // Simulate reaches the child as well and leaves it paused. At 10 per second, 0.55 seconds owes
    // 5.5 particles, which makes five.
    parent->Simulate(0.55f);
    EXPECT_TRUE(child->isPaused());
    EXPECT_EQ(child->particleCount(), 5);
    Run(*child, 1.0f);  // paused: nothing moves
    EXPECT_EQ(child->particleCount(), 5);
}

TEST_F(ParticleSystemTest, SimulationSpeedScalesTheClockAndTheMotion) {
    ParticleSystem* normal = Make("Normal");
    ParticleSystem* fast = Make("Fast");
    fast->main.simulationSpeed = 2.0f;
    for (ParticleSystem* ps : {normal, fast}) {
        ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
        ps->shape.enabled = true;
        ps->shape.shapeType = ParticleSystem::ShapeType::Cone;
        // Zero radius and zero angle reduce the cone to a line along +z, so the distance travelled
        // can be read from position.z alone.
        ps->shape.radius = 0.0f;
        ps->shape.angle = 0.0f;
        ps->emission.rateOverTime = 10.0f;
        // Emitted before Play so that it takes index 0 and moves for the whole run.
        ps->Emit(1);
        ps->Play();
        Run(*ps, 1.0f);
    }
    // One second at speed 2 is two simulated seconds: 10 * 2 = 20 particles from the rate, and 5 *
    // 2 = 10 units travelled.
    EXPECT_FLOAT_EQ(normal->time(), 1.0f);
    EXPECT_FLOAT_EQ(fast->time(), 2.0f);
    EXPECT_EQ(normal->particleCount(), 1 + 10);
    EXPECT_EQ(fast->particleCount(), 1 + 20);
    // The first particle, emitted by hand along +z at startSpeed 5.
    EXPECT_FLOAT_EQ(normal->particles()[0].position.z, 5.0f);
    EXPECT_FLOAT_EQ(fast->particles()[0].position.z, 10.0f);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    // Builds a new system with chance in both its shape and its bursts, and returns where the
    // particles are after 90 steps of 1/60, or 1.5 seconds. The rate alone yields about 60
    // particles, well above the 40 required below.
    auto positions = [](const char* name, uint32_t seed) {
        ParticleSystem* ps = Make(name);
        ps->randomSeed = seed;
        ps->main.gravityModifier = 1.0f;
        ps->shape.shapeType = ParticleSystem::ShapeType::Sphere;
        ps->emission.rateOverTime = 40.0f;
        ParticleBurst b;
        b.count = 5;
        b.cycleCount = 0;
        b.repeatInterval = 0.3f;
        b.probability = 0.5f;
        ps->emission.bursts = {b};
        ps->Play();
        for (int i = 0; i < 90; ++i) ps->Advance(1.0f / 60.0f);
        std::vector<Vector3> out;
        for (const ParticleSystem::Particle& p : ps->particles()) out.push_back(p.position);
        return out;
    };
    const std::vector<Vector3> a = positions("Sparks", 0), b = positions("Sparks", 0);
    ASSERT_GT(a.size(), 40u);
    ASSERT_EQ(a.size(), b.size());
    // Compared exactly, not nearly: a repeated run has to draw the same random values in the same
    // order.
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].z, b[i].z);
    }
    EXPECT_EQ(positions("Sparks", 7), positions("Embers", 7));  // the seed, not the name, when given
    // With seed 0 the outcome varies with the object's name, so equal names repeat and different
    // names differ.
    EXPECT_NE(positions("Sparks", 0), positions("Embers", 0));
}

TEST_F(ParticleSystemTest, CollectBuildsOneCameraFacingQuadPerParticle) {
    ParticleSystem* ps = Make("Quads");
    ps->main.startSize = 2.0f;
    ps->main.startSpeed = 0.0f;
    ps->shape.shapeType = ParticleSystem::ShapeType::Box;
    ps->shape.boxSize = Vector3(4.0f, 4.0f, 4.0f);
    ps->transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    ps->Emit(3);

    // A camera at the origin turned to look along +x: its right is -z, its up +y.
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetRotation(engine::Quaternion::Euler(Vector3(0.0f, 90.0f, 0.0f)));
    engine::RenderView view;
    // The camera looks along its local +z. Negating z after the world-to-local transform gives a
    // view space that looks along -z.
    view.view = engine::Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * cam->transform()->worldToLocalMatrix();
    view.position = cam->transform()->position();
    view.forward = cam->transform()->forward();

    engine::RenderList list;
    ps->Collect(list, view);
    // Refers to the system's own mesh, so it also shows later rebuilds. The version check further
    // down depends on that.
    const engine::Mesh& mesh = ps->mesh();
    ASSERT_EQ(mesh.vertices.size(), 12u);
    EXPECT_EQ(mesh.triangleCount(), 6);
    EXPECT_EQ(mesh.colors.size(), 12u);
    const Vector3 right = cam->transform()->right(), up = cam->transform()->up();
    // Corner 1 lies along right from corner 0 and corner 3 along up, which puts corner 2 opposite
    // corner 0, and the midpoint of 0 and 2 at the particle's centre. Each edge is as long as
    // startSize, 2.
    for (int q = 0; q < 3; ++q) {
        const Vector3* v = &mesh.vertices[q * 4];
        EXPECT_NEAR(Vector3::Distance(v[1] - v[0], right * 2.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Distance(v[3] - v[0], up * 2.0f), 0.0f, 1e-5f);
        EXPECT_TRUE(ps->bounds().Contains(v[0]) && ps->bounds().Contains(v[2]));
        // Local simulation: drawn around the object, 10 along x.
        EXPECT_NEAR((v[0] + v[2]).x * 0.5f, 10.0f, 2.0f + 1e-4f);
    }
    ASSERT_EQ(list.items.size(), 1u);
    // Points into list.items and may dangle once another Collect makes that vector grow, so its
    // checks come before the next call.
    const engine::DrawItem& item = list.items[0];
    EXPECT_EQ(item.mesh, &mesh);
    // The vertices are already in world space, so the model matrix must not move them a second
    // time.
    EXPECT_EQ(item.model, engine::Matrix4x4::identity);
    ASSERT_NE(item.material, nullptr);
    EXPECT_EQ(item.material->shader, engine::ShaderKind::Transparent);
    EXPECT_EQ(item.renderQueue, 3000);

    // Rebuilt each frame, so the device uploads it again.
    const uint64_t version = mesh.version();
    ps->Collect(list, view);
    EXPECT_GT(mesh.version(), version);
    ps->Clear();
    // Collect appends to the list, so it is emptied first to show that a system without particles
    // adds nothing.
    list.items.clear();
    ps->Collect(list, view);
    EXPECT_TRUE(list.items.empty());
}

}  // namespace
}  // namespace zbtest
