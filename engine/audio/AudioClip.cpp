/*
 * Turns WAV and OGG bytes into clips of interleaved float samples, and writes a clip back as a
 * 16-bit WAV. A WAV loaded from a file has only its headers checked at first: its path waits in
 * source_ until DecodeNow reads the samples, while an OGG is decoded at once. ParseWav serves both
 * the check and the later decode, so the two apply the same rules. Errors found at load go back to
 * the caller with the source's name in front; one found by the late decode is logged and the clip
 * becomes silence. AudioClipLibrary reaches clips through Resources, whose cache owns them.
 */
#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/Register.h"

namespace engine {

ZB_REGISTER_ASSET(AudioClip);

namespace {

// Both decoders refuse a sample rate outside this range; AudioClip::Create clamps to it instead.
constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 192000;

// Little-endian, built byte by byte, so neither the host's byte order nor the pointer's alignment
// matters: bytes 34 12 (hex) give 0x1234.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit.
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
// Low byte first. The casts drop whatever lies above the low 16 bits, so a negative sample passed
// as uint16_t keeps its two's complement form.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Reads exactly four characters, which is why "fmt " is written with its trailing space.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

std::string At(std::string_view source) { return std::string(source) + ": "; }

// A WAV file's layout, every field checked.
struct WavLayout {
    int channels = 1;
    int frequency = 0;
    int bits = 16;
    bool pcm = true;
    // Points into the bytes given to ParseWav, so it is good only as long as that buffer lives.
    const uint8_t* data = nullptr;
    // Samples per channel: one stereo frame is two values.
    size_t frames = 0;
};

// Finds the chunks first and checks their fields afterwards, so fmt and data may come in either
// order and unknown chunks are passed over. The samples themselves are not read, which keeps the
// check cheap for a mapped file.
Result<WavLayout> ParseWav(const uint8_t* bytes, size_t size, std::string_view source) {
    if (size < 12 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return Fail(At(source) + "WAV: no WAVE header");
    const uint8_t* fmt = nullptr;
    uint32_t fmtSize = 0;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    // The first chunk follows the 12 bytes of RIFF tag, size and WAVE tag.
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = bytes + at;
        const uint32_t length = U32(chunk + 4);
        // The loop condition guarantees at + 8 <= size, so this subtraction cannot wrap, while
        // adding an untrusted length to at could where size_t is 32 bits.
        if (length > size - at - 8)
            return Fail(At(source) + "WAV: chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                        "' at byte " + std::to_string(at) + " claims " + std::to_string(length) +
                        " bytes, past the end of the file (" + std::to_string(size) + " bytes)");
        // If a chunk appears twice, the later one replaces the earlier.
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            fmt = chunk + 8;
            fmtSize = length;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = length;
        }
        // A length of 5 moves on by 8 + 5 + 1 = 14. A last odd chunk without its pad byte leaves
        // at one past size, which simply ends the loop.
        at += 8 + size_t(length) + (length & 1u);  // chunks are padded to even sizes
    }
    if (!fmt) return Fail(At(source) + "WAV: no fmt chunk");
    // The fields read below reach up to byte 16 of the chunk, so a shorter one must be refused
    // before them.
    if (fmtSize < 16)
        return Fail(At(source) + "WAV: fmt chunk of " + std::to_string(fmtSize) + " bytes, expected at least 16");
    if (!data) return Fail(At(source) + "WAV: no data chunk");
    uint16_t format = U16(fmt);
    const int channels = U16(fmt + 2);
    const uint32_t frequency = U32(fmt + 4);
    const int blockAlign = U16(fmt + 12);
    const int bits = U16(fmt + 14);
    if (format == 0xFFFE) {  // extensible: the real format leads the sub-format id
        if (fmtSize < 40)
            return Fail(At(source) + "WAV: extensible fmt chunk of " + std::to_string(fmtSize) + " bytes, expected 40");
        format = U16(fmt + 24);
    }
    if (format != 1 && format != 3)
        return Fail(At(source) + "WAV: format " + std::to_string(format) + ", expected PCM (1) or float (3)");
    if (channels != 1 && channels != 2)
        return Fail(At(source) + "WAV: " + std::to_string(channels) + " channels, expected 1 or 2");
    if (frequency < kMinFrequency || frequency > kMaxFrequency)
        return Fail(At(source) + "WAV: sample rate " + std::to_string(frequency) + " Hz, expected 1000 to 192000");
    const bool pcm = format == 1;
    if ((pcm && bits != 8 && bits != 16) || (!pcm && bits != 32))
        return Fail(At(source) + "WAV: " + std::to_string(bits) + "-bit " + (pcm ? "PCM" : "float") +
                    ", expected 8 or 16-bit PCM or 32-bit float");
    // 16-bit stereo needs 2 * 16 / 8 = 4. Channels and bits were checked above, so passing this
    // also means blockAlign is not zero for the division below.
    if (blockAlign != channels * bits / 8)
        return Fail(At(source) + "WAV: block size " + std::to_string(blockAlign) + ", expected " +
                    std::to_string(channels * bits / 8));
    // Rounds down, dropping an unfinished last frame: 1003 bytes in frames of 4 give 250 frames,
    // and the decoder never reads past the chunk.
    const size_t frames = dataSize / static_cast<size_t>(blockAlign);
    // The limit counts values over all channels, so a stereo clip may hold half as many frames as
    // a mono one.
    if (frames * static_cast<size_t>(channels) > AudioClip::kMaxSamples)
        return Fail(At(source) + "WAV: " + std::to_string(frames) + " frames, more than a clip may hold");
    WavLayout layout;
    layout.channels = channels;
    layout.frequency = static_cast<int>(frequency);
    layout.bits = bits;
    layout.pcm = pcm;
    layout.data = data;
    layout.frames = frames;
    return layout;
}

// Converts each stored value to a float from -1 to 1, in the file's interleaved order, then copies
// them all into a new clip of matching size.
Result<std::unique_ptr<AudioClip>> DecodeWav(const uint8_t* bytes, size_t size, std::string_view source) {
    Result<WavLayout> layout = ParseWav(bytes, size, source);
    if (!layout) return Fail(layout.error());
    const int bits = layout->bits;
    const uint8_t* data = layout->data;
    std::unique_ptr<AudioClip> clip =
        AudioClip::Create("", static_cast<int>(layout->frames), layout->channels, layout->frequency);
    std::vector<float> values(layout->frames * static_cast<size_t>(layout->channels));
    for (size_t i = 0; i < values.size(); ++i) {
        if (bits == 8) {
            // 8-bit PCM is unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255
            // becomes about 0.992.
            values[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
        } else if (bits == 16) {
            // 16-bit PCM is signed, so the cast to int16_t must come before the cast to float:
            // 0xFFFF is -1, not 65535.
            values[i] = static_cast<float>(static_cast<int16_t>(U16(data + i * 2))) / 32768.0f;
        } else {
            const uint32_t raw = U32(data + i * 4);
            float f;
            std::memcpy(&f, &raw, sizeof f);
            // std::clamp would let a NaN through, so values that are not finite become silence
            // first.
            values[i] = std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
        }
    }
    clip->SetData(values.data(), values.size());
    return clip;
}

Result<std::unique_ptr<AudioClip>> DecodeOgg(const uint8_t* bytes, size_t size, std::string_view source) {
    int error = 0;
    // The decoder reads from bytes in place, so they must stay valid until stb_vorbis_close.
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes, static_cast<int>(size), &error, nullptr);
    if (!vorbis)
        return Fail(At(source) + "OGG: not a readable Vorbis stream (decoder error " + std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const int channels = info.channels;
    const int frequency = static_cast<int>(info.sample_rate);
    // Problems are collected here instead of returned at once, so that every path after the open
    // reaches the close below.
    std::string problem;
    if (channels != 1 && channels != 2)
        problem = std::to_string(channels) + " channels, expected 1 or 2";
    else if (frequency < kMinFrequency || frequency > kMaxFrequency)
        problem = "sample rate " + std::to_string(frequency) + " Hz, expected 1000 to 192000";
    std::vector<float> values;
    if (problem.empty()) {
        // Read to the end rather than trusting the stream's own length.
        constexpr int kChunkFrames = 4096;
        // The decoder is told the buffer's size in floats but answers in frames: 4096 stereo
        // frames need 8192 floats, and a full read returns 4096.
        std::vector<float> chunk(static_cast<size_t>(kChunkFrames * channels));
        for (;;) {
            const int got = stb_vorbis_get_samples_float_interleaved(vorbis, channels, chunk.data(),
                                                                     static_cast<int>(chunk.size()));
            if (got <= 0) break;
            values.insert(values.end(), chunk.begin(), chunk.begin() + static_cast<ptrdiff_t>(got) * channels);
            // Tested after each chunk, so a long stream is stopped at most one chunk past the
            // limit.
            if (values.size() > AudioClip::kMaxSamples) {
                problem = "longer than a clip may hold";
                break;
            }
        }
        if (problem.empty() && values.empty()) problem = "no samples";
    }
    stb_vorbis_close(vorbis);
    if (!problem.empty()) return Fail(At(source) + "OGG: " + problem);
    // Lossy decoding can overshoot full scale, so the values are clamped as a float WAV's are.
    for (float& v : values) v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    std::unique_ptr<AudioClip> clip =
        AudioClip::Create("", static_cast<int>(values.size() / static_cast<size_t>(channels)), channels, frequency);
    clip->SetData(values.data(), values.size());
    return clip;
}

}  // namespace

// Makes a silent clip, bringing odd arguments into range rather than failing: a channel count
// other than 2 becomes 1, and a negative length becomes 0.
std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::move(name);
    clip->channels_ = channels == 2 ? 2 : 1;
    clip->frequency_ = std::clamp(frequency, kMinFrequency, kMaxFrequency);
    clip->frames_ = std::max(lengthSamples, 0);
    clip->data_.assign(static_cast<size_t>(clip->frames_) * static_cast<size_t>(clip->channels_), 0.0f);
    return clip;
}

