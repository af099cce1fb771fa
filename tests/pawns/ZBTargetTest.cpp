/*
 * Tests target objects through their public calls: teleporting, spook protection, damage and
 * death, highlight effects and the values they report, then a volume that announces pawns to a
 * listener. The tests add components and link them into the target's fields by hand, since a
 * target with a missing link answers differently, for example with a failed hit or zero weight.
 * Damage passes from the target to its life controller, where the result is read back. Timed
 * behaviour is driven by explicit steps or frames, so the expected values follow from their
 * lengths.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetVolume.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace target_test {

using engine::Quaternion;
using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class Targets : public zbtest::EngineFixture {
protected:
    ZBTarget* Make(const char* name, ZBTargetType type) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* t = go->AddComponent<ZBTarget>();
        t->targetType = type;
        return t;
    }
    // With the maximum one above the minimum, the start life comes out as exactly the given value,
    // which the tests rely on: 10 less a hit of 3 leaves 7. The link on the target matters because
    // its hits and kills reach the life through that field.
    ZBLifeController* GiveLife(ZBTarget* t, int32_t life) {
        auto* lc = t->gameObject()->AddComponent<ZBLifeController>();
        lc->initialLifeMin = life;
        lc->initialLifeMax = life + 1;
        t->lifeController = lc;
        lc->Init(t);
        return lc;
    }
};

TEST_F(Targets, TeleportByReferenceTurnsABodyWithTheExit) {
    ZBTarget* t = Make("crate", ZBTargetType::PushableObject);
    t->canTeleport = true;
    auto* box = t->gameObject()->AddComponent<engine::BoxCollider>();
    box->size = Vector3(1, 2, 1);
    t->targetCollider = box;
    auto* rb = t->gameObject()->AddComponent<engine::Rigidbody>();
    t->physicObject = t->gameObject()->AddComponent<ZBPhysicBody>();
    // Tilted about x, then a quarter turn about y at the exit: Euler angles taken as a direction
    // would come out wrong for both.
    const Quaternion start = Quaternion::Euler(Vector3(30, 0, 0));
    t->transform()->SetRotation(start);
    rb->SetVelocity({0, 0, 2});
    // The quarter turn carries +z to +x, so a velocity of (0, 0, 2) leaves as (2, 0, 0). The
    // translation of 3 in the reference has no part in the result: the body lands by the separate
    // point passed to TeleportTo.
    const Quaternion exitTurn = Quaternion::Euler(Vector3(0, 90, 0));
    const engine::Matrix4x4 ref = engine::Matrix4x4::TRS(Vector3(3, 0, 0), exitTurn, Vector3::one);
    t->TeleportTo(ref, Vector3(10, 5, 0), Vector3::zero);

    const Quaternion expected = exitTurn * start;
    const Quaternion got = t->transform()->rotation();
    // Two directions pin down the whole rotation, and they compare plainly where quaternions would
    // not, since q and -q are the same turn.
    ExpectNear(got * Vector3::forward, expected * Vector3::forward);
    ExpectNear(got * Vector3::up, expected * Vector3::up);
    ExpectNear(rb->velocity(), Vector3(2, 0, 0));
    // Placed half its height below the point along the exit's up axis.
    ExpectNear(t->transform()->position(), Vector3(10, 4, 0));
}

TEST_F(Targets, TeleportNeedsPermissionAndLife) {
    ZBTarget* t = Make("ball", ZBTargetType::Other);
    auto* sphere = t->gameObject()->AddComponent<engine::SphereCollider>();
    sphere->radius = 0.5f;
    t->targetCollider = sphere;
    const engine::Matrix4x4 tilt = engine::Matrix4x4::TRS(Vector3::zero, Quaternion::Euler(Vector3(0, 0, 90)), Vector3::one);
    t->TeleportTo(tilt, Vector3(1, 1, 1), Vector3::zero);
    ExpectNear(t->transform()->position(), Vector3::zero);
    t->canTeleport = true;
    // The radius of 0.5 serves as half the height, so stepping back from the point along the
    // exit's up axis gives x = 1 - 0.5 * (-1) = 1.5, with y and z kept.
    t->TeleportTo(tilt, Vector3(1, 1, 1), Vector3::zero);
    // The exit's y axis points along -x here.
    ExpectNear(t->transform()->position(), Vector3(1.5f, 1, 1));
    GiveLife(t, 5)->KillEntity(ZBDamageFrom::Undefined, nullptr, true, ZBDamageType::Normal);
    t->TeleportTo(tilt, Vector3(7, 7, 7), Vector3::zero);
    ExpectNear(t->transform()->position(), Vector3(1.5f, 1, 1));
}

// Steps of 0.02 run against a safe time of 0.05: two make 0.04 and protection holds, the third
// makes 0.06 and ends it. Going back in starts the time afresh; if it ran on, the first tick after
// the second exit would already end the protection.
TEST_F(Targets, SpookProtectionOutlastsTheZoneBySafeTime) {
    ZBTarget* t = Make("pawn", ZBTargetType::Pawn);
    t->afterSpookProtectedSafeTime = 0.05f;
    t->OnSpookProtectEnter();
    t->OnSpookProtectExit();
    t->FixedTick(zbtest::Step(0.02f));
    t->FixedTick(zbtest::Step(0.02f));
    EXPECT_TRUE(t->isSpookProtected);
    t->OnSpookProtectEnter();  // back in a zone: full time again
    t->OnSpookProtectExit();
    t->FixedTick(zbtest::Step(0.02f));
    t->FixedTick(zbtest::Step(0.02f));
    EXPECT_TRUE(t->isSpookProtected);
    t->FixedTick(zbtest::Step(0.02f));
    EXPECT_FALSE(t->isSpookProtected);
    EXPECT_FALSE(t->isLeavingSpookProtection);
}

TEST_F(Targets, HitAndKillGoThroughTheLifeController) {
    ZBTarget* t = Make("hazard", ZBTargetType::PhysicHazzard);
    EXPECT_FALSE(t->Hit(3, false, nullptr));  // nothing to hurt
    ZBLifeController* life = GiveLife(t, 10);
    EXPECT_TRUE(t->Hit(3, false, nullptr));
    EXPECT_EQ(life->currentLife, 7);
    t->Kill(false, nullptr, ZBDamageFrom::Hazard, ZBDamageType::Spikes);
    EXPECT_TRUE(life->IsDead());
    EXPECT_EQ(life->lastReceivedDamagedFromType, ZBDamageFrom::Hazard);
    t->Kill(false, nullptr, ZBDamageFrom::Water, ZBDamageType::Normal);  // no second death
    EXPECT_EQ(life->lastReceivedDamagedFromType, ZBDamageFrom::Hazard);
    EXPECT_FALSE(t->Hit(3, false, nullptr));

    // A pawn that strikes a target is done with its action.
    ZBTarget* striker = Make("striker", ZBTargetType::Pawn);
    striker->pawn = striker->gameObject()->AddComponent<ZBPawn>();
    zbtest::CompletePawn(*striker->gameObject());
    striker->pawn->currActionType = ZBPawnActionsTypes::DestroyObj;
    ZBTarget* barrel = Make("barrel", ZBTargetType::Other);
    GiveLife(barrel, 10);
    // The third argument is the one who strikes: the hit on the barrel reaches back and resets the
    // striker's action to NONE.
    EXPECT_TRUE(barrel->Hit(3, false, striker));
    EXPECT_EQ(striker->pawn->currActionType, ZBPawnActionsTypes::NONE);
}

TEST_F(Targets, ADelayedHitLandsOnceItsTimeHasPassed) {
    ZBTarget* t = Make("barrel", ZBTargetType::Other);
    ZBLifeController* life = GiveLife(t, 10);
    // The wait runs on frame time: 0.05 is short of 0.1, while 0.05 + 0.06 = 0.11 is past it. The
    // long last frame would reveal a hit that repeats.
    t->HitAfterTime(3, 0.1f, false, nullptr);
    engine::Application::RunFrame(0.05f);
    EXPECT_EQ(life->currentLife, 10);
    engine::Application::RunFrame(0.06f);
    EXPECT_EQ(life->currentLife, 7);
    engine::Application::RunFrame(0.2f);
    EXPECT_EQ(life->currentLife, 7) << "one hit per call";
}

// A puzzle hint or a level-up shows its effect and plays its particles from the start; an
// effect without particles is only shown, and none at all is no fault.
TEST_F(Targets, HintAndLevelUpEffectsShowAndPlay) {
    // Effects start inactive, so an active one afterwards can be put down to the call under test.
    auto effect = [](const char* name, bool particles) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        if (particles) go->AddComponent<engine::ParticleSystem>();
        return go;
    };
    ZBTarget* t = Make("block", ZBTargetType::Other);
    t->PuzzleHighlight();  // no effect set
    t->puzzleStepVfx = effect("TargetHint", true);
    t->PuzzleHighlight();
    EXPECT_TRUE(t->puzzleStepVfx->activeSelf());
    EXPECT_TRUE(t->puzzleStepVfx->GetComponent<engine::ParticleSystem>()->isPlaying());

    auto* pawn = engine::GameObject::Create("Pawn")->AddComponent<ZBPawn>();
    zbtest::CompletePawn(*pawn->gameObject());
    pawn->puzzleStepVfx = effect("PawnHint", false);
    pawn->levelUpVfx = effect("LevelUp", true);
    pawn->PuzzleHighlight();
    EXPECT_TRUE(pawn->puzzleStepVfx->activeSelf());
    EXPECT_FALSE(pawn->levelUpVfx->activeSelf());
    pawn->LevelUpVfx();
    EXPECT_TRUE(pawn->levelUpVfx->GetComponent<engine::ParticleSystem>()->isPlaying());
}

TEST_F(Targets, PawnsAnswerWithTheirOwnPositionFactionAndMass) {
    ZBTarget* t = Make("pawn", ZBTargetType::Pawn);
    auto* pawn = t->gameObject()->AddComponent<ZBPawn>();
    t->pawn = pawn;
    zbtest::CompletePawn(*t->gameObject());
    pawn->faction = ZBFaction::Hostile;
    pawn->mass = 70;
    pawn->SetPhysicPosition({4, 0, 4});
    ExpectNear(t->GetPosition(), Vector3(4, 0, 4));
    EXPECT_EQ(t->GetFaction(), ZBFaction::Hostile);
    EXPECT_EQ(t->GetWeight(), 70.0f);
    ZBTarget* rock = Make("rock", ZBTargetType::Other);
    // A Rigidbody on the object is not enough: the weight is read by way of physicObject, so it
    // goes from 0 to 3 once that is linked.
    rock->gameObject()->AddComponent<engine::Rigidbody>()->mass = 3;
    EXPECT_EQ(rock->GetWeight(), 0.0f);  // no physic body linked
    rock->physicObject = rock->gameObject()->AddComponent<ZBPhysicBody>();
    EXPECT_EQ(rock->GetWeight(), 3.0f);
    EXPECT_EQ(rock->GetFaction(), ZBFaction::None);
}

// Records the reports in the order they come. It holds plain pointers to compare identity, so the
// pawns must live for as long as the log is read.
class VolumeLog : public ZBIVolumeCallbacks {
public:
    std::vector<const ZBPawn*> entered, exited;
    void OnVolumePawnEnter(ZBPawn& p) override { entered.push_back(&p); }
    void OnVolumePawnExit(ZBPawn& p) override { exited.push_back(&p); }
};

TEST_F(Targets, VolumeReportsLiveBasicPawnsInAndAnyPawnOfItsFactionOut) {
    auto* volume = engine::GameObject::Create("goal")->AddComponent<ZBTargetVolume>();
    volume->factionFilter = ZBFaction::Friendly;
    VolumeLog log;
    volume->OnPawnEnter(*zbtest::MakeCompletePawn("early"));  // no receiver yet
    // The volume is given the address of a log on this stack frame, so the log has to outlive the
    // enter and exit calls below.
    volume->callbacks = &log;
    auto pawn = [&](const char* name, ZBPawnType kind, ZBFaction faction, bool dead) {
        ZBPawn* p = zbtest::MakeCompletePawn(name);
        p->pawnType = kind;
        p->faction = faction;
        p->lifeController->dead = dead;
        return p;
    };
    ZBPawn* basic = pawn("basic", ZBPawnType::PawnBasic, ZBFaction::Friendly, false);
    ZBPawn* special = pawn("special", ZBPawnType::PawnBomber, ZBFaction::Friendly, false);
    ZBPawn* dead = pawn("dead", ZBPawnType::PawnBasic, ZBFaction::Friendly, true);
    ZBPawn* foe = pawn("foe", ZBPawnType::PawnBasic, ZBFaction::Hostile, false);
    for (ZBPawn* p : {basic, special, dead, foe}) {
        volume->OnPawnEnter(*p);
        volume->OnPawnExit(*p);
    }
    // Entering takes faction, kind and life together: special fails on kind, dead on life, foe on
    // faction. Leaving asks for the faction alone, so a listener can get an exit with no enter
    // before it.
    EXPECT_EQ(log.entered, (std::vector<const ZBPawn*>{basic}));
    EXPECT_EQ(log.exited, (std::vector<const ZBPawn*>{basic, special, dead}));
    volume->factionFilter = ZBFaction::None;
    volume->OnPawnEnter(*foe);
    EXPECT_EQ(log.entered.back(), foe);
    volume->transform()->SetPosition({8, 0, 2});
    // The goal lies one unit above the volume's own position, and the point passed in does not
    // show in it.
    ExpectNear(volume->GetPositionToGo({0, 0, 0}), Vector3(8, 1, 2));
}

}  // namespace

namespace target_test {

// The second argument of Explode decides: without it the barrel keeps all 10, with it the life
// ends at once. DestroyImmediately takes no such flag and kills the fence outright. Both accept
// null as their first argument.
TEST_F(Targets, ExplodeKillsOnlyWhenForcedAndGhostsKillWhatIsNotAPawn) {
    ZBTarget* t = Make("barrel", ZBTargetType::Other);
    ZBLifeController* life = GiveLife(t, 10);
    t->Explode(nullptr, false);
    EXPECT_EQ(life->currentLife, 10);
    t->Explode(nullptr, true);
    EXPECT_TRUE(life->IsDead());

    ZBTarget* fence = Make("fence", ZBTargetType::RotatingFence);
    ZBLifeController* fenceLife = GiveLife(fence, 3);
    fence->DestroyImmediately(nullptr);
    EXPECT_TRUE(fenceLife->IsDead());
}

}  // namespace
