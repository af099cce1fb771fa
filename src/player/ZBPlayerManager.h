#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/BoardFwd.h"
#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "core/ZBCommand.h"
#include "core/ZBDraw.h"
#include "core/ZBTransformsPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBPawnType.h"
#include "player/PlayerFwd.h"
#include "player/ZBPointerHits.h"
#include "presentation/PresentationFwd.h"

namespace engine {
class Camera;
class ParticleSystem;
}  // namespace engine
class ZBGameManager;
class ZBLevelContext;
class ZBPawnManager;
class ZBSpells;
struct ZBLevelRules;

// The burst played where a pawn of one kind is born.
struct ExplosionBirthParticlesData {
    ZBPawnType pawnType = ZBPawnType::Invalid;
    engine::Ref<engine::ParticleSystem> explosionBirthParticles;

    void Fields(engine::FieldVisitor& v);
};

// Which test of a tap found its object; the tap's trace lists them in the order they ran.
enum class ZBTapStep : int32_t {
    Demigod = 0,
    Destructible = 1,
    RotatingFence = 2,
    ButtonTrap = 3,
    PushableObj = 4,
    BuilderGap = 5,
    BuilderPlanks = 6,
    Sent = 7,          // the tap made a send of the selected special pawn to the point
    CantSend = 8,      // the cannot-send marker was shown
    PawnOnGround = 9,  // the ground's special pawn was tapped instead
};

// Why a tap or a click makes no command. For a world tap the HUD shows the cannot-send
// marker for each but None; a refused card stays unselected; a refused boon tap, the boon
// stays armed.
enum class ZBTapRefusal : int32_t {
    None = 0,
    NoTarget = 1,        // the ray meets no valid ground or object (or a wall hides them)
    NoPawn = 2,          // no special pawn is selected to send
    NoWayPoint = 3,      // the selected pawn has no way-point free
    CardHasNoPawns = 4,  // no pawn carries the card's spell yet
    PawnIsWalking = 5,   // the selected special pawn keeps its card while it walks
    NoBoonTarget = 6,    // the armed boon has nothing to strike under the pointer
};

// What a tap came to, decided on the frame side without changing the round: a command for
// the next step, or a refusal, and what the HUD shows for it.
struct ZBTapOutcome {
    ZBCommand command;  // kind None: no command
    ZBTapRefusal refusal = ZBTapRefusal::None;
    std::vector<ZBTapStep> trace;
    bool showMarker = false;  // the cannot-send marker at markerAt
    engine::Vector3 markerAt;
    bool clearFreeCam = false;
    ZBTarget* outline = nullptr;       // the object the send would go to, outlined
    ZBTileGroup* noPlanksGap = nullptr;  // a builder gap the builder has no planks for
};

// The level's controller of the player's commands. Each frame it reads the pointer, orbits the
// camera while the player drags, lets a release skip the intro, and turns a clean tap into one
// command: tested in turn against a special pawn, a destructible, a rotating fence, a button
// with a special pawn on it, a pushable block, a builder gap, a plank and otherwise the ground,
// where the selected special pawn is sent.
class ZBPlayerManager : public engine::Script {
    ZB_TYPE(ZBPlayerManager, engine::Script)
public:
    static constexpr std::string_view canSendPawnsAnywhereDebugOverrideId = "CanSendPawnsAnyWhere";
    static constexpr std::string_view kCantSendMarkerTemplate = "Effects/CantSendMarker";
    static constexpr int kPointerHits = 10;
    static constexpr int kTileHits = 50;
    static constexpr float kMaxGroundSlope = 75.0f;  // degrees from straight up
    static constexpr float kBeaconTime = 3.0f;        // seconds
    static constexpr float kDebugRayTime = 3.0f;      // seconds

    engine::Ref<ZBSimpleInputManager> sInputManager;  // taken by Init
    bool blockAllPlayerInputs = false;
    engine::Ref<ZBCameraController> cameraController;
    engine::Ref<ZBSpellManager> spellManager;  // the level root's when not set

