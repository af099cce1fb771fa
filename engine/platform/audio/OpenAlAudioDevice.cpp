/*
 * Streams interleaved stereo samples to the default output through one OpenAL source. Each Write
 * takes back the played buffers with Reclaim, converts its floats to 16 bits and hands them to
 * Queue. queued_ mirrors the source's own queue and queuedFrames_ is its sum, so both must change
 * whenever a buffer goes in or out.
 */
#include "engine/platform/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

// Limits the queue by count as kMaxQueuedSeconds does by time; writes shorter than about 0.25 / 32
// = 0.008 s reach this limit first.
constexpr int kMaxBuffers = 32;

ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Create(std::string& error) {
    std::unique_ptr<OpenAlAudioDevice> out(new OpenAlAudioDevice());
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "OpenAL: no audio output device could be opened";
        return nullptr;
    }
    out->device_ = device;
    const ALCint attributes[] = {ALC_FREQUENCY, AudioSystem::kSampleRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        error = "OpenAL: cannot make an audio context on the output device";
        // context_ is not set yet, so the destructor would not destroy this one.
        if (context) alcDestroyContext(context);
        return nullptr;  // the destructor closes the device
    }
    out->context_ = context;
    if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) out->name_ = name;
    // Clears any older error, so the check below speaks only of alGenSources.
    alGetError();
    alGenSources(1, &out->source_);
    if (alGetError() != AL_NO_ERROR) {
        error = "OpenAL: cannot make a source on " + out->name_;
        return nullptr;
    }
    out->sourceMade_ = true;
    // The mix is already placed and panned: the source sits on the listener.
    alSourcei(out->source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(out->source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return out;
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // OpenAL's source and buffer calls act on the current context, so it is made current before
    // they are released.
    if (context_) alcMakeContextCurrent(Ctx(context_));
    if (sourceMade_) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
    }
    Reclaim();
    if (!free_.empty()) alDeleteBuffers(static_cast<ALsizei>(free_.size()), free_.data());
    if (context_) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(context_));
    }
    if (device_) alcCloseDevice(Dev(device_));
}

void OpenAlAudioDevice::Reclaim() {
    if (!sourceMade_) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    // OpenAL gives buffers back oldest first, which is why the front of queued_ is the matching
    // length.
    while (processed-- > 0 && !queued_.empty()) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        free_.push_back(buffer);
        queuedFrames_ -= std::min(queuedFrames_, queued_.front());
        queued_.pop_front();
    }
}

// False when every buffer is still queued. A frame is two 16-bit samples, so 800 frames are 3200
// bytes. alBufferData copies them, so the caller may reuse its memory at once.
bool OpenAlAudioDevice::Queue(const int16_t* samples, size_t frameCount) {
    ALuint buffer = 0;
    if (!free_.empty()) {
        buffer = free_.back();
        free_.pop_back();
    } else if (buffersMade_ < kMaxBuffers) {
        alGenBuffers(1, &buffer);
        ++buffersMade_;
    } else {
        return false;
    }
    alBufferData(buffer, AL_FORMAT_STEREO16, samples, static_cast<ALsizei>(frameCount * 4), AudioSystem::kSampleRate);
    alSourceQueueBuffers(source_, 1, &buffer);
    queued_.push_back(frameCount);
    queuedFrames_ += frameCount;
    return true;
}

void OpenAlAudioDevice::Write(const float* frames, size_t frameCount) {
    if (!sourceMade_ || frameCount == 0) return;
    Reclaim();
    const size_t maxQueued = static_cast<size_t>(kMaxQueuedSeconds * AudioSystem::kSampleRate);
    // A write that does not fit is dropped whole, and counted, rather than cut or waited for.
    if (queuedFrames_ + frameCount > maxQueued) {
        dropped_ += frameCount;
        return;
    }
    if (queuedFrames_ == 0) {
        // Starting, or run dry: a short lead of silence so the next frame arrives
        // in time.
        scratch_.assign(static_cast<size_t>(kLeadSeconds * AudioSystem::kSampleRate) * 2, 0);
        Queue(scratch_.data(), scratch_.size() / 2);
    }
    scratch_.resize(frameCount * 2);
    for (size_t i = 0; i < frameCount * 2; ++i) {
        // A NaN or infinity becomes silence, as it has no 16-bit value. Others are clamped first,
        // so 2.0 gives 32767 and 0.5 gives 16384.
        const float v = std::isfinite(frames[i]) ? std::clamp(frames[i], -1.0f, 1.0f) : 0.0f;
        scratch_[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    if (!Queue(scratch_.data(), frameCount)) dropped_ += frameCount;
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // A source stops by itself when its queue runs out. Play is not called on a playing one, as
    // that would restart it.
    if (state != AL_PLAYING) alSourcePlay(source_);
}

}  // namespace engine
