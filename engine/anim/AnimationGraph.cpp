/*
 * Plays animation states on weighted layers and blends them into one pose for the transforms under
 * a root. The Play overloads find or build a state, then set weights and fades. Advance moves
 * fades and times and queues the marks passed, and Dispatch runs their callbacks once every state
 * has moved. Pose reads the resulting weights and times and blends upwards from the rest pose,
 * layer by layer. states_ owns the states while current_ and pending_ hold raw pointers to them,
 * and a state's generation number voids marks queued before it was replayed or stopped.
 */
#include "engine/anim/AnimationGraph.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// A step longer than this many passes fires only the last ones (a huge dt on a short loop).
constexpr int kMaxPassesPerStep = 64;

// The key holds the clip name but not the context, so two graphs that lack the same clip share one
// warning.
void WarnMissingOnce(std::string_view what, const Object* context) {
    if (!Log::FirstTime("animation clip:" + std::string(what))) return;
    Log::Warning("animation: no clip '" + std::string(what) + "'; its end callback runs at once", context);
}

float PassTime(float normalized, bool loop) {
    if (!loop) return std::clamp(normalized, 0.0f, 1.0f);
    return normalized - std::floor(normalized);
}

Vector3 Lerp3(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

}  // namespace

void AnimationLayer::StartFade(float target, float duration) {
    targetWeight = target;
    if (duration <= 0.0f) {
        weight = target;
        fadeRate = 0.0f;
        return;
    }
    // The rate is weight per second, measured from the present weight: going from 0.25 to 1 over
    // 0.5 s gives 1.5. Advance multiplies it by the graph's own speed as well, so a graph at
    // double speed fades in half the time.
    fadeRate = std::fabs(target - weight) / duration;
}

AnimationGraph::AnimationGraph() { layer(kBaseLayer); }
AnimationGraph::~AnimationGraph() = default;

// Slots, masks and child bindings all depend on the root's bones and are dropped together: a
// child's slot numbers are indexes into slots_, so leaving bound set would make Pose use stale
// indexes. The states go on playing and are bound again at the next Pose. The old root's bones are
// left as last posed.
void AnimationGraph::SetRoot(Transform* root) {
    if (root_.Get() == root) return;
    root_ = root;
    slots_.clear();
    maskCache_.clear();
    for (auto& s : states_)
        for (AnimationState::Child& c : s->children_)
            c.bound = false;
}

Transform* AnimationGraph::root() const { return root_.Get(); }

// Negative indexes mean the base layer. layers_ and current_ grow in step, so an index valid in
// one is valid in the other. Adding a layer can move the vector's storage, so a reference returned
// here must not be kept across a call that may add one.
AnimationLayer& AnimationGraph::layer(int index) {
    const size_t i = static_cast<size_t>(std::max(index, 0));
    while (layers_.size() <= i) {
        AnimationLayer l;
        if (!layers_.empty()) l.weight = l.targetWeight = 0.0f;  // upper layers fade in when first played
        layers_.push_back(std::move(l));
        current_.push_back(nullptr);
    }
    return layers_[i];
}

AnimationState* AnimationGraph::MakeState(int layerIndex, std::vector<const AnimationClip*> clips,
                                          std::vector<float> thresholds, std::string name, bool loop) {
    // Makes sure the layer exists, as BeginPlay and StopState index current_ by the state's layer
    // without a check.
    layer(layerIndex);
    auto state = std::make_unique<AnimationState>();
    AnimationState& s = *state;
    s.layer_ = std::max(layerIndex, 0);
    s.kind_ = clips.size() == 1 ? AnimationState::Kind::Clip : AnimationState::Kind::Mixer;
    s.name_ = std::move(name);
    float longest = 0.0f;
    for (const AnimationClip* c : clips) {
        AnimationState::Child child;
        child.clip = c;
        s.children_.push_back(std::move(child));
        if (c) longest = std::max(longest, c->length);
    }
    s.loop_ = loop && longest > 0.0f;  // a single pose cannot loop
    // Clips without a threshold get their own index as one, and surplus thresholds are cut: three
    // clips with {0} end up with {0, 1, 2}.
    for (size_t i = thresholds.size(); i < clips.size(); ++i)
        thresholds.push_back(static_cast<float>(i));
    thresholds.resize(clips.size());
    s.thresholds_ = std::move(thresholds);
    // Needs the children and thresholds in place, so it comes after both.
    s.UpdateChildWeights();
    states_.push_back(std::move(state));
    return &s;
}