    engine::Ref<engine::GameObject> targetBeacon;
    float particlesTimeRemaining = 0.0f;
    bool beaconEmitting = false;

    bool canChangeSpawnerRunningWhileGameRun = false;

    engine::Ref<ZBPawn> lastPawnTapped;
    int tappedInRow = 0;
    int maxTappedInRowToExplodeNormalPawn = 3;
    int maxTappedInRowToExplodeBomberPawn = 3;
    float pawnTapPushForce = 3.0f;

    engine::Ref<engine::GameObject> cantSendPawnsIconTemplate;  // "Effects/CantSendMarker" when not set
    std::vector<engine::Ref<ZBTileGroup>> allSurfaceTiles;

    bool onPawnsPushObject = false;
    engine::Ref<ZBTarget> pushableObject;
    bool draggingFromEditorUI = false;

    // Scratch lists the tests fill from the tap's hits and read at once; hitInfos is
    // parallel to the list filled with it.
    std::vector<ZBGround*> pressedGrounds;
    std::vector<engine::RaycastHit> hitInfos;
    std::vector<ZBTarget*> targetsFound;
    std::vector<ZBTarget*> targetsObejcts;
    std::vector<ZBPawn*> pawnsFounded;
    std::vector<ZBPointOfInterestForPawns*> foundPois;
    std::array<engine::RaycastHit, kTileHits> hitInfo{};
    engine::Ref<ZBTarget> currOutline;

    int pawnIndexToInstance = -1;
    bool isInstantiatingPawns = false;
    bool canChangeHostiles = true;
    bool spawningOptions = false;

    // The steps of the last tap that found their object, in order; cleared at each tap.
    std::vector<ZBTapStep> lastTapTrace;
    // Why the last tap made no command (None when it made one), for the HUD.
    ZBTapRefusal lastTapRefusal = ZBTapRefusal::None;

    // --- Pawn selection and creation (ZBPlayerManagerCreation.cpp, ZBPlayerManagerGhosts.cpp) ---
    // pawnIndexToInstance: an entry of the pawn templates; -1 none chosen, -2 disarmed by a
    // cast that creates nothing or was cancelled. Both refuse a creation.
    engine::Ref<engine::ParticleSystem> pariclesCreation;
    engine::Ref<engine::GameObject> thunderCreation;
    engine::Ref<engine::ParticleSystem> thunderParticles;
    bool createPawnAfterThunder = true;
    std::vector<ExplosionBirthParticlesData> birthExplosions;
    engine::Ref<ZBCamShakeTrigger> camShakeTrigger;
    std::function<void(ZBPawnType)> spawnCharacter;  // after a spell turned a pawn into another
    engine::Ref<engine::GameObject> ghostTileGroup;  // the template every reserved ghost copies
    int numGhostTileGroup = 10;
    std::vector<engine::Ref<engine::GameObject>> reservedGhostTileGroup;  // by slot
    std::vector<bool> activeGhostTileGroup;                              // by slot: handed out

    void Fields(engine::FieldVisitor& v) override;

    // --- Life cycle (the level root) ---
    // The root that made this manager: its round, rules, pawns, spells and HUD are read
    // through it from here on.
    void Init(ZBGameManager* root);
    // Only the root link Init makes: a test's dormant root, without the level's start.
    void LinkRoot(ZBGameManager* root);
    void Restart();
    void Tick(float deltaTime);
    void GUIDebug();

