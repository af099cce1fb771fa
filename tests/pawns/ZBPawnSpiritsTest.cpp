/*
 * Covers pawn abilities grafted onto lane pawns, the skeleton's rebuild, the caronte's disarming
 * of traps and the spectral form's flags, along with the spirit that flies to a pawn. Give
 * attaches an ability and lists the pawn with the manager, while Thing and Hazard build the
 * trigger boxes around it. Abilities that read stats need the attributes written first, then
 * copied into the ability, then Init. Some tests advance the whole level with Steps; others tick
 * one component by hand so that exactly one pass is examined.
 */
#include <gtest/gtest.h>

#include "core/ZBAttributeController.h"
#include "core/ZBLayer.h"
#include "core/ZBStatsList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBTrapController.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnCaronte.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnSkeleton.h"
#include "pawns/ZBPawnSpectralForm.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "player/ZBSpellManager.h"
#include "player/ZBSpiritFollow.h"
#include "level/ZBGameManager.h"
#include "engine/core/Scene.h"
#include "support/TestStep.h"

namespace zbtest {
namespace {

class Spirits : public PawnLaneFixture {
protected:
    // A lane pawn given one of the passive abilities after it was made, listed for the step.
    template <class T>
    T* Give(ZBPawn& pawn, engine::Ref<T> ZBPawn::*part, ZBPawnAbilityList ZBPawnManager::*list) {
        // The member pointers choose which part of the pawn and which list of the manager are
        // filled. The list holds slot indices, so the pawn must already have been placed.
        T* ability = pawn.gameObject()->AddComponent<T>();
        pawn.*part = ability;
        (ZBPawnManager::Instance()->*list).Add(pawn.pawnIndex);
        return ability;
    }
    // A small trigger box on the given layer; with a hazard, that hazard's source and kind.
    static engine::GameObject* Thing(const char* name, const Vector3& at, int layer) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Kept inactive while the layer, position and box are set, so the collider first becomes
        // active with its final values.
        go->SetActive(false);
        go->layer = layer;
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = Vector3(0.5f, 0.5f, 0.5f);
        box->isTrigger = true;
        go->SetActive(true);
        return go;
    }
    // The hazard is added after Thing has activated the object, and its source and kind are set
    // after that.
    static ZBPhysicsHazard* Hazard(const char* name, const Vector3& at, ZBDamageFrom from, ZBHazzardType kind) {
        engine::GameObject* go = Thing(name, at, ZBLayer::Trap);
        auto* hazard = go->AddComponent<ZBPhysicsHazard>();
        hazard->registerAsDamageFrom = from;
        hazard->zbHazzardType = kind;
        return hazard;
    }
};

// A skeleton that falls rebuilds itself after its delay with new health, any number of times;
// one that fell out of the level or into water stays down and leaves play.
TEST_F(Spirits, ASkeletonRebuildsAfterItsDelayUnlessItFellOutOrIntoWater) {
    struct Case {
        ZBDamageFrom from;
        bool rebuilds;
    };
    const Case cases[] = {{ZBDamageFrom::Hazard, true}, {ZBDamageFrom::OutYZone, false}, {ZBDamageFrom::Water, false}};
    // Puts the pawns at x = 2, 6 and 10, so that one still lying there does not touch the next.
    float x = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        ZBPawn* pawn = PlacePawn(Vector3(x, 1.0f, 2.0f));
        ASSERT_NE(pawn, nullptr);
        x += 4.0f;
        // Must come before CatchAllAttributesToLocalVariables, which copies the stat into the
        // skeleton; a later write would not be seen by Init.
        pawn->attributesController->CreateOrUpdateAttribute(ZBStatsList::PAWN_SKELETON_DELAY_REBUILD, 1.0f, false);
        ZBPawnSkeleton* skeleton = Give(*pawn, &ZBPawn::skeletonBehaviour, &ZBPawnManager::pawnsSkeleton);
        skeleton->CatchAllAttributesToLocalVariables(*pawn->attributesController);
        skeleton->Init(pawn);
        // Longer than the 1 s delay, so a skeleton that rebuilds is up again before its dying time
        // runs out.
        EXPECT_FLOAT_EQ(pawn->lifeController->diyingTime, 1.2f);
        ZBLifeController& life = *pawn->lifeController;
        EXPECT_FALSE(life.canDie);
        EXPECT_FALSE(pawn->animData().canDie);
        Settle();

        // Two falls for the one that rebuilds, to show that the first does not use the ability up;
        // one is enough for those that stay down.
        for (int fall = 0; fall < (c.rebuilds ? 2 : 1); ++fall) {
            life.currentLife = 1;  // a rebuild draws the full health again
            life.KillEntity(c.from, nullptr, true, ZBDamageType::Normal);
            ASSERT_TRUE(life.IsDead());
            Steps(45);  // 0.9 s down
            EXPECT_TRUE(life.IsDead());
            // On the second fall this also shows that the flag set by the first rebuild has been
            // cleared again.
            EXPECT_FALSE(skeleton->revived);
            // 55 steps of 0.02 s make 1.1 s, past the 1 s delay but still short of the 1.2 s dying
            // time.
            Steps(10);
            EXPECT_EQ(!life.IsDead(), c.rebuilds);
            EXPECT_EQ(skeleton->revived, c.rebuilds);
            if (c.rebuilds) {
                EXPECT_EQ(life.currentLife, life.currentInitialLifeSelected);
            }
        }
        // 65 steps in all, 1.3 s, so a pawn that did not rebuild has passed its 1.2 s and must be
        // out of play.
        Steps(10);  // past the dying time of one that stayed down
        EXPECT_EQ(ZBPawnManager::Instance()->IsPawnInPlay(pawn->pawnIndex), c.rebuilds);
        // The pool hands the pawn out again as its template made it: without the grafted skeleton,
        // whose stats the template lacks.
        if (!c.rebuilds) pawn->skeletonBehaviour = nullptr;
    }
}

