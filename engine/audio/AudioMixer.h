#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {

class AudioMixer;

// One group of a mixer's tree. Its volume, in decibels, scales every source
// routed to it and every group below it.
class AudioMixerGroup : public Object {
public:
    AudioMixer* audioMixer() const { return mixer_; }
    AudioMixerGroup* parent() const;
    int index() const { return index_; }
    // The product of this group's and its ancestors' volumes, as a linear factor.
    float gain() const;

private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
    int index_ = 0;
    int parent_ = -1;
};

// A named set of group volumes the mixer can move to.
class AudioMixerSnapshot : public Object {
public:
    AudioMixer* audioMixer() const { return mixer_; }
    int index() const { return index_; }
    // Moves every group's volume from where it is now to this snapshot's,
    // linearly in decibels, over timeToReach seconds of the mixer's clock (0: at
    // once).
    void TransitionTo(float timeToReach);

private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
    int index_ = 0;
};

struct AudioMixerGroupSettings {
    std::string name;
    std::string parent;   // a group listed before this one; empty for the first, the root
    float volume = 0.0f;  // decibels, used by snapshots that do not list the group
    void Fields(FieldVisitor& v) {
        ZB_FIELD(v, name);
        ZB_FIELD(v, parent);
        ZB_FIELD(v, volume);
    }
};

// A name code can set; it drives its group's volume, in decibels.
struct AudioMixerExposedParameter {
    std::string name;
    std::string group;
    void Fields(FieldVisitor& v) {
        ZB_FIELD(v, name);
        ZB_FIELD(v, group);
    }
};

struct AudioMixerSnapshotVolume {
    std::string group;
    float volume = 0.0f;  // decibels
    void Fields(FieldVisitor& v) {
        ZB_FIELD(v, group);
        ZB_FIELD(v, volume);
    }
};

struct AudioMixerSnapshotSettings {
    std::string name;
    std::vector<AudioMixerSnapshotVolume> volumes;
    void Fields(FieldVisitor& v) {
        ZB_FIELD(v, name);
        ZB_FIELD(v, volumes);
    }
};

// The mixer asset: a tree of groups under the first one (the master),
// parameters exposed by name, and snapshots. {"type": "AudioMixer", "groups":
// [{"name": "Master"}, {"name": "Music", "parent": "Master"}],
// "exposedParameters": [{"name": "MusicVolume", "group": "Music"}],
// "snapshots": [{"name": "DefaultSnapshot", "volumes": [{"group": "Music",
// "volume": -6}]}]}. It starts at its first snapshot. A parameter set with
// SetFloat holds its group's volume until ClearFloat gives the group back to
// the snapshots. Volumes of -80 dB and below are silence. Its transitions
// advance with the audio, once a frame (AudioSystem::Advance).
class AudioMixer : public DataAsset {
    ZB_TYPE(AudioMixer, DataAsset)
public:
    enum class UpdateMode : int32_t { Normal = 0, UnscaledTime = 1 };
    static constexpr float kSilentDecibels = -80.0f;

    std::vector<AudioMixerGroupSettings> groups;
    std::vector<AudioMixerExposedParameter> exposedParameters;
    std::vector<AudioMixerSnapshotSettings> snapshots;
    // Snapshot transitions follow the scaled game clock, or the unscaled one.
    UpdateMode updateMode = UpdateMode::Normal;

    AudioMixer();
    ~AudioMixer() override;

    void Fields(FieldVisitor& v) override;
    void Validate(ValidationContext& ctx) override;
    // Builds the groups and snapshots from the settings above; Build again after
    // changing them in code. Entries Validate would refuse are left out.
    void OnLoaded() override { Build(); }
    void Build();

    AudioMixerGroup* masterGroup() const { return groups_.empty() ? nullptr : groups_.front().get(); }
    // By name, or by a path of names from the master ("Master/SFX/Game").
    AudioMixerGroup* FindGroup(std::string_view nameOrPath) const;
    // Every group whose path contains subPath, in tree order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& allGroups() const { return groups_; }
    // "Master/SFX/Game".
    std::string GroupPath(const AudioMixerGroup& group) const;

    // Exposed parameters, in decibels; false for a name the mixer does not
    // expose.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    bool ClearFloat(std::string_view name);

    void TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float timeToReach);
    // The snapshot last transitioned to (the first one at the start).
    AudioMixerSnapshot* currentSnapshot() const;
    bool inTransition() const { return transitionLeft_ > 0.0f; }
    // A group's volume now, in decibels: its parameter's value when set, else the
    // snapshots'.
    float GroupVolume(int index) const;

    void Advance(float deltaTime, float unscaledDeltaTime);
    // Every built mixer, in the order they were built.
    static void AdvanceAll(float deltaTime, float unscaledDeltaTime);

    static float DecibelsToGain(float decibels);

private:
    int GroupIndex(std::string_view name) const;
    int ParameterIndex(std::string_view name) const;
    void Unlist();

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::string> groupNames_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    std::vector<std::vector<float>> snapshotVolumes_;      // per snapshot, per group, decibels
    std::vector<std::pair<std::string, int>> parameters_;  // name, group
    std::vector<bool> overridden_;                         // per parameter
    std::vector<float> overrides_;
    std::vector<float> current_;  // per group, the snapshots' volumes now
    std::vector<float> from_;     // where the transition started
    int target_ = 0;
    float transitionLength_ = 0.0f;
    float transitionLeft_ = 0.0f;
    bool listed_ = false;
};

}  // namespace engine
