#include <gtest/gtest.h>

#include "core/ZBGeneralPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBFreezeZone.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBLifeController.h"
#include "support/DormantRoot.h"
#include "support/TestStep.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kDt = 0.125f;

// Zones taken from a level pool of two, as a freezing pawn or spell places them with its
// level, and bare hazards (a collider, a life) whose trigger entries the test makes by hand.
class FreezeZone : public zbtest::DormantRootFixture {
protected:
    void SetUp() override {
        DormantRootFixture::SetUp();
        GameObject* zoneTemplate = GameObject::Create("FreezeZone");
        zoneTemplate->SetActive(false);
        zoneTemplate->AddComponent<engine::SphereCollider>()->isTrigger = true;
        zoneTemplate->AddComponent<ZBFreezeZone>()->lifeTime = 0.25f;
        pools_ = GameObject::Create("Pools")->AddComponent<ZBGeneralPoolManager>();
        pool_ = &pools_->GetOrCreate(ZBFreezeZone::freezeZonesPoolName);
        pool_->poolTemplate = zoneTemplate->transform();
        pool_->startPoolSize = 2;
        pool_->Init(pools_->transform());
    }

    ZBFreezeZone* Place(const Vector3& at) {
        engine::Transform* t = pool_->GetFreeInstance();
        t->SetPosition(at);
        t->GetComponent<ZBFreezeZone>()->JoinLevel(root_);
        t->gameObject()->SetActive(true);
        return t->GetComponent<ZBFreezeZone>();
    }

    ZBPhysicsHazard* Hazard(const Vector3& at) {
        GameObject* go = GameObject::Create("Hazard");
        go->transform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>();
        auto* hazard = go->AddComponent<ZBPhysicsHazard>();
        hazard->hazzardLifeController = go->AddComponent<ZBLifeController>();
        return hazard;
    }
    static engine::Collider& Of(ZBPhysicsHazard* h) { return *h->GetComponent<engine::Collider>(); }
    static int Registered() { return static_cast<int>(ZBLevelContext::Current().freezeZones.size()); }

    ZBGeneralPoolManager* pools_ = nullptr;
    ZBTransformsPool* pool_ = nullptr;
};

