/*
 * Turns the player's pointer input into queued commands and, at a later step, carries those
 * commands out on pawns and level objects. Tick reads the input once a frame and passes a clean
 * tap to HandleInGameClick, which gathers the ray hits once, lets ResolveTap decide the outcome,
 * shows the HUD feedback and queues the command on the game manager. ApplyCommand is the other
 * end: it finds the pawn again by registry index and the object by path, because a command holds
 * no pointers. Rules, pawns, pools and board are reached through root_, so Init or LinkRoot has to
 * come first; without a root most lookups come back empty.
 */
#include "player/ZBPlayerManager.h"

#include <string>

#include "board/ZBBoardLevel.h"
#include "board/ZBBoardServices.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "level_objects/ZBPushableTileObject.h"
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
#include "ai/ZBPawnAI.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBObjectDestructorBehaviour.h"
#include "pawns/ZBPawnBuilder.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBTarget.h"
#include "player/ZBBoonsManager.h"
#include "player/ZBCommandObjects.h"
#include "player/ZBRootReads.h"
#include "player/ZBSimpleInputManager.h"
#include "player/ZBSpellManager.h"
#include "presentation/camera/ZBCamShakeTrigger.h"
#include "presentation/camera/ZBCameraController.h"

ZB_REGISTER_COMPONENT(ZBPlayerManager);

// Lists the scene references and tuning values only. Run state such as the tap counters, the
// surface tiles and the running births is left out, since Init and Restart set it up.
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

ZBLevelContext* ZBPlayerManager::Level() const {
    const ZBGameManager* root = root_.Get();
    return root ? root->LevelContext() : nullptr;
}

// The level context is itself a board, so this only converts the pointer; null without a root.
ZBBoardLevel* ZBPlayerManager::Board() const { return Level(); }

// The order matters: root_ is set first because Board and CantSendPool read through it, and the
// marker pool gets its size and template before Restart, which initialises that pool.
void ZBPlayerManager::Init(ZBGameManager* root) {
    root_ = root;
    sInputManager = root ? root->inputsManager.Get() : nullptr;
    // RefillSurfaceTilesIfEmpty keeps a list that already has entries, so tiles of an earlier
    // level would stay without this clear.
    allSurfaceTiles.clear();
    RefillSurfaceTilesIfEmpty();
    // The board's tile ray cast validates its hits by this manager's rule from here on; once
    // the manager is gone the board falls back to its own.
    if (ZBBoardLevel* board = Board()) {
        // The hook keeps a Ref, not a bare this: the board may call it after the manager is
        // destroyed, and Get then gives null instead of a dangling pointer.
        board->boardHooks.wasValidGroundHit = [self = engine::Ref<ZBPlayerManager>(this)](ZBGround* ground,
                                                                                     const engine::RaycastHit& hit) {
            ZBPlayerManager* player = self.Get();
            return player ? player->WasValidGroundHit(ground, hit) : ZBBoardServices::DefaultWasValidGroundHit(ground, hit);
        };
        // Guarded by a Ref in the same way, but with nothing to fall back on: once the manager is
        // gone, its ghost slots are gone too and the call does nothing.
        board->boardHooks.freeGhostTileGroup = [self = engine::Ref<ZBPlayerManager>(this)](int ghostIdx) {
            if (ZBPlayerManager* player = self.Get()) player->FreeGhostTileGroup(ghostIdx);
        };
    }
    ReserveGhostTileGroup();

    // A template set in the scene data wins; the built-in one is loaded only when that field is
    // empty.
    if (!cantSendPawnsIconTemplate)
        cantSendPawnsIconTemplate = engine::Resources::LoadTemplate(kCantSendMarkerTemplate);
    ZBTransformsPool& pool = CantSendPool();
    pool.startPoolSize = 5;
    if (engine::GameObject* marker = cantSendPawnsIconTemplate.Get()) pool.poolTemplate = marker->transform();
    Restart();
}

void ZBPlayerManager::LinkRoot(ZBGameManager* root) { root_ = root; }

