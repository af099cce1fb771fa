#include "engine/app/Application.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/InputAhead.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/debug/DebugDraw.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/physics/DebrisWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/render/CameraView.h"
#include "engine/render/Gltf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

struct AppState {
    bool playing = false;
    bool quitting = false;
    ApplicationSettings settings;
    std::unique_ptr<InputScript> script;
    Application::ButtonHandler onButton;
    Application::EventFilter filter;
    // Seconds since the script was set, summed in double: exact for frame lengths given as
    // floats, so an event lands on the same frame whenever the script starts.
    double scriptClock = 0.0;
    float lastDelta = 0.0f;  // the last frame's length, for a look ahead at the script
    std::function<void()> observer;
    std::function<void()> frameStart;
};

AppState& State() {
    static AppState state;
    return state;
}

}  // namespace

bool Application::IsPlaying() { return State().playing; }
void Application::Quit() { State().quitting = true; }
bool Application::IsQuitting() { return State().quitting; }
const ApplicationSettings& Application::Settings() { return State().settings; }
void Application::SetFrameObserver(std::function<void()> observer) { State().observer = std::move(observer); }
void Application::SetFrameStartHook(std::function<void()> hook) { State().frameStart = std::move(hook); }

bool Application::Begin(const ApplicationSettings& settings, std::string& error) {
    AppState& s = State();
    s.settings = settings;
    s.quitting = false;
    ClearInputScript();
    Time::Reset();
    Input::Reset();
    ui::EventSystem::Reset();
    AudioSystem::Reset();
    Random::Seed(settings.randomSeed);
    CameraView::ForgetShown();
    if (!settings.keepLoadedResources || Resources::DataRoot() != settings.dataRoot) {
        Resources::SetDataRoot(settings.dataRoot);
        Resources::ClearCache();
    }
    // Nothing drawn: a model's meshes wait until something asks for them, and debug shapes
    // are not kept for a frame that never comes.
    SetGltfGeometryOnDemand(!settings.presented);
    DebugDraw::SetKept(settings.presented);
    if (!settings.inputScript.empty()) {
        InputScript script;
        if (!script.LoadFile(settings.inputScript, error)) return false;
        SetInputScript(std::move(script));
    }
    s.playing = true;
    if (!settings.startScene.empty()) {
        SceneManager::LoadResult result = SceneManager::LoadScene(settings.startScene);
        if (!result.ok) {
            error = result.errors.empty() ? "cannot load " + settings.startScene : result.errors.front();
            s.playing = false;
            return false;
        }
    }
    return true;
}

void Application::RunFrame(float unscaledDelta) {
    AppState& s = State();
    s.lastDelta = std::isfinite(unscaledDelta) ? unscaledDelta : 0.0f;
    Time::BeginFrame(unscaledDelta);
    Input::BeginFrame();
    DebugGui::BeginFrame();
    if (s.frameStart) s.frameStart();
    if (s.script) {
        const double fed = unscaledDelta > 0.0f && std::isfinite(unscaledDelta) ? unscaledDelta : 0.0;
        s.scriptClock += fed;
        // A thousandth of the frame keeps an event due at the frame's end on this frame,
        // whatever the rounding of its time.
        s.script->FeedUntil(static_cast<float>(s.scriptClock + fed * 1e-3), s.onButton, s.filter);
    }
    Lifecycle::SetInFrame(true);
    // The window's focus and minimising, as the platform fed them this frame.
    if (Input::focusChanged()) Lifecycle::SendApplicationFocus(Input::hasFocus());
    if (Input::pausedChanged()) SendPause(Input::paused());
    ui::EventSystem::Process();  // interface clicks and drags, seen by this frame's updates
    Services::Poll();            // backend answers, seen by this frame's updates
    Lifecycle::RunStartsAndUpdates();
    RoutineScheduler::ResumeAfterUpdate();
    Lifecycle::RunLateUpdates();
    // Effects on the game clock, after everything that may have started or stopped them.
    ParticleSystem::AdvanceAll(Time::DeltaTime());
    AnimationSystem::AdvanceAll(Time::DeltaTime());
    // Dropped clothes fall in a world of their own, made only when something was dropped.
    if (DebrisWorld* debris = DebrisWorld::IfMade()) debris->Advance(Time::DeltaTime());
    // Sound runs on the unscaled clock, as heard; the mixers' transitions on the scaled one.
    AudioSystem::Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
    RoutineScheduler::ResumeEndOfFrame();
    Lifecycle::ProcessDestroyQueue();
    Lifecycle::SetInFrame(false);
    SceneManager::ApplyPendingLoad();
    DebugDraw::EndFrame(Time::UnscaledDeltaTime());
    // What the frame shows, kept before the window draws it: taps of the next frames resolve
    // against it, headless as in a window.
    CameraView::RememberShown();
    if (s.observer) s.observer();
}

int Application::RunFrames(int count) {
    int ran = 0;
    while (ran < count && !State().quitting) {
        RunFrame(State().settings.frameTime);
        ++ran;
    }
    return ran;
}

void Application::SetInputScript(InputScript script, ButtonHandler onButton, EventFilter filter) {
    AppState& s = State();
    s.script = std::make_unique<InputScript>(std::move(script));
    s.onButton = std::move(onButton);
    s.filter = std::move(filter);
    s.scriptClock = 0.0;
}

void Application::ClearInputScript() {
    AppState& s = State();
    s.script.reset();
    s.onButton = nullptr;
    s.filter = nullptr;
    s.scriptClock = 0.0;
}

bool InputMayArriveNextFrame() {
    const AppState& s = State();
    // A touch lifting this frame is read this frame, not the next.
    for (int i = 0; i < Input::touchCount(); ++i) {
        const TouchPhase phase = Input::GetTouch(i).phase;
        if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) return true;
    }
    if (Input::GetMouseButton(1) || Input::GetMouseButton(2)) return true;
    if (!s.script) return false;
    // Due within the next frame, with half a frame to spare for a longer one; the frame after
    // is looked at again on the next frame.
    const InputScript::Event* next = s.script->Next();
    const double frame = std::max(static_cast<double>(s.lastDelta), static_cast<double>(s.settings.frameTime));
    return next && next->time <= s.scriptClock + 1.5 * frame;
}

void Application::SendPause(bool paused) { Lifecycle::SendApplicationPause(paused); }

void Application::End() {
    AppState& s = State();
    if (!s.playing) return;
    Lifecycle::SendApplicationQuit();
    Prefs::Save();
    SceneManager::Reset();
    DebrisWorld::Reset();
    Resources::ClearCache();
    SetGltfGeometryOnDemand(false);
    DebugDraw::SetKept(true);
    s.playing = false;
    ClearInputScript();
    // An ended run keeps none of its settings: the next one (a later test's) starts from the
    // defaults, presented among them, whatever this one ran with.
    s.settings = ApplicationSettings{};
}

void Application::EndForExit() {
    AppState& s = State();
    if (!s.playing) return;
    Lifecycle::SendApplicationQuit();
    Prefs::Save();
    s.playing = false;
}

int Application::Run(const ApplicationSettings& settings) {
    std::string error;
    if (!Begin(settings, error)) {
        Log::Error(error);
        End();
        return 1;
    }
    const int budget = settings.maxFrames > 0 ? settings.maxFrames : 1 << 30;
    RunFrames(budget);
    End();
    return 0;
}

}  // namespace engine