// The first zone takes the hazard and rides on it; the second leaves it alone, and leaving the
// first lets it go even while it is still inside the second.
TEST_F(FreezeZone, OnlyTheFirstZoneHoldsAHazardAndItsExitReleasesIt) {
    ZBFreezeZone* first = Place({0.0f, 0.0f, 0.0f});
    ZBFreezeZone* second = Place({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(Registered(), 2);
    ZBPhysicsHazard* hazard = Hazard({0.5f, 0.0f, 0.0f});
    first->OnTriggerEnter(Of(hazard));
    second->OnTriggerEnter(Of(hazard));
    EXPECT_TRUE(hazard->IsFrozen());
    EXPECT_EQ(first->currentFreezedHazzards.size(), 1u);
    EXPECT_TRUE(second->currentFreezedHazzards.empty());
    EXPECT_EQ(first->transform()->parent(), hazard->transform());
    EXPECT_EQ(second->transform()->parent(), nullptr);

    first->OnTriggerExit(Of(hazard));
    EXPECT_FALSE(hazard->IsFrozen());
    second->OnTriggerExit(Of(hazard));  // not its to release
    EXPECT_FALSE(hazard->IsFrozen());
}

TEST_F(FreezeZone, DeadHazardsAndOtherObjectsAreLeftAlone) {
    ZBFreezeZone* zone = Place({0.0f, 0.0f, 0.0f});
    ZBPhysicsHazard* dead = Hazard({0.0f, 0.0f, 0.0f});
    dead->hazzardLifeController->dead = true;
    GameObject* rock = GameObject::Create("Rock");
    zone->OnTriggerEnter(Of(dead));
    zone->OnTriggerEnter(*rock->AddComponent<engine::SphereCollider>());
    EXPECT_FALSE(dead->IsFrozen());
    EXPECT_TRUE(zone->currentFreezedHazzards.empty());
    EXPECT_EQ(zone->transform()->parent(), nullptr);
}

// After its lifetime the zone releases what it holds, leaves the registry and is free in its
// pool again.
TEST_F(FreezeZone, ExpiryReleasesUnregistersAndGoesBackToThePool) {
    ZBFreezeZone* zone = Place({0.0f, 0.0f, 0.0f});
    ZBPhysicsHazard* held = Hazard({0.2f, 0.0f, 0.0f});
    zone->OnTriggerEnter(Of(held));
    zone->transform()->SetParent(nullptr, true);
    zone->FixedTick(zbtest::Step(kDt));
    zone->FixedTick(zbtest::Step(kDt));
    EXPECT_TRUE(held->IsFrozen());
    EXPECT_TRUE(zone->gameObject()->activeSelf());
    zone->FixedTick(zbtest::Step(kDt));  // the timer has reached the lifetime
    EXPECT_FALSE(zone->gameObject()->activeSelf());
    EXPECT_FALSE(held->IsFrozen());
    EXPECT_EQ(Registered(), 0);
    const int slot = pool_->GetPoolIdx(zone->transform());
    ASSERT_GE(slot, 0);
    EXPECT_TRUE(pool_->IsIndexFree(slot));

    // A zone placed again starts afresh.
    ZBFreezeZone* again = Place({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(again->timer, 0.0f);
    EXPECT_TRUE(again->currentFreezedHazzards.empty());
    EXPECT_EQ(Registered(), 1);
}

// A zone the level places itself, switched on and off by its events, belongs to no pool: off,
// it lets go and stays hidden, quietly; on again, it is back in the registry.
TEST_F(FreezeZone, AZoneTheLevelPlacedGoesOffAndOnWithoutAPool) {
    GameObject* go = GameObject::Create("LevelZone");
    go->SetActive(false);
    go->AddComponent<engine::SphereCollider>()->isTrigger = true;
    ZBFreezeZone* zone = go->AddComponent<ZBFreezeZone>();
    zone->useLifeTime = false;
    zone->JoinLevel(root_);
    go->SetActive(true);
    zone->pools = GameObject::Create("LevelPools")->AddComponent<ZBGeneralPoolManager>();  // no zone pool
    ZBPhysicsHazard* held = Hazard({0.2f, 0.0f, 0.0f});
    zone->OnTriggerEnter(Of(held));
    for (int i = 0; i < 40; ++i) zone->FixedTick(zbtest::Step(kDt));
    EXPECT_TRUE(held->IsFrozen()) << "no lifetime: it holds until switched off";
    zone->transform()->SetParent(nullptr, true);
    go->SetActive(false);
    EXPECT_FALSE(held->IsFrozen());
    EXPECT_EQ(Registered(), 0);
    EXPECT_FALSE(go->activeSelf());
    go->SetActive(true);
    EXPECT_EQ(Registered(), 1);
    EXPECT_TRUE(zone->currentFreezedHazzards.empty());
}

// A zone riding on a hazard that goes away goes with it: the hazard's deactivation disables
// the zone, which lets go of the others it held.
TEST_F(FreezeZone, AZoneWhoseCarrierGoesAwayEndsWithIt) {
    ZBFreezeZone* zone = Place({0.0f, 0.0f, 0.0f});
    ZBPhysicsHazard* carrier = Hazard({0.0f, 0.0f, 0.0f});
    ZBPhysicsHazard* held = Hazard({0.2f, 0.0f, 0.0f});
    zone->OnTriggerEnter(Of(carrier));
    zone->OnTriggerEnter(Of(held));
    ASSERT_EQ(zone->transform()->parent(), carrier->transform());
    carrier->gameObject()->SetActive(false);
    EXPECT_FALSE(held->IsFrozen());
    EXPECT_EQ(Registered(), 0);
}

}  // namespace
