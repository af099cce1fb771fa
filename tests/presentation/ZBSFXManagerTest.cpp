/*
 * Checks how the sound manager shares a pool of three players among the sounds asked of it. The
 * fixture resets the audio system and builds a one-second clip and a manager; the test then fills
 * the pool, reuses a stopped player, overruns the full pool and lets it fall silent. The test
 * advances audio time itself, so its earlier sounds are all still playing when the pool overflows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "presentation/ZBSFXManager.h"
#include "support/EngineFixture.h"

namespace {

class SFXPool : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioSystem::Reset();
        clip_ = engine::AudioClip::Create("Tone", 22050, 1, 22050);  // one second
        const std::vector<float> samples(22050, 0.5f);
        clip_->SetData(samples.data(), samples.size());
        sfx_ = engine::GameObject::Create("SFXManager")->AddComponent<ZBSFXManager>();
        sfx_->poolSize = 3;
    }
    // The clip outlives both steps, because gtest destroys the fixture's members only after
    // TearDown.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::AudioSystem::Reset();
    }
    std::unique_ptr<engine::AudioClip> clip_;
    ZBSFXManager* sfx_ = nullptr;
};

TEST_F(SFXPool, ASoundTakesAFreePlayerAtItsPlaceAndAFullPoolCutsTheOldest) {
    for (int i = 0; i < 3; ++i) sfx_->PlayClip(clip_.get(), engine::Vector3(float(i), 0, 0), 1.0f, 0.0f);
    ASSERT_EQ(sfx_->Players().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const engine::AudioSource* p = sfx_->Players()[i].Get();
        EXPECT_TRUE(p->isPlaying()) << i;
        EXPECT_FLOAT_EQ(p->transform()->position().x, float(i)) << i;
    }
    // A player freed early takes the next sound; then, all busy, the one started first is cut.
    sfx_->Players()[1]->Stop();
    sfx_->PlayClip(clip_.get(), engine::Vector3(4, 0, 0), 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(sfx_->Players()[1]->transform()->position().x, 4.0f);
    // Player 1 was restarted for the sound at 4, so the oldest start is now player 0's.
    sfx_->PlayClip(clip_.get(), engine::Vector3(9, 0, 0), 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(sfx_->Players()[0]->transform()->position().x, 9.0f);
    EXPECT_FLOAT_EQ(sfx_->Players()[0]->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(sfx_->Players()[1]->transform()->position().x, 4.0f);
    EXPECT_FLOAT_EQ(sfx_->Players()[2]->transform()->position().x, 2.0f);
    // Once silent, a player is free again, and the pool does not grow.
    for (int i = 0; i < 60; ++i) engine::AudioSystem::Advance(0.05f, 0.05f);
    // The 60 steps of 0.05 s make 3 s, well past the one-second clip, so all three players are
    // free and the first one is taken.
    sfx_->PlayClip(clip_.get(), engine::Vector3(5, 0, 0), 1.0f, 0.0f);
    EXPECT_EQ(sfx_->Players().size(), 3u);
    EXPECT_FLOAT_EQ(sfx_->Players()[0]->transform()->position().x, 5.0f);
    sfx_->PlayClip(nullptr, engine::Vector3(7, 0, 0), 1.0f, 0.0f);  // no clip: nothing
    // Three plays to fill the pool, then those at 4, 9 and 5; the call without a clip is not
    // counted.
    EXPECT_EQ(sfx_->playsRequested, 6);
}

}  // namespace
