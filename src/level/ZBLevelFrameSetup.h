#pragma once

#include <cstdint>
#include <vector>

#include "core/ZBCommand.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

class ZBAppContext;
class ZBGameManager;
class ZBPawn;
class ZBSpells;
struct ZBStep;

// What the level root asks of its managers on the floors above it: the player's, the spell
// bar's, the boons', the input's, the camera's, the interface's, the menus' and the audio's.
// Their set-up at the level's start and at each round, their frame tick, and their parts of
// the step. The application installs them (src/application/ZBLevelFrameSetup.cpp), so the root
// includes none of those floors. A hook left null does nothing and reads as false, 0 or none.
struct ZBLevelFrameSetup {
    // --- The level's start (Awake, then the start routine's stages, in order) ---

    // Awake: the application hands the root what outlives the level (the app context, the
    // connection watchdog), starts the game music and makes the interface from its template.
    // playing is false for a scene opened outside play, which reaches no running game's objects.
    void (*awake)(ZBGameManager& root, bool playing) = nullptr;
    // The root leaves its level (the level ends, or the root goes): nothing may reach it
    // through what awake handed out.
    void (*leave)(ZBGameManager& root) = nullptr;
    // At the end of Awake: the interface made from the root's template, beside the level's
    // root objects, and linked to the root.
    void (*makeInterface)(ZBGameManager& root) = nullptr;
    // The scripted-events system, made before the level's managers start.
    void (*makeEventsSystem)(ZBGameManager& root) = nullptr;
    // The player's managers, the camera, the interface and the pawn inspector, initialised
    // with the root in their order.
    void (*initManagers)(ZBGameManager& root) = nullptr;
    // The path preview's arrows: count copies of the root's arrow template, hidden.
    void (*makePathArrows)(ZBGameManager& root, int count) = nullptr;
    // The frame-rate overlay's quality check, awaited before the first round.
    engine::Routine (*qualityCheck)(ZBGameManager& root) = nullptr;
    // After the first round is set up: the debug panel.
    void (*levelReady)(ZBGameManager& root) = nullptr;

    // --- Each round ---

    // At the round's start: the camera back at its start.
    void (*roundStarts)(ZBGameManager& root) = nullptr;
    // The camera's intro delay, which the level's intro gives up; 0 without a camera.
    float (*cameraIntroDelay)(const ZBGameManager& root) = nullptr;
    // The interface shows the round's state; the puzzle, the spells, the player and the boons
    // start the round again.
    void (*restartManagers)(ZBGameManager& root) = nullptr;
    // The round's set-up done on the board: the fade out, the interface, the intro music and
    // the hint offered after enough tries.
    void (*roundSetUp)(ZBGameManager& root, bool useFadeScreen) = nullptr;
    // The fade to black that ends a round which is restarted.
    engine::Routine (*fadeIn)(ZBGameManager& root) = nullptr;
    // A restarted round's event sequence: the dialog ended and the sequence started again.
    void (*restartSequence)(ZBGameManager& root) = nullptr;

    // --- The frame ---

    // The input, the player (unless paused), the watchdog, the spells, the boons, the
    // interface and the pawn inspector, in that order.
    void (*frameTick)(ZBGameManager& root, float deltaTime) = nullptr;
    // Last in the frame: the kept sound effects.
    void (*soundsTick)(ZBGameManager& root) = nullptr;
    // The camera rig after each step, at the step's rate.
    void (*cameraStep)(ZBGameManager& root, float deltaTime) = nullptr;
    // The developer overlay: the pawn inspector shown or hidden, the managers' panels, the
    // inspector's own.
    void (*inspectorToggle)(ZBGameManager& root, bool shown) = nullptr;
    bool (*inspectorVisible)(const ZBGameManager& root) = nullptr;
    void (*managersDebugGui)(ZBGameManager& root) = nullptr;
    void (*inspectorGui)(ZBGameManager& root) = nullptr;

    // --- The player's and the spell bar's parts of the step ---

    // As the step begins, before its commands: a boon strike aimed by an earlier step.
    void (*stepStarts)(ZBGameManager& root, ZBStep& step) = nullptr;
    // A command the step applies (all but Skip, which is the root's).
    void (*applyCommand)(ZBGameManager& root, const ZBCommand& command) = nullptr;
    // The run start or re-send a placed way-point asked for, taken; false when none.
    struct RunRequest {
        int runIdx = 0;
        bool alreadySent = false;  // the pawns were sent before: they are sent on again
    };
    bool (*takeRunRequest)(ZBGameManager& root, RunRequest& out) = nullptr;
    // The puzzle's progress, each step the round is active.
    void (*puzzleStep)(ZBGameManager& root, ZBStep& step) = nullptr;
    // A way-point leading a pushed object follows it; false without a player.
    bool (*stepPushObject)(ZBGameManager& root) = nullptr;
    // The player may change the running spawner while the game runs.
    bool (*canChangeSpawnerWhileRunning)(const ZBGameManager& root) = nullptr;
    // A spell on the bar that could still move pawns or change the board is unused.
    bool (*waySpellLeft)(const ZBGameManager& root) = nullptr;
    // The puzzle solution's steps done, one bit each from the first.
    int32_t (*puzzleStepsDone)(const ZBGameManager& root) = nullptr;
    // The pawns' orders through the player: the cannot-send marker and a way-point.
    void (*showCantSendPawns)(ZBGameManager& root, const engine::Vector3& at) = nullptr;
    void (*sendPawnsTo)(ZBGameManager& root, const engine::Vector3& hitPoint, float raise,
                        const engine::Vector3& graphicsPosition) = nullptr;
    // The spell bar's parts of a cast, a made pawn and a spawner's release.
    void (*applySpellInPawn)(ZBGameManager& root, ZBPawn* pawn, ZBSpells* spell) = nullptr;
    bool (*hasSelectedSpell)(const ZBGameManager& root) = nullptr;
    const std::vector<ZBPawn*>* (*selectedPawnsFromSpells)(ZBGameManager& root) = nullptr;
    // The special pawn's spell first in the queue, taken off it; null when none.
    ZBSpells* (*takeQueuedSpecialPawn)(ZBGameManager& root) = nullptr;
    ZBSpells* (*consumeSpellOfRelease)(ZBGameManager& root, ZBPawn& pawn) = nullptr;

    static ZBLevelFrameSetup& Installed() {
        static ZBLevelFrameSetup hooks;
        return hooks;
    }
};