// Brings the manager back to the start of a round. Init ends with it, so whatever is reset here
// also holds for a first start.
void ZBPlayerManager::Restart() {
    onPawnsPushObject = false;
    pushableObject = nullptr;
    lastPawnTapped = nullptr;
    tappedInRow = 0;
    // Only a birth still running can have left its pawn half born, so finished ones are skipped.
    // The routine is stopped before its pawn is cleaned up, so it cannot resume and undo the
    // clean-up.
    for (auto& [routine, pawn] : births_) {
        if (!routine.IsRunning()) continue;
        StopRoutine(routine);
        StopBirthProcess(pawn.Get());
    }
    births_.clear();
    // Under its root's pool manager; a manager set up alone keeps its own pool.
    ZBGameManager* root = root_.Get();
    ZBGeneralPoolManager* pools = root ? root->Pools() : nullptr;
    CantSendPool().Init(pools ? pools->transform() : nullptr);
    if (ZBTarget* outlined = currOutline.Get()) outlined->ActiveOutline(false);
}

// With no root the state counts as GameIntro, so neither camera update at the end runs.
void ZBPlayerManager::Tick(float deltaTime) {
    ZBGameManager* gm = root_.Get();
    ZBSimpleInputManager* input = sInputManager.Get();
    ZBCameraController* camera = cameraController.Get();
    const ZBGameState state = gm ? gm->gameState : ZBGameState::GameIntro;

    if (!blockAllPlayerInputs && gm && input) {
        // For the rest of this block the flag means that the pointer is taken, by the debug panel
        // or by a spell being aimed. It holds back both the orbit and the tap, and is lowered
        // again at the end of the block.
        draggingFromEditorUI = ZBSimpleInputManager::imguiCapture;
        const ZBSpellManager* spells = Spells();
        if (spells && spells->IsCastingSpell()) {
            // While a spell is being cast the pointer belongs to it: without this, the release
            // that ends the aiming would also count as a tap on the world.
            draggingFromEditorUI = true;
        } else if (!draggingFromEditorUI && input->isPressing && state != ZBGameState::GameIntro && input->isDragging &&
                   !input->wasLastClickOverGui) {
            if (camera) camera->OrbitCamera(input->draggingVector, false);
        }
        // The release that skips the intro does not also act as a tap: the game state is still
        // GameIntro in this frame, and HandleInGameClick accepts only Waiting and Running.
        if (state == ZBGameState::GameIntro && input->justReleased()) {
            // The round leaves its intro at the next step; the camera and the title at once.
            ZBCommand skip;
            skip.kind = ZBCommandKind::Skip;
            gm->QueueCommand(skip);
            gm->worldGestures += 1;
            if (camera) camera->SkipIntro();
            if (ZBUIGame* ui = gm->uiGame.Get())
                if (ZBUIGameplay* hud = ui->uiGameplay.Get()) hud->HideLevelName();
        }
        // Read after SkipIntro, so it sees the camera's state as that call leaves it. A missing
        // camera does not block taps.
        const bool cameraFree = !camera || camera->cameraState == ZBCameraStates::Normal;
        // Both drag flags have to be down, so the release that ends an orbit is not taken for a
        // tap.
        if (input->justReleased() && !input->isDragging && !input->wasDragging && !draggingFromEditorUI &&
            !input->isOverGui && cameraFree)
            HandleInGameClick();
        draggingFromEditorUI = false;
    }

    // A press cuts a running camera tween short.
    if (gm && input && gm->gameState == ZBGameState::Running && !gm->CanEndGame && input->justPressed() && camera)
        camera->EndTweenCamera();
    // From here on nothing depends on blockAllPlayerInputs: the beacon and the camera keep running
    // while the player's input is blocked.
    TickBeacon(deltaTime);
    // Comes after the input, so the camera update already sees this frame's orbit. An ended round
    // keeps its camera moving even when paused; during play a pause stops it.
    if (camera) {
        if (state == ZBGameState::Ended)
            camera->TickEnded(deltaTime);
        else if (state != ZBGameState::GameIntro && gm && !gm->paused)
            camera->TickMain(deltaTime);
    }
}