// Traps the caronte first touches stop detecting; spikes within its radius are frozen and
// removed, frozen ones and other hazards are left alone; having done so it keeps its feet.
TEST_F(Spirits, ACaronteDisarmsTrapsAndNearbySpikesAndThenKeepsItsFeet) {
    ZBPawn* pawn = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnCaronte* caronte = Give(*pawn, &ZBPawn::caronteBehaviour, &ZBPawnManager::pawnsCaronte);
    // The mask picks the layer that Thing and Hazard put their boxes on below.
    caronte->layerMask = engine::LayerMask::FromLayer(ZBLayer::Trap);
    caronte->Init(pawn);
    ZBPawnMovement& move = *pawn->movement;

    // Ticked by hand with nothing in reach: the pawn may still jump and slip, so the change
    // checked at the end comes from the disarming and not from Init.
    caronte->FixedTick(zbtest::Step(kStep));  // nothing near yet
    EXPECT_FALSE(move.blockJump);
    EXPECT_TRUE(move.canSlip);

    const Vector3 at = pawn->physicPosition();
    // Near at 2.5 units and Far at 4 lie on either side of the radius; apart from position they
    // are set up alike.
    ZBPhysicsHazard* near =
        Hazard("Near", at + Vector3(2.5f, 0.0f, 0.0f), ZBDamageFrom::Spikes, ZBHazzardType::TrapSpikes);
    ZBPhysicsHazard* far =
        Hazard("Far", at + Vector3(4.0f, 0.0f, 0.0f), ZBDamageFrom::Spikes, ZBHazzardType::TrapSpikes);
    ZBPhysicsHazard* frozen =
        Hazard("Frozen", at + Vector3(0.0f, 0.0f, 1.0f), ZBDamageFrom::Spikes, ZBHazzardType::TrapSpikes);
    // Set directly, without the hazard's own freezing. Staying active below shows that it was
    // skipped, since the one frozen by the caronte is switched off.
    frozen->hazzardState = HazzardStates::frozzen;
    // Only 1 unit away, so it is spared for its kind and not for its distance.
    ZBPhysicsHazard* pendulum =
        Hazard("Pendulum", at + Vector3(-1.0f, 0.0f, 0.0f), ZBDamageFrom::Hazard, ZBHazzardType::Pendulum);
    engine::GameObject* button = Thing("Button", at + Vector3(0.0f, -0.9f, 0.0f), ZBLayer::Trap);
    ZBTarget* buttonTarget = button->AddComponent<ZBTarget>();
    ZBTrapController* trap = button->AddComponent<ZBTrapController>();
    int nearFreezes = 0;
    // Counts through the hazard's own event, so setting the state alone would not pass. The
    // listener holds a reference to the local counter.
    near->freezeConfigs.OnFrozeStart.AddListener([&](const engine::EventArg&) { ++nearFreezes; });
    // The boxes were just placed; this brings the physics scene up to date before the tick looks
    // for them.
    engine::Physics::SyncTransforms();

    // The contact is entered by hand, so the trap part does not depend on the collision dispatch
    // having run.
    pawn->targetCollisions->newContacts.emplace_back(buttonTarget);
    caronte->FixedTick(zbtest::Step(kStep));
    EXPECT_FALSE(trap->canDetect);
    EXPECT_FALSE(trap->isActive);
    EXPECT_TRUE(near->IsFrozen());
    EXPECT_EQ(nearFreezes, 1) << "frozen as the hazard freezes itself";
    EXPECT_FALSE(near->gameObject()->activeSelf());
    EXPECT_FALSE(far->IsFrozen());
    EXPECT_TRUE(far->gameObject()->activeSelf());
    EXPECT_TRUE(frozen->gameObject()->activeSelf());
    EXPECT_FALSE(pendulum->IsFrozen());
    EXPECT_TRUE(pendulum->gameObject()->activeSelf());
    EXPECT_TRUE(move.blockJump);
    EXPECT_FALSE(move.canSlip);
}