AnimationState* AnimationGraph::GetOrCreateState(std::string_view clip, int layerIndex) {
    if (AnimationState* s = FindState(clip, layerIndex)) return s;
    const AnimationClip* c = clip.empty() ? nullptr : ClipLibrary::Find(clip);
    if (!c) return nullptr;
    AnimationState* s = MakeState(layerIndex, {c}, {}, std::string(clip), c->loop);
    s->keyName_ = std::string(clip);
    s->events_ = c->events;
    // StepState walks the events by index and queues them as it meets them, so they must be in
    // time order for callbacks to run in that order.
    std::stable_sort(s->events_.begin(), s->events_.end(), [](const AnimationEvent& a, const AnimationEvent& b) {
        return a.normalizedTime < b.normalizedTime;
    });
    return s;
}

// Finds only states made from a bare clip name. States made for a transition have key_ set and are
// passed over, so playing a clip by name never picks up a transition's speed or extra events.
AnimationState* AnimationGraph::FindState(std::string_view clip, int layerIndex) const {
    for (const auto& s : states_)
        if (!s->key_ && s->layer_ == layerIndex && !s->keyName_.empty() && s->keyName_ == clip) return s.get();
    return nullptr;
}

// The state is kept per transition object, by address, so two equal transitions get a state each.
// Changing the transition's clip name leads to a new state, while events added to it after the
// first call do not reach the state already made.
AnimationState* AnimationGraph::GetOrCreateState(const ClipTransition& t, int layerIndex) {
    for (const auto& s : states_)
        if (s->key_ == &t && s->layer_ == layerIndex && s->name_ == t.clip) return s.get();
    const AnimationClip* c = t.Resolve();
    if (!c) return nullptr;
    AnimationState* s = MakeState(layerIndex, {c}, {}, t.clip, c->loop);
    s->key_ = &t;
    s->events_ = c->events;
    s->events_.insert(s->events_.end(), t.events.begin(), t.events.end());
    // A stable sort keeps the clip's own events ahead of the transition's when both lie at the
    // same time.
    std::stable_sort(s->events_.begin(), s->events_.end(), [](const AnimationEvent& a, const AnimationEvent& b) {
        return a.normalizedTime < b.normalizedTime;
    });
    return s;
}

AnimationState* AnimationGraph::CreateState(const MixerTransition& t, int layerIndex) {
    if (!t.IsValid()) return nullptr;
    std::vector<const AnimationClip*> clips;
    // An unnamed clip stays in the list as null, so the clips after it keep their own thresholds.
    // Pose skips such children.
    for (const std::string& name : t.clips)
        clips.push_back(name.empty() ? nullptr : ClipLibrary::Find(name));
    AnimationState* s = MakeState(layerIndex, std::move(clips), t.thresholds, t.clips.front(), t.loop);
    // MakeState marks a state with one clip as a plain clip, so a one-clip mixer has to be set
    // back to Mixer.
    s->kind_ = AnimationState::Kind::Mixer;
    s->extrapolateSpeed = t.extrapolateSpeed;
    s->speed = t.speed;
    // Like a clip state: the transition's marks besides those of its first clip, the one at the
    // lowest threshold (a one-clip mixer, as the attacks are, so keeps its clip's marks).
    if (const AnimationClip* first = s->children_.empty() ? nullptr : s->children_.front().clip)
        s->events_ = first->events;
    s->events_.insert(s->events_.end(), t.events.begin(), t.events.end());
    std::stable_sort(s->events_.begin(), s->events_.end(), [](const AnimationEvent& a, const AnimationEvent& b) {
        return a.normalizedTime < b.normalizedTime;
    });
    s->SetParameter(t.defaultParameter);
    return s;
}

AnimationState* AnimationGraph::GetOrCreateState(const MixerTransition& t, int layerIndex) {
    for (const auto& s : states_)
        if (s->key_ == &t && s->layer_ == layerIndex && s->children_.size() == t.clips.size()) return s.get();
    AnimationState* s = CreateState(t, layerIndex);
    if (s) s->key_ = &t;
    return s;
}

