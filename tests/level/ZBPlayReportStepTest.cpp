#include <gtest/gtest.h>

#include <cmath>

#include "board/ZBGroundDynamic.h"
#include "core/HashChain.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "level/ZBGameManager.h"
#include "level/ZBLevelContext.h"
#include "level/ZBPlayReport.h"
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

}  // namespace
}  // namespace zbtest
