#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class ZBAudioController;
class ZBGameModeRuleCameraConfig;
class ZBGameManager;
namespace engine {
class Transform;
}

// What the level and the presentation ask of the frame side above them: the HUD, the spell
// bar, the player's input, the camera and the sounds. The application installs them
// (src/application/ZBLevelFrameHooks.cpp), so the callers include none of those floors. A
// hook left null does nothing and reads as false, 0 or null.
struct ZBLevelFrameHooks {
    // The pointer as the player's input reads it this frame.
    struct Pointer {
        engine::Vector2 position;
        bool pressing = false;
        bool dragging = false;
        bool lastClickOverGui = false;
    };

    // The HUD's end-game button: pressed, shown, and shown now unless it is.
    bool (*endGameAsked)(const ZBGameManager& root) = nullptr;
    bool (*endGameButtonShown)(const ZBGameManager& root) = nullptr;
    void (*showEndGameButton)(ZBGameManager& root) = nullptr;
    // Shows or hides the whole interface and blocks or lets go the player's input (the end of a
    // round, the camera's cinematics).
    void (*setInterfaceAndInput)(ZBGameManager& root, bool uiActive, bool blockInput) = nullptr;
    // The root's input manager's pointer; false when it has none.
    bool (*pointer)(const ZBGameManager& root, Pointer& out) = nullptr;
    // The spell aim's ring (its scale is the aim's diameter) into out; false, and out kept,
    // when the level has no spell manager.
    bool (*spellAimRing)(const ZBGameManager& root, engine::Ref<engine::Transform>& out) = nullptr;
    // The camera's move to the goal at the end of a round.
    void (*startGoalCamera)(ZBGameManager& root) = nullptr;
    // A game mode's camera rule, onto the level camera.
    void (*applyCameraRule)(ZBGameManager& root, const ZBGameModeRuleCameraConfig& rule) = nullptr;
    // Screen pixels from the bottom edge up to the top of the HUD's bottom band (the spell
    // bar's cards): the camera keeps the pawns above it. 0 without one.
    float (*bottomBandTop)(const ZBGameManager& root) = nullptr;
    // A sound played once unless it is playing already.
    void (*playOnce)(const engine::Ref<ZBAudioController>& sound) = nullptr;
    // One of its random sounds, once, unless it is playing already; true when it plays.
    bool (*playRandomOnce)(const engine::Ref<ZBAudioController>& sound) = nullptr;
    // The HUD has started the run (its tap to begin is gone): a pushed body's sounds wait for it.
    bool (*hudRunStarted)() = nullptr;

    static ZBLevelFrameHooks& Installed() {
        static ZBLevelFrameHooks hooks;
        return hooks;
    }
};