// Ends a play request that has no state. The caller's end callback still runs, so logic that waits
// for the animation is not left hanging. An empty name gives no warning, which is how Play handles
// a null state.
AnimationState* AnimationGraph::Missing(std::string_view what, AnimationCallback& onEnd) {
    if (!what.empty()) WarnMissingOnce(what, logContext);
    if (onEnd) onEnd();
    return nullptr;
}

// Raising the generation drops marks still queued from the earlier play. The event callbacks are
// cleared too, so a caller must add them after Play, not before. A state that was stopped restarts
// at 0 with fresh_ set, which lets a mark exactly at its starting point fire.
void AnimationGraph::BeginPlay(AnimationState& s, AnimationCallback onEnd) {
    if (!s.playing_) {
        s.normalized_ = 0.0f;
        s.fresh_ = true;
    }
    s.playing_ = true;
    ++s.generation_;
    s.onEnd = std::move(onEnd);
    s.eventCallbacks_.clear();
    current_[static_cast<size_t>(s.layer_)] = &s;
}

// Stopping does not call onEnd, and end marks already queued for the state are voided by the new
// generation. The time goes back to 0, so the next play starts over.
void AnimationGraph::StopState(AnimationState& s) {
    s.playing_ = false;
    s.fresh_ = false;
    s.weight_ = s.target_ = s.fadeRate_ = 0.0f;
    s.normalized_ = 0.0f;
    ++s.generation_;
    AnimationState*& cur = current_[static_cast<size_t>(s.layer_)];
    if (cur == &s) cur = nullptr;
}

AnimationState* AnimationGraph::Play(AnimationState* state, AnimationCallback onEnd) {
    if (!state) return Missing({}, onEnd);
    AnimationLayer& l = layer(state->layer_);
    for (const auto& other : states_)
        if (other.get() != state && other->layer_ == state->layer_ && (other->playing_ || other->weight_ > 0.0f))
            StopState(*other);
    BeginPlay(*state, std::move(onEnd));
    state->weight_ = state->target_ = 1.0f;
    state->fadeRate_ = 0.0f;
    // A layer with both weights at 0 shows nothing, so it is switched on here. One that is already
    // fading, or has fadeInOnPlay off, keeps its weights.
    if (state->layer_ > kBaseLayer && l.weight == 0.0f && l.targetWeight == 0.0f && l.fadeInOnPlay) l.SetWeight(1.0f);
    return state;
}

AnimationState* AnimationGraph::Play(AnimationState* state, float fade, FadeMode mode, AnimationCallback onEnd) {
    if (!state) return Missing({}, onEnd);
    if (fade <= 0.0f) {
        // Without the stop, BeginPlay would let a state that is already playing keep its time.
        if (mode == FadeMode::FromStart) Stop(state);
        return Play(state, std::move(onEnd));
    }
    AnimationLayer& l = layer(state->layer_);
    if (state->layer_ > kBaseLayer && l.weight == 0.0f && l.targetWeight == 0.0f && l.fadeInOnPlay) {
        // Nothing shows on the layer yet: the layer fades in rather than the state.
        if (mode == FadeMode::FromStart) Stop(state);
        Play(state, std::move(onEnd));
        // The inner Play has just put the layer at full weight through SetWeight, so the weight
        // must return to 0 before StartFade measures the distance.
        l.weight = 0.0f;
        l.StartFade(1.0f, fade);
        return state;
    }
    // Only the time is reset. The weight stays as it is, so a restart in the middle of a fade does
    // not jump in strength.
    if (mode == FadeMode::FromStart && state->playing_) {
        state->normalized_ = 0.0f;
        state->fresh_ = true;
    }
    BeginPlay(*state, std::move(onEnd));
    const auto rate = [&](const AnimationState& s) {
        // With a fade of 0.4 and a weight going from 0.5 to 1, FixedSpeed gives 2.5 per second and
        // is done in 0.2 s; the other modes give 1.25 and use the full 0.4 s. target_ must be set
        // before the call, since the distance is read from it.
        return mode == FadeMode::FixedSpeed ? 1.0f / fade : std::fabs(s.target_ - s.weight_) / fade;
    };
    state->target_ = 1.0f;
    state->fadeRate_ = rate(*state);
    for (const auto& other : states_) {
        if (other.get() == state || other->layer_ != state->layer_ || !(other->playing_ || other->weight_ > 0.0f))
            continue;
        // The replaced state keeps playing while its weight falls, and Advance stops it on
        // reaching 0. With a target of 0 it no longer queues marks or its end callback.
        other->target_ = 0.0f;
        other->fadeRate_ = rate(*other);
    }
    return state;
}