// Each flag only at exactly 1; the collision dispatch then leaves the pawn out of others'
// contacts (hazards) or records none of its own (physics).
TEST_F(Spirits, ASpectralFormsFlagsNeedTheirStatAtExactlyOne) {
    ZBPawn* pawn = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnSpectralForm* spectral = Give(*pawn, &ZBPawn::spectralBehaviour, &ZBPawnManager::pawnsSpectral);
    ZBAttributeController& attributes = *pawn->attributesController;

    // A target overlapping the pawn, with its own contacts.
    engine::GameObject* probe = Thing("Probe", pawn->physicPosition(), ZBLayer::Trap);
    probe->AddComponent<ZBTarget>();
    auto* probeContacts = probe->AddComponent<ZBTargetsCollisionsController>();
    // Keeps the probe from passing over the pawn as an ally, which would hide the effect of the
    // flag.
    probeContacts->ignoreAllies = false;
    probeContacts->Validate();
    engine::Physics::SyncTransforms();
    // Runs one pass of the probe's own dispatch and then looks for this pawn's target in the
    // result.
    auto probeSeesPawn = [&] {
        probeContacts->FixedTick(zbtest::Step(kStep));
        for (const auto& ref : probeContacts->currentTargetCollisions)
            if (ref.Get() == pawn->thisTarget.Get()) return true;
        return false;
    };
    // Asks merely whether the pawn has some contact, not which one, so no other target may be
    // placed near it in this test.
    auto pawnSeesProbe = [&] {
        pawn->targetCollisions->FixedTick(zbtest::Step(kStep));
        return !pawn->targetCollisions->currentTargetCollisions.empty();
    };

    // 0.5 comes first to show that a value above zero is not enough. At 0.5 both sides still
    // record each other; at 1 neither does.
    for (float value : {0.5f, 1.0f}) {
        SCOPED_TRACE(value);
        attributes.CreateOrUpdateAttribute(ZBStatsList::PAWN_IGNORE_HAZZARD, value, false);
        attributes.CreateOrUpdateAttribute(ZBStatsList::PAWN_IGNORE_PHYSICS, value, false);
        attributes.CreateOrUpdateAttribute(ZBStatsList::PAWN_DONPUHS_OBJECT, value, false);
        // Repeated for both values, because the ability works from its own copy of the stats,
        // which does not follow the attributes by itself.
        spectral->CatchAllAttributesToLocalVariables(attributes);
        spectral->Init(pawn);
        const bool on = value == 1.0f;
        EXPECT_EQ(spectral->ignoreHazards, on);
        EXPECT_EQ(spectral->ignorePhysics, on);
        EXPECT_EQ(pawn->movement->dontPushObjects, on);
        EXPECT_EQ(probeSeesPawn(), !on);
        EXPECT_EQ(pawnSeesProbe(), !on);
    }
}

