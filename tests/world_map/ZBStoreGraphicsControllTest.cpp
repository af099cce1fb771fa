#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"
#include "world_map/ZBStoreGraphicsControll.h"

namespace zbtest {
namespace {

class StoreGraphics : public EngineFixture {};

// The progress fill is a particle system's time, following the store's share by a second a
// second and landing on it; the collect burst plays only when asked.
TEST_F(StoreGraphics, TheProgressParticlesFollowTheStoresShareAndCollectBurstsOnce) {
    engine::GameObject* go = engine::GameObject::Create("Workshop");
    auto* look = go->AddComponent<ZBStoreGraphicsControll>();
    auto* progress = engine::GameObject::Create("Progress")->AddComponent<engine::ParticleSystem>();
    auto* collect = engine::GameObject::Create("Collect")->AddComponent<engine::ParticleSystem>();
    collect->main.playOnAwake = false;
    collect->Stop();
    look->Tick(0.1f);  // no progress system named: nothing to follow
    EXPECT_EQ(look->currentStorePercent, 0.0f);
    look->particlesProgress = progress;
    look->particleCollectStore = collect;

    look->UpdateGraphics(0.0f, 0.25f, true);
    EXPECT_EQ(look->storePercent, 0.25f);
    const struct {
        float dt, shown;
    } steps[] = {{0.1f, 0.1f}, {0.1f, 0.2f}, {0.1f, 0.25f}, {0.1f, 0.25f}};
    for (const auto& s : steps) {
        look->Tick(s.dt);
        EXPECT_FLOAT_EQ(look->currentStorePercent, s.shown);
        EXPECT_FLOAT_EQ(progress->time(), s.shown);
    }
    look->UpdateGraphics(0.0f, 0.05f, true);  // a share going back walks back
    look->Tick(0.1f);
    EXPECT_FLOAT_EQ(look->currentStorePercent, 0.15f);

    EXPECT_FALSE(collect->isPlaying());
    look->CollectStore();
    EXPECT_TRUE(collect->isPlaying());
}

}  // namespace
}  // namespace zbtest