AnimationState* AnimationGraph::Play(std::string_view clip, int layerIndex, AnimationCallback onEnd) {
    AnimationState* s = GetOrCreateState(clip, layerIndex);
    if (!s) return Missing(clip, onEnd);
    return Play(s, std::move(onEnd));
}

AnimationState* AnimationGraph::Play(const ClipTransition& t, int layerIndex, AnimationCallback onEnd) {
    AnimationState* s = GetOrCreateState(t, layerIndex);
    if (!s) return Missing(t.clip, onEnd);
    // Set on each play because PlayWithDuration stores its own speed in the same kept state.
    s->speed = t.speed;
    Play(s, t.fadeDuration, t.fadeMode, std::move(onEnd));
    // A negative start time means that BeginPlay's choice stands: a playing state carries on and a
    // stopped one begins at 0. This must follow Play, which would otherwise overwrite the time of
    // a stopped state.
    if (t.normalizedStartTime >= 0.0f) {
        s->normalized_ = t.normalizedStartTime;
        s->fresh_ = true;
    }
    return s;
}

AnimationState* AnimationGraph::Play(const MixerTransition& t, int layerIndex, AnimationCallback onEnd) {
    AnimationState* s = GetOrCreateState(t, layerIndex);
    if (!s) return Missing(t.clips.empty() ? std::string_view() : std::string_view(t.clips.front()), onEnd);
    s->speed = t.speed;
    Play(s, t.fadeDuration, t.fadeMode, std::move(onEnd));
    if (t.normalizedStartTime >= 0.0f) {
        s->normalized_ = t.normalizedStartTime;
        s->fresh_ = true;
    }
    return s;
}

AnimationState* AnimationGraph::PlayWithDuration(const ClipTransition& t, float duration, int layerIndex,
                                                 AnimationCallback onEnd) {
    if (duration <= 0.0f) {
        if (onEnd) onEnd();
        return nullptr;
    }
    AnimationState* s = GetOrCreateState(t, layerIndex);
    if (!s) return Missing(t.clip, onEnd);
    Play(s, t.fadeDuration, t.fadeMode, std::move(onEnd));
    s->normalized_ = 0.0f;
    s->fresh_ = true;
    const float l = s->length();
    // A clip of 2 s asked to last 0.5 s runs at speed 4. The transition's own speed and start time
    // are not used here.
    s->speed = l > 0.0f ? l / duration : 1.0f;
    return s;
}

AnimationState* AnimationGraph::currentState(int layerIndex) const {
    if (layerIndex < 0 || static_cast<size_t>(layerIndex) >= current_.size()) return nullptr;
    AnimationState* s = current_[static_cast<size_t>(layerIndex)];
    return s && s->playing_ ? s : nullptr;
}

// States fading out have a target of 0 and do not count, even while they still show.
bool AnimationGraph::IsPlaying() const {
    for (const auto& s : states_)
        if (s->playing_ && s->target_ > 0.0f && !s->hasEnded()) return true;
    return false;
}

void AnimationGraph::Stop() {
    for (const auto& s : states_)
        if (s->playing_ || s->weight_ > 0.0f) StopState(*s);
}

void AnimationGraph::StopLayer(int layerIndex) {
    for (const auto& s : states_)
        if (s->layer_ == layerIndex && (s->playing_ || s->weight_ > 0.0f)) StopState(*s);
    // Zeroing an upper layer lets the next Play on it see an empty layer and fade it in again. The
    // base layer keeps its weight.
    if (layerIndex > kBaseLayer && static_cast<size_t>(layerIndex) < layers_.size())
        layers_[static_cast<size_t>(layerIndex)].SetWeight(0.0f);
}

void AnimationGraph::Stop(AnimationState* state) {
    if (state) StopState(*state);
}

