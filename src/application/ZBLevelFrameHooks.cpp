// Installs the level's frame hooks: the level sits below the interface, the player and the
// presentation, and reaches them only through these.
#include "level/ZBLevelFrameHooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameModeRules.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "player/ZBPlayerManager.h"
#include "player/ZBSimpleInputManager.h"
#include "player/ZBSpellManager.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/camera/ZBCameraController.h"

namespace {

// Null when the level has no interface or the interface has no HUD; the hooks below treat both
// cases as "nothing shown, nothing asked".
ZBUIGameplay* Hud(const ZBGameManager& root) {
    const ZBUIGame* ui = root.uiGame.Get();
    return ui ? ui->uiGameplay.Get() : nullptr;
}

bool Install() {
    ZBLevelFrameHooks& h = ZBLevelFrameHooks::Installed();
    h.endGameAsked = [](const ZBGameManager& root) {
        const ZBUIGameplay* hud = Hud(root);
        return hud && hud->wantsEndGame;
    };
    h.endGameButtonShown = [](const ZBGameManager& root) {
        const ZBUIGameplay* hud = Hud(root);
        return hud && hud->endGameButtonVisible;
    };
    h.showEndGameButton = [](ZBGameManager& root) {
        // Does nothing while the button is already visible, so asking again does not run the HUD's
        // setter a second time.
        if (ZBUIGameplay* hud = Hud(root); hud && !hud->endGameButtonVisible) hud->SetEndGameButtonVisibility(true, false);
    };
    h.setInterfaceAndInput = [](ZBGameManager& root, bool uiActive, bool blockInput) {
        if (ZBUIGame* ui = root.uiGame.Get()) ui->SetAllUiActive(uiActive);
        if (ZBPlayerManager* player = root.playerManager.Get()) player->blockAllPlayerInputs = blockInput;
    };
    // Fills out only when it returns true; without an input manager the caller's values stay as
    // they were.
    h.pointer = [](const ZBGameManager& root, ZBLevelFrameHooks::Pointer& out) {
        const ZBSimpleInputManager* input = root.inputsManager.Get();
        if (!input) return false;
        out.position = input->pointerPosition;
        out.pressing = input->isPressing;
        out.dragging = input->isDragging;
        out.lastClickOverGui = input->wasLastClickOverGui;
        return true;
    };
    // True means there is a spell manager to ask, not that the ring exists: the reference handed
    // out may itself be empty.
    h.spellAimRing = [](const ZBGameManager& root, engine::Ref<engine::Transform>& out) {
        const ZBSpellManager* spells = root.spellManager.Get();
        if (!spells) return false;
        out = spells->refSpellSize;
        return true;
    };
    // Zero stands for a missing HUD or a missing spell bar, so the caller needs no separate check.
    h.bottomBandTop = [](const ZBGameManager& root) {
        const ZBUIGameplay* hud = Hud(root);
        const ZBUISpellsCreation* bar = hud ? hud->SpellsSelector.Get() : nullptr;
        return bar ? bar->CardsScreenTop() : 0.0f;
    };
    h.startGoalCamera = [](ZBGameManager& root) {
        if (ZBCameraController* camera = root.gameCamera.Get()) camera->StartCinematicCamera(root.endGameCinematicCamConfig);
    };
    // The movement type is taken over for every rule; the four enable flags follow for every type
    // but Drag.
    h.applyCameraRule = [](ZBGameManager& root, const ZBGameModeRuleCameraConfig& rule) {
        ZBCameraController* cam = root.gameCamera.Get();
        if (!cam) return;
        cam->movType = rule.movType;
        // Drag keeps the rig's own enable flags.
        if (rule.movType == ZBCameraMovTypes::Drag) return;
        cam->enableAutoZoom = rule.enableAutoZoom;
        cam->enableManualPitch = rule.enableManualPitch;
        cam->enableManualYaw = rule.enableManualYaw;
        cam->enableManualZoom = rule.enableManualZoom;
    };
    // A sound still playing is left to finish rather than started over.
    h.playOnce = [](const engine::Ref<ZBAudioController>& ref) {
        if (ZBAudioController* sound = ref.Get(); sound && !sound->IsPlaying()) sound->PlayOneShoot();
    };
    h.hudRunStarted = [] { return ZBUIGameplay::startGame; };
    // Returns true only when this call started a sound; a missing controller and one still playing
    // both give false.
    h.playRandomOnce = [](const engine::Ref<ZBAudioController>& ref) {
        ZBAudioController* sound = ref.Get();
        if (!sound || sound->IsPlaying()) return false;
        sound->PlayRandomSoundOneShoot();
        return true;
    };
    return true;
}

// Initialising this constant is what runs Install, during static initialisation, so no other code
// has to call it. Nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool kInstalled = Install();

}  // namespace
