/*
 * Plays clips of known values through AudioSystem into a NullAudioDevice that records the mix,
 * then compares the recorded levels and lengths with ones worked out by hand. A test sets up an
 * AudioSource, starts it and calls Frames(), which advances the system in steps of 1600 output
 * frames; voices move on and mixer transitions progress only in these steps. AudioSystem's state
 * is global, so the fixture resets it around each of its tests. The last test leaves the stepping
 * to Application.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using engine::NullAudioDevice;
using engine::Vector3;

constexpr int kRate = AudioSystem::kSampleRate;
constexpr float kFrame = 1.0f / 30.0f;  // 1600 output frames

// Decibels to a linear factor: 0 gives 1, -6 about 0.501 and -20 gives 0.1. Adding decibels is the
// same as multiplying factors.
float Db(float db) { return std::pow(10.0f, db / 20.0f); }

// A clip holding one value throughout, so every mixed frame shows the gain.
std::unique_ptr<AudioClip> Flat(float seconds, float value, int frequency = kRate, int channels = 1) {
    // Rounds to the nearest frame: a quarter second at 22050 Hz is 5512.5 and becomes 5513.
    const int frames = int(std::lround(seconds * float(frequency)));
    auto clip = AudioClip::Create("Flat", frames, channels, frequency);
    std::vector<float> v(size_t(frames * channels), value);
    clip->SetData(v.data(), v.size());
    return clip;
}

// A chain in which Game sits under SFX and SFX under Master, so a voice in Game takes the volume
// of all three. Build() reads the lists, so it comes after they are filled. "Loud" names no
// volumes and leaves SFX at its own 0 dB, while "Quiet" pulls it to -20.
std::unique_ptr<AudioMixer> TwoGroupMixer() {
    auto m = std::make_unique<AudioMixer>();
    m->groups = {{"Master", "", 0.0f}, {"SFX", "Master", 0.0f}, {"Game", "SFX", 0.0f}};
    m->exposedParameters = {{"SFXMasterVolume", "SFX"}, {"SFXGameVolume", "Game"}};
    m->snapshots = {{"Loud", {}}, {"Quiet", {{"SFX", -20.0f}}}};
    m->Build();
    return m;
}

class AudioMixingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioSystem::Reset();
        AudioSystem::SetDevice(&device_);
    }
    // The device goes first, because it is a member of this fixture and the system holds its
    // address. The voice limit is put back by hand since one test lowers it and later tests need
    // it at 64.
    void TearDown() override {
        AudioSystem::SetDevice(nullptr);
        EngineFixture::TearDown();
        AudioSystem::Reset();
        AudioSystem::SetMaxAudibleVoices(64);
    }
    static AudioSource* Source(const char* name, AudioClip* clip = nullptr) {
        GameObject* go = GameObject::Create(name);
        auto* s = go->AddComponent<AudioSource>();
        // Turned off so that a voice starts only where a test calls Play() or PlayOneShot().
        s->playOnAwake = false;
        s->clip = clip;
        return s;
    }
    // Passes the same step as scaled and as unscaled time; tests in which the two differ call
    // Advance() themselves.
    static void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) AudioSystem::Advance(dt, dt);
    }
    NullAudioDevice device_;
};

TEST_F(AudioMixingTest, AOneShotHasItsClipsLengthAndItsVolumeTimesTheGroupsDecibels) {
    struct Case {
        const char* what;
        int frequency;
        float volume, scale, sfxDb, gameDb;
        size_t frames;  // heard
    };
    // The groups' decibels add up: -6 on SFX and -3 on Game make -9 dB, a factor of about 0.355,
    // so the 0.9 clip peaks near 0.319. A quarter second is 12000 output frames whatever the
    // clip's own rate.
    const Case cases[] = {
        {"full", kRate, 1.0f, 1.0f, 0.0f, 0.0f, 12000},
        {"volume and scale", kRate, 0.5f, 0.8f, 0.0f, 0.0f, 12000},
        {"group and parent decibels", kRate, 1.0f, 1.0f, -6.0f, -3.0f, 12000},
        {"resampled from 22050 Hz", 22050, 0.7f, 1.0f, -12.0f, 0.0f, 12000},
    };
    auto mixer = TwoGroupMixer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous case's recording, so spans and peaks count from this shot's first
        // frame.
        device_.Clear();
        auto clip = Flat(0.25f, 0.9f, c.frequency);
        AudioSource* s = Source("Shot");
        s->volume = c.volume;
        s->outputAudioMixerGroup = mixer->FindGroup("Game");
        ASSERT_TRUE(mixer->SetFloat("SFXMasterVolume", c.sfxDb));
        ASSERT_TRUE(mixer->SetFloat("SFXGameVolume", c.gameDb));
        s->PlayOneShot(clip.get(), c.scale);
        EXPECT_TRUE(s->isPlaying());
        Frames(15);  // half a second
        EXPECT_FALSE(s->isPlaying());
        size_t first = 0, end = 0;
        device_.AudibleSpan(1e-6f, first, end);
        EXPECT_EQ(first, 0u);
        // Two frames of slack for resampling: 5513 frames at 22050 Hz last about 12001 output
        // frames.
        EXPECT_NEAR(double(end), double(c.frames), 2.0);
        EXPECT_NEAR(device_.Peak(0), 0.9f * c.volume * c.scale * Db(c.sfxDb) * Db(c.gameDb), 1e-5f);
        EXPECT_FLOAT_EQ(device_.Peak(0), device_.Peak(1));
        // The clip dies at the end of this round, so the source that plays it is removed first.
        engine::DestroyImmediate(s->gameObject());
    }
    // -80 dB is silence, and so is a muted source; both still run their course.
    device_.Clear();
    auto clip = Flat(0.1f, 0.9f);
    AudioSource* quiet = Source("Quiet", clip.get());
    quiet->outputAudioMixerGroup = mixer->FindGroup("Game");
    mixer->SetFloat("SFXGameVolume", AudioMixer::kSilentDecibels);
    quiet->Play();
    AudioSource* muted = Source("Muted", clip.get());
    muted->mute = true;
    muted->Play();
    // The clip is three steps long: after one step both voices must still run, after three both
    // must be over.
    Frames(1);
    EXPECT_TRUE(quiet->isPlaying() && muted->isPlaying());
    Frames(2);
    EXPECT_FALSE(quiet->isPlaying() || muted->isPlaying());
    EXPECT_EQ(device_.Peak(), 0.0f);
}

TEST_F(AudioMixingTest, IsPlayingTurnsFalseInTheFrameTheClipEnds) {
    auto clip = Flat(0.1f, 0.5f);  // 4800 frames: three frames of 1600
    AudioSource* s = Source("Src", clip.get());
    s->Play();
    for (int frame = 1; frame <= 4; ++frame) {
        Frames(1);
        // True after steps 1 and 2, false from step 3 on, in which the last of the 4800 frames is
        // mixed.
        EXPECT_EQ(s->isPlaying(), frame < 3) << "after frame " << frame;
    }
    // A finished voice is given up, and the source's time is back at the start.
    EXPECT_EQ(AudioSystem::voiceCount(), 0);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_EQ(s->clipName(), "Flat");
    EXPECT_FLOAT_EQ(s->clipLength(), 0.1f);
}

TEST_F(AudioMixingTest, ALoopPlaysOnAndWrapsItsTime) {
    auto clip = Flat(0.1f, 0.5f);
    AudioSource* s = Source("Loop", clip.get());
    s->loop = true;
    s->Play();
    // Thirty steps are one second, ten times the 0.1 second clip.
    Frames(30);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.0f, 1e-4f);  // exactly ten loops
    Frames(1);
    EXPECT_NEAR(s->time(), kFrame, 1e-4f);
    size_t first = 0, end = 0;
    device_.AudibleSpan(0.49f, first, end);
    // The end is exclusive, so the span is the full 31 * 1600 = 49600 frames: the sound begins
    // with the first frame and has not died away by the last.
    EXPECT_EQ(end - first, size_t(31 * 1600));
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioMixingTest, PlayStopPauseAndTheObjectsActivity) {
    auto clip = Flat(1.0f, 0.5f);
    auto shot = Flat(1.0f, 0.25f);
    AudioSource* s = Source("Src", clip.get());
    s->Play();
    s->PlayOneShot(shot.get());
    Frames(3);
    EXPECT_NEAR(s->time(), 0.1f, 1e-5f);
    // The clip and the one-shot add up: 0.5 + 0.25.
    EXPECT_FLOAT_EQ(device_.Peak(), 0.75f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Time passes for the system but not for the paused source, so its position stays at 0.1.
    Frames(3);
    EXPECT_NEAR(s->time(), 0.1f, 1e-5f);
    s->UnPause();
    s->Play();  // from the start again; the one-shot goes on
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    // One voice for the restarted clip and one for the one-shot.
    EXPECT_EQ(AudioSystem::voiceCount(), 2);
    s->Stop();  // both
    EXPECT_EQ(AudioSystem::voiceCount(), 0);

    // A position set while nothing plays is kept and used by the next Play().
    s->SetTime(0.5f);
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    s->gameObject()->SetActive(false);  // disabling stops it
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // and an inactive source does not play
    EXPECT_FALSE(s->isPlaying());
    s->playOnAwake = true;
    s->gameObject()->SetActive(true);  // enabling plays it on awake
    EXPECT_TRUE(s->isPlaying());
    s->clip = shot.get();  // a new clip ends the old one at the next mix
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    engine::DestroyImmediate(s->gameObject());
    EXPECT_EQ(AudioSystem::voiceCount(), 0);
}

TEST_F(AudioMixingTest, ASnapshotTransitionMovesTheGainOverItsSeconds) {
    auto mixer = TwoGroupMixer();
    auto clip = Flat(0.1f, 1.0f);
    AudioSource* s = Source("Music", clip.get());
    s->loop = true;
    // A group can be found by its path as well as by its bare name.
    s->outputAudioMixerGroup = mixer->FindGroup("Master/SFX/Game");
    s->Play();
    // Lets the voice play at full gain first, so the fall starts from a settled level.
    Frames(3);
    mixer->FindSnapshot("Quiet")->TransitionTo(1.0f);
    EXPECT_EQ(mixer->currentSnapshot()->name, "Quiet");
    struct Step {
        int frames;
        float db;  // SFX's volume after them
    };
    // Linear in decibels: -20 dB over 30 frames of the scaled clock.
    const Step steps[] = {{15, -10.0f}, {9, -16.0f}, {6, -20.0f}, {30, -20.0f}};
    for (const Step& st : steps) {
        device_.Clear();
        Frames(st.frames);
        float db = 0.0f;
        ASSERT_TRUE(mixer->GetFloat("SFXMasterVolume", db));
        EXPECT_NEAR(db, st.db, 1e-3f);
        // The last mixed frame ends on this gain (a block ramps from the last one
        // to it).
        const size_t n = device_.frameCount();
        // Looks at the last frame alone, since earlier ones in the block are still louder while
        // the gain ramps down.
        EXPECT_NEAR(device_.Peak(0, n - 1, n), Db(st.db), 1e-4f);
    }
    EXPECT_FALSE(mixer->inTransition());

    // A set parameter holds its group until cleared, whatever the snapshots do.
    ASSERT_TRUE(mixer->SetFloat("SFXMasterVolume", -6.0f));
    // A transition of zero seconds is done at once, yet the set value hides it until ClearFloat();
    // then Loud's 0 dB shows.
    mixer->FindSnapshot("Loud")->TransitionTo(0.0f);
    float db = 0.0f;
    mixer->GetFloat("SFXMasterVolume", db);
    EXPECT_FLOAT_EQ(db, -6.0f);
    ASSERT_TRUE(mixer->ClearFloat("SFXMasterVolume"));
    mixer->GetFloat("SFXMasterVolume", db);
    EXPECT_FLOAT_EQ(db, 0.0f);
    EXPECT_FALSE(mixer->SetFloat("NoSuchVolume", -80.0f));
    EXPECT_FALSE(mixer->GetFloat("NoSuchVolume", db));

    // Transitions follow the scaled clock unless told otherwise: paused time
    // holds them.
    mixer->FindSnapshot("Quiet")->TransitionTo(1.0f);
    // The first argument is scaled time and the second unscaled: the scaled clock stands still
    // here while a full second of real time passes.
    for (int i = 0; i < 30; ++i) AudioSystem::Advance(0.0f, kFrame);
    mixer->GetFloat("SFXMasterVolume", db);
    EXPECT_FLOAT_EQ(db, 0.0f);
    mixer->updateMode = AudioMixer::UpdateMode::UnscaledTime;
    // The same transition, still pending, now runs on unscaled time and completes in these 30
    // steps.
    for (int i = 0; i < 30; ++i) AudioSystem::Advance(0.0f, kFrame);
    mixer->GetFloat("SFXMasterVolume", db);
    EXPECT_NEAR(db, -20.0f, 1e-3f);
}

TEST_F(AudioMixingTest, SpatialSoundFallsOffWithDistanceAndPansToItsSide) {
    // The listener stays at the origin and unturned, so +x is to its right and +z ahead.
    GameObject* ear = GameObject::Create("Camera");
    ear->AddComponent<engine::AudioListener>();
    struct Case {
        const char* what;
        engine::AudioRolloffMode mode;
        Vector3 at;
        float blend, spread;
        float left, right;
    };
    using M = engine::AudioRolloffMode;
    const float log5 = 2.0f / 5.0f;  // minDistance 2 over distance 5
    // With distances 2 to 20, linear rolloff at 5 gives (20 - 5) / (20 - 2) = 15/18, and at 30
    // nothing. Half spatial mixes that nothing with the full flat sound: 0.5 * 0 + 0.5 * 1 = 0.5.
    // Without spread a source at the side is silent in the far ear; 90 degrees lets half of it
    // through.
    const Case cases[] = {
        {"linear, right", M::Linear, {5, 0, 0}, 1.0f, 0.0f, 0.0f, 15.0f / 18.0f},
        {"linear, left", M::Linear, {-5, 0, 0}, 1.0f, 0.0f, 15.0f / 18.0f, 0.0f},
        {"linear, past max", M::Linear, {0, 0, 30}, 1.0f, 0.0f, 0.0f, 0.0f},
        {"logarithmic, ahead", M::Logarithmic, {0, 0, 5}, 1.0f, 0.0f, log5, log5},
        {"logarithmic, inside min", M::Logarithmic, {0, 0, 1}, 1.0f, 0.0f, 1.0f, 1.0f},
        {"half spatial", M::Linear, {0, 0, 30}, 0.5f, 0.0f, 0.5f, 0.5f},
        {"wide spread pans less", M::Logarithmic, {5, 0, 0}, 1.0f, 90.0f, log5 * 0.5f, log5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device_.Clear();
        auto clip = Flat(0.2f, 1.0f);
        AudioSource* s = Source("Emitter", clip.get());
        s->spatialBlend = c.blend;
        s->rolloffMode = c.mode;
        s->minDistance = 2.0f;
        s->maxDistance = 20.0f;
        s->spread = c.spread;
        // Leaves distance and direction as the only things that act on the sound.
        s->dopplerLevel = 0.0f;
        s->transform()->SetPosition(c.at);
        s->Play();
        Frames(1);
        EXPECT_NEAR(device_.Peak(0), c.left, 1e-5f);
        EXPECT_NEAR(device_.Peak(1), c.right, 1e-5f);
        engine::DestroyImmediate(s->gameObject());
    }
}

// Nothing taking samples, the gains are left out, yet a voice's clock, and so isPlaying, runs as
// it does when heard: a source moving through a Doppler shift ends in the same frame at the same
// position, through a group's volume and the listener's.
TEST_F(AudioMixingTest, AVoiceUnheardKeepsTheClockItHasWhenHeard) {
    auto mixer = TwoGroupMixer();
    GameObject* ear = GameObject::Create("Camera");
    ear->AddComponent<engine::AudioListener>();
    auto clip = Flat(0.5f, 1.0f, 44100);
    // One pass of the same flight, either recorded or not. Reset() gives both passes the same
    // starting point; without it, state from the first could shift the second.
    auto run = [&](bool heard, std::vector<float>& times) {
        AudioSystem::Reset();
        device_.SetRecording(heard);
        AudioSource* s = Source("Passing", clip.get());
        s->outputAudioMixerGroup = mixer->FindGroup("Game");
        s->spatialBlend = 1.0f;
        s->dopplerLevel = 1.0f;
        s->pitch = 1.1f;
        // Frame 0 is let through because the source is not playing until Play() is called inside
        // the loop.
        for (int frame = 0; frame < 20 && (frame == 0 || s->isPlaying()); ++frame) {
            // Nine units a step carries the source past the listener between frames 4 (x = -4) and
            // 5 (x = 5), so the Doppler shift changes from approaching to receding while the clip
            // plays.
            s->transform()->SetPosition({-40.0f + 9.0f * float(frame), 0, 3});
            if (frame == 0) s->Play();
            Frames(1);
            // -1 marks the step in which the voice ended, a value no position can have.
            times.push_back(s->isPlaying() ? s->time() : -1.0f);
        }
        engine::DestroyImmediate(s->gameObject());
    };
    std::vector<float> heard, unheard;
    run(true, heard);
    run(false, unheard);
    // Guards the comparison below, which two empty or unfinished runs would also pass. At pitch
    // 1.1 alone the half second would last about 13.6 steps.
    ASSERT_GT(heard.size(), 3u);
    EXPECT_LT(heard.size(), 20u) << "the clip should end";
    // Compared exactly: both runs must do the same arithmetic on the position, so no tolerance is
    // allowed.
    EXPECT_EQ(heard, unheard);
}

// The mix works on several frames at a time where it can: every frame must still come out as
// one voice's resampled, gain-ramped frame alone would, to the bit, through wraps and the clip's
// end, mono and stereo.
TEST_F(AudioMixingTest, EveryFrameIsTheResampledClipTimesTheRampedGain) {
    struct Case {
        const char* what;
        int channels, frequency, frames;
        bool loop;
    };
    const Case cases[] = {
        {"mono, looping, resampled", 1, 22050, 301, true},
        {"stereo, looping, resampled", 2, 22050, 157, true},
        {"stereo, to its end", 2, 44100, 1000, false},
        {"mono, at the output rate, to its end", 1, kRate, 1203, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device_.Clear();
        auto clip = AudioClip::Create("Wave", c.frames, c.channels, c.frequency);
        std::vector<float> v(size_t(c.frames * c.channels));
        // Odd samples are scaled by 0.5 and even ones by 0.9. In a stereo clip that separates
        // right from left, so swapped channels or a slip by one sample cannot go unnoticed.
        for (size_t k = 0; k < v.size(); ++k) v[k] = std::sin(0.37f * float(k)) * (k % 2 ? 0.5f : 0.9f);
        clip->SetData(v.data(), v.size());
        AudioSource* s = Source("Wave", clip.get());
        s->loop = c.loop;
        s->Play();
        const float volumes[] = {0.8f, 0.3f, 0.55f};  // the gain ramps from each frame's to the next
        for (float volume : volumes) {
            s->volume = volume;
            Frames(1);
        }
        const std::vector<float>& got = device_.samples();
        ASSERT_EQ(got.size(), size_t(3 * 1600 * 2));
        // Clip frames per output frame: 22050 / 48000 = 0.459375. The position is kept in double,
        // because the exact comparison needs the same rounding as the mixer's.
        const double step = double(c.frequency) / kRate, length = c.frames;
        double position = 0.0;
        bool ended = false;
        // Starting from the first volume makes the first block flat; the ramps begin with the
        // second, from 0.8 to 0.3.
        float from = volumes[0];
        for (size_t block = 0; block < 3; ++block) {
            const float to = volumes[block];
            for (size_t f = 0; f < 1600; ++f) {
                const size_t at = (block * 1600 + f) * 2;
                // Checked before reading, so no sample past the end is used. For 1000 frames at
                // 44100 Hz the step is 0.91875, and output frame 1089 is the first silent one.
                if (!ended && position >= length) {
                    if (c.loop)
                        position = std::fmod(position, length);
                    else
                        ended = true;
                }
                if (ended) {
                    ASSERT_EQ(got[at], 0.0f) << at;
                    continue;
                }
                const int i = int(position);
                const float frac = float(position - i);
                // The neighbour to blend with: at the last frame a loop takes frame 0, so the seam
                // is smooth, while a clip that ends takes the same frame again and does not read
                // beyond its data.
                const int j = i + 1 < c.frames ? i + 1 : (c.loop ? 0 : i);
                // Counts from 1/1600 to 1, so the last frame of a block is exactly on the new gain
                // and the next block continues from there.
                const float t = float(f + 1) / 1600.0f;
                const float gain = from + (to - from) * t;
                for (int ch = 0; ch < 2; ++ch) {
                    // A mono clip feeds its one channel to both outputs.
                    const int k = c.channels == 2 ? ch : 0;
                    const float a = v[size_t(i * c.channels + k)], b = v[size_t(j * c.channels + k)];
                    // The order of operations matters as much as the values: blend first, then
                    // multiply by the gain. An equivalent formula could round differently in the
                    // last bit and fail.
                    ASSERT_EQ(got[at + size_t(ch)], 0.0f + (a + (b - a) * frac) * gain) << at << " " << ch;
                }
                position += step;
                if (c.loop && position >= length) position = std::fmod(position, length);
            }
            from = to;
        }
        engine::DestroyImmediate(s->gameObject());
    }
}

TEST_F(AudioMixingTest, PastTheVoiceLimitTheLeastImportantGoOnSilently) {
    // With one audible voice allowed, the two sources below compete for it.
    AudioSystem::SetMaxAudibleVoices(1);
    auto loud = Flat(0.1f, 0.8f), soft = Flat(0.1f, 0.3f);
    AudioSource* minor = Source("Minor", loud.get());
    minor->priority = 200;
    AudioSource* major = Source("Major", soft.get());
    // The lower number is the more important one, so the quieter clip wins.
    major->priority = 10;
    minor->Play();
    major->Play();
    Frames(1);
    // 0.3 alone: neither the louder 0.8 nor the sum of 1.1 gets through.
    EXPECT_FLOAT_EQ(device_.Peak(), 0.3f);
    EXPECT_TRUE(minor->isPlaying());
    // The silent voice has kept its place in the clip and ends on the third step like a heard one.
    Frames(2);
    EXPECT_FALSE(minor->isPlaying());
}

TEST_F(AudioMixingTest, TheClockCountsFramesWithoutDrift) {
    device_.SetRecording(false);
    // 1/60 has no exact float value, so rounding each step on its own could gain or lose frames
    // over time. The 3000 steps make 50 seconds and must come to exactly 2,400,000 frames.
    for (int i = 0; i < 3000; ++i) AudioSystem::Advance(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_EQ(AudioSystem::framesMixed(), uint64_t(50 * kRate));
    EXPECT_EQ(device_.frameCount(), 0u);
}

// The frame advances the sound by its unscaled time and the mixers by its scaled time.
TEST(AudioInTheFrame, SoundFollowsTheUnscaledClockAndSnapshotsTheScaledOne) {
    engine::ApplicationSettings settings;
    settings.dataRoot = std::string(ZB_FIXTURES_DIR) + "/engine";
    settings.frameTime = kFrame;
    std::string error;
    ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
    // Half speed makes the two clocks differ, so the checks below can tell which one drives what.
    engine::Time::SetTimeScale(0.5f);
    NullAudioDevice device;
    AudioSystem::SetDevice(&device);
    auto mixer = TwoGroupMixer();
    auto clip = Flat(0.1f, 0.5f);
    auto* s = GameObject::Create("Src")->AddComponent<AudioSource>();
    s->clip = clip.get();
    s->playOnAwake = false;
    s->Play();
    mixer->FindSnapshot("Quiet")->TransitionTo(1.0f);
    engine::Application::RunFrames(3);
    EXPECT_FALSE(s->isPlaying());
    // Three steps of real time give 4800 frames, the full clip; on the scaled clock it would be
    // only half over.
    EXPECT_EQ(device.frameCount(), 4800u);
    engine::Application::RunFrames(27);
    float db = 0.0f;
    mixer->GetFloat("SFXMasterVolume", db);
    // Thirty steps are one real second but half a scaled one, so the one-second transition is
    // halfway to -20 dB.
    EXPECT_NEAR(db, -10.0f, 1e-3f);
    // Takes out the local device and restores the global time scale before the engine ends, so
    // neither reaches a later test.
    AudioSystem::SetDevice(nullptr);
    engine::Time::SetTimeScale(1.0f);
    engine::Application::End();
}

}  // namespace
}  // namespace zbtest