    // --- One tap ---
    // Resolves the pointer's tap and queues its command on the level root, or shows why not.
    void HandleInGameClick();
    // What a tap with these hits comes to; changes nothing.
    ZBTapOutcome ResolveTap(const ZBPointerHits& hits);
    // A queued command, at the start of a step (the level root calls it).
    void ApplyCommand(const ZBCommand& command, const ZBPawnManager* pawns);
    // The pushed hazard's way-point follows it, at the end of every step.
    void StepPushObject();
    // The run start or the re-send a way-point placed this step asks for; the level root
    // syncs the physics world and does it.
    struct RunRequest {
        int runIdx = 0;
        bool alreadySent = false;  // the pawns were sent before: they are sent on again
    };
    std::optional<RunRequest> TakeRunRequest() {
        std::optional<RunRequest> r = runRequest_;
        runRequest_.reset();
        return r;
    }
    // The registry index of a pawn, or -1.
    int PawnIndexOf(const ZBPawn* pawn) const;
    bool HandleClickOnPawns(ZBPawn* pawnHitted);
    bool HandleClickOnAlreadySelectedDemigod(ZBPawn* pawnHitted);

    // --- Ground validity (also used by the board's tile ray cast and by explosions) ---
    bool WasValidGroundHit(ZBGround* ground, const engine::RaycastHit& hit);
    bool WasValidGapBuilderHit(ZBGround* ground, const engine::RaycastHit& hit);

    // --- What is under the pointer ---
    // The hits of the ray through the pointer on every layer a test reads: cast once per tap
    // and handed to each test, which only reads them.
    ZBPointerHits GatherTapHits();
    // Each clears its out-values first and reads only the hits it is given.
    bool PressedOnDemigod(const ZBPointerHits& hits, ZBPawn*& pawnFound);
    bool PressedOnDestructible(const ZBPointerHits& hits, ZBDestructibleObject*& destructibleObject);
    bool PressedOnRotatingFence(const ZBPointerHits& hits, ZBFenceRotate*& fence);
    bool PressedButtonTrap(const ZBPointerHits& hits, ZBTarget*& buttonFound);
    bool PressedOnValidGround(const ZBPointerHits& hits, ZBGround*& groundFound);
    bool PressedOnPushableObj(const ZBPointerHits& hits, ZBPushableTileObject*& pushableObj);
    bool PressedOnBuilderGap(const ZBPointerHits& hits, ZBTileGroup*& builderGap, engine::RaycastHit& hit);
    bool PressedOnBuilderPlanks(const ZBPointerHits& hits, ZBGround*& plankGround, engine::RaycastHit& hit);
    bool PressedOnPOIs(const ZBPointerHits& hits, ZBPointOfInterestForPawns*& poiFound);
    bool PressedOnTileGroup(const ZBPointerHits& hits, ZBTileGroup*& targetTileGroup);
    // Where the cannot-send marker goes: on a wall in front, else on the first ground hit;
    // false when the ray meets no ground.
    bool CantSendPoint(const ZBPointerHits& hits, engine::Vector3& point);

    // --- What stands on a ground's tile ---
    // Straight up from under the tile (its group's bottom, else 1 unit under the ground),
    // 5.3 units: the first hit whose object carries a T.
    template <class T> bool GetObjectOnTileByType(T*& objectFound, ZBGround* inGround, int32_t layerMaskToCompare);
    // Straight up from the ground's position, 4.3 units: every hit whose object carries a T.
    template <class T>
    bool GetAllObjectsOnTileByType(std::vector<T*>& objectsFound, ZBGround* inGround, int32_t layerMaskToCompare);

