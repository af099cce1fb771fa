/*
 * Runs a list of step assets one after another. Start or Restart jumps to the first step, and each
 * Tick advances the current step's routine, moving on through Jump while steps finish at once and
 * returning when one waits. Steps are loaded by name when first needed. A wait that depends only
 * on the scene can be held, so later ticks return early until something changes. The counter
 * taskChanges_ ties this together: it moves whenever the routine is replaced or dropped, which
 * tells Tick that a step has redirected its own sequence.
 */
#include "events/ZBEventSequence.h"

#include <algorithm>

#include "core/ZBDebug.h"
#include "engine/assets/Resources.h"
#include "engine/debug/DebugGui.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/Register.h"
#include "events/ZBEventsSystem.h"
#include "level/ZBGameManager.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBEventContext.h"
#include "services/analytics/ZBAnalytics.h"

ZB_REGISTER_ASSET(ZBEventSequence);

namespace {

// A step slot as a sequence's file writes it: {"asset": name}.
struct StepName {
    std::string asset;
    void Fields(engine::FieldVisitor& v) { ZB_FIELD(v, asset); }
};

}  // namespace

void ZBEventSequence::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, sequenceOrder);
    ZB_FIELD(v, secuenceName);
    ZB_FIELD(v, autorun);
    if (v.IsReading()) {
        // The names only: each step is loaded when the sequence reaches it.
        std::vector<StepName> names;
        v.Field("actions", names);
        // One empty slot per name, so actions and actionNames_ share their indexes and the step
        // count is right before anything is loaded.
        actions.assign(names.size(), nullptr);
        actionNames_.clear();
        for (StepName& n : names) actionNames_.push_back(std::move(n.asset));
        return;
    }
    // Loads the steps still known only by name, so the visitor meets real references instead of
    // empty slots.
    for (size_t i = 0; i < actions.size(); ++i) Action(i);
    ZB_FIELD(v, actions);
}

// Loads a slot's step on first use; an index past the end gives null. The name is used up before
// the load, so a missing asset is reported once and the slot then stays empty without another try.
ZBAction* ZBEventSequence::Action(size_t i) {
    if (i >= actions.size()) return nullptr;
    if (i < actionNames_.size() && !actionNames_[i].empty()) {
        const std::string name = std::move(actionNames_[i]);
        actionNames_[i].clear();
        // The step's own load errors are logged by the load; the slot says it is empty.
        ZBAction* step = engine::Resources::Load<ZBAction>(name);
        if (!step)
            ZBDebug::New("ZBEventSequence")
                .Error(resourceName() + ".asset.json: actions[" + std::to_string(i) + "]: no asset '" + name + "'");
        actions[i] = step;
    }
    return actions[i].Get();
}

// The id is a built copy: a later change to the order or the name shows in it only after another
// call.
void ZBEventSequence::RebuildAnalyticsId() { analyticsId = ZBPadded3(sequenceOrder) + "_" + secuenceName; }

void ZBEventSequence::Init() {
    ++runChanges_;
    runtimeInfo.isDone = false;
    runtimeInfo.running = true;
}

void ZBEventSequence::Start() {
    Init();
    Jump(0);
}

void ZBEventSequence::Restart() {
    Init();
    Jump(0);
}

// A negative index stops the sequence without marking it done, while an index past the last step
// marks it done. With three steps, Jump(3) finishes, and an empty sequence finishes on Jump(0). It
// does not set running for a valid index; Init does that.
void ZBEventSequence::Jump(int32_t actionIdx) {
    ++runChanges_;
    RuntimeInfo& info = runtimeInfo;
    info.actionIdx = actionIdx;
    if (actionIdx < 0) {
        info.running = false;
        info.actionObject.Reset();
        info.actionTask.reset();
        ++taskChanges_;
        return;
    }
    if (static_cast<size_t>(actionIdx) < actions.size()) {
        ZBAction* step = Action(static_cast<size_t>(actionIdx));
        info.actionObject = step;
        // Tells an empty slot, which never had a step, from a step unloaded later: both leave
        // actionObject null, but only the second must stop the sequence.
        stepHeld_ = step != nullptr;
        // A step that failed to load stands as an empty slot: it finishes at once.
        info.actionTask =
            step ? step->DoAction() : std::make_unique<ZBStepRoutine>([](const ZBEventContext&) { return ZBStepAnswer::Finished; });
        ++taskChanges_;
        if (step) {
            // Set after DoAction has made the routine, so a step can count on it from the
            // routine's first advance.
            step->parentSequence = this;
            if (step->triggerAnalytic) SendStepReport(*step, "begin");
        }
        return;
    }
    info.actionObject.Reset();
    info.actionTask.reset();
    ++taskChanges_;
    info.isDone = true;
    info.running = false;
}

// Leaves isDone and actionIdx as they are, so a stopped sequence does not pass for a finished one.
void ZBEventSequence::Stop() {
    ++runChanges_;
    runtimeInfo.running = false;
    runtimeInfo.actionObject.Reset();
    runtimeInfo.actionTask.reset();
    ++taskChanges_;
}

namespace {

// The pointer is untyped because it serves only to compare identity. With no level the index is 0.
const void* PlayedLevel(const ZBEventContext& ctx, int32_t& idx) {
    const ZBGameManager* root = ctx.root.Get();
    const ScriptableLevelData* level = root ? root->currentLevelData.Get() : nullptr;
    idx = level ? level->idx : 0;
    return level;
}

}  // namespace