void AnimationGraph::Advance(float dt) {
    const float d = dt * speed;
    // A dt or speed of 0 freezes fades as well as times, and no callbacks run.
    if (d == 0.0f) return;
    // Fades use the size of the step, so they also move towards their targets when the graph plays
    // backwards.
    const float step = std::fabs(d);
    for (AnimationLayer& l : layers_) {
        if (l.fadeRate <= 0.0f) continue;
        const float move = l.fadeRate * step;
        if (std::fabs(l.targetWeight - l.weight) <= move) {
            l.weight = l.targetWeight;
            l.fadeRate = 0.0f;
        } else {
            l.weight += l.targetWeight > l.weight ? move : -move;
        }
    }
    // By index: callbacks below may add states.
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        AnimationState& s = *states_[i];
        if (!s.playing_) continue;
        StepState(s, d);
        if (s.fadeRate_ > 0.0f) {
            const float move = s.fadeRate_ * step;
            if (std::fabs(s.target_ - s.weight_) <= move) {
                s.weight_ = s.target_;
                s.fadeRate_ = 0.0f;
                if (s.target_ == 0.0f) StopState(s);
            } else {
                s.weight_ += s.target_ > s.weight_ ? move : -move;
            }
        }
    }
    // Callbacks run only after all fades and times have moved, so they see a finished step and may
    // play, stop or clear states without disturbing the loop above.
    Dispatch();
}

// Moves one state and queues what it passed. normalized_ is not wrapped or clamped: its whole part
// counts the passes of a loop, and a one-shot runs on beyond 1, which is why its end is crossed
// just once.
void AnimationGraph::StepState(AnimationState& s, float d) {
    const float sp = s.effectiveSpeed() * d;
    if (sp == 0.0f) return;
    const float len = s.length();
    // A clip without length goes through its whole pass in one step, so its end callback comes on
    // the first step that moves it.
    const float dn = len > 0.0f ? sp / len : (sp > 0.0f ? 1.0f : -1.0f);
    const float n0 = s.normalized_;
    const float n1 = n0 + dn;
    s.normalized_ = n1;
    const bool inclusive = s.fresh_;
    s.fresh_ = false;
    if (s.target_ <= 0.0f) return;  // fading out: its marks belong to what replaced it
    // Backwards play runs forwards in mirrored time u = 1 - n: the end is at n = 0.
    const bool mirror = dn < 0.0f;
    // Playing back from 0.25 to -0.25 becomes u from 0.75 to 1.25. The end at u = 1 is crossed,
    // and so is a mark at 0.1, which sits at u = 0.9.
    const float u0 = mirror ? 1.0f - n0 : n0;
    const float u1 = mirror ? 1.0f - n1 : n1;
    long first = 0, last = 0;
    if (s.loop_) {
        first = std::max(0L, static_cast<long>(std::floor(u0)));
        last = static_cast<long>(std::floor(u1));
        if (last - first > kMaxPassesPerStep) first = last - kMaxPassesPerStep;
    }
    const uint32_t gen = s.generation_;
    const int count = static_cast<int>(s.events_.size());
    // For a loop going from 0.9 to 1.15, pass 0 gives a mark at 0.95 and then the end at 1, and
    // pass 1 gives a mark at 0.1, at position 1.1. A one-shot has pass 0 only.
    for (long p = first; p <= last; ++p) {
        for (int k = 0; k < count; ++k) {
            // Mirrored time meets the marks last to first.
            const int i = mirror ? count - 1 - k : k;
            const float t = s.events_[static_cast<size_t>(i)].normalizedTime;
            const float pos = static_cast<float>(p) + (mirror ? 1.0f - t : t);
            // The start is left out and the end taken in, so a mark lying exactly between two
            // steps fires once. On a fresh start no earlier step could have taken it, so the start
            // counts too.
            if ((pos > u0 || (inclusive && pos == u0)) && pos <= u1) pending_.push_back({&s, gen, i});
        }
        const float end = static_cast<float>(p + 1);
        if (end > u0 && end <= u1) pending_.push_back({&s, gen, -1});
    }
}

void AnimationGraph::Dispatch() {
    if (dispatching_) return;  // a callback advancing the graph again: the outer loop takes its marks
    dispatching_ = true;
    // The size is read anew each time round because a callback can add marks or, through Clear,
    // remove them all. The entry is copied below for the same reason.
    for (size_t i = 0; i < pending_.size(); ++i) {
        const Pending p = pending_[i];
        AnimationState& s = *p.state;
        if (s.generation_ != p.generation || !s.playing_) continue;
        if (p.event < 0) {
            AnimationCallback cb = s.onEnd;  // a copy: it may replace itself
            if (cb) cb();
            continue;
        }
        // Copied since the callback may clear the graph and destroy the state that owns the event.
        const AnimationEvent e = s.events_[static_cast<size_t>(p.event)];
        AnimationCallback cb;
        // If a name was added more than once, the last callback wins.
        for (const auto& [name, c] : s.eventCallbacks_)
            if (name == e.name) cb = c;
        if (cb)
            cb();
        else if (eventFallback)
            eventFallback(e);
    }
    pending_.clear();
    dispatching_ = false;
}