TEST_F(Spirits, ASpiritFollowChasesItsPawnAndVanishesOnArrival) {
    ZBPawn* pawn = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    engine::GameObject* go = engine::GameObject::Create("Spirit");
    // Starts about 13.4 units away, the root of 12² + 6², well outside the arrival distance.
    go->transform()->SetPosition(pawn->physicPosition() + Vector3(0.0f, 12.0f, -6.0f));
    auto* spirit = go->AddComponent<ZBSpiritFollow>();
    spirit->InitFollow(pawn);
    // The raw pointer must not be used once the spirit removes itself, so the loop goes through
    // this reference, which reads as null after destruction.
    const engine::Ref<engine::GameObject> ref(go);
    float last = Vector3::Distance(go->transform()->position(), pawn->physicPosition());
    int frames = 0;
    // The limit of 500 ends the loop if the spirit never arrives, and the check after it then
    // fails.
    for (; frames < 500 && ref.Get() && !ref->IsDestroyPending(); ++frames) {
        Steps(1);
        // Asked again after the step, since the spirit may have gone during it and its position
        // could no longer be read.
        if (!ref.Get() || ref->IsDestroyPending()) break;
        const float d = Vector3::Distance(ref->transform()->position(), pawn->physicPosition());
        // Strictly closer after every step: standing still or overshooting fails as well.
        EXPECT_LT(d, last);
        last = d;
        EXPECT_GT(d, 1.0f) << "still there within a unit";
    }
    EXPECT_TRUE(!ref.Get() || ref->IsDestroyPending()) << "after " << frames << " frames";
}

// The spell manager sends one from the camera only when the selection holds special pawns
// alone, and it follows the first of them.
TEST_F(Spirits, ASpiritLeavesTheCameraOnlyForASelectionOfSpecialPawns) {
    ZBPawn* special = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    ZBPawn* basic = PlacePawn(Vector3(10.0f, 1.0f, 2.0f));
    ASSERT_TRUE(special && basic);
    // The type alone makes this pawn special; otherwise it is placed just like the basic one.
    special->pawnType = ZBPawnType::PawnClimber;
    Settle();
    ZBSpellManager* spells = gm_->spellManager.Get();
    ASSERT_NE(spells, nullptr);
    engine::GameObject* source = engine::GameObject::Create("SpiritSource");
    source->transform()->SetPosition(Vector3(0.0f, -40.0f, 0.0f));
    // The source is itself a ZBSpiritFollow but has no pawn to follow, which is how the count
    // below tells it from a spirit that was sent.
    spells->vfxFollowSpecialPawn = source->AddComponent<ZBSpiritFollow>();
    ZBPawnManager& pawns = *ZBPawnManager::Instance();
    auto spirits = [] {
        std::vector<ZBSpiritFollow*> all;
        engine::SceneManager::FindObjectsOfType(all);
        int following = 0;
        for (const ZBSpiritFollow* s : all) following += s->pawnToFollow.Get() ? 1 : 0;
        return std::pair{following, all};
    };

    // The special pawn comes first here, so a check of the first selected pawn alone would wrongly
    // send a spirit.
    pawns.customSelectedPawns = {engine::Ref<ZBPawn>(special), engine::Ref<ZBPawn>(basic)};
    spells->CreateSpiritFollow();
    EXPECT_EQ(spirits().first, 0);
    pawns.customSelectedPawns = {engine::Ref<ZBPawn>(special)};
    spells->CreateSpiritFollow();
    // Gathered anew after the second call. Exactly one follower also confirms that the mixed
    // selection left none behind.
    const auto [following, all] = spirits();
    ASSERT_EQ(following, 1);
    for (const ZBSpiritFollow* s : all)
        if (s->pawnToFollow.Get()) {
            EXPECT_EQ(s->pawnToFollow.Get(), special);
        }
}

}  // namespace
}  // namespace zbtest