ZBEventSequence::SceneSeen ZBEventSequence::SceneSeen::Of(const ZBEventContext& ctx) {
    SceneSeen seen;
    const std::string_view scene = ctx.Scene();
    seen.level = PlayedLevel(ctx, seen.levelIdx);
    // A scene id too long for the fixed buffer is not stored; the look returns early with kept
    // false and gets no stamp.
    seen.kept = scene.size() <= seen.path.size();
    if (!seen.kept) return seen;
    seen.length = static_cast<uint8_t>(scene.size());
    std::copy(scene.begin(), scene.end(), seen.path.begin());
    static SceneSeen last;
    static uint64_t stamps = 0;
    // Only the last look is remembered, across all sequences. If scenes A, B and A follow one
    // another and each differs from the look before, they get stamps 1, 2 and 3: coming back to A
    // does not bring back its old stamp.
    if (!(last.stamp != 0 && seen == last)) {
        seen.stamp = ++stamps;
        last = seen;
    } else {
        seen.stamp = last.stamp;
    }
    return seen;
}

// Lengths are compared before the characters, so leftovers behind a shorter path do not count.
// Stamps are ignored.
bool ZBEventSequence::SceneSeen::SamePlace(const SceneSeen& o) const {
    return level == o.level && levelIdx == o.levelIdx && length == o.length &&
           std::equal(path.begin(), path.begin() + length, o.path.begin());
}

void ZBEventSequence::Tick(const ZBEventContext& ctx, const SceneSeen* seen) {
    RuntimeInfo& info = runtimeInfo;
    // Nothing the held wait reads has changed: it would wait again (waitsOnReads_ stays set).
    if (sceneHeld_ && !ctx.step && (seen ? HeldBy(*seen) : HeldBy(SceneSeen::Of(ctx)))) return;
    ++runChanges_;
    sceneHeld_ = false;
    waitsOnReads_ = false;
    if (!info.actionTask) return;
    int finished = 0;
    for (;;) {
        // The routine belongs to its step asset: one unloaded under it must not be resumed.
        if (stepHeld_ && !info.actionObject) {
            ZBDebug::New("ZBEventSequence")
                .Error(analyticsId + ": step " + std::to_string(info.actionIdx) +
                       " was unloaded while it ran; the sequence stops");
            Stop();
            return;
        }
        // The step may replace or clear the routine while it runs: keep it alive for this advance.
        std::unique_ptr<ZBStepRoutine> task = std::move(info.actionTask);
        const uint32_t changes = taskChanges_;
        const ZBStepAnswer answer = task->Advance(ctx);
        // The routine goes back only if the step left it alone. After a Jump or Stop from inside
        // the step, putting it back would overwrite the new routine or revive a stopped one.
        if (changes == taskChanges_) info.actionTask = std::move(task);
        // The step stopped its sequence, so no completion is reported.
        if (!info.running) break;
        if (answer == ZBStepAnswer::Continues) {
            const ZBAction* step = info.actionObject.Get();
            // Both flags describe the step that just answered; if it jumped elsewhere they stay
            // false, and the new step gets a real advance next tick.
            waitsOnReads_ = stepHeld_ && changes == taskChanges_ && step && step->WaitsOnReadsOnly();
            sceneHeld_ = waitsOnReads_ && !ctx.step && step->WaitHeldByTheScene();
            if (sceneHeld_) sceneSeen_ = seen ? *seen : SceneSeen::Of(ctx);
            sceneHeldChanges_ = taskChanges_;
            return;
        }
        // Read anew: the step may have moved its own sequence.
        if (const ZBAction* step = info.actionObject.Get(); step && step->triggerAnalytic)
            SendStepReport(*step, "complete");
        // Counts from the index as it stands now: a step that jumped to 4 and then answers that it
        // finished goes on to 5.
        Jump(info.actionIdx + 1);
        if (info.isDone) break;
        // Jump has already started the next step, so the next tick resumes there and nothing is
        // skipped. The error is logged once per sequence object, though the cap applies every
        // tick.
        if (++finished >= kMaxInstantStepsPerTick) {
            if (!capReported_) {
                capReported_ = true;
                ZBDebug::New("ZBEventSequence")
                    .Error(analyticsId + " (" + resourceName() + "): " + std::to_string(finished) +
                           " steps finished at once in one tick, a loop of steps that never wait? Going on next "
                           "frame");
            }
            return;
        }
    }
}

// The event system keeps a finished sequence's entry: a restart advances it through that.
void ZBEventSequence::Finished() {
    ++runChanges_;
    runtimeInfo.isDone = true;
}

void ZBEventSequence::SendStepReport(const ZBAction& step, const char* status) const {
    ZBAnalytics::TutorialStep(analyticsId, step.GetAnalyticsId(), status);
}

// Unfolding the entry loads every step, even those not yet reached. DONE wins over RUNNING, since
// Finished sets isDone without clearing running.
void ZBEventSequence::GUIDebug() {
    engine::DebugGui::BeginHorizontal();
    if (engine::DebugGui::Button(visible ? "v" : ">", 20.0f)) visible = !visible;
    engine::DebugGui::Label(analyticsId);
    engine::DebugGui::Label(runtimeInfo.isDone ? "DONE" : runtimeInfo.running ? "RUNNING" : "OFF");
    engine::DebugGui::EndHorizontal();
    if (!visible) return;
    for (size_t i = 0; i < actions.size(); ++i)
        if (ZBAction* step = Action(i)) step->GUIDebug();
}
