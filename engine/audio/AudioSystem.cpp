#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VoiceClock.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

struct Voice {
    Ref<AudioSource> source;
    Ref<AudioClip> clip;
    double position = 0.0;  // frames into the clip
    float volumeScale = 1.0f;
    bool oneShot = false;
    bool ramped = false;  // has mixed once: later gain changes ramp over the block
    float gainLeft = 0.0f, gainRight = 0.0f;
    bool hasLastPosition = false;
    Vector3 lastPosition;
};

// A group's gain for this block: it walks the group's parents and converts each one's decibels,
// and the many voices of a crowd share a few groups, whose volumes hold still while a block mixes.
class GroupGains {
public:
    float Of(const AudioMixerGroup& group) {
        for (const auto& [g, gain] : known_)
            if (g == &group) return gain;
        const float gain = group.gain();
        known_.emplace_back(&group, gain);
        return gain;
    }
    void Clear() { known_.clear(); }

private:
    std::vector<std::pair<const AudioMixerGroup*, float>> known_;
};

struct State {
    AudioDevice* device = nullptr;
    NullAudioDevice silent{false};
    std::vector<Voice> voices;
    std::vector<float> block;
    std::vector<size_t> order;
    GroupGains groupGains;
    std::vector<float> ramp;
    std::vector<uint8_t> ended;
    double clock = 0.0;  // seconds, summed in double so frame counts do not drift
    uint64_t produced = 0;
    int maxAudible = 64;
    const AudioListener* lastListener = nullptr;
    Vector3 lastListenerPosition;
};

State& S() {
    static auto* state = new State();  // never freed: sources may outlive statics
    return *state;
}

}  // namespace

void AudioSystem::Remove(size_t i) {
    State& s = S();
    if (AudioSource* src = s.voices[i].source.Get()) --src->voices_;
    s.voices.erase(s.voices.begin() + static_cast<ptrdiff_t>(i));
}

void AudioSystem::SetDevice(AudioDevice* device) { S().device = device; }

AudioDevice& AudioSystem::device() {
    State& s = S();
    return s.device ? *s.device : s.silent;
}

int AudioSystem::voiceCount() { return static_cast<int>(S().voices.size()); }
void AudioSystem::SetMaxAudibleVoices(int count) { S().maxAudible = std::max(count, 0); }
int AudioSystem::maxAudibleVoices() { return S().maxAudible; }
uint64_t AudioSystem::framesMixed() { return S().produced; }

void AudioSystem::Reset() {
    State& s = S();
    for (Voice& v : s.voices)
        if (AudioSource* src = v.source.Get()) {
            src->voices_ = 0;
            src->paused_ = false;
        }
    s.voices.clear();
    s.clock = 0.0;
    s.produced = 0;
    s.lastListener = nullptr;
    AudioListener::volume = 1.0f;
    AudioListener::pause = false;
}

void AudioSystem::StartClip(AudioSource& source, float startSeconds) {
    State& s = S();
    AudioClip* clip = source.clip.Get();
    const double start =
        std::clamp(static_cast<double>(startSeconds), 0.0, static_cast<double>(clip->length())) * clip->frequency();
    for (Voice& v : s.voices)
        if (!v.oneShot && v.source.Get() == &source) {
            v.clip = clip;
            v.position = start;
            return;
        }
    Voice v;
    v.source = &source;
    v.clip = clip;
    v.position = start;
    s.voices.push_back(v);
    ++source.voices_;
}

void AudioSystem::StartOneShot(AudioSource& source, AudioClip& clip, float volumeScale) {
    Voice v;
    v.source = &source;
    v.clip = &clip;
    v.oneShot = true;
    v.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    S().voices.push_back(v);
    ++source.voices_;
}

void AudioSystem::StopAll(AudioSource& source) {
    State& s = S();
    for (size_t i = s.voices.size(); i-- > 0;)
        if (s.voices[i].source.Get() == &source) Remove(i);
}

bool AudioSystem::MainPosition(const AudioSource& source, float& seconds) {
    for (const Voice& v : S().voices)
        if (!v.oneShot && v.source.Get() == &source)
            if (const AudioClip* clip = v.clip.Get()) {
                seconds = static_cast<float>(v.position / clip->frequency());
                return true;
            }
    return false;
}

void AudioSystem::SetMainPosition(AudioSource& source, float seconds) {
    for (Voice& v : S().voices)
        if (!v.oneShot && v.source.Get() == &source)
            if (const AudioClip* clip = v.clip.Get())
                v.position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip->length())) *
                             clip->frequency();
}