    // --- Sending to a point ---
    // The send a tap on the ground or an object makes, or its refusal; changes nothing.
    void ResolveSend(const ZBPointerHits& hits, ZBTapOutcome& outcome);
    void ApplySend(const ZBCommand& command);
    engine::Transform* GetNearestObject(const ZBPointerHits& hits, engine::Vector3& point, bool& wasGround,
                                        engine::Vector3& normal, ZBPawn*& especialPawnOnGround,
                                        ZBTarget*& validTargetObject);
    engine::Vector3 SnapPointToGroundCenter(ZBGround* ground, const engine::Vector3& originalHit);
    bool IsValidInteractableObject(const ZBTarget* target) const;
    bool WasValidPushableObject(const ZBTarget* target) const;
    bool WasValidObjectHit(const ZBTarget* target) const;
    // Places the selected special pawn's way-point and asks the level root to start the run
    // or send the pawns on (TakeRunRequest). inPawn and inValidTargetObject may be null; a
    // zero graphicsPosition keeps the graphic at the way-point's own origin.
    bool HandleClickOnValidPosition(const engine::Vector3& hitPoint, const engine::Vector3& normal, float yOffset,
                                    ZBPawn* inPawn, ZBTarget* inValidTargetObject,
                                    const engine::Vector3& graphicsPosition);
    void ShowCantSendPawns(const engine::Vector3& position);
    void StartBeacon(const engine::Vector3& position);
    void TickBeacon(float deltaTime);

    // --- Selection (the spell manager aims with these) ---
    // Fill pawns from its start and return how many were written; a full span ends early.
    // Distances are horizontal; the pawn's radius widens the circle.
    int SelectPawns(std::span<ZBPawn*> pawns, const engine::Vector3& selectionCenter, float selectionRadius,
                    bool includeSpecialUnits);
    int SelectPawns(std::span<ZBPawn*> pawns, const engine::Vector3& selectionCenter, float selectionRadius);
    bool IsPawnValidTarget(const ZBPawn* pawn) const;
    // The nearest valid basic pawn strictly inside the circle (radius not widened), or null.
    ZBPawn* SelectSinglePawnNonSpecialUnit(const engine::Vector3& selectionCenter, float selectionRadius);
    void SelectCharacter(bool instantiate, ZBPawnType pawnType);

    // --- Creation: a pawn replaced by one of the armed template, born after the thunder ---
    ZBPawn* CreatePawn(ZBPawn* currSelectedPawn, ZBSpells* spellsUsed);
    ZBPawn* CreatePawn(const engine::Vector3& spawnPosition, ZBSpells* spellsUsed);
    void StartCameraSpellShake(const ZBSpells* inSpellUsed);
    void StartParticlesCreation(ZBPawn* pawn, ZBSpells* inSpellsUsed);
    // The player already sent the pawn: its own visible way-point is its AI goal.
    bool EnsurePawnMoveToWaypoint(const ZBPawn* pawn) const;
    void StopBirthProcess(ZBPawn* pawn);
    void PlayParticlesCreation(ZBPawn* inPawn);
    // The pawn's visual: its animation controller's puppet, else its "Puppet" child.
    static engine::GameObject* PawnVisual(const ZBPawn* pawn);

    // --- Tap-to-push ---
    void PushPawn(ZBPawn* pawnHitted);
    ZBPawn* GetPawnOverCursor(const engine::Vector2& screenPosition);

    // --- Ghost tile group reserve (ZBPlayerManagerGhosts.cpp) ---
    void ReserveGhostTileGroup();
    // Grows the reserve when every slot is handed out; handed-out indices stay valid.
    void CheckIfGrowGhostTileGroup();
    engine::GameObject* GetAvailableGhostTileGroup(ZBTileGroup* targetTileGroup);
    void FreeGhostTileGroup(int inIdx);
    // The "Player Manager" part of the debug panel: hostiles, and a spawn button per template.
    void GUIDebugCreation();