// The offset is in frames but count is in values over all channels. A range that does not fit
// returns false and writes nothing; nothing is cut short or grown.
bool AudioClip::SetData(const float* values, size_t count, int offsetSamples) {
    // A WAV still waiting in its file has an empty data_, so its samples must be read before there
    // is anything to write over.
    if (!decoded()) DecodeNow();
    if (offsetSamples < 0) return false;
    const size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
    // Compared by subtraction so that start + count cannot overflow. With 100 stereo frames, data_
    // holds 200 values; offset 90 starts at 180 and leaves room for 20.
    if (start > data_.size() || count > data_.size() - start) return false;
    std::copy(values, values + count, data_.begin() + static_cast<ptrdiff_t>(start));
    return true;
}

// The format is told by the first four bytes, not by a file name's extension.
Result<std::unique_ptr<AudioClip>> AudioClip::Decode(const uint8_t* bytes, size_t size, std::string_view source) {
    if (size >= 4 && std::memcmp(bytes, "RIFF", 4) == 0) return DecodeWav(bytes, size, source);
    if (size >= 4 && std::memcmp(bytes, "OggS", 4) == 0) return DecodeOgg(bytes, size, source);
    return Fail(At(source) + "not a WAV or OGG file");
}

namespace {

Result<std::vector<uint8_t>> ReadSoundFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Fail(path + ": cannot open the sound file");
    const std::streamoff length = in.tellg();
    // tellg gives -1 on failure, so the sign is tested before the cast to unsigned.
    if (length < 0 || static_cast<uint64_t>(length) > AudioClip::kMaxFileBytes)
        return Fail(path + ": " + std::to_string(length) + " bytes, larger than a sound file may be");
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) return Fail(path + ": cannot read the sound file");
    return bytes;
}

}  // namespace