void ZBPlayerManager::GUIDebug() {
    if (const ZBGameManager* gm = root_.Get())
        engine::DebugGui::Label("Player actions: " + std::to_string(gm->playerActions));
    // Blocks the orbit, the intro skip and taps, but not the tween cut on a press, which Tick
    // tests outside the blocked part.
    blockAllPlayerInputs = engine::DebugGui::Toggle(blockAllPlayerInputs, "Block player inputs");
    GUIDebugCreation();
}

// --- One tap ---------------------------------------------------------------------------------

void ZBPlayerManager::HandleInGameClick() {
    ZBGameManager* gm = root_.Get();
    // Each early return from here to the gesture count leaves lastTapTrace and lastTapRefusal as
    // the previous tap set them, and the tap is not counted.
    if (blockAllPlayerInputs || !gm) return;
    if (const ZBBoonsManager* boons = gm->boonManager.Get(); boons && boons->waitToEndBoon) return;
    if (gm->gameState != ZBGameState::Waiting && gm->gameState != ZBGameState::Running) return;
    if (gm->waitingByStop) return;
    // Under per-second spawning, taps count only once the round is running; with other spawn types
    // they also count while it waits.
    if (gm->gameState == ZBGameState::Waiting && gm->rules().spawnType == SpawnTypes::PerSecond) return;
    gm->worldGestures += 1;

    // Markers hide themselves; their slots are freed here.
    ZBTransformsPool& pool = CantSendPool();
    for (int i = 0; i < pool.Count(); ++i)
        if (engine::Transform* marker = pool.InstanceAt(i); marker && !marker->gameObject()->activeInHierarchy())
            pool.RecycleIfNeeded(marker);

    // One ray a tap: every test reads its hits.
    const ZBTapOutcome outcome = ResolveTap(GatherTapHits());
    lastTapTrace = outcome.trace;
    lastTapRefusal = outcome.refusal;
    // What the HUD shows now; the round changes only when the next step applies the command.
    if (outcome.clearFreeCam) ClearFreeCamMovement(cameraController.Get());
    if (ZBTileGroup* gap = outcome.noPlanksGap) gap->ShowNoPlanksNotice();
    if (outcome.outline) {
        // The old outline goes off before the new one comes on. When both are the same target, the
        // reverse order would leave it without an outline.
        if (ZBTarget* outlined = currOutline.Get()) outlined->ActiveOutline(false);
        currOutline = outcome.outline;
        outcome.outline->ActiveOutline(true);
    }
    if (outcome.showMarker) ShowCantSendPawns(outcome.markerAt);
    // A marker does not rule out a command: a tap on a block the brute cannot reach sets the
    // marker, and a later test may still turn the same tap into an order.
    if (outcome.command.kind != ZBCommandKind::None) gm->QueueCommand(outcome.command);
}

namespace {

// A point under a hidden parent does not count, nor does a reference to a destroyed one. An empty
// list gives false.
bool HasActivePoint(const std::vector<engine::Ref<ZBPointOfInterestForPawns>>& points) {
    for (const auto& ref : points)
        if (const ZBPointOfInterestForPawns* poi = ref.Get(); poi && poi->gameObject()->activeInHierarchy()) return true;
    return false;
}

// As the builder's own check, without its count of planks shown.
bool BuilderHasPlanks(const ZBPawnBuilder& builder, const ZBPawnManager* manager) {
    if (!builder.limitObjectsAmount) return true;
    // Compares the planks left with the cost of one building. With a maximum of 5 and a cost of 2,
    // 3 planks built leave 2 and pass, while 4 built leave 1 and fail. A limited builder without a
    // manager has none.
    return manager && manager->maxBuilderPlanks - manager->currBuildedPlanks >= builder.planksCostPerBuilding;
}

// The fence's or the block's point the pawn can walk to, as its order would pick it.
bool PawnReachesAPoint(ZBPawn& pawn, const std::vector<ZBPointOfInterestForPawns*>& points) {
    bool sameSquare = false;
    // Only whether a point was found matters here; the sameSquare result is dropped.
    return pawn.GetBestPOIToMove(points, sameSquare) != nullptr;
}

// Stores the object as a path, which ApplyCommand resolves when the command's turn comes. A pawn
// index of -1 is allowed and makes ApplyCommand drop the press.
ZBCommand PressCommand(ZBPressTarget what, int pawn, const engine::GameObject* object) {
    ZBCommand c;
    c.kind = ZBCommandKind::Press;
    c.press = what;
    c.pawn = pawn;
    c.object = ZBCommandObjects::PathOf(object);
    return c;
}

}  // namespace

