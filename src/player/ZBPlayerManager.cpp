#include "player/ZBPlayerManager.h"

#include <string>

#include "board/ZBBoardServices.h"
#include "board/ZBPushableTileObject.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBGeneralPoolManager.h"
#include "core/ZBLayer.h"
#include "engine/assets/Resources.h"
#include "engine/debug/DebugGui.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBButtonTrap.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBFenceRotate.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBTarget.h"
#include "player/ZBBoonsManager.h"
#include "player/ZBSimpleInputManager.h"
#include "player/ZBSpellManager.h"
#include "presentation/camera/ZBCamShakeTrigger.h"
#include "presentation/camera/ZBCameraController.h"

ZB_REGISTER_COMPONENT(ZBPlayerManager);

void ZBPlayerManager::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, cameraController);
    ZB_FIELD(v, spellManager);
    ZB_FIELD(v, targetBeacon);
    ZB_FIELD(v, canChangeSpawnerRunningWhileGameRun);
    ZB_FIELD(v, maxTappedInRowToExplodeNormalPawn);
    ZB_FIELD(v, maxTappedInRowToExplodeBomberPawn);
    ZB_FIELD(v, pawnTapPushForce);
    ZB_FIELD(v, cantSendPawnsIconTemplate);
    ZB_FIELD(v, canChangeHostiles);
    ZB_FIELD(v, pariclesCreation);
    ZB_FIELD(v, thunderCreation);
    ZB_FIELD(v, thunderParticles);
    ZB_FIELD(v, createPawnAfterThunder);
    ZB_FIELD(v, birthExplosions);
    ZB_FIELD(v, camShakeTrigger);
    ZB_FIELD(v, ghostTileGroup);
    ZB_FIELD(v, numGhostTileGroup);
}

// --- Life cycle ------------------------------------------------------------------------------

void ZBPlayerManager::Init() {
    sInputManager = ZBSimpleInputManager::Instance();
    allSurfaceTiles.clear();
    RefillSurfaceTilesIfEmpty();
    // The board's tile ray cast validates its hits by this manager's rule from here on; once
    // the manager is gone the board falls back to its own.
    ZBBoardServices::Current().wasValidGroundHit = [self = engine::Ref<ZBPlayerManager>(this)](ZBGround* ground,
                                                                                  const engine::RaycastHit& hit) {
        ZBPlayerManager* player = self.Get();
        return player ? player->WasValidGroundHit(ground, hit) : ZBBoardServices::DefaultWasValidGroundHit(ground, hit);
    };

    ZBBoardServices::Current().freeGhostTileGroup = [self = engine::Ref<ZBPlayerManager>(this)](int ghostIdx) {
        if (ZBPlayerManager* player = self.Get()) player->FreeGhostTileGroup(ghostIdx);
    };
    ReserveGhostTileGroup();

    if (!cantSendPawnsIconTemplate)
        cantSendPawnsIconTemplate = engine::Resources::LoadTemplate(kCantSendMarkerTemplate);
    ZBTransformsPool& pool = CantSendPool();
    pool.startPoolSize = 5;
    if (engine::GameObject* marker = cantSendPawnsIconTemplate.Get()) pool.poolTemplate = marker->transform();
    Restart();
}

void ZBPlayerManager::Restart() {
    onPawnsPushObject = false;
    pushableObject = nullptr;
    lastPawnTapped = nullptr;
    tappedInRow = 0;
    cumulativeActionsPerPlayer = 0;
    for (auto& [routine, pawn] : births_) {
        if (!routine.IsRunning()) continue;
        StopRoutine(routine);
        StopBirthProcess(pawn.Get());
    }
    births_.clear();
    CantSendPool().Init();
    if (ZBTarget* outlined = currOutline.Get()) outlined->ActiveOutline(false);
}

