/*
 * Passes the engine's update, pause and quit callbacks on to static streams. Launch makes the one
 * component that feeds them, and subscribers may join before it exists.
 */
#include "services/analytics/ZBMainThreadDispatcher.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"

ZB_REGISTER_COMPONENT(ZBMainThreadDispatcher);

// Never destroyed: subscribers held by other statics leave them during the process's exit.
engine::ui::UiEvent<float>& ZBMainThreadDispatcher::UpdateStream() {
    static auto* stream = new engine::ui::UiEvent<float>();
    return *stream;
}

engine::ui::UiEvent<bool>& ZBMainThreadDispatcher::PauseStream() {
    static auto* stream = new engine::ui::UiEvent<bool>();
    return *stream;
}

engine::ui::UiEvent<>& ZBMainThreadDispatcher::QuitStream() {
    static auto* stream = new engine::ui::UiEvent<>();
    return *stream;
}

// Searches the persistent scene alone, so an instance placed in an ordinary scene is not found.
ZBMainThreadDispatcher* ZBMainThreadDispatcher::Existing() {
    return engine::SceneManager::PersistentScene().FindObjectOfType<ZBMainThreadDispatcher>();
}

// Safe to repeat: a living instance is returned as it is. Callers must allow for null when the
// application is not playing.
ZBMainThreadDispatcher* ZBMainThreadDispatcher::Launch() {
    if (ZBMainThreadDispatcher* running = Existing()) return running;
    if (!engine::Application::IsPlaying()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create("ZBMainThreadDispatcher");
    // Puts the object where Existing looks. Otherwise a second Launch would add another component,
    // and subscribers would be called twice a frame.
    engine::SceneManager::DontDestroyOnLoad(object);
    return object->AddComponent<ZBMainThreadDispatcher>();
}

// Unscaled, so slowing or stopping game time does not slow the subscribers' timers.
void ZBMainThreadDispatcher::Update() { UpdateStream().Invoke(engine::Time::UnscaledDeltaTime()); }

void ZBMainThreadDispatcher::OnApplicationPause(bool paused) { PauseStream().Invoke(paused); }

void ZBMainThreadDispatcher::OnApplicationQuit() { QuitStream().Invoke(); }
