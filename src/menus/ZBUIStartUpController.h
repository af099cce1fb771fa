#pragma once

#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"

// The start-up scene's controller: prepares the clock and the frame rate, waits for the
// player's data and the scripted-event system, then fades to the main menu.
class ZBUIStartUpController : public engine::Script {
    ZB_TYPE(ZBUIStartUpController, engine::Script)
public:
    static void PlayIntroScene();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine StartUp();
};
