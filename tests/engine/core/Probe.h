/*
 * Defines the script and asset types that the core tests put into scenes. Probe has a field of
 * each kind the loader reads and writes its lifecycle calls to one shared log, so a test can check
 * both what was loaded and which callbacks ran in what order. Its event list can call the
 * registered methods, Add and Poke.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Script.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

namespace zbtest {

// Every lifecycle call of every Probe, as "Call:objectName", in order.
std::vector<std::string>& ProbeCalls();

// The values skip 1, so Angry's number differs from its position and mixing the two up would show.
enum class Mood { Calm = 0, Angry = 2 };

// A plain struct, neither component nor asset, that describes itself through the same Fields call.
// It sits in Probe::path, so reading it covers a list of structs that hold a list themselves.
struct Waypoint {
    engine::Vector3 position;
    float wait = 0.0f;
    std::vector<int> tags;
    void Fields(engine::FieldVisitor& v) {
        v.Field("position", position);
        v.Field("wait", wait);
        v.Field("tags", tags);
    }
};

class ProbeSettings : public engine::DataAsset {
    ZB_TYPE(ProbeSettings, engine::DataAsset)
public:
    float gravity = -9.81f;
    std::vector<std::string> names;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("gravity", gravity);
        v.Field("names", names);
    }
};

// A script with one field of every kind, that records its callbacks.
class Probe : public engine::Script {
    ZB_TYPE(Probe, engine::Script)
public:
    // The initial values count: a field the loader rejects keeps them, as the malformed scene test
    // expects of speed.
    float speed = 1.0f;
    int count = 0;
    bool flag = false;
    std::string label;
    engine::Vector3 offset;
    engine::Color tint = engine::Color::white;
    engine::LayerMask mask;
    engine::AnimationCurve curve;
    Mood mood = Mood::Calm;
    std::vector<Waypoint> path;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> buddy;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<ProbeSettings> settings;
    engine::Ref<engine::GameObject> prefab;
    engine::EventList onPoke;

    // Not listed in Fields, as it is a run-time count and not scene data. Updates are counted here
    // and stay out of the call log.
    int updates = 0;

    // These names are the keys in the scene files and reappear in the paths of load errors, so
    // renaming one breaks both.
    void Fields(engine::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("count", count);
        v.Field("flag", flag);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("mask", mask);
        v.Field("curve", curve);
        v.Field("mood", mood);
        v.Field("path", path);
        v.Field("target", target);
        v.Field("buddy", buddy);
        v.Field("anchor", anchor);
        v.Field("settings", settings);
        v.Field("prefab", prefab);
        v.Field("onPoke", onPoke);
    }

    void Add(int n) { count += n; }
    void Poke() { onPoke.Invoke(); }

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    // Uses the object's name, not the label, so two Probes on one object leave identical entries.
    void Record(const char* call) { ProbeCalls().push_back(std::string(call) + ":" + gameObject()->name); }
};

}  // namespace zbtest