// The tests run in order of priority and the first one that yields a command ends the tap. A test
// that finds its object but cannot give an order leaves its step in the trace and lets the next
// test run, so one tap can have several steps.
ZBTapOutcome ZBPlayerManager::ResolveTap(const ZBPointerHits& tap) {
    ZBTapOutcome out;
    ZBPawn* selected = SelectedSpecialPawn();
    // Non-null only if selected is too, so the tests below that check selectedTarget can use
    // selected without a check of its own.
    ZBTarget* selectedTarget = selected ? selected->thisTarget.Get() : nullptr;

    if (ZBPawn* pawn = nullptr; PressedOnDemigod(tap, pawn)) {
        out.trace.push_back(ZBTapStep::Demigod);
        out.command.kind = ZBCommandKind::Select;
        out.command.pawn = PawnIndexOf(pawn);
        return out;
    }
    if (ZBDestructibleObject* destructible = nullptr; PressedOnDestructible(tap, destructible)) {
        out.trace.push_back(ZBTapStep::Destructible);
        // Set as soon as the object is hit, so the player's free camera ends even if no order
        // follows.
        out.clearFreeCam = true;
        // Only a pawn with a destructor part takes the order; the others let the tap go on.
        if (selectedTarget && selectedTarget->destructorBehaviour && HasActivePoint(destructible->pointsOfInterest)) {
            out.command = PressCommand(ZBPressTarget::Destructible, PawnIndexOf(selected), destructible->gameObject());
            return out;
        }
    }
    if (ZBFenceRotate* fence = nullptr; PressedOnRotatingFence(tap, fence)) {
        out.trace.push_back(ZBTapStep::RotatingFence);
        if (selectedTarget) {
            out.command = PressCommand(ZBPressTarget::Fence, PawnIndexOf(selected), fence->gameObject());
            return out;
        }
    }
    if (ZBTarget* button = nullptr; PressedButtonTrap(tap, button)) {
        ZBGround* ground = nullptr;
        ZBPawn* onTile = nullptr;
        // The order of the conditions matters: the ground is filled by the first test and onTile
        // by the second, and only then may onTile be read. The actor is the pawn standing on the
        // button, not the selected one.
        if (PressedOnValidGround(tap, ground) && GetObjectOnTileByType(onTile, ground, ZBLayer::PawnMask) &&
            !onTile->IsBasicPawn()) {
            // Unlike the other tests, this one is traced only when the order goes through; a
            // button without a special pawn on it leaves no step.
            out.trace.push_back(ZBTapStep::ButtonTrap);
            out.command = PressCommand(ZBPressTarget::ButtonTrap, PawnIndexOf(onTile), button->gameObject());
            return out;
        }
    }
    if (ZBPushableTileObject* block = nullptr; PressedOnPushableObj(tap, block)) {
        out.trace.push_back(ZBTapStep::PushableObj);
        // Other pawn kinds let the tap go on without a marker; only a brute that finds no way gets
        // one.
        if (selected && selected->pawnType == ZBPawnType::pawnBrute) {
            std::vector<ZBPointOfInterestForPawns*> points;
            for (const auto& ref : block->pointsOfInterest)
                if (ref) points.push_back(ref.Get());
            if (PawnReachesAPoint(*selected, points)) {
                out.command = PressCommand(ZBPressTarget::PushableBlock, PawnIndexOf(selected), block->gameObject());
                return out;
            }
            // No way to the block: the marker over it, and the tap goes on.
            out.showMarker = true;
            // Lifted 4 units above the block's origin. If the tap is refused in the end, the
            // cannot-send step below replaces this with the ground point when there is one.
            out.markerAt = block->transform()->position() + engine::Vector3::up * 4.0f;
        }
    }
    engine::RaycastHit hit;
    if (ZBTileGroup* gap = nullptr; PressedOnBuilderGap(tap, gap, hit)) {
        out.trace.push_back(ZBTapStep::BuilderGap);
        out.clearFreeCam = true;
        const ZBPawnBuilder* builder = selected ? selected->buildBheaviour.Get() : nullptr;
        if (!gap->gapBlockSolid && gap->isBuilderGapBlock && selectedTarget && builder) {
            if (!BuilderHasPlanks(*builder, Pawns())) {
                // Missing planks only set the notice; the tap goes on and may still become a send.
                out.noPlanksGap = gap;
            } else if (HasActivePoint(gap->pointOfInterestForPawns)) {
                out.command = PressCommand(ZBPressTarget::BuilderGap, PawnIndexOf(selected), gap->gameObject());
                return out;
            }
        }
    }
    if (ZBGround* planks = nullptr; PressedOnBuilderPlanks(tap, planks, hit)) {
        out.trace.push_back(ZBTapStep::BuilderPlanks);
        out.clearFreeCam = true;
        // The points belong to the tile group, not to the ground, so planks without a group take
        // no order.
        const ZBTileGroup* group = planks->TileGroup();
        if (selectedTarget && selected->buildBheaviour && group && HasActivePoint(group->pointOfInterestForPawns)) {
            out.command = PressCommand(ZBPressTarget::BuilderPlanks, PawnIndexOf(selected), planks->gameObject());
            return out;
        }
    }

    const ZBPawnManager* pawns = Pawns();
    const ZBLevelRules& rules = Rules();
    // Two ways to pass: both rules on, or the pawn manager's consent for the current selection.
    // With the normal rule on and the special one off, for example, the manager alone decides.
    if (!(rules.canSendNormalPawnAnywhere && rules.canSendSpecialPawnAnywhere) &&
        !(pawns && pawns->CanSendSelectedPawnsAnywhere())) {
        // Nothing chosen that may go there: the tap is refused where it landed, not ignored.
        out.refusal = ZBTapRefusal::NoPawn;
    } else {
        out.clearFreeCam = true;
        ResolveSend(tap, out);
    }
    // A refusal without a command gets a marker only if the ray gives a place for it. Otherwise
    // the refusal still reaches the HUD, but nothing is drawn.
    if (out.command.kind == ZBCommandKind::None && out.refusal != ZBTapRefusal::None)
        if (engine::Vector3 at; CantSendPoint(tap, at)) {
            out.trace.push_back(ZBTapStep::CantSend);
            out.showMarker = true;
            out.markerAt = at;
        }
    return out;
}