void ZBPlayerManager::Tick(float deltaTime) {
    ZBGameManager* gm = ZBGameManager::Instance();
    ZBSimpleInputManager* input = sInputManager.Get();
    ZBCameraController* camera = cameraController.Get();
    const ZBGameState state = gm ? gm->gameState : ZBGameState::GameIntro;

    if (!blockAllPlayerInputs && gm && input) {
        draggingFromEditorUI = ZBSimpleInputManager::imguiCapture;
        const ZBSpellManager* spells = Spells();
        if (spells && spells->IsCastingSpell()) {
            draggingFromEditorUI = true;
        } else if (!draggingFromEditorUI && input->isPressing && state != ZBGameState::GameIntro && input->isDragging &&
                   !input->wasLastClickOverGui) {
            if (camera) camera->OrbitCamera(input->draggingVector, false);
        }
        if (state == ZBGameState::GameIntro && input->justReleased()) {
            gm->time = gm->introTime;
            if (camera) camera->SkipIntro();
            if (ZBUIGame* ui = gm->uiGame.Get())
                if (ZBUIGameplay* hud = ui->uiGameplay.Get()) hud->HideLevelName();
        }
        const bool cameraFree = !camera || camera->cameraState == ZBCameraStates::Normal;
        if (input->justReleased() && !input->isDragging && !input->wasDragging && !draggingFromEditorUI &&
            !input->isOverGui && cameraFree)
            HandleInGameClick();
        draggingFromEditorUI = false;
    }

    // A press cuts a running camera tween short.
    if (gm && input && gm->gameState == ZBGameState::Running && !gm->CanEndGame && input->justPressed() && camera)
        camera->EndTweenCamera();
    TickBeacon(deltaTime);
    if (camera) {
        if (state == ZBGameState::Ended)
            camera->TickEnded(deltaTime);
        else if (state != ZBGameState::GameIntro && gm && !gm->paused)
            camera->TickMain(deltaTime);
    }
    if (onPawnsPushObject && pushableObject) TickOnPushObject();
}

void ZBPlayerManager::GUIDebug() {
    engine::DebugGui::Label("Player actions: " + std::to_string(cumulativeActionsPerPlayer));
    blockAllPlayerInputs = engine::DebugGui::Toggle(blockAllPlayerInputs, "Block player inputs");
    GUIDebugCreation();
}

// --- One tap ---------------------------------------------------------------------------------

void ZBPlayerManager::HandleInGameClick() {
    ZBGameManager* gm = ZBGameManager::Instance();
    if (blockAllPlayerInputs || !gm) return;
    if (const ZBBoonsManager* boons = gm->boonManager.Get(); boons && boons->waitToEndBoon) return;
    if (gm->gameState != ZBGameState::Waiting && gm->gameState != ZBGameState::Running) return;
    if (gm->waitingByStop) return;
    if (gm->gameState == ZBGameState::Waiting && gm->rules().spawnType == SpawnTypes::PerSecond) return;

    lastTapTrace.clear();
    // Markers hide themselves; their slots are freed here.
    ZBTransformsPool& pool = CantSendPool();
    for (int i = 0; i < pool.Count(); ++i)
        if (engine::Transform* marker = pool.InstanceAt(i); marker && !marker->gameObject()->activeInHierarchy())
            pool.RecycleIfNeeded(marker);

    // One ray a tap: every test below reads its hits.
    const ZBPointerHits tap = GatherTapHits();
    ZBCameraController* camera = cameraController.Get();
    ZBPawn* selected = SelectedSpecialPawn();
    ZBTarget* selectedTarget = selected ? selected->thisTarget.Get() : nullptr;

    if (ZBPawn* pawn = nullptr; PressedOnDemigod(tap, pawn)) {
        lastTapTrace.push_back(ZBTapStep::Demigod);
        HandleClickOnPawns(pawn);
        HandleClickOnAlreadySelectedDemigod(pawn);
        return;
    }
    if (ZBDestructibleObject* destructible = nullptr; PressedOnDestructible(tap, destructible)) {
        lastTapTrace.push_back(ZBTapStep::Destructible);
        ClearFreeCamMovement(camera);
        // Only a pawn with a destructor part takes the order; the others let the tap go on.
        if (selectedTarget && selectedTarget->OnShouldDamageObject(destructible)) return;
    }
    if (ZBFenceRotate* fence = nullptr; PressedOnRotatingFence(tap, fence)) {
        lastTapTrace.push_back(ZBTapStep::RotatingFence);
        if (selectedTarget) {
            selectedTarget->OnShouldPushFence(fence);
            return;
        }
    }
    if (ZBTarget* button = nullptr; PressedButtonTrap(tap, button)) {
        ZBGround* ground = nullptr;
        ZBPawn* onTile = nullptr;
        if (PressedOnValidGround(tap, ground) && GetObjectOnTileByType(onTile, ground, ZBLayer::PawnMask) &&
            !onTile->IsBasicPawn()) {
            lastTapTrace.push_back(ZBTapStep::ButtonTrap);
            HandleClickOnPawns(onTile);
            ZBButtonTrap::OnRepeatAction(button, onTile);
            return;
        }
    }
    if (ZBPushableTileObject* block = nullptr; PressedOnPushableObj(tap, block)) {
        lastTapTrace.push_back(ZBTapStep::PushableObj);
        if (selectedTarget && selectedTarget->OnShouldPushObj(block)) return;
    }
    engine::RaycastHit hit;
    if (ZBTileGroup* gap = nullptr; PressedOnBuilderGap(tap, gap, hit)) {
        lastTapTrace.push_back(ZBTapStep::BuilderGap);
        ClearFreeCamMovement(camera);
        if (!gap->gapBlockSolid && gap->isBuilderGapBlock && selectedTarget && selectedTarget->OnShouldBuildPlanks(gap))
            return;
    }
    if (ZBGround* planks = nullptr; PressedOnBuilderPlanks(tap, planks, hit)) {
        lastTapTrace.push_back(ZBTapStep::BuilderPlanks);
        ClearFreeCamMovement(camera);
        if (selectedTarget && selectedTarget->OnShouldRecollectPlanks(planks)) return;
    }

    const ZBPawnManager* pawns = gm->pawnManager.Get();
    const ZBLevelRules& rules = ZBLevelRules::Active();
    if (!(rules.canSendNormalPawnAnywhere && rules.canSendSpecialPawnAnywhere) &&
        !(pawns && pawns->CanSendSelectedPawnsAnywhere()))
        return;
    ClearFreeCamMovement(camera);
    if (engine::Vector3 at; !CanSendPawnsToValidPostion(tap) && CantSendPoint(tap, at)) {
        lastTapTrace.push_back(ZBTapStep::CantSend);
        ShowCantSendPawns(at);
    }
}

