/*
 * Follows shields from a single block decision up to a pawn that carries one. The fixtures build
 * on each other: Shields makes pawns and zones that share one shield definition, and ShieldBearer
 * adds a worn shield, its owner controller and preset stats. The link between them is the zone's
 * shieldToGive: a covered pawn's life and knockback controllers both point at that same instance.
 * Tests call FixedTick by hand, and a zone's pick-up of pawns and the owner's answer to a broken
 * shield are checked after such a call. The last fixture loads a faulty template and reads the
 * errors it leaves.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBGlobals.h"
#include "core/ZBLayer.h"
#include "core/ZBStatsId.h"
#include "core/ZBStatsList.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBIngameAction.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnShieldOwnerController.h"
#include "pawns/ZBSpawner.h"
#include "level_objects/ZBPinata.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "profile/ZBPresetStats.h"
#include "pawns/ZBShieldGraphics.h"
#include "pawns/ZBShieldInstance.h"
#include "pawns/ZBShieldZone.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace shield_test {

using engine::GameObject;
using engine::Vector3;

// The instance has a facing and a 45 degree limit, yet neither counts while the definition is not
// directional. A false result means the shield stops the hit.
TEST(ShieldInstance, ANonDirectionalShieldBlocksFromEverySide) {
    ZBShieldDefinition definition;
    definition.protectsFromDamage = definition.protectsFromKnockback = true;
    ZBShieldInstance shield;
    shield.shieldDefinition = &definition;
    shield.currShieldDirection = {0, 0, 1};
    shield.currMaxProtectionAngle = 45.0f;
    // The vectors give the direction of flight. Against a shield facing +z they are a hit from the
    // front, one from behind and one from the side, and the last two lie outside 45 degrees.
    for (const Vector3& travel : {Vector3(0, 0, -1), Vector3(0, 0, 1), Vector3(1, 0, 0)}) {
        EXPECT_FALSE(shield.CanReceiveDamage(travel, nullptr)) << travel.x << "," << travel.z;
        EXPECT_FALSE(shield.CanReceiveKnockback(travel, nullptr)) << travel.x << "," << travel.z;
    }
}

// Zones made here point at definition_ and do not copy it, so a test that changes a flag changes
// it for all of its zones at once.
class Shields : public zbtest::EngineFixture {
protected:
    Shields() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        // Lets a moved transform reach its collider without a physics step. The zone tests move a
        // pawn and tick straight after, and would otherwise search with old positions.
        engine::Physics::autoSyncTransforms = true;
        gm_ = zbtest::CreateDormantRoot();
        definition_.protectsFromDamage = definition_.protectsFromKnockback = true;
    }
    void TearDown() override {
        // Cleared before the base teardown, so the level context does not carry this test's
        // manager into the next one.
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

    // A pawn standing with its feet at `feet`, on the pawn layer.
    static ZBPawn* MakePawn(const std::string& name, const Vector3& feet, ZBFaction faction = ZBFaction::Friendly) {
        GameObject* go = GameObject::Create(name);
        // Zones search this layer alone, so a pawn on another layer would not be found.
        go->layer = ZBLayer::Pawn;
        go->transform()->SetPosition(feet);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        // A height of 2 centred at 1 spans 0 to 2, which puts the pawn's origin at its feet.
        capsule->center = {0.0f, 1.0f, 0.0f};
        capsule->radius = 0.5f;
        capsule->height = 2.0f;
        ZBPawn* pawn = zbtest::CompletePawn(*go);
        pawn->faction = faction;
        pawn->thisTarget->pawn = pawn;
        pawn->thisTarget->FindMissingLinks();
        // The pawn keeps a physics position besides its transform, and both have to be given the
        // same point.
        pawn->SetPhysicPosition(feet);
        return pawn;
    }
    // Changes both positions together; setting one alone would leave the pawn in two places.
    static void MoveTo(ZBPawn& pawn, const Vector3& feet) {
        pawn.transform()->SetPosition(feet);
        pawn.SetPhysicPosition(feet);
    }
    // A zone of radius 3 around the origin; its collider only gives the area's shape.
    ZBShieldZone* MakeZone(const std::string& name = "Zone") {
        GameObject* go = GameObject::Create(name);
        auto* area = go->AddComponent<engine::SphereCollider>();
        area->radius = 3.0f;
        area->SetEnabled(false);
        auto* zone = go->AddComponent<ZBShieldZone>();
        zone->shieldArea = area;
        zone->layersToShield = LayerMaskOf({ZBLayer::Pawn});
        // Borrowed from the fixture, which has to outlive the zone's use of it.
        zone->shieldToGive.shieldDefinition = &definition_;
        return zone;
    }
    // Compares addresses, so a pawn covered by a different zone with the same definition does not
    // count. All three links must agree.
    static bool Covered(const ZBPawn& pawn, const ZBShieldZone& zone) {
        const ZBShieldInstance* shield = &zone.shieldToGive;
        return pawn.shieldZone.Get() == &zone && pawn.lifeController->activeShields == shield &&
               pawn.knockback->activeShields == shield;
    }
    // Not the opposite of Covered: a pawn held by another zone, or with just some links cleared,
    // is neither covered nor bare.
    static bool Bare(const ZBPawn& pawn) {
        return !pawn.shieldZone && !pawn.lifeController->activeShields && !pawn.knockback->activeShields;
    }

    ZBGameManager* gm_ = nullptr;
    ZBShieldDefinition definition_;
};

TEST_F(Shields, AListedSenderAndAListedCannonsBallsAreBlockedEvenFromBehind) {
    definition_.isDirectionalShield = true;
    ZBShieldInstance shield;
    shield.shieldDefinition = &definition_;
    shield.currShieldDirection = {0, 0, 1};
    shield.currMaxProtectionAngle = 45.0f;
    auto* cannonTarget = GameObject::Create("Cannon")->AddComponent<ZBTarget>();
    auto* cannon = cannonTarget->gameObject()->AddComponent<ZBCannon2>();
    auto* ball = GameObject::Create("Ball")->AddComponent<ZBTarget>();
    auto* stranger = GameObject::Create("Stranger")->AddComponent<ZBTarget>();
    // The ball is tied to the cannon through this pool alone. It is never listed itself, so the
    // shield has to look through the listed cannon to recognise it.
    cannon->poolInSelf.emplace_back(ball->gameObject());
    shield.alwaysProtectedFromTargets.emplace_back(cannonTarget);

    // Travels the way the shield faces, so it arrives from behind and outside the 45 degree limit.
    // The stranger's hit gets through for that reason.
    const Vector3 fromBehind(0, 0, 1);
    EXPECT_FALSE(shield.CanReceiveDamage(fromBehind, cannonTarget));
    EXPECT_FALSE(shield.CanReceiveDamage(fromBehind, ball));
    EXPECT_TRUE(shield.CanReceiveDamage(fromBehind, stranger));
    // The instance reads the definition through its pointer, so the change applies to the very
    // next question. Damage and knockback are decided separately.
    definition_.protectsFromDamage = false;
    EXPECT_TRUE(shield.CanReceiveDamage(fromBehind, ball)) << "a shield that keeps no damage off";
    EXPECT_FALSE(shield.CanReceiveKnockback(fromBehind, ball)) << "still keeps the knock off";
}

// A bearer's zone takes clients only while the bearer defends against a cannon over its own
// ground, and only those that enter after that.
TEST_F(Shields, AZoneCoversFriendsThatEnterWhileItsBearerDefends) {
    ZBShieldZone* zone = MakeZone();
    auto* bearer = GameObject::Create("Bearer")->AddComponent<ZBPawnShieldOwnerController>();
    zone->shieldOwner = bearer;
    ZBPawn* early = MakePawn("Early", {1, 0, 0});

    // The pawn stands inside the radius of 3 already, so this tick makes it known to the zone
    // while the bearer is idle.
    zone->FixedTick(zbtest::Step(ZBGlobals::timestep()));
    EXPECT_TRUE(Bare(*early)) << "the bearer is not defending";
    bearer->isOnDefendingMode = bearer->canDefendOwnGroundOnDA = true;
    zone->FixedTick(zbtest::Step(ZBGlobals::timestep()));
    EXPECT_TRUE(Bare(*early)) << "it was inside before the bearer started defending";

    // The tick out here matters: the zone has to see the pawn outside once before its return
    // counts as entering.
    MoveTo(*early, {10, 0, 0});
    zone->FixedTick(zbtest::Step(ZBGlobals::timestep()));
    MoveTo(*early, {1, 0, 0});
    zone->FixedTick(zbtest::Step(ZBGlobals::timestep()));
    EXPECT_TRUE(Covered(*early, *zone)) << "entering again";

    ZBPawn* second = MakePawn("Second", {-1, 0, 0});
    ZBPawn* third = MakePawn("Third", {0, 0, -2});
    ZBPawn* enemy = MakePawn("Enemy", {0, 0, 1}, ZBFaction::Hostile);
    zone->FixedTick(zbtest::Step(ZBGlobals::timestep()));
    EXPECT_TRUE(Bare(*enemy)) << "another faction";
    ASSERT_EQ(zone->shieldClients.size(), 3u);
    // Clients keep the order in which they joined: Early is 0, Second 1 and Third 2.
    EXPECT_EQ(zone->GetShieldClientsIdx(third->thisTarget.Get()), 2);
    // 0 is also the first client's index, so the result alone does not tell whether a target is a
    // client.
    EXPECT_EQ(zone->GetShieldClientsIdx(enemy->thisTarget.Get()), 0) << "not a client";

    MoveTo(*early, {10, 0, 0});
    zone->FixedTick(zbtest::Step(ZBGlobals::timestep()));
    EXPECT_TRUE(Bare(*early)) << "left the zone";
    EXPECT_EQ(zone->amountSpaceToEachPawn, 0.0f) << "two clients remain";
    // Removing Early closes the gap, and Third moves from 2 to 1. An index is therefore valid only
    // until the list changes.
    EXPECT_EQ(zone->GetShieldClientsIdx(third->thisTarget.Get()), 1);
    MoveTo(*second, {10, 0, 0});
    zone->FixedTick(zbtest::Step(ZBGlobals::timestep()));
    // The spacing depends on the number of clients: 0 with two, 1 with Third alone.
    EXPECT_EQ(zone->amountSpaceToEachPawn, 1.0f) << "one client remains";

    // Shutting the zone has to release its clients too, or they would keep pointing at a shield
    // that is no longer offered.
    zone->DeactiveZone();
    EXPECT_TRUE(zone->shieldClients.empty());
    EXPECT_TRUE(Bare(*third));
    EXPECT_FALSE(zone->gameObject()->activeSelf());
}

TEST_F(Shields, ATargetKeepsTheShieldItHoldsAndRemovingClearsWhicheverItIs) {
    ZBShieldZone* first = MakeZone("First");
    ZBShieldZone* second = MakeZone("Second");
    // Stands far outside both zones, so the shields come from the direct calls below and not from
    // a search.
    ZBPawn* pawn = MakePawn("Pawn", {20, 0, 0});
    pawn->thisTarget->GiveNewShield(first);
    pawn->thisTarget->GiveNewShield(second);
    EXPECT_TRUE(Covered(*pawn, *first));
    // Takes no zone, so the caller need not know which shield is held.
    pawn->thisTarget->RemoveShield();
    EXPECT_TRUE(Bare(*pawn));
}

TEST_F(Shields, AShieldShowsItsDamageStagesAndKeepsItsHealthUntilItDies) {
    GameObject* go = GameObject::Create("Shield");
    auto* life = go->AddComponent<ZBLifeController>();
    auto* graphics = go->AddComponent<ZBShieldGraphics>();
    graphics->lifeController = life;
    GameObject* whole = GameObject::Create("Whole");
    GameObject* cracked = GameObject::Create("Cracked");
    // The two numbers are the lowest and highest share of health at which a stage shows. The
    // ranges meet at 0.5.
    graphics->dataGraphics = {{"whole", 0.5f, 1.0f, whole, nullptr}, {"cracked", 0.0f, 0.5f, cracked, nullptr}};
    // Health limits are cached before Init, which starts the life from them.
    life->CacheAttributes(10, 10, 0.0f, -1.0f);
    life->Init(nullptr);
    EXPECT_TRUE(whole->activeSelf()) << "the first stage shows at full health";
    EXPECT_FALSE(cracked->activeSelf());

    auto hit = [&](int amount) {
        life->ReceiveDamage(amount, Vector3::forward, Vector3::zero, ZBDamageFrom::Hazard, nullptr, false, false,
                            ZBDamageType::Normal, false);
    };
    hit(5);
    // 10 - 5 leaves 5, a share of 0.5, and both ends of a range are inclusive.
    EXPECT_TRUE(cracked->activeSelf() && whole->activeSelf()) << "half health lies in both ranges";
    life->Init(nullptr);
    EXPECT_EQ(life->currentLife, 5) << "an Init while alive keeps the shield's health";
    hit(5);
    // A share of 0 would still fit the cracked range, so a dead shield hides its stages whatever
    // their ranges say.
    EXPECT_FALSE(cracked->activeSelf() || whole->activeSelf()) << "broken";
    // The shield is taken through its death and switched off before Init; the same call on a
    // living shield left its health at 5.
    life->DeactiveSelf();
    life->Init(nullptr);
    EXPECT_EQ(life->currentLife, 10) << "after its death the shield comes back whole";
}

// A shield bearer as a template gives it: a worn shield with a health of its own and a zone
// that covers the bearer.
class ShieldBearer : public Shields {
protected:
    // Builds the bearer in dependency order. The base fixture supplies the definition, the preset
    // and links follow, and ResetPawn comes last because it reads the stats and raises the shield.
    void SetUp() override {
        Shields::SetUp();
        preset_.statsValuesConections.push_back({"Health", 10.0f, Stat("PAWN_MAX_HEALTH"), false});
        preset_.statsValuesConections.push_back({"Shield", 3.0f, Stat("PAWN_WEAPON_INITIAL_LIFE"), false});
        preset_.statsValuesConections.push_back({"Speed", 3.0f, Stat("PAWN_SPEED_LEVEL"), false});
        // The speed change while defending is a signed number of levels, so -1 slows the bearer by
        // one.
        preset_.statsValuesConections.push_back({"Defend", -1.0f, Stat("PAWN_SHIELD_DEFENDMODE_SPEED_CHANGE"), false});

        pawn_ = MakePawn("Bearer", {0, 0, 0});
        pawn_->pawnType = ZBPawnType::PawnShieldBearer;
        pawn_->statsPreset = &preset_;
        // Parented to the pawn and not handed to the owner controller, which has to find the worn
        // shield by itself.
        GameObject* worn = GameObject::Create("Shield", pawn_->transform());
        shieldLife_ = worn->AddComponent<ZBLifeController>();
        auto* graphics = worn->AddComponent<ZBShieldGraphics>();
        graphics->lifeController = shieldLife_;
        graphics->dataGraphics.push_back({"whole", 0.0f, 1.0f, nullptr, nullptr});
        zone_ = MakeZone();
        // Passing false keeps the local offset, so the zone sits on the bearer and moves with it.
        zone_->transform()->SetParent(pawn_->transform(), false);
        owner_ = pawn_->gameObject()->AddComponent<ZBPawnShieldOwnerController>();
        owner_->shieldZone = zone_;
        pawn_->shieldOwner = owner_;
        pawn_->ResetPawn();
    }

    static ZBStatsId* Stat(std::string_view name) {
        return engine::Resources::Load<ZBStatsId>("StatsId/" + std::string(name));
    }
    // Strikes the pawn's own life controller, so a shield has to step in by itself. The result is
    // 0 when the shield takes the whole blow.
    int HitBearer(int amount) {
        return pawn_->lifeController->ReceiveDamage(amount, Vector3::forward, Vector3::zero, ZBDamageFrom::Projectile,
                                                    nullptr, false, false, ZBDamageType::Normal, false);
    }
    // Reads the attribute's current value, including changes laid over the preset, and not the
    // preset row.
    float SpeedLevels() const {
        return pawn_->attributesController->GetAttribute(ZBStatsList::PAWN_SPEED_LEVEL)->GetValue();
    }

    ZBPresetStats preset_;
    ZBPawn* pawn_ = nullptr;
    ZBLifeController* shieldLife_ = nullptr;
    ZBShieldZone* zone_ = nullptr;
    ZBPawnShieldOwnerController* owner_ = nullptr;
};

TEST_F(ShieldBearer, TheShieldTakesTheBearersHitsAndTheBearerDiesWhenItBreaks) {
    ASSERT_TRUE(owner_->isShieldActive);
    EXPECT_EQ(pawn_->lifeController->activeShields, &zone_->shieldToGive) << "the bearer covers itself";
    EXPECT_EQ(zone_->shieldToGive.shieldLife.Get(), shieldLife_);
    EXPECT_EQ(shieldLife_->currentLife, 3);

    // The shield starts at 3, so a blow of 2 leaves it 1 and nothing reaches the bearer.
    EXPECT_EQ(HitBearer(2), 0);
    EXPECT_EQ(shieldLife_->currentLife, 1);
    EXPECT_EQ(pawn_->lifeController->currentLife, 10);
    pawn_->CatchAllAttributesToLocalVariables();
    EXPECT_EQ(shieldLife_->currentLife, 1) << "an attribute refresh does not mend the shield";

    // The shield takes its last point and the other 4 pass on, leaving the bearer 10 - 4 = 6.
    HitBearer(5);
    EXPECT_EQ(pawn_->lifeController->currentLife, 6) << "only what the shield could not take";
    EXPECT_EQ(pawn_->lifeController->activeShields, nullptr);
    // The cover was dropped as soon as the shield broke, but the bearer's death, the inactive
    // shield and the closed zone are checked after the owner's tick.
    owner_->FixedTick(zbtest::Step(0.02f));
    EXPECT_TRUE(pawn_->IsDead()) << "its remaining health plays no part";
    EXPECT_FALSE(owner_->isShieldActive);
    EXPECT_FALSE(zone_->isActive);

    pawn_->ResetPawn();
    EXPECT_FALSE(pawn_->IsDead());
    EXPECT_TRUE(owner_->isShieldActive);
    EXPECT_EQ(shieldLife_->currentLife, 3) << "a new life carries a whole shield";
}

// A blow the shield takes counts as the bearer's action for its pinata, once per shrine round.
TEST_F(ShieldBearer, ABlowOnTheShieldIsTheBearersActionForItsPinata) {
    auto* pinata = pawn_->gameObject()->AddComponent<ZBPinata>();
    pinata->triggers = {ZBPinataTriggerOptions::OnPlayerAction};
    GameObject* shrineGo = GameObject::Create("Shrine");
    auto* shrine = shrineGo->AddComponent<ZBSpecialUnitsShrine>();
    auto* spawner = shrineGo->AddComponent<ZBSpawner>();
    spawner->shrine = shrine;
    // The pinata's action reaches the shrine through this chain: pawn, then spawner, then shrine.
    pawn_->comesFromSpawner = spawner;
    // A tick without a blow comes first, to show that ticking by itself does not count as an
    // action.
    owner_->FixedTick(zbtest::Step(0.02f));
    EXPECT_FALSE(shrine->demigodActionDone) << "no blow yet";
    // Takes the shield from 3 to 2, so it is a blow on a standing shield that counts and not a
    // break.
    HitBearer(1);
    owner_->FixedTick(zbtest::Step(0.02f));
    EXPECT_TRUE(shrine->demigodActionDone);
}

TEST_F(ShieldBearer, ABearerKilledOtherwiseTakesItsShieldWithIt) {
    // Kills the pawn directly and leaves its shield unharmed; the owner's tick then has to carry
    // the death over.
    pawn_->lifeController->KillEntity(ZBDamageFrom::Hazard, nullptr, true, ZBDamageType::Normal);
    owner_->FixedTick(zbtest::Step(0.02f));
    EXPECT_TRUE(shieldLife_->IsDead());
    // Differs from the type that killed the bearer, so the owner kills the shield with a type of
    // its own.
    EXPECT_EQ(shieldLife_->lastDamageTypeReceived, ZBDamageType::Explote);
    EXPECT_FALSE(owner_->isShieldActive);
    EXPECT_FALSE(zone_->isActive);
}

TEST_F(ShieldBearer, DefendingChangesTheSpeedOnceAndLeavingPutsItBack) {
    auto* cannon = GameObject::Create("Cannon")->AddComponent<ZBTarget>();
    // This flag on the cannon is what lets the bearer defend its own ground once it raises the
    // shield against it.
    cannon->gameObject()->AddComponent<ZBCannon2>()->blockCurrentGroundOfBlocker = true;
    auto* other = GameObject::Create("Other")->AddComponent<ZBTarget>();
    const float before = SpeedLevels();

    owner_->SetDefendingModeActive(cannon);
    owner_->SetDefendingModeActive(cannon);
    // Applying the change twice would give before - 2, and leaving once would then not restore the
    // speed.
    EXPECT_EQ(SpeedLevels(), before - 1.0f) << "a second call while defending is ignored";
    EXPECT_TRUE(owner_->canDefendOwnGroundOnDA);
    // Defending also lists the cannon as a target the shield stops from any side; one entry shows
    // the second call added nothing.
    ASSERT_EQ(zone_->shieldToGive.alwaysProtectedFromTargets.size(), 1u);
    EXPECT_EQ(zone_->shieldToGive.alwaysProtectedFromTargets[0].Get(), cannon);

    owner_->SetDefendingModeInactive(other);
    EXPECT_TRUE(owner_->isOnDefendingMode) << "only the defended target ends it";
    owner_->SetDefendingModeInactive(cannon);
    EXPECT_FALSE(owner_->isOnDefendingMode);
    // The way out has to undo everything the way in set: the speed, the listed target and the
    // ground flag.
    EXPECT_EQ(SpeedLevels(), before);
    EXPECT_TRUE(zone_->shieldToGive.alwaysProtectedFromTargets.empty());
    EXPECT_FALSE(owner_->canDefendOwnGroundOnDA);
}

// A detection area's rule reaches the bearer through the pawn kind of in-game action: one raises
// its shield against the rule's target and one lowers it, and a hurting one meets the shield
// first, along the way the bearer faces, unless it ignores shields.
TEST_F(ShieldBearer, InGameActionsRaiseAndLowerItsShieldAndHurtItThroughIt) {
    auto* cannon = GameObject::Create("Cannon")->AddComponent<ZBTarget>();
    auto* other = GameObject::Create("Other")->AddComponent<ZBTarget>();
    ZBIngameAction defend;
    defend.userType = ZBInGameActionsUserTypes::ToTriggerTargets;
    defend.pawnAction.actionType = ZBInGameActPawn::SetShieldBearerDefendingState;
    defend.pawnAction.shieldBearerDefendingState = true;
    defend.pawnAction.targetForShieldBearerDefendingState = cannon;
    defend.DoAction({pawn_->thisTarget.Get()});
    EXPECT_TRUE(owner_->isOnDefendingMode);
    EXPECT_EQ(owner_->currDefendingFrom.Get(), cannon);

    // Copies the raising action, so only the flag and the target differ.
    ZBIngameAction lower = defend;
    lower.pawnAction.shieldBearerDefendingState = false;
    lower.pawnAction.targetForShieldBearerDefendingState = other;
    lower.DoAction({pawn_->thisTarget.Get()});
    EXPECT_TRUE(owner_->isOnDefendingMode) << "lowered only against the target it was raised for";
    lower.pawnAction.targetForShieldBearerDefendingState = cannon;
    lower.DoAction({pawn_->thisTarget.Get()});
    EXPECT_FALSE(owner_->isOnDefendingMode);

    ZBIngameAction hurt;
    hurt.userType = ZBInGameActionsUserTypes::ToTriggerTargets;
    hurt.pawnAction.actionType = ZBInGameActPawn::ReceiveDamage;
    hurt.pawnAction.damageAmount = 2;
    hurt.DoAction({pawn_->thisTarget.Get()});
    // 3 - 2 = 1, the same path as a direct hit on the bearer.
    EXPECT_EQ(shieldLife_->currentLife, 1) << "the shield takes it";
    EXPECT_EQ(pawn_->lifeController->currentLife, 10);
    // The action names no sender to take a direction from, so the bearer's facing is used.
    EXPECT_EQ(shieldLife_->lastRecivedDamagedDirection, pawn_->GetForwardDirVector());
    hurt.pawnAction.ignoreShields = true;
    hurt.DoAction({pawn_->thisTarget.Get()});
    EXPECT_EQ(shieldLife_->currentLife, 1);
    // 10 - 2 = 8, while the shield stays at the 1 it had.
    EXPECT_EQ(pawn_->lifeController->currentLife, 8) << "past the shield";
    EXPECT_EQ(pawn_->lifeController->lastDamageReceivedFromObject.Get(), nullptr) << "no sender";
}

TEST_F(Shields, ABearerWithoutAWornShieldSaysSoAndStillWalks) {
    // Starts before ResetPawn, which is where the message is written.
    engine::LogCapture log;
    ZBPawn* pawn = MakePawn("Bare", {0, 0, 0});
    auto* owner = pawn->gameObject()->AddComponent<ZBPawnShieldOwnerController>();
    pawn->shieldOwner = owner;
    pawn->ResetPawn();
    EXPECT_TRUE(log.Contains("Your pawn: Bare has a shield controller but no shield was found on the graphics"));
    // A missing shield must not be taken for a broken one, since a broken one kills its bearer on
    // this tick.
    owner->FixedTick(zbtest::Step(0.02f));
    EXPECT_FALSE(pawn->IsDead());
}

TEST_F(Shields, AStandingShieldSparesWhatRunsIntoItAndABrokenOneDoesNot) {
    auto* owner = GameObject::Create("Hazard")->AddComponent<ZBTarget>();
    auto* ownerLife = owner->gameObject()->AddComponent<ZBLifeController>();
    owner->lifeController = ownerLife;
    ownerLife->CacheAttributes(10, 10, 0.0f, -1.0f);
    ownerLife->Init(owner);
    auto* shieldTarget = GameObject::Create("Shield")->AddComponent<ZBTarget>();
    auto* shieldLife = shieldTarget->gameObject()->AddComponent<ZBLifeController>();
    // The graphics component ties this target to a shield's life; the target's own lifeController
    // is not set here.
    shieldTarget->gameObject()->AddComponent<ZBShieldGraphics>()->lifeController = shieldLife;
    shieldLife->CacheAttributes(3, 3, 0.0f, -1.0f);
    shieldLife->Init(nullptr);

    CollisionCalls call;
    // The colliding owner hurts itself for 4 on impact, unless what it meets is a standing shield.
    call.doSelfDamage = true;
    call.selfDamage = 4;
    call.Collided(owner, shieldTarget);
    EXPECT_EQ(ownerLife->currentLife, 10);
    shieldLife->KillEntity(ZBDamageFrom::Hazard, nullptr, true, ZBDamageType::Normal);
    call.Collided(owner, shieldTarget);
    // 10 - 4 = 6. The shield's object still exists, so it is its life that decides and not its
    // presence.
    EXPECT_EQ(ownerLife->currentLife, 6);
}

// Reads from the test fixtures folder instead of the game data, so a deliberately faulty template
// can be loaded.
class ShieldData : public zbtest::EngineFixture {
protected:
    ShieldData() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/pawns") {}
};

TEST_F(ShieldData, AShieldWithoutStagesAndANegativeShieldHealthAreReportedWithFileAndField) {
    engine::LogCapture log;
    // The returned template is not needed; the errors are looked up afterwards by the same name.
    engine::Resources::LoadTemplate("Pawns/BrokenShieldBearer");
    std::string all;
    // Joined into one text, so each check can match whichever error holds it, and a failure prints
    // them all.
    for (const std::string& e : engine::Resources::TemplateErrors("Pawns/BrokenShieldBearer")) all += e + "\n";
    EXPECT_NE(all.find("BrokenShieldBearer.template.json"), std::string::npos) << all;
    EXPECT_NE(all.find("dataGraphics: needs at least one stage"), std::string::npos) << all;
    EXPECT_NE(all.find("shieldInitialLife: must not be negative, got -5"), std::string::npos) << all;
}

}  // namespace