void ZBPlayerManager::ApplyCommand(const ZBCommand& c, const ZBPawnManager* pawns) {
    // An index of -1, or a missing registry, gives no pawn; each case below has to cope with that.
    ZBPawn* pawn = pawns && c.pawn >= 0 ? pawns->GetPawnAt(c.pawn) : nullptr;
    ZBTarget* actor = pawn ? pawn->thisTarget.Get() : nullptr;
    const std::string& path = c.object;
    switch (c.kind) {
        case ZBCommandKind::Select:
            if (!pawn) return;
            HandleClickOnPawns(pawn);
            HandleClickOnAlreadySelectedDemigod(pawn);
            return;
        case ZBCommandKind::Send: ApplySend(c); return;
        case ZBCommandKind::DebugSend:
            // Straight to the AI's goal, also replacing its next one: no way-point, no run start.
            if (pawn && pawn->pawnActive && pawn->ai2) pawn->ai2->SetGoal(engine::Vector3(c.x, c.y, c.z), true);
            return;
        // Only a press leaves this switch and goes on to the one below.
        case ZBCommandKind::Press: break;
        case ZBCommandKind::Cast:
        case ZBCommandKind::Choose:
        case ZBCommandKind::Boon:
        case ZBCommandKind::Skip:
        case ZBCommandKind::None: return;  // the root hands these to their owners
    }
    // The pawn is looked up when the command is applied, not when it was tapped. If it is not
    // found, or has no target part, the press is dropped.
    if (!actor) return;
    switch (c.press) {
        case ZBPressTarget::Destructible:
            actor->OnShouldDamageObject(ZBCommandObjects::FindComponent<ZBDestructibleObject>(path));
            break;
        case ZBPressTarget::Fence: actor->OnShouldPushFence(ZBCommandObjects::FindComponent<ZBFenceRotate>(path)); break;
        case ZBPressTarget::ButtonTrap:
            if (ZBTarget* button = ZBCommandObjects::FindComponent<ZBTarget>(path)) {
                // The pawn on the button need not be the selected one, so it goes through the
                // selection handler before the button's action runs with it.
                HandleClickOnPawns(pawn);
                ZBButtonTrap::OnRepeatAction(button, pawn);
            }
            break;
        case ZBPressTarget::PushableBlock:
            actor->OnShouldPushObj(ZBCommandObjects::FindComponent<ZBPushableTileObject>(path));
            break;
        case ZBPressTarget::BuilderGap:
            if (ZBTileGroup* gap = ZBCommandObjects::FindComponent<ZBTileGroup>(path)) actor->OnShouldBuildPlanks(gap);
            break;
        case ZBPressTarget::BuilderPlanks:
            if (ZBGround* planks = ZBCommandObjects::FindComponent<ZBGround>(path)) actor->OnShouldRecollectPlanks(planks);
            break;
        case ZBPressTarget::None: break;
    }
}

