#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/TypeName.h"
#include "events/ZBAction.h"

// One scripted sequence (a tutorial script): an ordered list of step assets and the record of
// where it stands. Progress is not saved: every run starts the sequences from their first step.
class ZBEventSequence : public engine::DataAsset {
    ZB_TYPE(ZBEventSequence, engine::DataAsset)
public:
    // Steps finishing at once that one Tick runs before it waits for the next frame, so that a
    // loop of instant steps cannot hang a frame.
    static constexpr int kMaxInstantStepsPerTick = 256;
    // The analytics event of a step's "begin" and "complete".
    static constexpr std::string_view kTutorialStepEvent = "tutorial";

    struct RuntimeInfo {
        int32_t actionIdx = 0;
        engine::Ref<ZBAction> actionObject;
        std::unique_ptr<ZBStepRoutine> actionTask;
        bool isDone = false;
        bool running = false;
    };

    int32_t sequenceOrder = 0;
    std::string secuenceName;
    std::string analyticsId;  // "007_Intro", rebuilt on load
    bool autorun = false;
    // A slot read from a file stays empty until the sequence reaches it (Action): most
    // sequences wait on their first step for their own level all run.
    std::vector<engine::Ref<ZBAction>> actions;
    RuntimeInfo runtimeInfo;
    bool visible = false;  // fold state in the debug view

    void Fields(engine::FieldVisitor& v) override;
    void OnLoaded() override { RebuildAnalyticsId(); }
    void RebuildAnalyticsId();

    // Step i, loaded now if its file names it and it was not; null past the end or for a
    // step that failed to load.
    ZBAction* Action(size_t i);

    void Init();
    void Start();
    void Restart();
    void Jump(int32_t actionIdx);
    void Stop();
    // The scene and the level played as a wait that reads only them saw them
    // (ZBAction::WaitHeldByTheScene): while they stay, such a wait answers the same.
    struct SceneSeen {
        const void* level = nullptr;
        int32_t levelIdx = 0;
        uint8_t length = 0;
        bool kept = false;  // false for a path longer than it keeps
        std::array<char, 96> path{};
        // Two reads with one stamp saw the same: a new stamp is taken only when what is seen
        // differs from the read before, so a held wait compares one number, frame after frame.
        uint64_t stamp = 0;
        static SceneSeen Of(const ZBEventContext& ctx);
        bool operator==(const SceneSeen& o) const {
            if (!kept || !o.kept) return false;
            if (stamp != 0 && stamp == o.stamp) return true;
            return SamePlace(o);
        }
        bool SamePlace(const SceneSeen& o) const;
    };
    // The last Tick left the sequence on a wait held by the scene and the level, and they are
    // as it saw them: outside a step, a Tick would leave it as it stands.
    bool HeldBy(const SceneSeen& seen) const {
        return sceneHeld_ && sceneHeldChanges_ == taskChanges_ && runtimeInfo.actionTask && runtimeInfo.running &&
               !runtimeInfo.isDone && runtimeInfo.actionObject.IsAlive() && seen == sceneSeen_;
    }
    // Moves with every change of any sequence's run state: while it, the objects alive and the
    // scene read the same, every sequence stands as it stood.
    static uint64_t RunChanges() { return runChanges_; }
    // Advances the current step with what the event system holds this frame; `seen` is the
    // scene and level of ctx when its caller has them (SceneSeen::Of), else they are read here.
    // A sequence waiting on them alone, as they were, is left as it stands: most sequences wait
    // so for their own level all round.
    void Tick(const ZBEventContext& ctx, const SceneSeen* seen = nullptr);
    // The last Tick left the sequence waiting on a step that only reads: a Tick made again before
    // anything else runs would change nothing.
    bool WaitsOnReads() const { return waitsOnReads_; }
    void Finished();
    void GUIDebug();

private:
    // The asset each slot of the file names, until it is loaded (then cleared, so a step
    // unloaded with the cache reads null as a loaded reference does).
    std::vector<std::string> actionNames_;
    static inline uint64_t runChanges_ = 0;
    bool capReported_ = false;
    // Moves with every change of the current routine, so Tick knows whether the step replaced it.
    uint32_t taskChanges_ = 0;
    bool stepHeld_ = false;  // the current routine came from a step asset
    bool waitsOnReads_ = false;
    bool sceneHeld_ = false;
    uint32_t sceneHeldChanges_ = 0;
    SceneSeen sceneSeen_;
    void SendStepReport(const ZBAction& step, const char* status) const;
};