// Channels with the same path share a slot, whichever clip they come from. The rest pose is taken
// when the slot is made, before this graph has written to that bone. An empty path is the root
// itself, and -1 means no such bone.
int AnimationGraph::SlotFor(const std::string& path) {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].path == path) return static_cast<int>(i);
    Transform* r = root_.Get();
    Transform* t = !r ? nullptr : path.empty() ? r : r->Find(path);
    if (!t) return -1;
    slots_.push_back({path, t, t->localPosition(), t->localRotation(), t->localScale()});
    return static_cast<int>(slots_.size() - 1);
}

void AnimationGraph::Bind(AnimationState::Child& child) {
    child.bound = true;
    child.slots.clear();
    if (!child.clip) return;
    // One entry per channel, with -1 kept for bones not found, so that slots[k] belongs to
    // channels[k]. A missing bone is not looked for again until the root changes.
    for (const AnimationChannel& c : child.clip->channels)
        child.slots.push_back(SlotFor(c.path));
}

const std::vector<uint8_t>& AnimationGraph::MaskOf(int layerIndex) {
    const size_t li = static_cast<size_t>(layerIndex);
    if (maskCache_.size() <= li) maskCache_.resize(li + 1);
    MaskCache& m = maskCache_[li];
    const AnimationLayer& l = layers_[li];
    // Comparing the slot count is enough to spot new bones, as slots_ only grows until SetRoot
    // empties it together with this cache.
    if (m.slots == slots_.size() && m.mask == l.mask) return m.in;
    m.mask = l.mask;
    m.slots = slots_.size();
    m.in.assign(slots_.size(), l.mask.empty() ? 1 : 0);
    for (size_t s = 0; s < slots_.size() && !l.mask.empty(); ++s) {
        const std::string& path = slots_[s].path;
        // The slash test keeps an entry to whole names: "Hips/Spine" covers "Hips/Spine/Neck" but
        // not "Hips/Spine2".
        for (const std::string& entry : l.mask)
            if (path == entry ||
                (path.size() > entry.size() && path.compare(0, entry.size(), entry) == 0 && path[entry.size()] == '/'))
                m.in[s] = 1;
    }
    return m.in;
}