Result<std::unique_ptr<AudioClip>> AudioClip::LoadFile(const std::string& path) {
    // A large file is mapped: a WAV's check reads its chunk headers only, and its samples are
    // read again with their first use, so its load never touches them.
    FileText file;
    if (!file.Open(path)) return Fail(path + ": cannot open the sound file");
    if (file.view().size() > kMaxFileBytes)
        return Fail(path + ": " + std::to_string(file.view().size()) + " bytes, larger than a sound file may be");
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.view().data());
    const size_t size = file.view().size();
    std::unique_ptr<AudioClip> clip;
    const bool wav = size >= 4 && std::memcmp(bytes, "RIFF", 4) == 0;
    if (wav) {
        // Checked now, decoded with the first read of its samples.
        Result<WavLayout> layout = ParseWav(bytes, size, path);
        if (!layout) return Fail(layout.error());
        // Created with no frames, so no sample buffer is allocated yet. The real length is set
        // next, and the path kept in source_ is what DecodeNow will read.
        clip = AudioClip::Create("", 0, layout->channels, layout->frequency);
        clip->frames_ = static_cast<int>(layout->frames);
        clip->source_ = path;
    } else {
        // OGG (none is bundled) is decoded at once: its length is known only from its samples.
        Result<std::unique_ptr<AudioClip>> decoded = Decode(bytes, size, path);
        if (!decoded) return decoded;
        clip = std::move(*decoded);
    }
    const size_t slash = path.find_last_of('/');
    std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // Only the last extension goes: "sounds/hit.loud.wav" is named "hit.loud".
    clip->name = base.substr(0, base.find_last_of('.'));
    return clip;
}

