#pragma once

#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"

class ZBAppContext;

// The start-up scene's controller: prepares the clock and the frame rate, waits for the
// player's data and the scripted-event system, then fades to the main menu.
class ZBUIStartUpController : public engine::Script {
    ZB_TYPE(ZBUIStartUpController, engine::Script)
public:
    ZBUIStartUpController();
    void PlayIntroScene();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine StartUp();

    // Taken once as the start-up scene's root is made; the kept objects it makes live in it.
    ZBAppContext* app_ = nullptr;
};