void AnimationGraph::Pose() {
    if (!root_.Get()) return;
    // Binding can add slots, so it has to finish before the scratch arrays are sized.
    for (const auto& s : states_)
        if (s->playing_ && s->weight_ > 0.0f)
            for (AnimationState::Child& c : s->children_)
                if (!c.bound) Bind(c);
    const size_t n = slots_.size();
    out_.resize(n);
    layerAccum_.resize(n);
    // Each pose starts from the rest pose, not from the last result, so additive changes do not
    // pile up and a bone that nothing drives any more returns to rest.
    for (size_t i = 0; i < n; ++i)
        out_[i] = {slots_[i].restPosition, slots_[i].restRotation, slots_[i].restScale, 0, 0, 0};

    for (size_t li = 0; li < layers_.size(); ++li) {
        const AnimationLayer& l = layers_[li];
        if (l.weight <= 0.0f) continue;
        const std::vector<uint8_t>& mask = MaskOf(static_cast<int>(li));
        if (!l.additive)
            for (Accum& a : layerAccum_)
                a = {Vector3::zero, Quaternion(0, 0, 0, 0), Vector3::zero, 0, 0, 0};
        bool any = false;
        for (const auto& sp : states_) {
            const AnimationState& s = *sp;
            if (s.layer_ != static_cast<int>(li) || !s.playing_ || s.weight_ <= 0.0f) continue;
            const float f = PassTime(s.normalized_, s.loop_);
            for (const AnimationState::Child& c : s.children_) {
                const float w = s.weight_ * c.weight;
                if (!c.clip || w <= 0.0f) continue;
                any = true;
                // Children share the normalised time, not seconds: at 0.5, clips of 1 s and 2 s
                // are read at 0.5 s and 1 s, which keeps blended cycles in step.
                const float t = f * c.clip->length;
                const size_t channels = std::min(c.clip->channels.size(), c.slots.size());
                for (size_t k = 0; k < channels; ++k) {
                    const int slot = c.slots[k];
                    if (slot < 0 || !mask[static_cast<size_t>(slot)]) continue;
                    const AnimationChannel& ch = c.clip->channels[k];
                    const Vector4 v = ch.Evaluate(t);
                    Accum& o = out_[static_cast<size_t>(slot)];
                    if (l.additive) {
                        // The change from the clip's first frame, added on what is below.
                        const Vector4 v0 = ch.Evaluate(0.0f);
                        const float aw = w * l.weight;
                        switch (ch.property) {
                            case AnimationChannel::Property::Translation:
                                o.position += Vector3(v.x - v0.x, v.y - v0.y, v.z - v0.z) * aw;
                                break;
                            case AnimationChannel::Property::Rotation: {
                                const Quaternion delta = Quaternion::Inverse(Quaternion(v0.x, v0.y, v0.z, v0.w)) *
                                                         Quaternion(v.x, v.y, v.z, v.w);
                                o.rotation = (o.rotation * Quaternion::SlerpUnclamped(Quaternion::identity, delta, aw))
                                                 .normalized();
                                break;
                            }
                            case AnimationChannel::Property::Scale:
                                o.scale += Vector3(v.x - v0.x, v.y - v0.y, v.z - v0.z) * aw;
                                break;
                        }
                        continue;
                    }
                    Accum& a = layerAccum_[static_cast<size_t>(slot)];
                    switch (ch.property) {
                        case AnimationChannel::Property::Translation:
                            a.position += Vector3(v.x, v.y, v.z) * w;
                            a.wp += w;
                            break;
                        case AnimationChannel::Property::Rotation: {
                            Quaternion q(v.x, v.y, v.z, v.w);
                            // q and -q are the same rotation, but summed with opposite signs they
                            // would cancel out. Each is turned to the side of the pose below
                            // first.
                            if (Quaternion::Dot(q, o.rotation) < 0.0f) q = Quaternion(-q.x, -q.y, -q.z, -q.w);
                            a.rotation = Quaternion(a.rotation.x + q.x * w, a.rotation.y + q.y * w,
                                                    a.rotation.z + q.z * w, a.rotation.w + q.w * w);
                            a.wr += w;
                            break;
                        }
                        case AnimationChannel::Property::Scale:
                            a.scale += Vector3(v.x, v.y, v.z) * w;
                            a.ws += w;
                            break;
                    }
                }
            }
        }
        // Additive layers have already written straight into out_.
        if (l.additive || !any) continue;
        for (size_t i = 0; i < n; ++i) {
            const Accum& a = layerAccum_[i];
            Accum& o = out_[i];
            // Dividing by the summed weight gives the average of the states, and the sum capped at
            // 1 says how far it covers the pose below. Two states at 0.3 each give their even mix,
            // laid 60% over what is below when the layer weight is 1.
            if (a.wp > 0.0f) o.position = Lerp3(o.position, a.position / a.wp, std::min(a.wp, 1.0f) * l.weight);
            if (a.ws > 0.0f) o.scale = Lerp3(o.scale, a.scale / a.ws, std::min(a.ws, 1.0f) * l.weight);
            if (a.wr > 0.0f)
                o.rotation = Quaternion::Slerp(o.rotation, a.rotation.normalized(), std::min(a.wr, 1.0f) * l.weight);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        Transform* t = slots_[i].transform.Get();
        if (!t) continue;
        t->SetLocalPosition(out_[i].position);
        t->SetLocalRotation(out_[i].rotation);
        t->SetLocalScale(out_[i].scale);
    }
}

// Slots and layers stay, so the rest pose is still known and layer weights are kept. The raw
// pointers in pending_ and current_ must go with the states.
void AnimationGraph::Clear() {
    states_.clear();
    pending_.clear();
    for (AnimationState*& c : current_)
        c = nullptr;
}

// Does not stop anything: if states still play, the next Pose writes over the restored bones.
void AnimationGraph::RestorePose() {
    for (const Slot& s : slots_) {
        Transform* t = s.transform.Get();
        if (!t) continue;
        t->SetLocalPosition(s.restPosition);
        t->SetLocalRotation(s.restRotation);
        t->SetLocalScale(s.restScale);
    }
}

}  // namespace engine
