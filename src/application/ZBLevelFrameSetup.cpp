// Installs the level root's set-up of its managers: the level sits below the player, the
// interface, the menus and the presentation, and reaches them only through these.
#include "level/ZBLevelFrameSetup.h"

#include "core/ZBAppContext.h"
#include "core/ZBStep.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Instantiate.h"
#include "events/ZBDialogPlayer.h"
#include "events/ZBEventSequence.h"
#include "events/ZBEventsSystem.h"
#include "level/ZBGameManager.h"
#include "level_ui/ZBUIGame.h"
#include "menus/ZBDebugPanel.h"
#include "menus/ZBDebugPawn.h"
#include "menus/ZBUIFrameRateController.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "player/ZBBoonsManager.h"
#include "player/ZBPathLineVfx.h"
#include "player/ZBPlayerManager.h"
#include "player/ZBPuzzleProgressManager.h"
#include "player/ZBSimpleInputManager.h"
#include "player/ZBSpellManager.h"
#include "presentation/audio/ZBAudioManager.h"
#include "presentation/audio/ZBSFXManager.h"
#include "presentation/camera/ZBCameraController.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBSpells.h"
#include "services/ZBConnectionsManager.h"

namespace {

void InstallStart(ZBLevelFrameSetup& h) {
    // Links the level root and the application context both ways, which later hooks rely on
    // through root.app. Outside play it stops there: no music starts, and sfxManager and
    // connections keep what they held.
    h.awake = [](ZBGameManager& root, bool playing) {
        ZBAppContext& app = ZBAppContext::Current();
        root.app = &app;
        app.levelRoot = &root;
        if (!playing) return;
        if (ZBAudioManager* audio = ZBAudioManager::Of(app)) audio->ActiveGameMusic();
        root.sfxManager = ZBSFXManager::Of(app);
        root.connections = ZBConnectionsManager::Of(app);
    };
    h.leave = [](ZBGameManager& root) {
        // Clears the context's level only while it still names this root. If another level has
        // registered itself in the meantime, the late leave of the old one must not wipe it.
        if (root.app && root.app->levelRoot.Get() == &root) root.app->levelRoot.Reset();
    };
    h.makeInterface = [](ZBGameManager& root) {
        // Beside the level's root objects: under the parent of the root's parent.
        const ZBUIGame* uiTemplate = root.uiGame.Get();
        if (!uiTemplate) return;
        // A root without a parent, or whose parent has none, gives a null parent here instead of a
        // failed lookup.
        engine::Transform* parent = root.transform()->parent() ? root.transform()->parent()->parent() : nullptr;
        // root.uiGame names the template before this line and the level's own copy after it. The
        // hooks that use the interface must therefore run later, or they would act on the
        // template; a second call would copy the copy.
        root.uiGame = engine::Instantiate(*uiTemplate, parent);
        if (ZBUIGame* ui = root.uiGame.Get()) ui->EarlyInit(&root);
    };
    h.makeEventsSystem = [](ZBGameManager& root) {
        if (root.app) ZBEventsSystem::Of(*root.app);
    };
    // Hands the root to each manager the level has; a missing one is skipped. The interface comes
    // after the managers of play and the camera, and its state is set after its own Init. It
    // expects makeInterface to have put the level's copy in root.uiGame.
    h.initManagers = [](ZBGameManager& root) {
        if (ZBPuzzleProgressManager* puzzle = root.puzzleProgressManager.Get()) puzzle->Init(root.currentLevelData.Get());
        if (ZBSimpleInputManager* input = root.inputsManager.Get()) input->Init(&root);
        if (ZBPlayerManager* player = root.playerManager.Get()) player->Init(&root);
        if (ZBSpellManager* spells = root.spellManager.Get()) spells->Init(&root);
        if (ZBBoonsManager* boons = root.boonManager.Get()) boons->Init(&root);
        if (ZBCameraController* camera = root.gameCamera.Get()) camera->Init(&root);
        if (ZBUIGame* ui = root.uiGame.Get()) {
            ui->Init(&root);
            ui->SetUIState(root.gameState);
        }
        if (ZBDebugPawn* inspector = root.pawnDebugger.Get()) inspector->Init(root);
    };
    h.makePathArrows = [](ZBGameManager& root, int count) {
        // Looks alone: a play that nothing shows places no arrows (ZBPathArrowsReader).
        if (!engine::Application::Settings().presented) return;
        const ZBPathLineVfx* arrow = root.spawnToGoalTilesTemplate.Get();
        if (!arrow) return;
        for (int i = 0; i < count; ++i)
            if (ZBPathLineVfx* copy = engine::Instantiate(*arrow)) {
                // Copies are added to those already in vfxArrows and parked inactive until
                // something shows them. A count of 0 adds none, and a second call adds its count
                // on top of the first.
                root.vfxArrows.emplace_back(copy);
                copy->gameObject()->SetActive(false);
            }
    };
    h.qualityCheck = [](ZBGameManager& root) {
        ZBUIFrameRateController* frameRate = root.app ? ZBUIFrameRateController::Of(*root.app) : nullptr;
        // Without a context or a controller the caller gets an empty routine, so it always has one
        // to take.
        return frameRate ? frameRate->DoQualityCheckIfNeeded() : engine::Routine{};
    };
    h.levelReady = [](ZBGameManager& root) {
        if (root.app) ZBDebugPanel::Of(*root.app);
    };
}

void InstallRounds(ZBLevelFrameSetup& h) {
    h.roundStarts = [](ZBGameManager& root) {
        if (ZBCameraController* camera = root.gameCamera.Get()) camera->ReStart();
    };
    // Brings the managers back for another round on the same level. The puzzle progress is set up
    // again through Init with the level's data, while spells, player and boons have a Restart of
    // their own. The interface gets just its state here; its Restart comes in roundSetUp.
    h.restartManagers = [](ZBGameManager& root) {
        if (ZBUIGame* ui = root.uiGame.Get()) ui->SetUIState(root.gameState);
        if (ZBPuzzleProgressManager* puzzle = root.puzzleProgressManager.Get()) puzzle->Init(root.currentLevelData.Get());
        if (ZBSpellManager* spells = root.spellManager.Get()) spells->Restart();
        if (ZBPlayerManager* player = root.playerManager.Get()) player->Restart();
        if (ZBBoonsManager* boons = root.boonManager.Get()) boons->Restart();
    };
    // No camera means no intro to wait for, so the delay is 0.
    h.cameraIntroDelay = [](const ZBGameManager& root) {
        const ZBCameraController* camera = root.gameCamera.Get();
        return camera ? camera->delay : 0.0f;
    };
    h.roundSetUp = [](ZBGameManager& root, bool useFadeScreen) {
        ZBAppContext* app = root.app;
        // The fade-out needs both the caller's wish and a context to find the panel in; the rest
        // of the set-up goes on without it.
        if (useFadeScreen && app)
            if (ZBUITransitionFadePanel* fade = ZBUITransitionFadePanel::Of(*app)) fade->StartFadeOut();
        if (ZBUIGame* ui = root.uiGame.Get()) ui->Restart();
        if (ZBAudioManager* audio = app ? ZBAudioManager::Of(*app) : nullptr) audio->ActiveIntroGame();
        // The hint help is offered once the tries exceed the level's limit, and only if the hint
        // boon can be used. With a limit of 3, a count of 3 tries shows nothing and a count of 4
        // does. It is asked for after the interface's Restart above.
        const ScriptableLevelData* level = root.currentLevelData.Get();
        if (const ZBBoonsManager* boons = root.boonManager.Get();
            level && boons && level->triesBeforeShowHintHelp < root.amountChallengeTries && boons->CanUseBoon(ZBBoonType::hint))
            if (ZBUIGame* ui = root.uiGame.Get()) ui->ShowHintHelp();
    };
    h.fadeIn = [](ZBGameManager& root) {
        ZBUITransitionFadePanel* fade = root.app ? ZBUITransitionFadePanel::Of(*root.app) : nullptr;
        // As with the quality check, an empty routine stands for a missing panel.
        return fade ? fade->FadeIn() : engine::Routine{};
    };
    h.restartSequence = [](ZBGameManager& root) {
        ZBEventSequence* sequence = root.sequenceToReset.Get();
        if (!sequence) return;
        // The dialog is told its sequence ended before the sequence restarts, so the end cannot
        // land on the new run. With no sequence to reset, the dialog is left alone too.
        if (ZBDialogPlayer* dialog = root.app ? root.app->dialogPlayer.Get() : nullptr) dialog->EndedSecuence();
        sequence->Restart();
    };
}

void InstallFrame(ZBLevelFrameSetup& h) {
    // Ticks the managers in a fixed order. Input goes first so that the player and the spells work
    // from this frame's pointer, and the interface follows spells and boons so that it runs on
    // what they have just done.
    h.frameTick = [](ZBGameManager& root, float deltaTime) {
        if (ZBSimpleInputManager* input = root.inputsManager.Get()) input->Tick(deltaTime);
        // The pause holds back the player alone; input, watchdog, spells, boons and interface
        // still get their tick, so each of them has to heed root.paused itself where that matters.
        if (!root.paused)
            if (ZBPlayerManager* player = root.playerManager.Get()) player->Tick(deltaTime);
        if (ZBConnectionsManager* watchdog = root.connections.Get()) watchdog->Tick(deltaTime);
        if (ZBSpellManager* spells = root.spellManager.Get()) spells->Tick(deltaTime);
        if (ZBBoonsManager* boons = root.boonManager.Get()) boons->Tick(deltaTime);
        if (ZBUIGame* ui = root.uiGame.Get()) ui->Tick(deltaTime);
        if (ZBDebugPawn* inspector = root.pawnDebugger.Get()) inspector->Tick();
    };
    h.soundsTick = [](ZBGameManager& root) {
        if (ZBSFXManager* sfx = root.sfxManager.Get()) sfx->Tick();
    };
    // Steps the camera the player refers to, not root.gameCamera: a level without a player, or a
    // player without a camera, steps none.
    h.cameraStep = [](ZBGameManager& root, float deltaTime) {
        if (ZBPlayerManager* player = root.playerManager.Get())
            if (ZBCameraController* camera = player->cameraController.Get()) camera->FixedTick(deltaTime);
    };
    h.inspectorToggle = [](ZBGameManager& root, bool shown) {
        if (ZBDebugPawn* inspector = root.pawnDebugger.Get()) inspector->SetVisible(shown);
    };
    h.inspectorVisible = [](const ZBGameManager& root) {
        const ZBDebugPawn* inspector = root.pawnDebugger.Get();
        return inspector && inspector->visible;
    };
    h.managersDebugGui = [](ZBGameManager& root) {
        if (ZBPlayerManager* player = root.playerManager.Get()) player->GUIDebug();
        if (ZBSpellManager* spells = root.spellManager.Get()) spells->GUIDebug();
    };
    // The inspector draws only while visible, unlike the managers' debug output above, which has
    // no such test here.
    h.inspectorGui = [](ZBGameManager& root) {
        if (ZBDebugPawn* inspector = root.pawnDebugger.Get(); inspector && inspector->visible) inspector->GUIDebug();
    };
}

void InstallStep(ZBLevelFrameSetup& h) {
    h.stepStarts = [](ZBGameManager& root, ZBStep& step) {
        if (ZBBoonsManager* boons = root.boonManager.Get()) boons->FixedTick(step);
    };
    // Routes a command to the manager that carries it out: Cast and Choose to the spells, Boon to
    // the boons, and every other kind to the player. A new kind therefore reaches the player
    // unless it gets a branch here. A command whose manager is missing is dropped and does not
    // fall through to the player.
    h.applyCommand = [](ZBGameManager& root, const ZBCommand& command) {
        if (command.kind == ZBCommandKind::Cast) {
            if (ZBSpellManager* spells = root.spellManager.Get()) spells->ApplyCast(command);
        } else if (command.kind == ZBCommandKind::Choose) {
            if (ZBSpellManager* spells = root.spellManager.Get()) spells->ApplyChoose(command);
        } else if (command.kind == ZBCommandKind::Boon) {
            if (ZBBoonsManager* boons = root.boonManager.Get()) boons->ApplyStrike(command);
        } else if (ZBPlayerManager* player = root.playerManager.Get()) {
            player->ApplyCommand(command, root.pawnManager.Get());
        }
    };
    h.puzzleStep = [](ZBGameManager& root, ZBStep& step) {
        if (ZBPuzzleProgressManager* puzzle = root.puzzleProgressManager.Get()) puzzle->FixedTick(step);
    };
    // No player and no pending request look the same to the caller: false, with out untouched.
    h.takeRunRequest = [](ZBGameManager& root, ZBLevelFrameSetup::RunRequest& out) {
        ZBPlayerManager* player = root.playerManager.Get();
        const std::optional<ZBPlayerManager::RunRequest> run = player ? player->TakeRunRequest() : std::nullopt;
        if (!run) return false;
        out.runIdx = run->runIdx;
        out.alreadySent = run->alreadySent;
        return true;
    };
    // True tells that there was a player to step, not that an object moved.
    h.stepPushObject = [](ZBGameManager& root) {
        ZBPlayerManager* player = root.playerManager.Get();
        if (!player) return false;
        player->StepPushObject();
        return true;
    };
    h.canChangeSpawnerWhileRunning = [](const ZBGameManager& root) {
        const ZBPlayerManager* player = root.playerManager.Get();
        return player && player->canChangeSpawnerRunningWhileGameRun;
    };
    // Looks for one available spell that may change the pawns' ways and has not been applied yet.
    // If the only such spell is used up and the others cannot change ways, the answer is false.
    h.waySpellLeft = [](const ZBGameManager& root) {
        const ZBSpellManager* spells = root.spellManager.Get();
        if (!spells) return false;
        for (const ZBSpells* spell : spells->availableSpells)
            if (ZBStuckPawns::SpellMayChangeWays(spell) && !spells->CheckIfSpellWasApplied(spell)) return true;
        return false;
    };
    // Packs the finished steps into one number, step i in bit i: with steps 0 and 2 done and step
    // 1 open it is 1 + 4 = 5. Stopping below 31 keeps the sign bit clear, so the result is never
    // negative. No puzzle manager gives 0, the same as no step done.
    h.puzzleStepsDone = [](const ZBGameManager& root) {
        const ZBPuzzleProgressManager* puzzle = root.puzzleProgressManager.Get();
        if (!puzzle) return int32_t{0};
        int32_t bits = 0;
        for (size_t i = 0; i < puzzle->stepsStates.size() && i < 31; ++i)
            if (puzzle->stepsStates[i]) bits |= int32_t{1} << i;
        return bits;
    };
    h.showCantSendPawns = [](ZBGameManager& root, const engine::Vector3& at) {
        if (ZBPlayerManager* player = root.playerManager.Get()) player->ShowCantSendPawns(at);
    };
    h.sendPawnsTo = [](ZBGameManager& root, const engine::Vector3& hitPoint, float raise,
                       const engine::Vector3& graphicsPosition) {
        // A send without a tap: the surface normal is taken as straight up, and null goes in for
        // the two arguments after raise.
        if (ZBPlayerManager* player = root.playerManager.Get())
            player->HandleClickOnValidPosition(hitPoint, engine::Vector3::up, raise, nullptr, nullptr, graphicsPosition);
    };
    h.applySpellInPawn = [](ZBGameManager& root, ZBPawn* pawn, ZBSpells* spell) {
        if (ZBSpellManager* spells = root.spellManager.Get()) spells->ApplySpellInPawn(pawn, spell);
    };
    h.hasSelectedSpell = [](const ZBGameManager& root) {
        const ZBSpellManager* spells = root.spellManager.Get();
        return spells && spells->GetSelectedSpell();
    };
    // Each call refreshes the selection and hands out the address of the manager's list, not a
    // copy, so the caller must not keep it past a later refresh. Null means there is no spell
    // manager, which differs from an empty list.
    h.selectedPawnsFromSpells = [](ZBGameManager& root) -> const std::vector<ZBPawn*>* {
        ZBSpellManager* spells = root.spellManager.Get();
        return spells ? &spells->RefreshSelectedPawnsFromSpells() : nullptr;
    };
    h.takeQueuedSpecialPawn = [](ZBGameManager& root) -> ZBSpells* {
        ZBSpellManager* spells = root.spellManager.Get();
        if (!spells || spells->specialPawnQueue.empty()) return nullptr;
        // The front entry is read before it is removed, since the removal takes the spell itself
        // as its key. One call takes one spell, the oldest first.
        ZBSpells* first = spells->specialPawnQueue.front();
        spells->RemoveSpecialPawnInQueue(first);
        return first;
    };
    // Spends the available spell that matches the pawn's type and returns it. Without a manager or
    // a matching spell it returns null before anything is changed, neither on the pawn nor in the
    // manager.
    h.consumeSpellOfRelease = [](ZBGameManager& root, ZBPawn& pawn) -> ZBSpells* {
        ZBSpellManager* spells = root.spellManager.Get();
        ZBSpells* spell = spells ? spells->GetAvailableSpellFromPawnType(pawn.pawnType) : nullptr;
        if (!spell) return nullptr;
        pawn.SaveSpell(spell);
        // A spawner's release is a cast of one pawn through the manager's own consuming path.
        spells->spellBeignCasted = spell;
        spells->pawnsToChange[0] = &pawn;
        // The count tells ConsumeSpell how many slots hold pawns of this cast; entries an earlier
        // cast left after slot 0 do not belong to it.
        spells->numPawnsToChange = 1;
        spells->ConsumeSpell(spells->pawnsToChange);
        return spell;
    };
}

// Runs during static initialisation, so the hooks are installed without a call from elsewhere.
[[maybe_unused]] const bool kFrameSetupInstalled = [] {
    // The watchdog is a kept object with no owner to hand it the level: it reads the one its
    // application holds.
    ZBConnectionsManager::levelPause = {
        [](ZBAppContext& app) { return app.levelRoot.Get() != nullptr; },
        [](ZBAppContext& app) { return app.levelRoot->paused; },
        [](ZBAppContext& app, bool p) { app.levelRoot->SetGamePause(p); },
        [](ZBAppContext& app) { return static_cast<const void*>(app.levelRoot.Get()); },
    };
    // The four installers fill different hooks of the same object, so their order does not matter;
    // a hook assigned in two of them would keep the later one.
    ZBLevelFrameSetup& h = ZBLevelFrameSetup::Installed();
    InstallStart(h);
    InstallRounds(h);
    InstallFrame(h);
    InstallStep(h);
    return true;
}();

}  // namespace