    // The marker pool: the pool manager's, or this manager's own when the level has none.
    ZBTransformsPool& CantSendPool();
    // Where distances to the camera are measured from: the rig's camera, else the main one.
    engine::Camera* ViewCamera() const;
    engine::Vector3 CameraPosition() const;

private:
    // Of count candidates, the one whose position (from positionOf; none skips it) is nearest
    // the camera, the first of equals winning: its index, or -1. distSq gets its distance.
    template <class PositionOf>
    int NearestToCamera(size_t count, PositionOf positionOf, float* distSq = nullptr) const {
        const engine::Vector3 eye = CameraPosition();
        float best = std::numeric_limits<float>::max();
        int found = -1;
        for (size_t i = 0; i < count; ++i) {
            const std::optional<engine::Vector3> at = positionOf(i);
            if (!at) continue;
            const float d = (*at - eye).sqrMagnitude();
            if (d < best) {
                best = d;
                found = static_cast<int>(i);
            }
        }
        if (distSq) *distSq = best;
        return found;
    }
    // Of grounds and their parallel hits: the valid hit whose tile group's top is nearest
    // the camera.
    int NearestValidGround(const std::vector<ZBGround*>& grounds, const std::vector<engine::RaycastHit>& hits,
                           float* distSq = nullptr);
    ZBPawnManager* Pawns() const;
    const ZBLevelRules& Rules() const;
    void RefillSurfaceTilesIfEmpty();
    // The board of the level its root joined; none for a manager without a root.
    ZBBoardLevel* Board() const;
    // The level its root joined, for the registry's lookups; null without a root.
    ZBLevelContext* Level() const;
    bool IsSurfaceTile(const ZBTileGroup* group) const;
    ZBPawn* SelectedSpecialPawn() const;
    ZBSpellManager* Spells() const;
    static void ClearFreeCamMovement(ZBCameraController* camera);
    engine::Routine BirthRoutine(engine::Ref<ZBPawn> pawn, ZBSpells* spell);
    // Births still running; a round restart ends them, so no pooled pawn of the new round stays
    // hidden or held by a birth of the old one.
    std::vector<std::pair<engine::RoutineHandle, engine::Ref<ZBPawn>>> births_;
    void PlaceCreationEffects(const engine::Vector3& at);
    engine::GameObject* MakeGhost(int slot);

    engine::Ref<ZBGameManager> root_;
    ZBTransformsPool ownCantSendPool_{std::string(kCantSendMarkerTemplate)};
    std::optional<RunRequest> runRequest_;
};

template <class T>
bool ZBPlayerManager::GetObjectOnTileByType(T*& objectFound, ZBGround* inGround, int32_t layerMaskToCompare) {
    objectFound = nullptr;
    if (!inGround) return false;
    const ZBTileGroup* group = inGround->TileGroup();
    const engine::Vector3 below =
        group ? group->GetTileBottom() : inGround->transform()->position() - engine::Vector3::up * 1.0f;
    const engine::Vector3 origin = below - engine::Vector3::up * 0.5f;
    constexpr float kLength = 5.3f;
    ZBDraw::Line(origin, origin + engine::Vector3::up * kLength, engine::Color::red, kDebugRayTime, true);
    const int n = engine::Physics::RaycastNonAlloc(origin, engine::Vector3::up, hitInfo.data(), kTileHits, kLength,
                                                   layerMaskToCompare, engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < n; ++i) {
        const engine::Collider* collider = hitInfo[static_cast<size_t>(i)].collider;
        if (!collider) continue;
        if (T* found = collider->gameObject()->template GetComponent<T>()) {
            objectFound = found;
            return true;
        }
    }
    return false;
}

template <class T>
bool ZBPlayerManager::GetAllObjectsOnTileByType(std::vector<T*>& objectsFound, ZBGround* inGround,
                                                int32_t layerMaskToCompare) {
    objectsFound.clear();
    if (!inGround) return false;
    const engine::Vector3 origin = inGround->transform()->position();
    const int n = engine::Physics::RaycastNonAlloc(origin, engine::Vector3::up, hitInfo.data(), kTileHits, 4.3f,
                                                   layerMaskToCompare, engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < n; ++i) {
        const engine::Collider* collider = hitInfo[static_cast<size_t>(i)].collider;
        if (!collider) continue;
        if (T* found = collider->gameObject()->template GetComponent<T>()) objectsFound.push_back(found);
    }
    return !objectsFound.empty();
}