// Fills data_ for a clip that LoadFile left undecoded. Whatever happens, data_ ends with frames_ *
// channels_ values, so code that already used the clip's length still agrees with it.
void AudioClip::DecodeNow() const {
    const std::string path = std::move(source_);
    // A moved-from string may hold anything, so it is emptied explicitly. This comes before the
    // read, so a file that fails is reported once and not tried again.
    source_.clear();
    const size_t values = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
    std::string problem;
    Result<std::vector<uint8_t>> bytes = ReadSoundFile(path);
    if (bytes) {
        // Parses the headers again, since the file may differ from the one checked at load;
        // another shape is refused below because callers may already rely on the first.
        Result<std::unique_ptr<AudioClip>> read = DecodeWav(bytes->data(), bytes->size(), path);
        if (!read)
            problem = read.error();
        else if ((*read)->channels_ != channels_ || (*read)->frequency_ != frequency_ || (*read)->frames_ != frames_)
            problem = path + ": the sound file changed after it was loaded";
        else
            data_ = std::move((*read)->data_);
    } else {
        problem = bytes.error();
    }
    if (!problem.empty()) {
        Log::Error(problem + "; the clip plays silence");
        data_.assign(values, 0.0f);
    }
}

// Writes the plain 44-byte header and then the samples, a layout that ParseWav accepts.
std::vector<uint8_t> AudioClip::EncodeWav16() const {
    const std::vector<float>& samples = data();
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 bytes of header, plus the
    // samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(channels_));
    Put32(out, static_cast<uint32_t>(frequency_));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    Put32(out, static_cast<uint32_t>(frequency_ * channels_ * 2));
    Put16(out, static_cast<uint32_t>(channels_ * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float v : samples) {
        // Rounded, not truncated, so a decoded file reads back within half a step.
        const float scaled = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
        // With a scale of 32767 both ends fit int16_t, where 32768 would push 1.0 out of range.
        // For example, 0.5 gives 16383.5, rounds to 16384 and decodes to 0.5 again.
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(scaled))));
    }
    return out;
}

// Resources::LoadAsset uses this same test to choose between a sound file and a JSON asset. Case
// matters, and a bare ".wav" with nothing before it is no clip name.
bool AudioClipLibrary::IsClipName(std::string_view name) {
    auto endsWith = [&](std::string_view ext) {
        return name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext;
    };
    return endsWith(".wav") || endsWith(".ogg");
}

// The clip belongs to the Resources cache, so the pointer is good until Resources::ClearCache;
// callers must not delete it.
AudioClip* AudioClipLibrary::Find(std::string_view name) {
    if (!IsClipName(name)) {
        Log::Error("Audio clip name '" + std::string(name) + "' does not end in .wav or .ogg");
        return nullptr;
    }
    DataAsset* asset = Resources::LoadAsset(name);
    auto* clip = dynamic_cast<AudioClip*>(asset);
    // LoadAsset logs a broken file itself but returns null quietly for a missing one; an empty
    // error list tells the two apart.
    if (!clip && Resources::AssetErrors(name).empty()) {
        // A missing file: said once per name, as a broken one is.
        if (Log::FirstTime("audio clip:" + std::string(name)))
            Log::Error("Audio clip '" + std::string(name) + "' not found under " + Resources::DataRoot() +
                       "/resources/");
    }
    return clip;
}

}  // namespace engine
