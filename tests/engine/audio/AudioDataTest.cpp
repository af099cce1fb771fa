/*
 * Loads audio settings from data files and compares the results, and the errors kept for each
 * file, with what the fixtures contain. The first two tests read fixture files with deliberate
 * mistakes: bad entries must be reported in order while the rest still loads. The others use the
 * game's own data: its mixer must offer certain parameters and snapshots, and its sound files must
 * match, byte for byte, what the sound generator writes now.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;
using engine::AudioMixer;
using engine::AudioSource;
using engine::Resources;

class AudioDataTest : public EngineFixture {};

TEST_F(AudioDataTest, ASourceReadsItsClipAndMixerGroupByName) {
    // Takes in the errors that the faulty child of this template causes.
    engine::LogCapture log;
    engine::GameObject* speaker = Resources::LoadTemplate("Audio/Speaker");
    ASSERT_NE(speaker, nullptr);
    auto* s = speaker->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->clip);
    EXPECT_EQ(s->clipName(), "Tone");
    EXPECT_NEAR(s->clipLength(), 0.5f, 0.01f);
    ASSERT_TRUE(s->outputAudioMixerGroup);
    EXPECT_EQ(s->outputAudioMixerGroup->name, "Music");
    // -3 dB as a factor is 10^(-0.15), about 0.708.
    EXPECT_FLOAT_EQ(s->outputAudioMixerGroup->gain(), std::pow(10.0f, -3.0f / 20.0f));
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_EQ(s->rolloffMode, engine::AudioRolloffMode::Linear);

    // Values out of range keep their defaults; an unknown group routes straight
    // out.
    auto* broken = speaker->transform()->GetChild(0)->gameObject()->GetComponent<AudioSource>();
    EXPECT_FALSE(broken->outputAudioMixerGroup);
    EXPECT_FLOAT_EQ(broken->volume, 1.0f);
    EXPECT_EQ(broken->priority, 128);
    const std::string file = "Audio/Speaker.template.json: ";
    const auto& errors = Resources::TemplateErrors("Audio/Speaker");
    // The messages come in a fixed order, so the checks below can go by index. The count comes
    // first and stops the test before a missing entry is read.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("volume: expected 0 to 1"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("priority: expected 0 to 256"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("no mixer group 'Audio/TestMixer#Radio'"), std::string::npos) << errors[2];
    for (const std::string& e : errors) EXPECT_NE(e.find(file), std::string::npos) << e;
}

TEST_F(AudioDataTest, AMixerFileWithBadNamesIsReportedAndStillBuilds) {
    engine::LogCapture log;
    auto* mixer = Resources::Load<AudioMixer>("Audio/BrokenMixer");
    ASSERT_NE(mixer, nullptr);
    const auto& errors = Resources::AssetErrors("Audio/BrokenMixer");
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "BrokenMixer.asset.json: "), 4);  // and each is logged
    EXPECT_NE(errors[0].find("groups[1].parent: 'Radio' is not a group listed before it"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("groups[2].name: a second group named 'Music'"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("exposedParameters[0].group: no group 'Nowhere'"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("snapshots[0].volumes[0].group: no group 'Voices'"), std::string::npos) << errors[3];
    // A bad entry does not spoil the mixer: the second 'Music' is dropped, and the one that stays
    // hangs from the master group.
    ASSERT_EQ(mixer->allGroups().size(), 2u);
    EXPECT_EQ(mixer->FindGroup("Music")->parent(), mixer->masterGroup());
    float db = 0.0f;
    EXPECT_FALSE(mixer->GetFloat("MusicVolume", db));
}

// The game's mixer: the parameters and snapshots the music and effects manager
// asks for.
TEST(GameMixer, ExposesTheVolumesAndSnapshotsTheGameUses) {
    // This test runs without EngineFixture, so it sets the data root itself and clears the cache
    // before and after; otherwise assets from another root could be found here or left behind.
    Resources::SetDataRoot(ZB_DATA_DIR);
    Resources::ClearCache();
    auto* mixer = Resources::Load<AudioMixer>("Audio/GameMixer");
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(Resources::AssetErrors("Audio/GameMixer").empty());
    for (const char* p :
         {"MusicVolume", "VOVolume", "SFXMasterVolume", "VolumeExtraMusic", "SFXGameVolume", "SFXMenuVolume"}) {
        float db = 1.0f;
        EXPECT_TRUE(mixer->GetFloat(p, db)) << p;
        EXPECT_TRUE(mixer->SetFloat(p, AudioMixer::kSilentDecibels)) << p;
    }
    // With the volumes silenced the gain must be exactly zero. Plain conversion of -80 dB would
    // leave 0.0001.
    EXPECT_EQ(mixer->FindGroup("Game")->gain(), 0.0f);
    for (const char* s : {"DefaultSnapshot", "MusicSnapShot", "DialogSnapShot", "OpenChestInMenuSnapShot"})
        EXPECT_NE(mixer->FindSnapshot(s), nullptr) << s;
    Resources::ClearCache();
}

// Reads in binary so that no byte is changed. A file that cannot be opened gives an empty string,
// so a missing counterpart shows up as a difference and not as a crash.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SoundGenerator, WritesTheSameBytesEveryRunAndTheCommittedSoundsAreCurrent) {
    const fs::path base = fs::temp_directory_path() / ("zb-soundgen-" + std::to_string(::getpid()));
    const fs::path a = base / "a", b = base / "b";
    // Two separate runs into two directories: anything that depends on time, addresses or unseeded
    // randomness would make them differ. A result of 0 means the tool ran and succeeded.
    ASSERT_EQ(std::system((std::string(ZB_SOUNDGEN) + " " + a.string()).c_str()), 0);
    ASSERT_EQ(std::system((std::string(ZB_SOUNDGEN) + " " + b.string()).c_str()), 0);
    const fs::path committed = fs::path(ZB_DATA_DIR) / "resources/Audio";
    int files = 0;
    uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(a)) {
        if (!entry.is_regular_file()) continue;
        // The path relative to the first run finds the same sound in the second run and among the
        // committed files.
        const fs::path rel = fs::relative(entry.path(), a);
        const std::string text = ReadAll(entry.path());
        EXPECT_EQ(text, ReadAll(b / rel)) << rel;
        EXPECT_EQ(text, ReadAll(committed / rel)) << rel
                                                  << " is stale: cmake --build build --target zb-soundgen && "
                                                     "build/tools/soundgen/zb-soundgen data/resources/Audio";
        // Equal bytes alone would not show that the engine can read them, so each sound is loaded
        // too and kept to two seconds.
        auto clip = engine::AudioClip::LoadFile(entry.path().string());
        ASSERT_TRUE(clip) << clip.error();
        EXPECT_LE((*clip)->length(), 2.0f) << rel;
        bytes += entry.file_size();
        ++files;
    }
    // This number has to change along with the generator's list of sounds. The size limit below, 5
    // << 18, is 1,310,720 bytes, a quarter above 1 MiB.
    EXPECT_EQ(files, 72);
    // Stand-ins stay short: 72 sounds come to about 1 MB; a long one shows here.
    EXPECT_LT(bytes, uintmax_t(5) << 18);
    // Nothing committed that the generator no longer writes.
    for (const auto& entry : fs::recursive_directory_iterator(committed)) {
        // The walk over the generated files cannot see leftovers, so this one goes the other way.
        // Files with another extension may stay in the directory.
        if (entry.path().extension() == ".wav") {
            EXPECT_TRUE(fs::exists(a / fs::relative(entry.path(), committed))) << entry.path();
        }
    }
    fs::remove_all(base);
}

}  // namespace
}  // namespace zbtest
