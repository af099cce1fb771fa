/*
 * Turns the mixer's plain settings into live groups, snapshots and parameters that refer to each
 * other by index, and works out each group's volume from them. Build has to run before the lookups
 * find anything. Transitions move current_ from from_ towards the target snapshot's row, while
 * values set by code are kept apart and laid over it only when a volume is read. Built mixers
 * share one process-wide list, through which AdvanceAll moves their transitions.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"

namespace engine {

ZB_REGISTER_ASSET(AudioMixer);

namespace {

// A mixer joins at its first Build and leaves in its destructor, so the raw pointers here do not
// outlive it.
std::vector<AudioMixer*>& BuiltMixers() {
    static auto* mixers = new std::vector<AudioMixer*>();  // never freed: assets
                                                           // may outlive statics
    return *mixers;
}

std::string Indexed(std::string_view list, size_t i, std::string_view field) {
    return std::string(list) + "[" + std::to_string(i) + "]." + std::string(field);
}

}  // namespace

AudioMixerGroup* AudioMixerGroup::parent() const {
    if (!mixer_ || parent_ < 0) return nullptr;
    return mixer_->allGroups()[static_cast<size_t>(parent_)].get();
}

// Each level is converted to a factor before multiplying: -20 dB under a -20 dB master gives 0.1 *
// 0.1 = 0.01, and one silent ancestor makes the product 0. A group without a mixer gives 1.
float AudioMixerGroup::gain() const {
    if (!mixer_) return 1.0f;
    float g = 1.0f;
    // Parents come before their children, so the walk ends.
    for (int i = index_; i >= 0; i = mixer_->allGroups()[static_cast<size_t>(i)]->parent_)
        g *= AudioMixer::DecibelsToGain(mixer_->GroupVolume(i));
    return g;
}

void AudioMixerSnapshot::TransitionTo(float timeToReach) {
    if (mixer_) mixer_->TransitionToSnapshot(*this, timeToReach);
}

AudioMixer::AudioMixer() = default;

AudioMixer::~AudioMixer() { Unlist(); }

void AudioMixer::Unlist() {
    if (!listed_) return;
    std::vector<AudioMixer*>& all = BuiltMixers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    listed_ = false;
}

void AudioMixer::Fields(FieldVisitor& v) {
    ZB_FIELD(v, groups);
    ZB_FIELD(v, exposedParameters);
    ZB_FIELD(v, snapshots);
    ZB_FIELD(v, updateMode);
}

void AudioMixer::Validate(ValidationContext& ctx) {
    std::vector<std::string> seen;
    for (size_t i = 0; i < groups.size(); ++i) {
        const AudioMixerGroupSettings& g = groups[i];
        if (g.name.empty())
            ctx.Reject(Indexed("groups", i, "name"), "a group needs a name");
        else if (std::find(seen.begin(), seen.end(), g.name) != seen.end())
            ctx.Reject(Indexed("groups", i, "name"), "a second group named '" + g.name + "'");
        // seen holds only the names before this entry, so a group naming itself or a later one as
        // parent is refused. That order is what keeps the tree free of cycles.
        if (i > 0 && std::find(seen.begin(), seen.end(), g.parent) == seen.end())
            ctx.Reject(Indexed("groups", i, "parent"),
                       "'" + g.parent + "' is not a group listed before it (the master is used)");
        if (i == 0 && !g.parent.empty())
            ctx.Reject("groups[0].parent", "the first group is the master and has no parent");
        if (!std::isfinite(g.volume))
            ctx.Reject(Indexed("groups", i, "volume"), "expected a finite number of decibels");
        seen.push_back(g.name);
    }
    // By now seen holds the name of every group, so parameters and snapshots may refer to any of
    // them, whatever the order.
    for (size_t i = 0; i < exposedParameters.size(); ++i)
        if (std::find(seen.begin(), seen.end(), exposedParameters[i].group) == seen.end())
            ctx.Reject(Indexed("exposedParameters", i, "group"), "no group '" + exposedParameters[i].group + "'");
    for (size_t i = 0; i < snapshots.size(); ++i)
        for (size_t j = 0; j < snapshots[i].volumes.size(); ++j)
            if (std::find(seen.begin(), seen.end(), snapshots[i].volumes[j].group) == seen.end())
                ctx.Reject("snapshots[" + std::to_string(i) + "]." + Indexed("volumes", j, "group"),
                           "no group '" + snapshots[i].volumes[j].group + "'");
}

// A rebuild starts over: pointers to earlier groups and snapshots dangle, values set with SetFloat
// are forgotten, and the first snapshot applies at once.
void AudioMixer::Build() {
    groups_.clear();
    groupNames_.clear();
    snapshots_.clear();
    snapshotVolumes_.clear();
    parameters_.clear();
    std::vector<float> defaults;
    // Grows groups_, groupNames_ and defaults together so that one index serves all three. The
    // parent must be -1 or already added, which keeps a parent's index below its child's. A volume
    // that is not finite becomes 0 dB.
    auto addGroup = [&](const std::string& groupName, int parent, float volume) {
        auto g = std::make_unique<AudioMixerGroup>();
        g->name = groupName;
        g->mixer_ = this;
        g->index_ = static_cast<int>(groups_.size());
        g->parent_ = parent;
        groups_.push_back(std::move(g));
        groupNames_.push_back(groupName);
        defaults.push_back(std::isfinite(volume) ? volume : 0.0f);
    };
    // A missing or unnamed first entry still yields a master, so index 0 exists after Build.
    if (groups.empty() || groups.front().name.empty())
        addGroup("Master", -1, groups.empty() ? 0.0f : groups.front().volume);
    // Entry 0 is skipped if the fallback master already took its volume; otherwise it is added
    // here as the root.
    for (size_t i = groups_.empty() ? 0 : 1; i < groups.size(); ++i) {
        const AudioMixerGroupSettings& g = groups[i];
        if (g.name.empty() || GroupIndex(g.name) >= 0) continue;
        // GroupIndex gives -1 for an unknown parent, which max turns into 0, the master. This
        // group is not in the list yet, so naming itself ends there too.
        const int parent = groups_.empty() ? -1 : std::max(GroupIndex(g.parent), 0);
        addGroup(g.name, parent, g.volume);
    }
    // The first parameter of a name wins, and one whose group is unknown is dropped. Several names
    // may drive the same group.
    for (const AudioMixerExposedParameter& p : exposedParameters)
        if (const int g = GroupIndex(p.group); g >= 0 && ParameterIndex(p.name) < 0)
            parameters_.emplace_back(p.name, g);
    overridden_.assign(parameters_.size(), false);
    overrides_.assign(parameters_.size(), 0.0f);
    // Each row starts from the groups' own volumes, so a snapshot need only list what differs:
    // with Music at -3 dB and a snapshot listing only SFX, Music stays at -3 there.
    auto addSnapshot = [&](const std::string& snapshotName) {
        auto s = std::make_unique<AudioMixerSnapshot>();
        s->name = snapshotName;
        s->mixer_ = this;
        s->index_ = static_cast<int>(snapshots_.size());
        snapshots_.push_back(std::move(s));
        snapshotVolumes_.push_back(defaults);
    };
    for (const AudioMixerSnapshotSettings& s : snapshots) {
        addSnapshot(s.name);
        for (const AudioMixerSnapshotVolume& v : s.volumes)
            if (const int g = GroupIndex(v.group); g >= 0 && std::isfinite(v.volume))
                snapshotVolumes_.back()[static_cast<size_t>(g)] = v.volume;
    }
    // front() below and currentSnapshot need at least one row; this one holds the groups' own
    // volumes.
    if (snapshots_.empty()) addSnapshot("Snapshot");
    target_ = 0;
    current_ = snapshotVolumes_.front();
    from_ = current_;
    transitionLength_ = transitionLeft_ = 0.0f;
    // A second entry after a rebuild would make AdvanceAll move this mixer's transition twice a
    // frame.
    if (!listed_) BuiltMixers().push_back(this);
    listed_ = true;
}

int AudioMixer::GroupIndex(std::string_view groupName) const {
    for (size_t i = 0; i < groupNames_.size(); ++i)
        if (groupNames_[i] == groupName) return static_cast<int>(i);
    return -1;
}

int AudioMixer::ParameterIndex(std::string_view parameter) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].first == parameter) return static_cast<int>(i);
    return -1;
}

// Climbs from the group and puts each ancestor in front: "Game", "SFX/Game", "Master/SFX/Game".
std::string AudioMixer::GroupPath(const AudioMixerGroup& group) const {
    std::string path = group.name;
    for (const AudioMixerGroup* p = group.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view nameOrPath) const {
    for (const auto& g : groups_)
        if (g->name == nameOrPath || GroupPath(*g) == nameOrPath) return g.get();
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (const auto& g : groups_)
        if (GroupPath(*g).find(subPath) != std::string::npos) out.push_back(g.get());
    return out;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view snapshotName) const {
    for (const auto& s : snapshots_)
        if (s->name == snapshotName) return s.get();
    return nullptr;
}

// target_ changes when a transition starts, so this is the destination even while the volumes are
// still moving.
AudioMixerSnapshot* AudioMixer::currentSnapshot() const {
    return snapshots_.empty() ? nullptr : snapshots_[static_cast<size_t>(target_)].get();
}

// current_ is left alone, so the snapshots keep moving underneath and ClearFloat returns the group
// to wherever they have got to.
bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    const int i = ParameterIndex(parameter);
    if (i < 0 || !std::isfinite(value)) return false;
    overridden_[static_cast<size_t>(i)] = true;
    overrides_[static_cast<size_t>(i)] = value;
    return true;
}

// An unset parameter reads its group's snapshot volume, even if another parameter of that group is
// set. On false, value is untouched.
bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    const int i = ParameterIndex(parameter);
    if (i < 0) return false;
    value = overridden_[static_cast<size_t>(i)]
                ? overrides_[static_cast<size_t>(i)]
                : current_[static_cast<size_t>(parameters_[static_cast<size_t>(i)].second)];
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    const int i = ParameterIndex(parameter);
    if (i < 0) return false;
    overridden_[static_cast<size_t>(i)] = false;
    return true;
}

// An index out of range gives 0 dB, which leaves a gain unchanged. With two set parameters on one
// group, their order in the list decides, not the order of the SetFloat calls.
float AudioMixer::GroupVolume(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= current_.size()) return 0.0f;
    float volume = current_[static_cast<size_t>(index)];
    // The last set parameter of the group wins.
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (overridden_[i] && parameters_[i].second == index) volume = overrides_[i];
    return volume;
}

void AudioMixer::TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float timeToReach) {
    // Another mixer's snapshot is ignored, as its index would pick a row from the wrong table.
    if (snapshot.mixer_ != this) return;
    target_ = snapshot.index_;
    // Starting from the present volumes, not the old target's, lets a new transition take over
    // midway without a jump.
    from_ = current_;
    const float length = std::isfinite(timeToReach) ? std::max(timeToReach, 0.0f) : 0.0f;
    transitionLength_ = transitionLeft_ = length;
    if (length == 0.0f) current_ = snapshotVolumes_[static_cast<size_t>(target_)];
}

void AudioMixer::Advance(float deltaTime, float unscaledDeltaTime) {
    if (transitionLeft_ <= 0.0f) return;
    const float dt = updateMode == UpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime;
    // Negated so that a NaN step is ignored along with zero and negative ones; a stopped clock
    // holds the transition where it is.
    if (!(dt > 0.0f)) return;
    transitionLeft_ = std::max(transitionLeft_ - dt, 0.0f);
    // Two seconds from 0 to -6 dB, after 0.5 s: 1.5 s are left, t is 0.25 and the volume -1.5 dB.
    // The length cannot be 0 here, since transitionLeft_ was above 0 on entry. The last step
    // copies the target, so no rounding error stays behind.
    const float t = 1.0f - transitionLeft_ / transitionLength_;
    const std::vector<float>& to = snapshotVolumes_[static_cast<size_t>(target_)];
    for (size_t i = 0; i < current_.size(); ++i)
        current_[i] = transitionLeft_ > 0.0f ? from_[i] + (to[i] - from_[i]) * t : to[i];
}

void AudioMixer::AdvanceAll(float deltaTime, float unscaledDeltaTime) {
    for (AudioMixer* m : BuiltMixers()) m->Advance(deltaTime, unscaledDeltaTime);
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The negated test sends NaN to silence as well. Above it, 0 dB gives 1, and anything past 20
    // dB is held at a factor of 10.
    if (!(decibels > kSilentDecibels)) return 0.0f;
    return std::pow(10.0f, std::min(decibels, 20.0f) / 20.0f);
}

}  // namespace engine
