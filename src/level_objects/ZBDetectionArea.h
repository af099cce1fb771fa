#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardFwd.h"
#include "board/ZBTileGroup.h"
#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/ZBIngameAction.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBPawnType.h"
#include "pawns/ZBTarget.h"

class ZBDetectionArea;

enum class ZBDetectionActionTriggerTypes : int32_t {
    OnRestart = 0,
    OnEnterEnoughtTargets = 1,
    OnStayEnoughtTargets = 2,
    OnExitEnoughtTargets = 3,
    OnNoUnitsOfType = 4,
};

// The marker a detection area puts on its tiles: one of its looks, picked once, and an effect.
class ZBDetectionAreaVfx : public engine::Script {
    ZB_TYPE(ZBDetectionAreaVfx, engine::Script)
public:
    engine::Ref<engine::ParticleSystem> particleSystem;
    std::vector<engine::Ref<engine::GameObject>> areasVfx;
    int32_t rVfx = -1;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void EnableArea();
    void DisableArea(engine::ParticleSystem::StopBehavior stopBehaviour);
};

// One rule of a detection area: which targets count, when it fires and what it raises.
struct ZBDetectionAreaAction {
    bool isIncremental = false;
    int32_t targetsAmountNeeded = 0;
    int32_t currIncrementalTargets = 0;
    bool canBeReactivated = true;
    float reactivateCoolDown = 0.0f;
    bool alreadyPlayed = false;
    float coolDownTimer = 0.0f;
    bool canCountSameTargetAgain = false;
    float reactiveBySameTargetTime = 1.0f;
    float reactiveBySameTargetTimer = 0.0f;
    std::vector<engine::Ref<engine::Transform>> alreadyCountedIncrTargets =
        std::vector<engine::Ref<engine::Transform>>(10);
    // The owning area's tile list itself, bound at Init.
    const std::vector<engine::Ref<ZBTileGroup>>* areaTiles = nullptr;
    std::string name = "Not Assigned";
    ZBDetectionActionTriggerTypes triggerEvent = ZBDetectionActionTriggerTypes::OnRestart;
    std::vector<ZBTargetType> targetsToDetect;
    int32_t includedLayersToDetect = 0;
    bool triggerOnlyIfPawnIsOnTileCenter = false;
    bool triggerOnlyForPlodlets = true;
    ZBPawnTargetFilters pawnTypesFilterType = ZBPawnTargetFilters::AllPawnTypes;
    std::vector<ZBPawnType> pawnTypes;
    // Latched once set: a completed rule runs its complete list at every later firing.
    bool playOnProgress = false;
    bool playOnComplete = false;
    std::vector<ZBIngameAction> onProgressActions;
    std::vector<ZBIngameAction> onCompleteActions;
    engine::EventList onProgressEvents;
    engine::EventList onCompleteEvents;
    bool lastUnitsCheck = false;

    void Fields(engine::FieldVisitor& v);

    void Init(ZBDetectionArea& areaParent);
    void OnRestart();
    void FixedTick(ZBStep& step);
    // validActivatedTargets is cleared and filled with the targets that set the rule off.
    bool EvaluateTriggerConditions(const std::vector<engine::Ref<ZBTarget>>& lastFrameCollisions,
                                   const std::vector<engine::Ref<ZBTarget>>& currFrameCollisions,
                                   std::vector<ZBTarget*>& validActivatedTargets, bool debugInfo);
    void DoAction();
    void DoAction(const std::vector<ZBTarget*>& targetsThatActivatedAction);
    void RefreshActionProgress();
    void RunActions(const std::vector<ZBTarget*>* targets);
    // Counts the target too: it is valid for this rule once until the counted list clears.
    bool IsValidTarget(ZBTarget& target);
    void ValidateTargetsList(std::vector<ZBTarget*>& collTargets, size_t fromIdx);
    bool NoUnitsOfTypeCheck(const std::vector<engine::Ref<ZBTarget>>& currFrameColl,
                            std::vector<ZBTarget*>& collTargets);
    void RefreshName();
    bool AcceptNonTargetObjs() const;
};

// The level designer's trigger zone: box volumes over board tiles, the tile groups under
// them, and rules that fire when targets enter, stay, leave or are all gone.
class ZBDetectionArea : public engine::Script {
    ZB_TYPE(ZBDetectionArea, engine::Script)
public:
    using StopBehavior = engine::ParticleSystem::StopBehavior;

    engine::Ref<ZBTarget> thisTarget;
    std::vector<engine::Ref<ZBTargetsCollisionsController>> _collisions;
    std::vector<ZBDetectionAreaAction> actions;
    std::vector<engine::Ref<ZBTile>> surfaceTiles;
    std::vector<engine::Ref<ZBTile>> gapblocksUtility;
    // In gathering order: cannons and fans address tiles by their place here.
    std::vector<engine::Ref<ZBTileGroup>> tileGroupsInside;
    engine::Ref<ZBDetectionAreaVfx> templateToInstanceOnTopOfTiles;
    std::vector<engine::Ref<ZBDetectionAreaVfx>> templatesInstantiatedOnTopOfTiles;
    float offsetFromTileTop = 0.5f;
    bool instantiateOnVolume = false;
    bool DebugInfo = false;
    std::vector<ZBTarget*> targetsUtilityList;
    // Handles: a target may be destroyed between two steps.
    std::vector<engine::Ref<ZBTarget>> lastFrameTargets;
    std::vector<engine::Ref<ZBTarget>> currFrameTargets;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry
    ZBBoardLevel* board = nullptr;     // the board of its level, handed over by the registry

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void Restart();
    void FixedTick(ZBStep& step);
    void GatherGrounds(bool refreshToolTiles);
    void RefreshToolTilesAndGatherGrounds() { GatherGrounds(true); }
    void SetAreaActive(bool active, StopBehavior stopBehaviour);
    void SetGraphicsAreaActive(bool active, StopBehavior stopBehaviour);
    void SetGraphicForTileActive(int tileIdx, bool state, StopBehavior stopBehaviour);
    // Event-list forms: on with the clear mode, off letting live particles finish.
    void ActivateArea(bool active) { SetAreaActive(active, StopBehavior::StopEmitting); }

    // The first grid cell index of a volume's marker grid: ties go to the even cell.
    static int GridStart(float boundsMin);

private:
    std::vector<engine::Bounds> volumeBounds_;  // GatherGrounds' own, kept for its buffer

    void PlaceMarker(const engine::Vector3& at, ZBTileGroup* group);
    void SetVolumesActive(bool active);
};