namespace {

float Rolloff(const AudioSource& src, float distance) {
    const float minD = std::max(src.minDistance, 1e-3f);
    const float maxD = std::max(src.maxDistance, minD);
    switch (src.rolloffMode) {
        case AudioRolloffMode::Linear:
            if (distance <= minD) return 1.0f;
            if (distance >= maxD || maxD <= minD) return 0.0f;
            return (maxD - distance) / (maxD - minD);
        case AudioRolloffMode::Custom:
            if (src.customRolloffCurve.length() == 0) return 1.0f;
            return std::clamp(src.customRolloffCurve.Evaluate(std::clamp(distance / maxD, 0.0f, 1.0f)), 0.0f, 1.0f);
        case AudioRolloffMode::Logarithmic:
        default:
            // Attenuates as 1 / distance from minDistance, and no further past
            // maxDistance.
            return minD / std::clamp(distance, minD, maxD);
    }
}

struct Listening {
    bool present = false;
    Vector3 position, right, velocity;
};

// Gains and the resampling step of one voice for this block; false when it
// cannot sound. Without gains (nothing takes samples) left and right are 0: only the step,
// which the voice's clock and so isPlaying follow, is worked out.
bool Settle(Voice& v, const Listening& ear, GroupGains& groups, float seconds, bool gains, float& left, float& right,
            double& step) {
    AudioSource& src = *v.source;
    const AudioClip& clip = *v.clip;
    float gain = 0.0f;
    if (gains) {
        gain = src.mute ? 0.0f : std::clamp(src.volume, 0.0f, 1.0f) * v.volumeScale;
        if (const AudioMixerGroup* group = src.outputAudioMixerGroup.Get()) gain *= groups.Of(*group);
        gain *= std::clamp(AudioListener::volume, 0.0f, 1.0f);
    }
    float pan = std::clamp(src.panStereo, -1.0f, 1.0f);
    float doppler = 1.0f;
    const float blend = std::clamp(src.spatialBlend, 0.0f, 1.0f);
    const Vector3 here = src.transform() ? src.transform()->position() : Vector3::zero;
    if (blend > 0.0f && ear.present) {
        const Vector3 toSource = here - ear.position;
        const float distance = toSource.magnitude();
        const Vector3 dir = distance > 1e-6f ? toSource * (1.0f / distance) : Vector3::zero;
        if (gains) {
            const float spreadKeep = 1.0f - std::clamp(src.spread, 0.0f, 180.0f) / 180.0f;
            const float side = std::clamp(Vector3::Dot(dir, ear.right), -1.0f, 1.0f) * spreadKeep;
            gain *= 1.0f - blend + blend * Rolloff(src, distance);
            pan = pan * (1.0f - blend) + side * blend;
        }
        if (src.dopplerLevel > 0.0f && seconds > 0.0f && v.hasLastPosition) {
            const float c = AudioSystem::kSpeedOfSound;
            const Vector3 sourceVelocity = (here - v.lastPosition) * (1.0f / seconds);
            const float k = std::min(src.dopplerLevel, 5.0f);
            // Speeds along the line between them, positive when closing in; kept
            // under sound's.
            const float listenerIn = std::clamp(Vector3::Dot(ear.velocity, dir) * k, -0.5f * c, 0.5f * c);
            const float sourceIn = std::clamp(-Vector3::Dot(sourceVelocity, dir) * k, -0.5f * c, 0.5f * c);
            doppler = 1.0f + ((c + listenerIn) / (c - sourceIn) - 1.0f) * blend;
        }
    }
    v.lastPosition = here;
    v.hasLastPosition = true;
    left = gain * (pan <= 0.0f ? 1.0f : 1.0f - pan);
    right = gain * (pan >= 0.0f ? 1.0f : 1.0f + pan);
    const float pitch = std::isfinite(src.pitch) ? std::min(src.pitch, 3.0f) : 1.0f;
    step = pitch > 0.0f ? static_cast<double>(pitch) * doppler * clip.frequency() / AudioSystem::kSampleRate : 0.0;
    return true;
}

template <size_t channels>
bool Mix(Voice& v, float* out, const float* ramp, size_t frames, float startLeft, float startRight, float left,
         float right, double step, bool loop);

// Advances voice v by frames output frames, adding it into out (null: only
// advance). Gains move linearly from the last block's to this one's. True when
// the voice has ended.
bool Render(Voice& v, float* out, const float* ramp, size_t frames, float left, float right, double step) {
    const AudioClip& clip = *v.clip;
    const int n = clip.samples();
    const bool loop = !v.oneShot && v.source->loop;
    if (n <= 0) return true;
    const float startLeft = v.ramped ? v.gainLeft : left;
    const float startRight = v.ramped ? v.gainRight : right;
    v.ramped = true;
    v.gainLeft = left;
    v.gainRight = right;
    const double length = n;
    // Unheard (headless, or past the audible voices): only the clock, in runs.
    if (!out) return AdvanceVoice(v.position, step, frames, length, loop);
    return clip.channels() == 2 ? Mix<2>(v, out, ramp, frames, startLeft, startRight, left, right, step, loop)
                                : Mix<1>(v, out, ramp, frames, startLeft, startRight, left, right, step, loop);
}

// Render's mix, for a clip of so many channels: known to the compiler, the frame's offsets and
// the mono clip's lack of a right channel cost nothing in the loop.
template <size_t channels>
bool Mix(Voice& v, float* out, const float* ramp, size_t frames, float startLeft, float startRight, float left,
         float right, double step, bool loop) {
    const AudioClip& clip = *v.clip;
    const int n = clip.samples();
    const double length = n;
    // The samples and the position stay in locals: out may alias nothing the loop reads, but the
    // compiler cannot know it, and a reload of each per sample doubled the mix's cost.
    const float* data = clip.data().data();
    double position = v.position;
#if defined(__SSE2__)
    const __m128 fromLeft = _mm_set1_ps(startLeft), byLeft = _mm_set1_ps(left - startLeft);
    const __m128 fromRight = _mm_set1_ps(startRight), byRight = _mm_set1_ps(right - startRight);
    const double clear = length - 1.0;  // below it a frame and the one after it are both in the clip
#endif
    for (size_t f = 0; f < frames;) {
        if (position >= length) {
            if (!loop) {
                v.position = position;
                return true;
            }
            position = std::fmod(position, length);
        }
#if defined(__SSE2__)
        // Four frames at once while they stay clear of the clip's end: the positions are still
        // summed one by one, and every lane rounds as the single frame below does.
        if (f + 4 <= frames) {
            const double p1 = position + step, p2 = p1 + step, p3 = p2 + step;
            if (p3 < clear) {
                const int i0 = static_cast<int>(position), i1 = static_cast<int>(p1), i2 = static_cast<int>(p2),
                          i3 = static_cast<int>(p3);
                const __m128d pa = _mm_set_pd(p1, position), pb = _mm_set_pd(p3, p2);
                const __m128d fa = _mm_sub_pd(pa, _mm_cvtepi32_pd(_mm_cvttpd_epi32(pa)));
                const __m128d fb = _mm_sub_pd(pb, _mm_cvtepi32_pd(_mm_cvttpd_epi32(pb)));
                const __m128 frac = _mm_movelh_ps(_mm_cvtpd_ps(fa), _mm_cvtpd_ps(fb));
                const float *a0 = data + static_cast<size_t>(i0) * channels, *a1 = data + static_cast<size_t>(i1) * channels,
                            *a2 = data + static_cast<size_t>(i2) * channels, *a3 = data + static_cast<size_t>(i3) * channels;
                constexpr size_t c = channels;
                const __m128 l0 = _mm_set_ps(a3[0], a2[0], a1[0], a0[0]);
                const __m128 l1 = _mm_set_ps(a3[c], a2[c], a1[c], a0[c]);
                const __m128 sl = _mm_add_ps(l0, _mm_mul_ps(_mm_sub_ps(l1, l0), frac));
                __m128 sr = sl;
                if constexpr (c == 2) {
                    const __m128 r0 = _mm_set_ps(a3[1], a2[1], a1[1], a0[1]);
                    const __m128 r1 = _mm_set_ps(a3[3], a2[3], a1[3], a0[3]);
                    sr = _mm_add_ps(r0, _mm_mul_ps(_mm_sub_ps(r1, r0), frac));
                }
                const __m128 t = _mm_loadu_ps(ramp + f);
                const __m128 gl = _mm_add_ps(fromLeft, _mm_mul_ps(byLeft, t));
                const __m128 gr = _mm_add_ps(fromRight, _mm_mul_ps(byRight, t));
                const __m128 outL = _mm_mul_ps(sl, gl), outR = _mm_mul_ps(sr, gr);
                float* o = out + f * 2;
                _mm_storeu_ps(o, _mm_add_ps(_mm_loadu_ps(o), _mm_unpacklo_ps(outL, outR)));
                _mm_storeu_ps(o + 4, _mm_add_ps(_mm_loadu_ps(o + 4), _mm_unpackhi_ps(outL, outR)));
                position = p3 + step;  // wrapped, where it loops, at the next frame's start
                f += 4;
                continue;
            }
        }
#endif
        const int i = static_cast<int>(position);
        const float frac = static_cast<float>(position - i);
        const int j = i + 1 < n ? i + 1 : (loop ? 0 : i);
        const float t = ramp[f];
        const float gl = startLeft + (left - startLeft) * t;
        const float gr = startRight + (right - startRight) * t;
        const float* a = data + static_cast<size_t>(i) * channels;
        const float* b = data + static_cast<size_t>(j) * channels;
        const float sl = a[0] + (b[0] - a[0]) * frac;
        const float sr = channels == 2 ? a[1] + (b[1] - a[1]) * frac : sl;
        out[f * 2] += sl * gl;
        out[f * 2 + 1] += sr * gr;
        position += step;
        if (loop && position >= length) position = std::fmod(position, length);
        ++f;
    }
    if (loop && position >= length) position = std::fmod(position, length);
    v.position = position;
    if (v.position >= length && !loop) return true;
    return false;
}

}  // namespace

void AudioSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    State& s = S();
    AudioMixer::AdvanceAll(deltaTime, unscaledDeltaTime);
    const double dt =
        std::isfinite(unscaledDeltaTime) ? std::clamp(static_cast<double>(unscaledDeltaTime), 0.0, 10.0) : 0.0;
    s.clock += dt;
    const uint64_t target = static_cast<uint64_t>(std::floor(s.clock * kSampleRate + 1e-6));
    const size_t frames = target > s.produced ? static_cast<size_t>(target - s.produced) : 0;
    s.produced = std::max(target, s.produced);

    // Voices whose source, clip or main clip went away end now.
    for (size_t i = s.voices.size(); i-- > 0;) {
        const Voice& v = s.voices[i];
        AudioSource* src = v.source.Get();
        if (!src || !v.clip.Get() || (!v.oneShot && src->clip.Get() != v.clip.Get())) Remove(i);
    }

    Listening ear;
    const AudioListener* listener = AudioListener::current();
    if (listener && listener->transform()) {
        ear.present = true;
        ear.position = listener->transform()->position();
        ear.right = listener->transform()->right();
        if (listener == s.lastListener && dt > 0.0)
            ear.velocity = (ear.position - s.lastListenerPosition) * static_cast<float>(1.0 / dt);
    }
    s.lastListener = listener;
    s.lastListenerPosition = ear.position;

    const bool render = device().wantsSamples();
    s.block.assign(render ? frames * 2 : 0, 0.0f);
    if (frames == 0 || AudioListener::pause) {
        if (render && frames > 0) device().Write(s.block.data(), frames);
        return;
    }

    // Which voices are heard: all, or the most important within the limit.
    s.order.clear();
    for (size_t i = 0; i < s.voices.size(); ++i)
        if (!s.voices[i].source->isPaused()) s.order.push_back(i);
    if (s.order.size() > static_cast<size_t>(s.maxAudible))
        std::stable_sort(s.order.begin(), s.order.end(), [&](size_t a, size_t b) {
            return s.voices[a].source->priority < s.voices[b].source->priority;
        });
    std::vector<uint8_t>& ended = s.ended;
    ended.assign(s.voices.size(), 0);
    s.groupGains.Clear();
    // How far each frame is through the block, (f + 1) / frames: every heard voice ramps its gains
    // by it. It depends on the block's length alone, which a steady frame rate keeps; unheard
    // (headless) nothing reads it.
    if (render && s.ramp.size() != frames) {
        s.ramp.resize(frames);
        for (size_t f = 0; f < frames; ++f) s.ramp[f] = static_cast<float>(f + 1) / static_cast<float>(frames);
    }
    for (size_t k = 0; k < s.order.size(); ++k) {
        Voice& v = s.voices[s.order[k]];
        float left = 0.0f, right = 0.0f;
        double step = 0.0;
        Settle(v, ear, s.groupGains, static_cast<float>(dt), render, left, right, step);
        const bool heard = render && k < static_cast<size_t>(s.maxAudible);
        ended[s.order[k]] =
            Render(v, heard ? s.block.data() : nullptr, s.ramp.data(), frames, left, right, step) ? 1 : 0;
        // No gains were worked out: a device that takes samples later starts the voice at its own.
        if (!render) v.ramped = false;
    }
    for (size_t i = s.voices.size(); i-- > 0;)
        if (ended[i]) Remove(i);
    if (render) device().Write(s.block.data(), frames);
}

}  // namespace engine
