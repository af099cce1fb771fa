#include <gtest/gtest.h>

#include <cmath>

#include "board/ZBGround.h"
#include "board/ZBGroundDynamic.h"
#include "core/HashChain.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "level/ZBPlayReport.h"
#include "level_objects/ZBHarpieHazzard.h"
#include "level_objects/ZBHarpiesZone.h"
#include "level_objects/ZBLinearTrap.h"
#include "level_objects/ZBReactiveZone.h"
#include "level_objects/ZBTrap.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

using engine::Vector3;

// A moving ground in the registry of a level with a dormant root.
class PlayReportStep : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gm_ = CreateDormantRoot();
        engine::GameObject* go = engine::GameObject::Create("Platform");
        go->transform()->SetPosition({3.0f, 1.0f, -2.0f});
        ground_ = go->AddComponent<ZBGroundDynamic>();
        ZBLevelContext::Current().dynamicGrounds.emplace_back(ground_);
    }
    void TearDown() override {
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

    HashChain Chain() {
        HashChain chain;
        const ZBStep step = gm_->MakeStep(0.02f);
        ZBPlayReport::PushStep(*gm_, step, chain);
        return chain;
    }

    ZBGameManager* gm_ = nullptr;
    ZBGroundDynamic* ground_ = nullptr;
};

// The registry's bodies go into the chain by the bits of their pose: the last bit of a
// position or of a rotation is a different run.
TEST_F(PlayReportStep, EveryBitOfAMovingBodysPoseIsInTheChain) {
    const HashChain still = Chain();
    EXPECT_EQ(HashChain::FirstMismatch(still, Chain()), -1) << "the same world records the same";

    engine::Transform& t = *ground_->transform();
    const Vector3 p = t.position();
    t.SetPosition({p.x, std::nextafter(p.y, 2.0f), p.z});
    const HashChain moved = Chain();
    EXPECT_NE(HashChain::FirstMismatch(still, moved), -1) << "one ulp of height";
    EXPECT_EQ(moved.Count(), still.Count());

    t.SetPosition(p);
    EXPECT_EQ(HashChain::FirstMismatch(still, Chain()), -1);
    t.SetRotation(engine::Quaternion::Euler(0.0f, 0.001f, 0.0f));
    EXPECT_NE(HashChain::FirstMismatch(still, Chain()), -1) << "a turn";

    // A body that left the level leaves the chain shorter, not stale.
    engine::DestroyImmediate(ground_->gameObject());
    EXPECT_LT(Chain().Count(), still.Count());
}

// The level's own hazards and switches are in the chain too: a trap that drifts, a harpy that
// changes its mind, a zone that latches, a pen that fills, a ground that leaves the board.
TEST_F(PlayReportStep, TheLevelsHazardsAndSwitchesAreInTheChain) {
    ZBLevelContext& world = ZBLevelContext::Current();
    auto* trap = engine::GameObject::Create("Log")->AddComponent<ZBLinearTrap>();
    world.linearTraps.emplace_back(trap);
    auto* zone = engine::GameObject::Create("Harpies")->AddComponent<ZBHarpiesZone>();
    auto* harpy = engine::GameObject::Create("Harpy")->AddComponent<ZBHarpieHazzard>();
    zone->allHarpies.emplace_back(harpy);
    world.harpiesZones.emplace_back(zone);
    auto* plate = engine::GameObject::Create("Plate")->AddComponent<ZBReactiveZone>();
    world.reactiveZones.emplace_back(plate);
    auto* camp = engine::GameObject::Create("Pen")->AddComponent<ZBCampController>();
    world.camps.emplace_back(camp);
    auto* ground = engine::GameObject::Create("Ground")->AddComponent<ZBGround>();
    world.surfaceGroundTile.emplace_back(ground);

    const HashChain still = Chain();
    EXPECT_EQ(HashChain::FirstMismatch(still, Chain()), -1);
    const auto changed = [&](const char* what, auto change, auto undo) {
        change();
        EXPECT_NE(HashChain::FirstMismatch(still, Chain()), -1) << what;
        undo();
        EXPECT_EQ(HashChain::FirstMismatch(still, Chain()), -1) << what << ", undone";
    };
    engine::Transform& log = *trap->transform();
    changed("the log one ulp along", [&] { log.SetPosition({std::nextafter(0.0f, 1.0f), 0.0f, 0.0f}); },
            [&] { log.SetPosition({}); });
    changed("the harpy chasing", [&] { harpy->state = ZBHarpieStates::TravelingToTarget; },
            [&] { harpy->state = ZBHarpieStates::Waiting; });
    changed("the plate held", [&] { plate->active = true; }, [&] { plate->active = false; });
    changed("the pen filled", [&] { camp->currPawns = 1; }, [&] { camp->currPawns = 0; });
    changed("the pen out of room", [&] { camp->avalibleCamp = !camp->avalibleCamp; },
            [&] { camp->avalibleCamp = !camp->avalibleCamp; });
    changed("the ground gone", [&] { ground->gameObject()->SetActive(false); },
            [&] { ground->gameObject()->SetActive(true); });
}

}  // namespace
}  // namespace zbtest
