/*
 * Builds WAV files byte by byte, writes them into a temporary directory and checks what AudioClip
 * makes of them: samples, rate, channels and length on success, one message with the path on
 * failure. Wav() lays out the header and chunks from a WavShape, and Pcm8, Pcm16 and Float32 turn
 * the same float values into sample bytes, so a case can compare decoded samples with its input.
 * The later tests look clips up by resource name, play one through AudioSystem to see when its
 * samples are decoded, and send an encoded clip back through the decoder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::AudioClipLibrary;

// Low byte first, as RIFF fields are stored; bits above the lower sixteen are dropped, so 0x1234
// becomes 34 12.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// The low half goes first, which keeps the whole value little-endian: 8000 is 0x1F40 and comes out
// as 40 1F 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void Tag(std::vector<uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
}

// The cases fill this by position, as in {1, 2, 22050, 16, -1, 16, true}, so moving or inserting a
// field changes what they mean. The defaults describe a valid 16-bit mono file at 8000 Hz.
struct WavShape {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    int blockAlign = -1;  // -1: the right one
    uint32_t fmtSize = 16;
    bool extensible = false;
};

// A WAV file with the given header and sample bytes; a LIST chunk before the
// data, as editors write.
std::vector<uint8_t> Wav(const WavShape& w, const std::vector<uint8_t>& data, int dataSizeDelta = 0) {
    std::vector<uint8_t> b;
    Tag(b, "RIFF");
    // Holds the place of the RIFF size, which is known and patched in once the data has been
    // appended.
    Put32(b, 0);
    Tag(b, "WAVE");
    Tag(b, "fmt ");
    // An extensible header is 40 bytes whatever fmtSize says: the 16 basic ones, a 2-byte
    // extension size and 22 bytes of extension.
    const uint32_t fmtSize = w.extensible ? 40 : w.fmtSize;
    Put32(b, fmtSize);
    const size_t fmtStart = b.size();
    Put16(b, w.extensible ? 0xFFFE : w.format);
    Put16(b, w.channels);
    Put32(b, w.rate);
    // Bytes per frame: 16-bit stereo gives 2 * 16 / 8 = 4. The division truncates, so the 4-bit
    // mono case gets 0.
    const int align = w.blockAlign >= 0 ? w.blockAlign : w.channels * w.bits / 8;
    Put32(b, w.rate * uint32_t(align));
    Put16(b, uint32_t(align));
    Put16(b, w.bits);
    if (w.extensible) {
        // The 22 bytes are the valid bits (2), the channel mask (4) and a 16-byte sub-format. The
        // real format code is the first two bytes of the sub-format, since the ordinary format
        // field holds 0xFFFE here.
        Put16(b, 22);
        Put16(b, w.bits);
        Put32(b, 0);
        Put16(b, w.format);
        for (int i = 0; i < 14; ++i) b.push_back(0);
    }
    // Makes the chunk exactly as long as its header claims. A size of 12 cuts off the block size
    // and bit depth just written; a larger one is filled with zeros.
    b.resize(fmtStart + fmtSize, 0);
    Tag(b, "LIST");
    Put32(b, 3);  // odd: padded
    // Three bytes of content and one of padding: RIFF chunks start at even offsets, and the pad is
    // not counted in the chunk size. A reader that skips only 3 bytes misses the data tag.
    b.insert(b.end(), {'a', 'b', 'c', 0});
    Tag(b, "data");
    // A nonzero delta makes the declared size disagree with the bytes that follow.
    Put32(b, uint32_t(int(data.size()) + dataSizeDelta));
    b.insert(b.end(), data.begin(), data.end());
    // The RIFF size leaves out its own tag and size field, hence the 8. The copy is in the
    // machine's byte order, which equals Put32's on a little-endian host.
    const uint32_t riff = uint32_t(b.size() - 8);
    std::memcpy(&b[4], &riff, 4);
    return b;
}

std::vector<uint8_t> Pcm16(const std::vector<float>& v) {
    std::vector<uint8_t> b;
    // The step through int16_t keeps negative samples in two's complement: 0.5 gives 16383.5,
    // rounded to 16384, and -0.5 gives -16384.
    for (float f : v) Put16(b, uint16_t(int16_t(std::lround(f * 32767.0f))));
    return b;
}
std::vector<uint8_t> Pcm8(const std::vector<float>& v) {
    std::vector<uint8_t> b;
    // 8-bit WAV samples are unsigned around 128: 0.0 becomes 128, 0.5 becomes 192 and -1.0 becomes
    // 1.
    for (float f : v) b.push_back(uint8_t(std::lround(f * 127.0f) + 128));
    return b;
}
std::vector<uint8_t> Float32(const std::vector<float>& v) {
    std::vector<uint8_t> b;
    for (float f : v) {
        uint32_t u;
        // Copies the bit pattern, not the value, so the float cases can demand an almost exact
        // match.
        std::memcpy(&u, &f, 4);
        Put32(b, u);
    }
    return b;
}

class AudioClipTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps test processes that run at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("zb-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        EngineFixture::TearDown();
    }
    // The name may hold subdirectories, but they must exist already. The returned path is what
    // error messages are matched against.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const fs::path p = dir_ / name;
        // The stream is a temporary, so it is flushed and closed when this statement ends and the
        // caller can load the file at once.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p.string();
    }
    fs::path dir_;
};

TEST_F(AudioClipTest, DecodesWavInEveryFormatItReads) {
    // Six values make six mono frames or three stereo ones, so one list serves both channel
    // counts.
    const std::vector<float> values = {0.0f, 0.5f, -0.5f, 0.25f, -1.0f, 0.75f};
    struct Case {
        const char* what;
        WavShape shape;
        std::vector<uint8_t> data;
        float tolerance;
    };
    const Case cases[] = {
        {"8-bit mono", {1, 1, 8000, 8}, Pcm8(values), 1.0f / 120.0f},
        {"16-bit stereo", {1, 2, 44100, 16}, Pcm16(values), 1.0f / 30000.0f},
        {"float mono", {3, 1, 48000, 32}, Float32(values), 0.0f},
        {"extensible 16-bit", {1, 2, 22050, 16, -1, 16, true}, Pcm16(values), 1.0f / 30000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("ok.wav", Wav(c.shape, c.data));
        auto clip = AudioClip::LoadFile(path);
        ASSERT_TRUE(clip) << clip.error();
        EXPECT_EQ((*clip)->name, "ok");
        EXPECT_EQ((*clip)->channels(), c.shape.channels);
        EXPECT_EQ((*clip)->frequency(), int(c.shape.rate));
        EXPECT_EQ((*clip)->samples(), int(values.size()) / c.shape.channels);
        EXPECT_FLOAT_EQ((*clip)->length(), float(values.size() / c.shape.channels) / float(c.shape.rate));
        // Pcm8 stores -1.0 as byte 1, which is 127 steps below the middle, so it is expected back
        // as -127/128. The added 1e-6 leaves the float case, whose own tolerance is zero, a little
        // room.
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR((*clip)->data()[i], c.shape.bits == 8 && values[i] == -1.0f ? -127.0f / 128.0f : values[i],
                        c.tolerance + 1e-6f);
    }
}

TEST_F(AudioClipTest, DecodesOggVorbis) {
    // 0.5 s of a 440 Hz tone at half scale, the right channel inverted (made with
    // oggenc).
    auto clip = AudioClip::LoadFile(std::string(ZB_FIXTURES_DIR) + "/engine/resources/Audio/Tone.ogg");
    ASSERT_TRUE(clip) << clip.error();
    const AudioClip& c = **clip;
    EXPECT_EQ(c.name, "Tone");
    EXPECT_EQ(c.channels(), 2);
    EXPECT_EQ(c.frequency(), 22050);
    EXPECT_NEAR(c.length(), 0.5f, 0.01f);
    // Vorbis is lossy, so the tone is judged by its peak and by how well the channels cancel, not
    // sample by sample.
    float peak = 0.0f, sum = 0.0f;
    for (int f = 0; f < c.samples(); ++f) {
        peak = std::max(peak, std::fabs(c.Sample(f, 0)));
        sum += std::fabs(c.Sample(f, 0) + c.Sample(f, 1));
    }
    EXPECT_NEAR(peak, 0.5f, 0.05f);
    EXPECT_LT(sum / float(c.samples()), 0.02f);  // the channels cancel
}

TEST_F(AudioClipTest, BrokenFilesGiveOneErrorNamingTheFile) {
    const std::vector<uint8_t> pcm = Pcm16({0.1f, 0.2f, 0.3f, 0.4f});
    // Ends right after the RIFF size, before the WAVE tag could be read.
    std::vector<uint8_t> truncatedRiff = {'R', 'I', 'F', 'F', 4, 0, 0, 0};
    std::vector<uint8_t> noFmt;
    Tag(noFmt, "RIFF");
    Put32(noFmt, 4);
    Tag(noFmt, "WAVE");
    // Starts with the OggS tag, so it is told apart from text and has to fail inside the Vorbis
    // decoder.
    std::vector<uint8_t> badOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    // Each entry is meant to break one thing. pcm is 8 bytes, so pastend.wav declares 1008 where 8
    // follow; align.wav claims 3 bytes per frame where 16-bit mono takes 2.
    const Case cases[] = {
        {"text.wav", {'h', 'e', 'l', 'l', 'o'}, "not a WAV or OGG file"},
        {"empty.ogg", {}, "not a WAV or OGG file"},
        {"short.wav", truncatedRiff, "no WAVE header"},
        {"nofmt.wav", noFmt, "no fmt chunk"},
        {"smallfmt.wav", Wav({1, 1, 8000, 16, -1, 12}, pcm), "fmt chunk of 12 bytes"},
        {"pastend.wav", Wav({}, pcm, 1000), "past the end of the file"},
        {"24bit.wav", Wav({1, 1, 8000, 24}, pcm), "24-bit PCM"},
        {"3ch.wav", Wav({1, 3, 8000, 16}, pcm), "3 channels"},
        {"rate.wav", Wav({1, 1, 0, 16}, pcm), "sample rate 0 Hz"},
        {"align.wav", Wav({1, 1, 8000, 16, 3}, pcm), "block size 3"},
        {"adpcm.wav", Wav({2, 1, 8000, 4}, pcm), "format 2"},
        {"garbage.ogg", badOgg, "not a readable Vorbis stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = Write(c.file, c.bytes);
        auto clip = AudioClip::LoadFile(path);
        ASSERT_FALSE(clip);
        // The path has to stand in the message itself, followed by a colon, so a caller can log
        // the error as it is.
        EXPECT_NE(clip.error().find(path + ": "), std::string::npos) << clip.error();
        EXPECT_NE(clip.error().find(c.says), std::string::npos) << clip.error();
    }
    EXPECT_FALSE(AudioClip::LoadFile((dir_ / "missing.wav").string()));
}

TEST_F(AudioClipTest, TheLibraryLoadsByNameAndReportsABrokenOrMissingFileOnce) {
    // Resource names resolve below resources/ in the data root, so "Audio/Good.wav" is the file
    // written two lines further down.
    engine::Resources::SetDataRoot(dir_.string());
    fs::create_directories(dir_ / "resources/Audio");
    Write("resources/Audio/Good.wav", Wav({}, Pcm16({0.5f, -0.5f})));
    Write("resources/Audio/Bad.wav", {'R', 'I', 'F', 'F'});
    engine::LogCapture log;
    AudioClip* good = AudioClipLibrary::Find("Audio/Good.wav");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->name, "Good");
    EXPECT_EQ(good->resourceName(), "Audio/Good.wav");
    // The same pointer shows that the second lookup came from the cache.
    EXPECT_EQ(AudioClipLibrary::Find("Audio/Good.wav"), good);
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Audio/Good.wav"),
              good);  // one cache, as {"asset": ...} reads it
    // The second round repeats both failing lookups. The count after the loop stays at two, one
    // for each name, so a failure has to be remembered as well as a success.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(AudioClipLibrary::Find("Audio/Bad.wav"), nullptr);
        EXPECT_EQ(AudioClipLibrary::Find("Audio/Nowhere.ogg"), nullptr);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "resources/Audio/Bad.wav: "), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "'Audio/Nowhere.ogg' not found"), 1);
}

// A loaded WAV holds no samples until one is read: a device that takes no sound (headless)
// runs the voice for the clip's length without them, and the first play that is heard
// decodes the file and sounds.
TEST_F(AudioClipTest, AWavIsDecodedWithTheFirstPlayThatIsHeard) {
    using engine::AudioSystem;
    const std::string path = Write("Tone.wav", Wav({1, 1, 48000, 16}, Pcm16(std::vector<float>(4800, 0.5f))));
    auto loaded = AudioClip::LoadFile(path);
    ASSERT_TRUE(loaded) << loaded.error();
    AudioClip& clip = **loaded;
    EXPECT_FALSE(clip.decoded());
    // The length is known before any sample is decoded, which is what lets an unheard voice end on
    // time.
    EXPECT_EQ(clip.samples(), 4800);

    engine::NullAudioDevice device(false);
    AudioSystem::Reset();
    AudioSystem::SetDevice(&device);
    auto* source = engine::GameObject::Create("Voice")->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = &clip;
    const float frame = 1.0f / 30.0f;  // 1600 output frames: the clip lasts three
    source->Play();
    // Two frames cover 3200 of the 4800 samples, so the voice is still playing; the third reaches
    // the end.
    for (int i = 0; i < 2; ++i) AudioSystem::Advance(frame, frame);
    EXPECT_TRUE(source->isPlaying());
    AudioSystem::Advance(frame, frame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(clip.decoded());

    // From here the device takes samples, so the mixer has to ask the clip for its data.
    device.SetRecording(true);
    source->Play();
    AudioSystem::Advance(frame, frame);
    EXPECT_TRUE(clip.decoded());
    EXPECT_NEAR(device.Peak(0), 0.5f, 1e-4f);

    // A file that changed after it was checked plays silence of the length it was loaded with.
    auto stale = AudioClip::LoadFile(path);
    ASSERT_TRUE(stale) << stale.error();
    // Replaces the mono file with a stereo one of a single frame, after stale was loaded but
    // before its samples were read.
    Write("Tone.wav", Wav({1, 2, 48000, 16}, Pcm16({0.5f, 0.5f})));
    engine::LogCapture log;
    // This read triggers the decoding. The clip keeps its 4800 samples, so voices and callers that
    // rely on the length are not upset.
    EXPECT_EQ((*stale)->data(), std::vector<float>(4800, 0.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, path + ": the sound file changed"), 1);
    EXPECT_TRUE((*stale)->decoded());

    // The system was given the address of a local, so the device is taken out before it goes out
    // of scope.
    AudioSystem::SetDevice(nullptr);
    AudioSystem::Reset();
}

TEST_F(AudioClipTest, EncodedWavReadsBack) {
    // Three frames of two channels, which is why six values fill it.
    auto clip = AudioClip::Create("x", 3, 2, 16000);
    const float v[] = {0.0f, 1.0f, -1.0f, 0.5f, -0.25f, 0.125f};
    ASSERT_TRUE(clip->SetData(v, 6));
    EXPECT_FALSE(clip->SetData(v, 6, 1));  // past the end
    const std::vector<uint8_t> bytes = clip->EncodeWav16();
    auto back = AudioClip::Decode(bytes.data(), bytes.size(), "memory");
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ((*back)->channels(), 2);
    EXPECT_EQ((*back)->frequency(), 16000);
    // Within one 16-bit step, since encoding rounds the floats to that grid.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR((*back)->data()[size_t(i)], v[i], 1.0f / 32767.0f);
}

}  // namespace
}  // namespace zbtest
