/*
 * Exercises random and sequential clip choice, held sounds, volume overrides, the effects pool,
 * ground sounds, and the mixer's mutes and snapshots. The fixture builds definitions and hangs
 * them on controllers; a test then sets the remaining fields, calls Init where the behaviour
 * depends on it, and advances simulated time with Frames. Results are read back at several depths:
 * the state of the AudioSource, the stored preferences, the mixer's parameters in decibels, and
 * the peak of what the device rendered. The managers are singletons reached through static
 * getters, so the order of setup matters: a stored mute or a transition time has to be in place
 * before the step that reads it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ZBPrefs.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "core/ZBAppContext.h"
#include "core/ZBStepEvents.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBAudioStepReader.h"
#include "presentation/audio/ZBAudioDefinition.h"
#include "presentation/audio/ZBAudioManager.h"
#include "presentation/audio/ZBEnvironmentAudios.h"
#include "presentation/audio/ZBSFXManager.h"
#include "support/AudioRig.h"

namespace {

using engine::Application;


// The audio rig, with definitions of a given clip at a third of full volume and controllers
// left for the test to set up.
class Audio : public zbtest::AudioRig {
protected:
    // The fixture keeps ownership through defs_. The raw pointer handed out stays valid when the
    // vector grows, because growing moves the unique_ptrs and not the definitions they point to.
    // Volume is in percent, so 80 reaches the source as 0.8.
    ZBAudioDefinition* Definition(engine::AudioClip* clip, float volume = 33.0f) {
        defs_.push_back(std::make_unique<ZBAudioDefinition>());
        defs_.back()->audioRef = clip;
        defs_.back()->Volume = volume;
        defs_.back()->SpatialBlend = 0.0f;
        return defs_.back().get();
    }
    // Makes a fresh definition per name, in the order given, so position i in the result is the
    // idx the tests expect from a controller that uses the list.
    std::vector<engine::Ref<ZBAudioDefinition>> Definitions(std::initializer_list<const char*> names) {
        std::vector<engine::Ref<ZBAudioDefinition>> out;
        for (const char* name : names) out.emplace_back(Definition(Clip(name)));
        return out;
    }
    // Turns playOnAwake off on the source, so that a sound heard later comes from the controller.
    // Init is left out on purpose: settings such as the override threshold or the automatic player
    // go in first.
    ZBAudioController* Controller(const char* name, std::vector<engine::Ref<ZBAudioDefinition>> audios) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        auto* controller = go->AddComponent<ZBAudioController>();
        controller->audios = std::move(audios);
        return controller;
    }
};

TEST_F(Audio, ARandomPickNeverRepeatsTheLastClipAndALoneClipAlwaysPlays) {
    ZBAudioController* three = Controller("Three", Definitions({"A", "B", "C"}));
    // The controller holds references to the fixture's definitions, so these changes reach the
    // sounds it plays. Upper pitch 120 percent becomes 1.2 on the source, the top of the range
    // checked after the loop.
    for (auto& d : three->audios) {
        d->randomPitch = true;
        d->pitch2 = 120.0f;
    }
    // Taken before Init, so that a draw from the shared stream during Init would show up as well
    // as one during the plays.
    const engine::RandomState shared = engine::Random::State();
    three->Init();
    std::string last = three->Source()->clipName();
    int seen[3] = {};
    for (int i = 0; i < 60; ++i) {
        three->PlayRandomSound();
        const std::string now = three->Source()->clipName();
        EXPECT_NE(now, last) << "play " << i;
        // The clip names are single letters, so the first character gives the slot: "B" counts in
        // seen[1].
        ++seen[now[0] - 'A'];
        last = now;
    }
    // Sixty plays over three clips average 20 each. The bound of 5 catches a clip that is starved
    // without tripping on ordinary random spread.
    for (int n : seen) EXPECT_GT(n, 5);
    // Picks and pitches come from the sounds' own stream: the shared one, which gameplay
    // reads in places, has not moved.
    EXPECT_EQ(engine::Random::State(), shared);
    EXPECT_GE(three->Source()->pitch, 1.0f);
    EXPECT_LE(three->Source()->pitch, 1.2f);

    // With one clip there is nothing else to choose, so the rule against repeats has to give way
    // rather than leave the controller silent.
    ZBAudioController* one = Controller("One", Definitions({"Solo"}));
    one->Init();
    for (int i = 0; i < 3; ++i) {
        one->PlayRandomSound();
        EXPECT_EQ(one->Source()->clipName(), "Solo");
        EXPECT_TRUE(one->IsPlaying());
    }
}

// A held sound the step asks for again while it plays goes on from where it is; a stop ends it,
// and a stop of a silent one does nothing.
TEST_F(Audio, AHeldSoundStartsUnlessItPlaysAndStopsOnItsCue) {
    ZBAudioController* cheer = Controller("Cheer", Definitions({"Cheer"}));
    cheer->Init();
    // Sends one held-sound event through the step reader, the way a step would deliver it: true
    // asks for the sound, false stops it.
    const auto cue = [&](bool on) {
        ZBStepEvents events;
        events.sounds.push_back(ZBStepSound::HeldOf(cheer, on));
        ZBAudioStepReader::Read(events, nullptr, nullptr);
    };
    cue(false);
    EXPECT_FALSE(cheer->IsPlaying());
    cue(true);
    ASSERT_TRUE(cheer->IsPlaying());
    // Three frames are 0.1 s, half of the 0.2 s clip, so the sound is still running when it is
    // asked for again.
    Frames(3);
    const float into = cheer->Source()->time();
    ASSERT_GT(into, 0.0f);
    cue(true);
    EXPECT_TRUE(cheer->IsPlaying());
    // No frame passes between the two readings, so the time must be identical; a restart would
    // have put it back to 0.
    EXPECT_FLOAT_EQ(cheer->Source()->time(), into) << "started again";
    cue(false);
    EXPECT_FALSE(cheer->IsPlaying());
}

// Both controllers get the same name and the same definitions, and are expected to end up in one
// shared entry. Its sequence then replaces the random choice as soon as a second controller has
// joined.
TEST_F(Audio, ControllersSharingAKeyTakeTurnsThroughOneSequence) {
    const auto audios = Definitions({"A", "B", "C", "D"});
    ZBAudioController* left = Controller("Scream", audios);
    left->Init();
    left->ActivateNoRepeatingSounds();
    // Alone under its key it still picks at random, and never the same clip twice running.
    left->PlayRandomSound();
    const std::string first = left->Source()->clipName();
    left->PlayRandomSound();
    EXPECT_NE(left->Source()->clipName(), first);

    ZBAudioController* right = Controller("Scream", audios);
    right->Init();
    right->ActivateNoRepeatingSounds();
    right->ActivateNoRepeatingSounds();  // joining twice lists it once
    ASSERT_EQ(ZBRandomNoRepeatingAudioController::Get()->dataAudios.size(), 1u);
    EXPECT_EQ(ZBRandomNoRepeatingAudioController::Get()->dataAudios[0].randomAudioControllers.size(), 2u);
    std::vector<int> order;
    for (int i = 0; i < 6; ++i) {
        // Even turns go to left and odd turns to right. The index runs on across the pair: left
        // plays 0, 2, 0 and right plays 1, 3, 1, with the wrap after the fourth clip.
        ZBAudioController* c = i % 2 ? right : left;
        c->PlayRandomSound();
        order.push_back(c->idx);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    EXPECT_FALSE(ZBRandomNoRepeatingAudioController::Get()->EnoughAudioControllers(""));
    // A key that nobody has joined yields index 0, which is a usable first entry and not an error
    // value.
    EXPECT_EQ(ZBRandomNoRepeatingAudioController::Get()->SelectNextAudio("Nobody", left), 0);
    // A scene change empties the round-robin; the singleton itself lives on.
    ZBRandomNoRepeatingAudioController* pool = ZBRandomNoRepeatingAudioController::Get();
    ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/CinematicPlayer").errors.empty());
    EXPECT_EQ(ZBRandomNoRepeatingAudioController::Get(), pool);
    EXPECT_TRUE(pool->dataAudios.empty());
}

TEST_F(Audio, VolumeOverridesApplyToTheRightPlays) {
    // The lasting override starts once the count of plays since Init exceeds its threshold.
    ZBAudioController* c = Controller("Voice", {engine::Ref<ZBAudioDefinition>(Definition(Clip("V"), 80.0f))});
    c->mustChangeVolumeFromThis = true;
    c->newLevelVolumeFromThis = 20.0f;
    c->changeVolumeAfterAmountPlays = 3;
    c->Init();
    std::vector<float> volumes;
    for (int i = 0; i < 6; ++i) {
        c->PlayRandomSound();
        volumes.push_back(c->Source()->volume);
    }
    // The fourth play still meets a count of 3, which does not exceed the threshold of 3; the
    // fifth meets 4 and gets 20 percent. The vectors compare exactly, without the tolerance of
    // EXPECT_FLOAT_EQ.
    EXPECT_EQ(volumes, (std::vector<float>{0.8f, 0.8f, 0.8f, 0.8f, 0.2f, 0.2f}));
    c->Restart();  // counts from zero again
    c->PlayRandomSound();
    EXPECT_FLOAT_EQ(c->Source()->volume, 0.8f);

    // The one-time override covers the next configuration only.
    ZBAudioController* once = Controller("Once", {engine::Ref<ZBAudioDefinition>(Definition(Clip("O"), 80.0f))});
    // Given in percent like the definition's own volume. The first play uses 50 and consumes the
    // override, so the second falls back to the definition's 80.
    once->ChangeVolumeNextAudio(50.0f);
    once->PlayRandomSound();
    EXPECT_FLOAT_EQ(once->Source()->volume, 0.5f);
    once->PlayRandomSound();
    EXPECT_FLOAT_EQ(once->Source()->volume, 0.8f);
}

TEST_F(Audio, APlayOnAwakeSoundStartsAtOnceAndTheAutomaticPlayerKeepsTheSourceBusy) {
    auto audios = Definitions({"A", "B"});
    for (auto& d : audios) d->PlayOnAwake = true;
    ZBAudioController* c = Controller("Birds", audios);
    // Set before Init, because the automatic player is expected to be running as soon as Init
    // returns.
    c->playOtherAudioOnFinish = true;
    c->Init();
    EXPECT_TRUE(c->IsPlaying());
    EXPECT_TRUE(c->AutomaticPlayerRunning());
    // Each 0.2 s clip ends and the player starts the other clip on the next frame.
    std::string last = c->Source()->clipName();
    int changes = 0;
    bool wasSilent = false;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const bool silent = !c->IsPlaying();
        // One silent frame between clips is allowed, since the player may notice the end a frame
        // late. Two in a row would mean that it missed the end.
        EXPECT_FALSE(silent && wasSilent) << "silent two frames running at " << i;
        wasSilent = silent;
        if (c->Source()->clipName() != last) ++changes;
        last = c->Source()->clipName();
    }
    // Thirty frames are 1 s. A 0.2 s clip takes 6 frames and perhaps one of silence, which gives
    // about four changes; asking for 3 leaves some slack.
    EXPECT_GE(changes, 3);
    // Inactive, it ends.
    c->gameObject()->SetActive(false);
    // The player gets one frame in which to find its object inactive and finish.
    Frames(1);
    EXPECT_FALSE(c->AutomaticPlayerRunning());
}

// Percent fields are divided by 100 on their way to the source, so 150 becomes 1.5 and a pan of
// -40 becomes -0.4. Priority, Spread and MaxDistance pass through unchanged.
TEST_F(Audio, ConfigureAudioAppliesEveryPercentField) {
    ZBAudioDefinition* d = Definition(Clip("Cfg"), 50.0f);
    d->Priority = 7;
    d->Pitch = 150.0f;
    d->StereoPan = -40.0f;
    d->SpatialBlend = 25.0f;
    d->DopplerLevel = 200.0f;
    d->Spread = 90.0f;
    d->Loop = true;
    d->RollOffType = ZBAudioRollOff::Linear;
    d->MaxDistance = 30.0f;
    // The list is empty because ConfigureAudio works from the definition it is given. It also
    // remembers that definition, which the last check reads.
    ZBAudioController* c = Controller("Cfg", {});
    c->ConfigureAudio(d);
    const engine::AudioSource* s = c->Source();
    EXPECT_EQ(s->clipName(), "Cfg");
    EXPECT_EQ(s->priority, 7);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_FLOAT_EQ(s->pitch, 1.5f);
    EXPECT_FLOAT_EQ(s->panStereo, -0.4f);
    EXPECT_FLOAT_EQ(s->spatialBlend, 0.25f);
    EXPECT_FLOAT_EQ(s->dopplerLevel, 2.0f);
    EXPECT_FLOAT_EQ(s->spread, 90.0f);
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(s->rolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(s->maxDistance, 30.0f);
    EXPECT_EQ(c->lastZBAudioDefinition.Get(), d);
}

// Playing takes a controller from the pool and appends it to activeAudios; Tick hands back those
// whose sound has ended. The test follows two short sounds and a loop through that cycle and uses
// the pool's count to tell reuse from creation.
TEST_F(Audio, ThePoolReusesAControllerOnlyAfterItsClipHasEnded) {
    ZBSFXManager* sfx = ZBSFXManager::GetInstance();
    ASSERT_NE(sfx, nullptr);
    const auto steps = Definitions({"StepA", "StepB"});
    sfx->PlayRandomSFX(steps, engine::Vector3(1, 0, 0));
    sfx->PlayRandomSFX(steps, engine::Vector3(2, 0, 0));
    ASSERT_EQ(sfx->activeAudios.size(), 2u);
    ZBAudioController* a = sfx->activeAudios[0].Get();
    ZBAudioController* b = sfx->activeAudios[1].Get();
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(b->transform()->position().x, 2.0f);
    EXPECT_TRUE(a->IsPlaying() && b->IsPlaying());

    // Still sounding: a tick keeps both out, and a third sound gets a new controller.
    Frames(2);
    sfx->Tick();
    EXPECT_EQ(sfx->activeAudios.size(), 2u);
    // The clip lasts 0.1 s, shorter than the steps. If looping were ignored, it would be over by
    // the later tick and go back with them.
    ZBAudioDefinition* loop = Definition(Clip("Hum", 0.1f));
    loop->Loop = true;
    sfx->PlaySFX(loop, engine::Vector3(3, 0, 0));
    ZBAudioController* c = sfx->activeAudios[2].Get();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    // The count covers controllers in use and idle alike: it stays at 3 below, after two of them
    // have been returned.
    EXPECT_EQ(sfx->Pool().Count(), 3);

    // Past the 0.2 s clips both come back in one tick, inactive; the loop stays out until stopped.
    Frames(6);
    // Two neighbouring entries leave the list in the same tick, so the removal must not skip the
    // one that moves up into a freed place.
    sfx->Tick();
    ASSERT_EQ(sfx->activeAudios.size(), 1u);
    EXPECT_EQ(sfx->activeAudios[0].Get(), c);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    sfx->PlaySFX(steps[0].Get(), engine::Vector3(4, 0, 0));
    EXPECT_EQ(sfx->Pool().Count(), 3);  // reused, not made
    EXPECT_TRUE(sfx->activeAudios[1].Get() == a || sfx->activeAudios[1].Get() == b);
    // A stopped loop counts as ended, so the next tick returns it and leaves just the step sound
    // that was started last.
    c->Stop();
    sfx->Tick();
    EXPECT_EQ(sfx->activeAudios.size(), 1u);

    engine::LogCapture log;
    sfx->debugWarnings = true;
    sfx->PlaySFX(nullptr, engine::Vector3());
    // An empty list has nothing to pick from. Like the null definition before it, it must leave
    // activeAudios as it was.
    sfx->PlayRandomSFX({}, engine::Vector3());
    EXPECT_TRUE(log.Contains("the audio that you are trying to play is null"));
    EXPECT_EQ(sfx->activeAudios.size(), 1u);
}

TEST_F(Audio, AGroundWithoutSoundsNamesItsKind) {
    ZBEnvironmentAudios* env = ZBEnvironmentAudios::Get();
    ASSERT_NE(env, nullptr);
    env->PlayAudioByGroundType(GroundSoundType::WOOD, engine::Vector3(0, 0, 5));
    ASSERT_EQ(ZBSFXManager::GetInstance()->activeAudios.size(), 1u);
    EXPECT_EQ(ZBSFXManager::GetInstance()->activeAudios[0]->Source()->clipName(), "Wood");
    // Takes the entry for ROCK out of the table, so that the lookup below fails and the message
    // has to spell out the kind by name.
    std::erase_if(env->environmentAudios, [](const auto& r) { return r.groundSoundType == GroundSoundType::ROCK; });
    engine::LogCapture log;
    env->PlayAudioByGroundType(GroundSoundType::ROCK, engine::Vector3());
    EXPECT_TRUE(log.Contains("Environment audios for type [ROCK] not found"));
    EXPECT_EQ(ZBSFXManager::GetInstance()->activeAudios.size(), 1u);
    // The table was edited in place. Emptying the resource cache makes assets loaded through it be
    // read afresh next time, without this edit.
    engine::Resources::ClearCache();
}

TEST_F(Audio, MutesPersistInThePreferencesAndDriveTheMixer) {
    ZBAudioManager* manager = ZBAudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    engine::AudioMixer* mixer = manager->audioMixer.Get();
    ASSERT_NE(mixer, nullptr);
    float db = 0.0f;
    ZBAudioManager::SetMute(true);
    // Reads the preferences back from storage, so the next check shows that SetMute saved the
    // value and did not just change it in memory. The default of -1 tells a missing key from a
    // stored 0.
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt(ZBPrefs::AUDIO_MUSIC_MUTE, -1), 1);
    EXPECT_TRUE(ZBAudioManager::GetMute());
    for (const char* name : {"MusicVolume", "VOVolume"}) {
        ASSERT_TRUE(mixer->GetFloat(name, db)) << name;
        EXPECT_FLOAT_EQ(db, -80.0f) << name;
    }
    ASSERT_TRUE(mixer->GetFloat("SFXGameVolume", db));
    EXPECT_FLOAT_EQ(db, 0.0f);  // the effects are not touched
    // Unmuted, the groups go back to the snapshot's volumes.
    ZBAudioManager::SetMute(false);
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt(ZBPrefs::AUDIO_MUSIC_MUTE, -1), 0);
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    // Music comes back to -6 dB while the voices come back to 0, so unmuting cannot simply write
    // the same level to both.
    EXPECT_FLOAT_EQ(db, -6.0f);
    ASSERT_TRUE(mixer->GetFloat("VOVolume", db));
    EXPECT_FLOAT_EQ(db, 0.0f);
}

TEST_F(Audio, StoredEffectsMuteSilencesEffectsFromTheFirstFrame) {
    // Stored before the manager is first asked for in this test, so the mute has to come from the
    // preferences and not from a call to the manager.
    engine::Prefs::SetInt(ZBPrefs::AUDIO_SFX_MUTE, 1);
    ASSERT_TRUE(engine::Prefs::Save());
    ZBAudioManager* manager = ZBAudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(ZBAudioManager::GetMuteSFX());
    Frames(1);  // the manager starts
    ZBSFXManager::GetInstance()->PlaySFX(Definition(Clip("Bang", 0.5f), 100.0f), engine::Vector3());
    // Drops what has been rendered so far, so that Peak covers just the frames that follow.
    device_.Clear();
    Frames(5);
    // The peak must be exactly zero. Used as a plain gain, -80 dB is 0.0001 and would leave a
    // trace of the sound, so that level has to mean full silence.
    EXPECT_EQ(device_.Peak(), 0.0f);
    // The 0.5 s clip is about a third through at this point. Unmuting must make the sound that is
    // already playing audible, without a new play.
    ZBAudioManager::SetMuteSVFX(false);
    device_.Clear();
    Frames(2);
    EXPECT_GT(device_.Peak(), 0.1f);
}

TEST_F(Audio, ASnapshotChangeMovesTheMixOverItsSeconds) {
    ZBAudioManager* manager = ZBAudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->transitionToOpenChestSnapshotTime = 0.3f;
    Frames(1);  // started: the default snapshot, music at -6 dB
    // A flat looping tone on the music group, so the peak is the group's gain.
    ZBAudioDefinition* tone = Definition(Clip("Tone", 1.0f), 100.0f);
    tone->Loop = true;
    ZBAudioController* music = Controller("Music", {engine::Ref<ZBAudioDefinition>(tone)});
    music->Source()->outputAudioMixerGroup = manager->audioMixer->FindGroup("Music");
    music->PlaySingleAudio(tone);
    Frames(2);
    device_.Clear();
    Frames(1);
    const float before = device_.Peak();
    // The tone peaks at 0.5, and -6 dB is a factor of about 0.501, so roughly 0.251 is expected.
    EXPECT_NEAR(before, 0.5f * std::pow(10.0f, -6.0f / 20.0f), 1e-3f);

    manager->ChangeSnapShoot(AudioMixerSnapShot::OpenChestInMenuSnapShot);
    device_.Clear();
    Frames(9);  // 0.3 s: the music falls from -6 to -20 dB, linearly in decibels
    // Nine engine frames were rendered since Clear, so this is the number of sample frames in one
    // of them.
    const size_t frame = device_.frameCount() / 9;
    // Halfway the mix sits near -13 dB.
    const float mid = device_.Peak(-1, 4 * frame, 5 * frame);
    EXPECT_LT(mid, 0.5f * std::pow(10.0f, -11.0f / 20.0f));
    EXPECT_GT(mid, 0.5f * std::pow(10.0f, -15.0f / 20.0f));
    device_.Clear();
    Frames(3);
    const float after = device_.Peak();
    EXPECT_NEAR(after, 0.5f * std::pow(10.0f, -20.0f / 20.0f), 1e-3f);
    // Not a snapshot: nothing moves.
    manager->ChangeSnapShoot(static_cast<AudioMixerSnapShot>(9));
    device_.Clear();
    Frames(2);
    EXPECT_NEAR(device_.Peak(), after, 1e-4f);
}

// A group is silent when its switch is off or its mute is stored, and the music side must not
// affect the effects side or the reverse.
TEST_F(Audio, EachSwitchAndStoredMuteSilencesItsOwnGroups) {
    ZBAudioManager* manager = ZBAudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    engine::AudioMixer* mixer = manager->audioMixer.Get();
    ASSERT_NE(mixer, nullptr);
    struct Case {
        bool musicActive, sfxActive, musicMuted, sfxMuted;
        bool musicSilent, sfxSilent;
    };
    // The first four values are the inputs and the last two the expected silence. In the fourth
    // row music is switched off but not muted, and still has to be silent while the effects sound.
    const Case cases[] = {
        {true, true, false, false, false, false}, {true, true, true, false, true, false},
        {true, true, false, true, false, true},   {false, true, false, false, true, false},
        {true, false, false, false, false, true}, {false, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        engine::Prefs::SetInt(ZBPrefs::AUDIO_MUSIC_MUTE, c.musicMuted ? 1 : 0);
        engine::Prefs::SetInt(ZBPrefs::AUDIO_SFX_MUTE, c.sfxMuted ? 1 : 0);
        manager->musicActive = c.musicActive;
        manager->sfxActive = c.sfxActive;
        manager->UpdateMusicMixer(ZBAudioManager::GetMute());
        manager->UpdateSFXVolume(ZBAudioManager::GetMuteSFX());
        // An ASSERT that fails in here leaves the lambda and not the test, so the remaining
        // parameters and cases are still checked.
        auto check = [&](const char* name, bool silent) {
            float db = 0.0f;
            ASSERT_TRUE(mixer->GetFloat(name, db)) << name;
            EXPECT_EQ(db == -80.0f, silent) << name << " with music " << c.musicActive << c.musicMuted << " sfx "
                                            << c.sfxActive << c.sfxMuted;
        };
        for (const char* name : {"MusicVolume", "VOVolume"}) check(name, c.musicSilent);
        // VolumeExtraMusic follows the effects switch and mute, in spite of its name.
        for (const char* name : {"SFXMasterVolume", "VolumeExtraMusic", "SFXGameVolume", "SFXMenuVolume"})
            check(name, c.sfxSilent);
    }
}

TEST_F(Audio, SelectionByIndexAndInSequenceStaysInsideTheList) {
    ZBAudioController* c = Controller("Tracks", Definitions({"T0", "T1", "T2"}));
    struct Case {
        int asked, selected;
    };
    // An index outside 0 to 2 falls back to 0 instead of being clamped: 3, one past the end, gives
    // 0 and not 2.
    for (const Case& k : {Case{0, 0}, Case{2, 2}, Case{3, 0}, Case{-1, 0}, Case{99, 0}}) {
        c->SelectSoundByIndex(k.asked);
        EXPECT_EQ(c->idx, k.selected) << k.asked;
    }
    // The last index asked for was 99, which selected 0, so the sequence starts from there and its
    // first step gives 1.
    c->selectionType = SelectionAudioType::secuency;
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        c->SelectNextSound();
        order.push_back(c->idx);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1, 2}));
    c->Restart();
    EXPECT_EQ(c->idx, 0);
    EXPECT_EQ(c->Source()->clipName(), "T2");  // Restart configures before it goes back to the first
}

}  // namespace
