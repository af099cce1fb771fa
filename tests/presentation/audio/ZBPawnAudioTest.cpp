/*
 * Plays a pawn model's cues through ZBPawnAudio and reads back what the controllers, their sources
 * and the pooled sound manager did. SetUp fills the cue fields, each test calls the play methods
 * directly, and Frames moves the sound on so that clips run and end. The death count that lowers
 * some voices is read from team 0's stats on the dormant root, so a test writes the stats first
 * and then passes Deaths() into the call.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level_objects/ZBLevelContext.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "presentation/audio/ZBSFXManager.h"
#include "support/AudioRig.h"
#include "support/DormantRoot.h"

namespace {

// A pawn model's cues, each a controller of one clip, under a dormant level root whose team 0
// the tests kill pawns of.
class PawnAudio : public zbtest::AudioRig {
protected:
    void SetUp() override {
        AudioRig::SetUp();
        root = zbtest::CreateDormantRoot();
        // The tests write to teamStats[0], so the one entry has to exist before they run.
        root->gameStats->teamStats.assign(1, ZBTeamStats());
        pawns = zbtest::CreateDormantPawnManager(root);
        engine::GameObject* pawn = engine::GameObject::Create("PawnLook");
        pawn->transform()->SetPosition(engine::Vector3(3, 0, 4));
        audio = pawn->AddComponent<ZBPawnAudio>();
        audio->internalSFX = Controller("Internal");
        audio->fallDownAudio = Controller("FallDown");
        audio->hitVoiceAudio = Controller("HitVoice", 0.5f);
        audio->jumpAudio = Controller("Jump");
        audio->spellIdleAudio = Controller("SpellIdle");
        audio->characterAirAudios = {engine::Ref<ZBAudioDefinition>(Definition("Air", 80.0f))};
        audio->landAudios = {engine::Ref<ZBAudioDefinition>(Definition("Land"))};
        // Volumes are set out of 100 and reach the source as a fraction: 80 becomes 0.8. It equals
        // the "Air" volume, so one table of expected values serves both voices.
        audio->fallDownAudio->audios[0]->Volume = 80.0f;
    }
    void TearDown() override {
        // Cleared before the base teardown, so that the level context does not go on naming this
        // test's root.
        ZBLevelContext::Current().gameManager = nullptr;
        AudioRig::TearDown();
    }

    int Deaths() const { return ZBPawnAudio::TeamZeroDeaths(pawns); }

    ZBGameManager* root = nullptr;
    ZBPawnManager* pawns = nullptr;
    ZBPawnAudio* audio = nullptr;
};

TEST_F(PawnAudio, FallingVoicesAreLoweredFromTheFourthDeathOnward) {
    // Indexed by the death count: 3 deaths still give the full 0.8, the fourth brings it to 0.2, a
    // quarter of that.
    const float expected[] = {0.8f, 0.8f, 0.8f, 0.8f, 0.2f, 0.2f};
    for (int deaths = 0; deaths < 6; ++deaths) {
        root->gameStats->teamStats[0].cumulativeDeadPlodlets = deaths;
        audio->PlayAirCharacterAudio(Deaths());
        EXPECT_FLOAT_EQ(audio->internalSFX->Source()->volume, expected[deaths]) << deaths;
        EXPECT_EQ(audio->internalSFX->Source()->clipName(), "Air");
        audio->PlayFallDownSound(Deaths());
        EXPECT_FLOAT_EQ(audio->fallDownAudio->Source()->volume, expected[deaths]) << deaths;
        Frames(8);  // both clips end
    }
    // Special pawns count too; with lowering off nothing changes.
    root->gameStats->teamStats[0].cumulativeDeadPlodlets = 2;
    // 2 plodlets and 2 special pawns add up to 4; neither count alone would reach the limit.
    root->gameStats->teamStats[0].cumulativeDeadSpecialPawns = 2;
    audio->PlayAirCharacterAudio(Deaths());
    EXPECT_FLOAT_EQ(audio->internalSFX->Source()->volume, 0.2f);
    audio->mustDecreaseVolume = false;
    // Same four deaths, yet back at 0.8: the lowering is worked out for each play and not kept in
    // the definition.
    audio->PlayAirCharacterAudio(Deaths());
    EXPECT_FLOAT_EQ(audio->internalSFX->Source()->volume, 0.8f);
}

TEST_F(PawnAudio, AGuardedCueStillPlayingDropsTheRequestAndAJumpAlwaysOverlaps) {
    // Jumps overlap: two at once sound louder than one.
    audio->jumpAudio->audios[0]->Volume = 30.0f;
    audio->PlayJumpSound();
    device_.Clear();
    Frames(1);
    const float one = device_.Peak();
    // Gives the single jump time to run out, so that the next peak is that of the pair alone.
    Frames(10);
    audio->PlayJumpSound();
    audio->PlayJumpSound();
    device_.Clear();
    Frames(1);
    EXPECT_GT(one, 0.0f);
    // Had the second jump been dropped or had it replaced the first, the peak would stay near that
    // of one; 1.5 lies between that and a full doubling.
    EXPECT_GT(device_.Peak(), 1.5f * one);
    Frames(10);

    audio->PlayHitVoiceSound();
    Frames(3);
    const float into = audio->hitVoiceAudio->Source()->time();
    ASSERT_GT(into, 0.05f);
    audio->PlayHitVoiceSound();  // dropped: the voice runs on, not restarted
    // A restart would put the time back near 0, below the 0.05 required above. Equality is allowed
    // because no frame passes between the two readings.
    EXPECT_GE(audio->hitVoiceAudio->Source()->time(), into);
    Frames(20);
    ASSERT_FALSE(audio->hitVoiceAudio->IsPlaying());
    // The guard looks at whether the cue is sounding, not at whether it has played before, so an
    // ended voice can be asked for again.
    audio->PlayHitVoiceSound();
    EXPECT_TRUE(audio->hitVoiceAudio->IsPlaying());

}

TEST_F(PawnAudio, DeathSoundsGoByDamageTypeAndOthersAreSilent) {
    ZBAudioController* drown = Controller("Drown");
    ZBAudioController* squash = Controller("Squash");
    // Fall is listed twice with different cues, so the counters below tell which record the lookup
    // takes.
    audio->deadTypeAudios = {{ZBDamageType::Fall, drown}, {ZBDamageType::Roller, squash}, {ZBDamageType::Fall, squash}};
    audio->PlayDeadSoundByType(ZBDamageType::Shark);
    EXPECT_EQ(drown->oneShotsRequested + squash->oneShotsRequested, 0);
    audio->PlayDeadSoundByType(ZBDamageType::Fall);  // the first record of the type
    EXPECT_EQ(drown->oneShotsRequested, 1);
    EXPECT_EQ(squash->oneShotsRequested, 0);
    audio->PlayDeadSoundByType(ZBDamageType::Fall);  // still playing
    EXPECT_EQ(drown->oneShotsRequested, 1);
    // A cue the model lacks is silent.
    audio->PlayAttackSound();
    audio->PlayGrabPlanksSound();
}

TEST_F(PawnAudio, PooledCuesPlayAtThePawnAndTheSkeletonIdleWaits) {
    ZBSFXManager* sfx = ZBSFXManager::GetInstance();
    ASSERT_NE(sfx, nullptr);
    audio->PlayLandAudio();
    ASSERT_EQ(sfx->activeAudios.size(), 1u);
    EXPECT_EQ(sfx->activeAudios[0]->Source()->clipName(), "Land");
    // The 4 is the z given to the pawn in SetUp; a pooled sound left at the origin would read 0.
    EXPECT_FLOAT_EQ(sfx->activeAudios[0]->transform()->position().z, 4.0f);

    // The wait of 0.5 ends somewhere between the 12th and the 18th frame, hence one check on each
    // side of it.
    audio->StartRoutine(audio->PlaySpellSkeletonIdleSound(0.5f));
    Frames(12);
    EXPECT_FALSE(audio->spellIdleAudio->IsPlaying());
    Frames(6);
    EXPECT_TRUE(audio->spellIdleAudio->IsPlaying());
    // Already playing: ends at once.
    audio->StartRoutine(audio->PlaySpellSkeletonIdleSound(0.0f));
    EXPECT_TRUE(audio->spellIdleAudio->IsPlaying());
}

}  // namespace
