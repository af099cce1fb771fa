/*
 * Forwards restarts and presses to the code clients and to the event lists, and follows each press
 * with a late notice on the next frame.
 */
#include "level_objects/ZBPlayerButton.h"

#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"

ZB_REGISTER_METHOD(ZBPlayerButton, OnPressed);
ZB_REGISTER_METHOD(ZBPlayerButton, RefreshSpawnToGoalPath);

void ZBPlayerButton::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, OnRestartEvents);
    ZB_FIELD(v, OnPressedEvents);
    ZB_FIELD(v, OnLatePressedEvents);
}

void ZBPlayerButton::Restart() {
    for (iZBPlayerBtnClient* client : clients) client->OnRestart();
    OnRestartEvents.Invoke();
}

void ZBPlayerButton::OnPressed() {
    engine::Log::Write(engine::LogLevel::Info, "Button pressed");
    for (iZBPlayerBtnClient* client : clients) client->OnPressed();
    OnPressedEvents.Invoke();
    // A new press cancels a late notice still pending, so two presses within one frame give a
    // single late notice, counted from the second.
    StopRoutine(lateClickRoutine);
    lateClickRoutine = StartRoutine(LateClick());
}

void ZBPlayerButton::RefreshSpawnToGoalPath() {
    if (stepLevel) stepLevel->RefreshSpawnToGoalPath();
}

engine::Routine ZBPlayerButton::LateClick() {
    co_await engine::NextFrame{};
    OnLatePressedEvents.Invoke();
    for (iZBPlayerBtnClient* client : clients) client->OnLatePressed();
}