int ZBPlayerManager::PawnIndexOf(const ZBPawn* pawn) const {
    const ZBPawnManager* pawns = Pawns();
    // A null pawn is turned away before the search, or it could match an empty registry slot and
    // return that slot's index.
    if (!pawn || !pawns) return -1;
    for (int i = 0; i < pawns->numPawns; ++i)
        if (pawns->GetPawnAt(i) == pawn) return i;
    return -1;
}

// --- Helpers ---------------------------------------------------------------------------------

ZBTransformsPool& ZBPlayerManager::CantSendPool() {
    ZBGameManager* root = root_.Get();
    ZBGeneralPoolManager* pools = root ? root->Pools() : nullptr;
    // Without a pool manager the marker pool is the manager's own member, so callers always get a
    // usable reference.
    if (!pools) return ownCantSendPool_;
    const engine::GameObject* marker = cantSendPawnsIconTemplate.Get();
    // The pool is keyed by the template's name, so a custom marker gets a pool apart from the
    // default one. With no marker, or a template without a name, the default name is the key.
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
    const ZBPawnManager* pawns = Pawns();
    return pawns ? pawns->GetFirstEspecialPawnSelected() : nullptr;
}

ZBSpellManager* ZBPlayerManager::Spells() const {
    // The manager's own reference takes precedence; the root's spell manager is used only when it
    // is unset.
    if (ZBSpellManager* own = spellManager.Get()) return own;
    const ZBGameManager* gm = root_.Get();
    return gm ? gm->spellManager.Get() : nullptr;
}

ZBPawnManager* ZBPlayerManager::Pawns() const { return ZBRootReads::Pawns(root_.Get()); }

const ZBLevelRules& ZBPlayerManager::Rules() const { return ZBRootReads::Rules(root_.Get()); }

void ZBPlayerManager::ClearFreeCamMovement(ZBCameraController* camera) {
    if (camera) camera->playerWantsFreeCamMovement = false;
}

void ZBPlayerManager::RefillSurfaceTilesIfEmpty() {
    // Keeps a filled list as it is. If there was no board yet, the list stays empty and a later
    // call tries again.
    if (!allSurfaceTiles.empty()) return;
    // Solid gap blocks count for pawns, not for pushed blocks.
    std::vector<ZBTileGroup*> found;
    ZBBoardLevel* board = Board();
    if (!board) return;
    ZBTilesUtils::GetAllSurfaceTiles(*board, found, true, false);
    // Stored as references rather than the raw pointers of the search, so a tile destroyed later
    // reads as null.
    for (ZBTileGroup* group : found) allSurfaceTiles.emplace_back(group);
}

bool ZBPlayerManager::IsSurfaceTile(const ZBTileGroup* group) const {
    // Has to come before the loop: the reference to a destroyed tile also reads as null and would
    // match a null group.
    if (!group) return false;
    for (const engine::Ref<ZBTileGroup>& ref : allSurfaceTiles)
        if (ref.Get() == group) return true;
    return false;
}
