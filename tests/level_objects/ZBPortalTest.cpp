/*
 * Checks portals in two ways: in play, and as scene data at load. The Portal fixture builds a
 * linked entrance and exit by hand and ticks them directly, so a pawn is sent through, its
 * velocity turned and its goal changed without the rest of the game running. Whether the entrance
 * takes a pawn depends on the round's state, held by the dormant root, and on the lid if it has
 * one. The PortalCheck fixture writes small scene files to a temporary folder, loads them and
 * compares the reported errors word for word.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "ai/ZBPawnAI.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/Json.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBPortal.h"
#include "level_objects/ZBPortalVFX.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetVolume.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "level_objects/ZBGoalWayPoint.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace portal_test {

namespace fs = std::filesystem;
using engine::Vector3;

// One step length for both the portals' ticks and the engine's frames, so the frame counts below
// convert directly to seconds.
constexpr float kStep = 0.02f;

// Compares axis by axis, because turning a velocity leaves small rounding errors. A mismatch does
// not stop the test, so the text has to name the case.
void ExpectNear(const Vector3& a, const Vector3& b, const std::string& why) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << why;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << why;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << why;
}

// An entrance at the origin and its exit 20 units along x, whose next goal carries a waypoint;
// the round is running.
class Portal : public zbtest::EngineFixture {
protected:
    Portal() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        gm_ = zbtest::CreateDormantRoot();
        // The state in which portals work. The first test switches to Waiting and back to show
        // that they stand idle otherwise.
        gm_->gameState = ZBGameState::Running;
    }
    void TearDown() override {
        // Cleared before the engine is torn down, so nothing that runs during or after it finds
        // the root through the level context.
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

    // Makes a fresh pair and points the fixture's members at it, with the links in place before
    // either Init. It may be called again in one test, but the previous entrance stays in the
    // world until the caller hides it. The lid is optional and is a child of the entrance, with a
    // target and a life of its own.
    void Build(float entranceYaw, float exitYaw, bool withLid) {
        engine::GameObject* in = engine::GameObject::Create("Entrance");
        in->transform()->SetEulerAngles(Vector3(0.0f, entranceYaw, 0.0f));
        in->SetActive(false);  // sized before the collider joins the world
        auto* box = in->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // Reaches 1 unit from the origin on each axis, so the pawns placed at (0, 0.5, 0) stand
        // inside.
        box->size = Vector3(2.0f, 2.0f, 2.0f);
        ownTarget_ = in->AddComponent<ZBTarget>();
        ownTarget_->targetCollider = box;
        ownTarget_->collisionsController = in->AddComponent<ZBTargetsCollisionsController>();
        in->SetActive(true);
        entrance_ = in->AddComponent<ZBPortal>();
        entrance_->isEntrance = true;
        entrance_->target = ownTarget_;
        entrance_->vfx = in->AddComponent<ZBPortalVFX>();

        engine::GameObject* out = engine::GameObject::Create("Exit");
        // Raised to y = 1 while pawns enter at y = 0.5, so arriving at this exact height shows
        // that the exit's position is used and not an offset from the entry.
        out->transform()->SetPosition(Vector3(20.0f, 1.0f, 0.0f));
        out->transform()->SetEulerAngles(Vector3(0.0f, exitYaw, 0.0f));
        exit_ = out->AddComponent<ZBPortal>();
        engine::GameObject* next = engine::GameObject::Create("NextGoal");
        next->transform()->SetPosition(Vector3(28.0f, 1.0f, 0.0f));
        // The goal volume and the waypoint share one object: the pawn is sent to its position, and
        // the waypoint found on it is the one made visible.
        exit_->goalAfterThisOne = next->AddComponent<ZBTargetVolume>();
        nextWayPoint_ = next->AddComponent<ZBGoalWayPoint>();
        entrance_->connectedPortal = exit_;  // linked from the entrance only

        if (withLid) {
            engine::GameObject* lid = engine::GameObject::Create("Lid", in->transform());
            entrance_->hasLid = true;
            entrance_->lidTarget = lid->AddComponent<ZBTarget>();
            entrance_->lidLifeController = lid->AddComponent<ZBLifeController>();
        }
        entrance_->Init();
        exit_->Init();
    }

    // Makes a pawn that the entrance will accept: active, on team 0 and allowed to teleport. These
    // values, the position and the velocity are set after ResetPawn, where the reset can no longer
    // touch them.
    ZBPawn& PawnAt(const Vector3& at, const Vector3& velocity) {
        // The running number keeps names apart when one test makes several pawns.
        ZBPawn* pawn = zbtest::MakeCompletePawn("Pawn" + std::to_string(++pawns_));
        pawn->pawnType = ZBPawnType::PawnBasic;
        pawn->ResetPawn();
        pawn->pawnActive = true;
        pawn->teamIdx = 0;
        pawn->thisTarget->canTeleport = true;
        pawn->SetPosition(at, true);
        pawn->movement->velocity = velocity;
        return *pawn;
    }

    // Ticks the two portals and nothing else. Pawn movement and physics do not advance, so a
    // pawn's change of position comes from a portal and not from its own velocity.
    void Step() {
        entrance_->FixedTick(zbtest::Step(kStep));
        exit_->FixedTick(zbtest::Step(kStep));
    }

    ZBGameManager* gm_ = nullptr;
    ZBPortal* entrance_ = nullptr;
    ZBPortal* exit_ = nullptr;
    ZBTarget* ownTarget_ = nullptr;
    ZBGoalWayPoint* nextWayPoint_ = nullptr;
    int pawns_ = 0;
};

// The walk leaves the exit turned by the pair's relative yaw, and the pawn heads for the next
// goal; nothing moves before the round runs.
TEST_F(Portal, SendsWhatStandsInsideToTheExitTurnedByThePairsPose) {
    struct Case {
        const char* name;
        float entranceYaw, exitYaw;
        Vector3 velocityOut;
    };
    // What counts is the exit's yaw less the entrance's. With both at 90 the difference is 0 and
    // the velocity stays (2, 0, 0). From 0 to 90 it is a quarter turn, which takes +x to -z and
    // gives (0, 0, -2).
    const Case cases[] = {
        {"the same facing", 90.0f, 90.0f, Vector3(2.0f, 0.0f, 0.0f)},
        {"a quarter turn apart", 0.0f, 90.0f, Vector3(0.0f, 0.0f, -2.0f)},
    };
    for (const Case& c : cases) {
        Build(c.entranceYaw, c.exitYaw, false);
        ZBPawn& pawn = PawnAt(Vector3(0.0f, 0.5f, 0.0f), Vector3(2.0f, 0.0f, 0.0f));
        // The pawn already stands inside, so the round's state is all that keeps it there during
        // this step.
        gm_->gameState = ZBGameState::Waiting;
        Step();
        ExpectNear(pawn.physicPosition(), Vector3(0.0f, 0.5f, 0.0f), std::string(c.name) + ", waiting");
        gm_->gameState = ZBGameState::Running;
        Step();
        ExpectNear(pawn.physicPosition(), Vector3(20.0f, 1.0f, 0.0f), c.name);
        ExpectNear(pawn.movement->velocity, c.velocityOut, c.name);
        ExpectNear(pawn.ai2->GetGoalPosition(), Vector3(28.0f, 1.0f, 0.0f), c.name);
        EXPECT_EQ(exit_->connectedPortal.Get(), entrance_) << c.name;  // learnt at Init
        // The next case builds at the same place, so this pawn and this entrance are put out of
        // the way first.
        pawn.gameObject()->SetActive(false);
        entrance_->gameObject()->SetActive(false);
    }
}

// A pawn that had a waypoint of its own keeps it as its last one, and the exit's shows.
TEST_F(Portal, HandsTheExitsWaypointOverToThePawn) {
    Build(0.0f, 0.0f, false);
    ZBPawn& pawn = PawnAt(Vector3(0.0f, 0.5f, 0.0f), Vector3::zero);
    ZBGoalWayPoint* own = engine::GameObject::Create("OwnWayPoint")->AddComponent<ZBGoalWayPoint>();
    pawn.currWayPointOwner = own;
    // Checked beforehand, so that the visibility seen after the step can only come from the
    // passage.
    ASSERT_FALSE(nextWayPoint_->isVisible);
    Step();
    EXPECT_EQ(pawn.lastWayPointOwner.Get(), own);
    EXPECT_EQ(pawn.currWayPointOwner.Get(), nullptr);
    EXPECT_TRUE(nextWayPoint_->isVisible);
}

// While the lid lives the entrance takes no one and its collider is off; the step after the lid
// dies it opens, the lid is hidden once its death effects end, and a restart closes it again.
TEST_F(Portal, ALidKeepsTheEntranceClosedUntilItDiesAndClosesAgainAtRestart) {
    Build(0.0f, 0.0f, true);
    ZBTarget* lid = entrance_->lidTarget.Get();
    ZBPawn& pawn = PawnAt(Vector3(0.0f, 0.5f, 0.0f), Vector3::zero);
    // Two steps, so that a lid which held for just the first one would be noticed.
    Step();
    Step();
    ExpectNear(pawn.physicPosition(), Vector3(0.0f, 0.5f, 0.0f), "lid alive");
    EXPECT_FALSE(ownTarget_->targetCollider->enabled());
    EXPECT_TRUE(lid->gameObject()->activeSelf());

    entrance_->lidLifeController->KillEntity(ZBDamageFrom::CollisionPawn, nullptr, true, ZBDamageType::Normal);
    // One step both opens the entrance and sends the pawn, which has been standing inside all
    // along.
    Step();
    ExpectNear(pawn.physicPosition(), Vector3(20.0f, 1.0f, 0.0f), "lid dead");
    EXPECT_TRUE(ownTarget_->targetCollider->enabled());
    EXPECT_TRUE(entrance_->breakedLid);
    // No death effects are assigned in this test, so there is nothing to wait for and two frames
    // are enough to hide the lid.
    engine::Application::RunFrame(kStep);
    engine::Application::RunFrame(kStep);
    EXPECT_FALSE(lid->gameObject()->activeSelf());

    // A second Init stands for the restart: it brings the lid back into view and to life and
    // clears breakedLid. The pawn is then put back inside to show that the entrance is closed in
    // fact and not just by its flags.
    entrance_->Init();
    EXPECT_TRUE(lid->gameObject()->activeSelf());
    EXPECT_FALSE(entrance_->breakedLid);
    EXPECT_FALSE(entrance_->lidLifeController->IsDead());
    pawn.SetPosition(Vector3(0.0f, 0.5f, 0.0f), true);
    Step();
    ExpectNear(pawn.physicPosition(), Vector3(0.0f, 0.5f, 0.0f), "closed again");
}

// A hit shows the damaged lid; the killing hit plays the death effects instead, and the opening
// lid stays in view until they have played out.
TEST_F(Portal, TheLidIsHiddenOnlyOnceItsDeathEffectsHavePlayedOut) {
    Build(0.0f, 0.0f, true);
    ZBPortalVFX& look = *entrance_->vfx;
    // Makes a short effect that starts only when told to, so isPlaying proves that the look
    // started it. It must not loop, or it would never end and the lid would stay. It emits for 0.1
    // s and its particles live 0.1 s, which makes at most about 0.2 s, or 10 frames.
    auto effect = [&](const char* name) {
        auto* fx = engine::GameObject::Create(name)->AddComponent<engine::ParticleSystem>();
        fx->main.playOnAwake = false;
        fx->main.looping = false;
        fx->main.duration = 0.1f;
        fx->main.startLifetime = 0.1f;
        return fx;
    };
    engine::ParticleSystem* hit = effect("Hit");
    engine::ParticleSystem* death = effect("Death");
    look.hitLid = {hit};
    look.dieLid = {death};
    engine::GameObject* broken = engine::GameObject::Create("Broken");
    engine::GameObject* whole = engine::GameObject::Create("Whole");
    look.lidMeshBroken = {broken};
    look.lidMeshFullHealth = {whole};
    // Build ran Init while the lists were still empty. Running it again puts the meshes just
    // assigned into their starting state, whole shown and broken hidden.
    entrance_->Init();
    EXPECT_TRUE(whole->activeSelf());
    EXPECT_FALSE(broken->activeSelf());

    ZBLifeController& life = *entrance_->lidLifeController;
    // Any life above 0 will do here: PlayHitLid tells a damaging hit from a killing one by the
    // state of this controller.
    life.currentLife = 5;
    look.PlayHitLid();
    EXPECT_TRUE(hit->isPlaying());
    EXPECT_TRUE(broken->activeSelf());
    EXPECT_FALSE(whole->activeSelf());

    // The lid is both marked dead and left with no life before the look is asked again, as after a
    // killing hit. The same PlayHitLid call must now start the death effect and hide the broken
    // mesh.
    life.KillEntity(ZBDamageFrom::CollisionPawn, nullptr, true, ZBDamageType::Normal);
    life.currentLife = 0;
    look.PlayHitLid();
    EXPECT_TRUE(death->isPlaying());
    EXPECT_FALSE(broken->activeSelf());
    // The portal notices the dead lid in this step, and the frames that follow then decide when it
    // is hidden.
    Step();
    ZBTarget* lid = entrance_->lidTarget.Get();
    // Three frames are 0.06 s, well inside the effect's 0.2 s. The 30 after them add 0.6 s, well
    // past its end.
    for (int i = 0; i < 3; ++i) engine::Application::RunFrame(kStep);
    EXPECT_TRUE(lid->gameObject()->activeSelf()) << "the death effects are still playing";
    for (int i = 0; i < 30; ++i) engine::Application::RunFrame(kStep);
    EXPECT_FALSE(death->IsAlive());
    EXPECT_FALSE(lid->gameObject()->activeSelf());
}

// Portal data the game cannot play is refused at load with the file, the object and the field.
class PortalCheck : public zbtest::EngineFixture {
protected:
    PortalCheck() : EngineFixture(Root().string()) {}
    static fs::path Root() { return fs::path(testing::TempDir()) / "zb_portal_check"; }
    void SetUp() override {
        // Removes what an interrupted earlier run may have left behind.
        fs::remove_all(Root());
        fs::create_directories(Root() / "scenes");
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(Root());
    }
    // Builds the scene data for one portal. An entrance gets a ZBTarget ahead of its portal
    // component; an exit gets a child volume whose id is its own plus "Next", so "out" can name
    // "outNext" as its goal. The volume is not linked by itself: extra has to name it, and leaving
    // that out makes an exit without a next goal.
    static engine::Json PortalObject(const char* name, const char* id, bool entrance, engine::Json extra) {
        engine::Json component = {{"type", "ZBPortal"}, {"id", id}, {"isEntrance", entrance}};
        // Keys in extra are added to the component and replace those already there.
        component.update(extra);
        engine::Json object = {{"name", name}, {"components", engine::Json::array({component})}};
        if (entrance)
            object["components"].insert(object["components"].begin(), engine::Json{{"type", "ZBTarget"}});
        else
            object["children"] = engine::Json::array({engine::Json{
                {"name", "Next"},
                {"components",
                 engine::Json::array({engine::Json{{"type", "ZBTargetVolume"}, {"id", std::string(id) + "Next"}}})}}});
        return object;
    }
};

TEST_F(PortalCheck, BadPairsAreReportedWithTheirFileObjectAndField) {
    using engine::Json;
    struct Case {
        const char* name;
        Json objects;
        std::vector<std::string> errors;  // after "file: "
    };
    const Json goalOfExit = {{"goalAfterThisOne", "outNext"}};
    // A link made from one side reports the wrong kind on both portals, as A and B show. A portal
    // linked to itself gets only the error about being its own partner.
    const Case cases[] = {
        {"a pair linked from the entrance",
         Json::array({PortalObject("In", "in", true, {{"connectedPortal", "out"}}),
                      PortalObject("Out", "out", false, goalOfExit)}),
         {}},
        {"an entrance without a partner",
         Json::array({PortalObject("In", "in", true, Json::object())}),
         {"In: ZBPortal.connectedPortal: an entrance portal without a partner"}},
        {"its own partner",
         Json::array({PortalObject("In", "in", true, {{"connectedPortal", "in"}})}),
         {"In: ZBPortal.connectedPortal: a portal cannot be its own partner"}},
        {"two exits, one without a next goal",
         Json::array({PortalObject("A", "a", false, {{"connectedPortal", "b"}, {"goalAfterThisOne", "aNext"}}),
                      PortalObject("B", "b", false, Json::object())}),
         {"A: ZBPortal.isEntrance: two exit portals are connected; one of them must be the other kind",
          "B: ZBPortal.isEntrance: two exit portals are connected; one of them must be the other kind",
          "B: ZBPortal.goalAfterThisOne: an exit portal without a next goal"}},
        {"a lid without health",
         Json::array({PortalObject("In", "in", true, {{"connectedPortal", "out"}, {"hasLid", true}}),
                      PortalObject("Out", "out", false, goalOfExit)}),
         {"In: ZBPortal.lidLifeController: a portal with a lid needs the lid's health"}},
    };
    const std::string file = (Root() / "scenes" / "Portals.scene.json").string();
    for (const Case& c : cases) {
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the scene is loaded from it. Each case overwrites the one before.
        std::ofstream(file) << Json{{"objects", c.objects}}.dump(1);
        // A new capture for each case keeps the counts apart.
        engine::LogCapture log;
        const auto result = engine::SceneManager::LoadScene("scenes/Portals");
        // Loading succeeds even with bad portals; the faults are listed in errors beside the
        // loaded scene.
        ASSERT_TRUE(result.ok) << c.name;
        std::vector<std::string> expected;
        for (const std::string& e : c.errors) expected.push_back(file + ": " + e);
        EXPECT_EQ(result.errors, expected) << c.name;
        // Each is logged as it is found, and nothing else is.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), static_cast<int>(c.errors.size())) << c.name;
        for (const std::string& e : expected) EXPECT_TRUE(log.Contains(e)) << c.name << ": " << e;
    }
}

}  // namespace