// --- Helpers ---------------------------------------------------------------------------------

ZBTransformsPool& ZBPlayerManager::CantSendPool() {
    ZBGeneralPoolManager* pools = ZBGeneralPoolManager::Instance();
    if (!pools) return ownCantSendPool_;
    const engine::GameObject* marker = cantSendPawnsIconTemplate.Get();
    const std::string name = marker ? engine::Resources::TemplateName(marker) : std::string();
    ZBTransformsPool& pool = pools->GetOrCreate(name.empty() ? std::string(kCantSendMarkerTemplate) : name);
    // A pool made here starts bare: it takes the marker the first time it is asked for.
    if (!pool.poolTemplate && marker) {
        pool.poolTemplate = marker->transform();
        pool.startPoolSize = 5;
    }
    return pool;
}

ZBPawn* ZBPlayerManager::SelectedSpecialPawn() const {
    const ZBPawnManager* pawns = ZBPawnManager::Instance();
    return pawns ? pawns->GetFirstEspecialPawnSelected() : nullptr;
}

ZBSpellManager* ZBPlayerManager::Spells() const {
    if (ZBSpellManager* own = spellManager.Get()) return own;
    ZBGameManager* gm = ZBGameManager::Instance();
    return gm ? gm->spellManager.Get() : nullptr;
}

void ZBPlayerManager::ClearFreeCamMovement(ZBCameraController* camera) {
    if (camera) camera->playerWantsFreeCamMovement = false;
}

void ZBPlayerManager::RefillSurfaceTilesIfEmpty() {
    if (!allSurfaceTiles.empty()) return;
    // Solid gap blocks count for pawns, not for pushed blocks.
    std::vector<ZBTileGroup*> found;
    ZBTilesUtils::GetAllSurfaceTiles(found, true, false);
    for (ZBTileGroup* group : found) allSurfaceTiles.emplace_back(group);
}

bool ZBPlayerManager::IsSurfaceTile(const ZBTileGroup* group) const {
    if (!group) return false;
    for (const engine::Ref<ZBTileGroup>& ref : allSurfaceTiles)
        if (ref.Get() == group) return true;
    return false;
}
