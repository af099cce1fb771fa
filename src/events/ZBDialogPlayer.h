#pragma once

#include <string>

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "level/ZBAppContext.h"

// Plays the tutorial's dialog lines, with a pointing hand and a pointer as helpers.
class ZBDialogPlayer : public engine::Script {
    ZB_TYPE(ZBDialogPlayer, engine::Script)
public:
    // The live dialog player, or null; cleared when it is destroyed.
    // Kept across scene loads, set by its Awake (ZBAppContext).
    static ZBDialogPlayer* Instance() { return ZBAppContext::Current().dialogPlayer; }

    bool lineActive = false;
    bool handVisible = false;
    bool pointerVisible = false;
    std::string dialogText;

    // Ends the current line.
    void EndedSecuence() { lineActive = false; }
    // Before a scene change: hides the hand and the pointer and clears the dialog view. A
    // line that was showing goes on waiting for its end in the next scene.
    static void PreChangeScene();

protected:
    void Awake() override { ZBAppContext::Current().dialogPlayer = this; }
    void OnDestroy() override {
        if (ZBAppContext::Current().dialogPlayer == this) ZBAppContext::Current().dialogPlayer = nullptr;
    }
};
