#include "events/ZBEventsSystem.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZBDebug.h"
#include "core/ZBPrefs.h"
#include "core/ZBUtils.h"
#include "engine/core/ObjectDeaths.h"
#include "engine/debug/DebugGui.h"
#include "engine/serialize/Register.h"
#include "engine/loc/Localization.h"
#include "events/ZBDialogLine.h"
#include "events/ZBDialogPlayer.h"
#include "events/ZBEventSequence.h"
#include "events/ZBEventsSecuenceList.h"
#include "core/ZBAppContext.h"
#include "profile/ZBGameAccountsManager.h"

ZB_REGISTER_COMPONENT(ZBEventsSystem);

namespace {

// Every entry waits on the scene alone or has no routine to advance: ticked again as things
// stand, none would change.
bool AllStill(const std::vector<engine::Ref<ZBEventSequence>>& entries, const ZBEventSequence::SceneSeen& seen) {
    for (const engine::Ref<ZBEventSequence>& ref : entries) {
        const ZBEventSequence* sequence = ref.Get();
        if (sequence && !sequence->HeldBy(seen) && sequence->runtimeInfo.actionTask) return false;
    }
    return true;
}

}  // namespace

ZBEventsSystem* ZBEventsSystem::Of(ZBAppContext& app) {
    ZBEventsSystem* system = ZBUtils::GetInstance(app.eventsSystem, kResourceName);
    if (system) system->app_ = &app;
    return system;
}

ZBEventsSystem* ZBEventsSystem::Existing() { return ZBAppContext::Current().eventsSystem.Get(); }

ZBEventsSecuenceList* ZBEventsSystem::allEventSecuences() { return ZBEventsSecuenceList::Get(); }

void ZBEventsSystem::Start() { StartRoutine(OpeningRoutine()); }

engine::Routine ZBEventsSystem::OpeningRoutine() {
    started = false;
    ZBDebug::New("ZBEventSystem").Log("Waiting for player data.");
    for (;;) {
        ZBGameAccountsManager* accounts = app_ ? ZBGameAccountsManager::Of(*app_) : nullptr;
        if (!accounts) co_return;  // no accounts manager to wait for: logged by Of
        if (accounts->HasProfile()) break;
        co_await engine::NextFrame{};
    }
    SetActive(ZBPrefs::GetBool(ZBPrefs::EVENT_SYSTEM_ACTIVE, true));
    started = true;
}

void ZBEventsSystem::SetActive(bool inActive) {
    const bool wasActive = eventSystemActive;
    eventSystemActive = inActive;
    ZBPrefs::SetBool(ZBPrefs::EVENT_SYSTEM_ACTIVE, inActive);
    if (wasActive && inActive) Init();
}

void ZBEventsSystem::Init() {
    if (!eventSystemActive) return;
    ZBDebug::New("ZBEventSystem").Log("Starting event system");
    ZBEventsSecuenceList* list = allEventSecuences();
    if (!list) return;
    // Made with the sequences rather than by their first line: building it from its template
    // in the middle of a round is the round's costliest frame.
    if (!list->sequences.empty() && app_) ZBDialogPlayer::Get(*app_);
    for (const engine::Ref<ZBEventSequence>& ref : list->sequences)
        if (ZBEventSequence* sequence = ref.Get(); sequence && sequence->autorun) Start(*sequence);
}

int ZBEventsSystem::Start(ZBEventSequence& sequence) {
    sequence.Start();
    runningListMade = true;
    // One entry per sequence: a second Init must not have each sequence advanced twice over.
    for (size_t i = 0; i < runningSequences.size(); ++i)
        if (runningSequences[i].Get() == &sequence) return static_cast<int>(i);
    runningSequences.emplace_back(&sequence);
    return static_cast<int>(runningSequences.size()) - 1;
}

void ZBEventsSystem::Tick() {
    if (app_) Tick(ZBEventContext::Gather(*app_));
}

void ZBEventsSystem::Tick(const ZBEventContext& ctx) {
    // The player's real-time timers have no tick of their own to run here.
    if (!eventSystemActive) return;
    if (!runningListMade) {
        numRunningSequences = 0;
        return;
    }
    const ZBEventSequence::SceneSeen seen = ZBEventSequence::SceneSeen::Of(ctx);
    // Most frames of a level: every sequence waits for its own level, and nothing moved.
    if (still_.valid && !ctx.step && seen.kept && seen.stamp == still_.sceneStamp &&
        ZBEventSequence::RunChanges() == still_.runChanges && engine::DestroyedObjects() == still_.destroyed &&
        runningSequences.size() == still_.entries) {
        numRunningSequences = still_.running;
        return;
    }
    // Sequences started during this tick are first advanced next frame.
    const size_t count = runningSequences.size();
    numRunningSequences = 0;
    for (size_t i = 0; i < count; ++i) {
        ZBEventSequence* sequence = runningSequences[i].Get();
        if (!sequence) continue;  // its asset was unloaded
        // Most sequences wait so for their own level all round: counted, and left as they stand.
        if (!ctx.step && sequence->HeldBy(seen)) {
            ++numRunningSequences;
            continue;
        }
        sequence->Tick(ctx, &seen);
        // A running sequence is advanced twice a frame: a step that waits once ends this frame.
        // One waiting on a condition would read the same again, nothing having run since: most
        // sequences wait so for their own level all round.
        if (sequence->runtimeInfo.running && !sequence->runtimeInfo.isDone) {
            ++numRunningSequences;
            if (!sequence->WaitsOnReads()) sequence->Tick(ctx, &seen);
        }
    }
    still_.valid = !ctx.step && seen.kept && seen.stamp != 0 && AllStill(runningSequences, seen);
    if (!still_.valid) return;
    still_.sceneStamp = seen.stamp;
    still_.runChanges = ZBEventSequence::RunChanges();
    still_.destroyed = engine::DestroyedObjects();
    still_.entries = runningSequences.size();
    still_.running = numRunningSequences;
}

void ZBEventsSystem::GUIDebug() {
    engine::DebugGui::Label(std::to_string(numRunningSequences) + " running / " +
                            std::to_string(runningSequences.size()) + " total");
    ZBEventsSecuenceList* list = allEventSecuences();
    if (!list) return;
    for (size_t i = 0; i < list->sequences.size(); ++i) {
        engine::DebugGui::BeginHorizontal();
        engine::DebugGui::Label(std::to_string(i), 20.0f);
        if (ZBEventSequence* sequence = list->sequences[i].Get()) sequence->GUIDebug();
        engine::DebugGui::EndHorizontal();
    }
}

void ZBEventsSystem::RememberSequenceForMenu(ZBEventSequence* sequence) { sequenceToRestartOnMenu_ = sequence; }

ZBEventSequence* ZBEventsSystem::RememberedSequence() const { return sequenceToRestartOnMenu_.Get(); }

bool ZBEventsSystem::RestartRememberedSequence() {
    ZBEventSequence* sequence = sequenceToRestartOnMenu_.Get();
    // Cleared before the restart: each leave restarts the sequence once, not on every menu entry.
    sequenceToRestartOnMenu_.Reset();
    if (!sequence) return false;
    sequence->Restart();
    return true;
}
