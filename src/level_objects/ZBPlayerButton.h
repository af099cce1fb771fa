#pragma once

#include <vector>

#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "core/ZBStepLevel.h"

// What a player button tells the code that listens to it.
class iZBPlayerBtnClient {
public:
    virtual void OnRestart() = 0;
    virtual void OnPressed() = 0;
    virtual void OnLatePressed() = 0;

protected:
    ~iZBPlayerBtnClient() = default;
};

// A pressable object of the level: its events are wired in level data.
class ZBPlayerButton : public engine::Script {
    ZB_TYPE(ZBPlayerButton, engine::Script)
public:
    std::vector<iZBPlayerBtnClient*> clients;
    engine::EventList OnRestartEvents;
    engine::EventList OnPressedEvents;
    engine::EventList OnLatePressedEvents;
    engine::RoutineHandle lateClickRoutine;

    void Fields(engine::FieldVisitor& v) override;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry

    void Restart();
    void OnPressed();
    void RefreshSpawnToGoalPath();
    // One frame after a press, so the press's own handlers have all run.
    engine::Routine LateClick();
};
