#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/BoardFwd.h"
#include "level_objects/LevelObjectsFwd.h"
#include "core/ZBTileTypes.h"
#include "core/CoreFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "core/ZBPawnType.h"

// The pawns that use a point, named by pointer and handle only.
class ZBPawn;
class ZBTarget;

// What a point does to its targets for a pawn type; stored as numbers in level data.
enum class ZBPOITriggerActionTypes : int32_t {
    Kill = 0,
    Move = 1,
    BuildPlanks = 2,
    RecollectPlanks = 3,
    TurnRight = 4,
    TurnLeft = 5,
    Null = 300,  // the point serves no such pawn
};

// How a Kill point deals with its targets.
enum class ZBPOIKillingTypes : int32_t { Explode = 0, Disappear = 1, Hit = 2, None = 3 };

// One authored row of a point: the pawn types it serves and what they trigger.
struct ZBPOIActionsPerPawnType {
    std::vector<ZBPawnType> pawnTypes;
    ZBPOITriggerActionTypes actionToTrigger = ZBPOITriggerActionTypes::Kill;
    ZBPOIKillingTypes killType = ZBPOIKillingTypes::Explode;
    float editorHeight = 0.0f;  // editor only

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, pawnTypes);
        ZB_FIELD(v, actionToTrigger);
        ZB_FIELD(v, killType);
        ZB_FIELD(v, editorHeight);
    }
};

// A point paired with a distance (its users store the squared pawn distance) to try the nearest first.
struct ZBNearestSortingPOIs {
    ZBPointOfInterestForPawns* currentPOI = nullptr;
    float distance = 0.0f;

    ZBNearestSortingPOIs(ZBPointOfInterestForPawns* inCurrentPOI, float inDistance)
        : currentPOI(inCurrentPOI), distance(inDistance) {}

    // Nearest first; stable, so equal distances keep the order the points were listed in.
    static void SortByDistance(std::vector<ZBNearestSortingPOIs>& list) {
        std::stable_sort(list.begin(), list.end(),
                         [](const ZBNearestSortingPOIs& a, const ZBNearestSortingPOIs& b) { return a.distance < b.distance; });
    }
};

// A spot on the board where a pawn of a served type acts on level objects: pushes a block, turns a
// fence, strikes a destructible, builds or picks up planks. The registry inits, restarts and ticks
// it (only while its object is active); the pawn manager tells it when the selection changes.
class ZBPointOfInterestForPawns : public engine::Script {
    ZB_TYPE(ZBPointOfInterestForPawns, engine::Script)
public:
    ZBBoardLevel* board = nullptr;  // the board of its level, handed over by the registry
    bool pawnNeedsReEnterToReactive = false;
    engine::Ref<ZBPawn> lastPawnToTriggerPOI;
    bool isRequiredPawnSelected = false;
    ZBPawnType lastActivationByPawnType = ZBPawnType::Invalid;
    std::vector<ZBPOIActionsPerPawnType> ActionsPerPawnTypes;
    bool canDoActionOnTap = false;
    bool doActionOnTapAndStep = false;
    bool mustDoActionOnTap = false;
    engine::Ref<engine::GameObject> mainGraphicParent;
    engine::Ref<engine::GameObject> spriteRenderer;  // authored look only
    bool limitActivationArea = false;
    float areaToActivate = 0.0f;  // world units
    bool limitActivationAngle = false;
    ZBTileDir dirToCheck = ZBTileDir::Forward;  // the side it faces; on a block, the side it pushes from
    float activationAngle = 0.0f;               // degrees
    std::vector<ZBPawn*> selectedPawns;         // refreshed every step
    engine::Ref<ZBPawn> currAvailablePawn;
    std::vector<engine::Ref<ZBTarget>> targetUsers;
    bool triggerOnlyOnPawnStatic = true;
    engine::Ref<engine::GameObject> noPlanksMark;
    bool isEnable = true;
    bool hasGround = true;
    engine::Ref<engine::GameObject> idleGraphic;
    engine::Ref<engine::GameObject> actiGraphic;
    bool activeContruct = false;
    bool restartEffect = false;  // set by the builder code: reset the builder marks next step
    engine::Vector3 startRotation{};

    void Fields(engine::FieldVisitor& v) override;
    // A point whose marker or targets break the level is reported by the level checks.

    void Init();
    void Restart();
    void FixedTick(ZBStep& step);

    // Recomputes which served type is selected and shows the marker when ShouldBeActive.
    // selected: the pawn manager's selection, special pawns first.
    void OnPawnSelectionChanged(const std::vector<engine::Ref<ZBPawn>>& selected);
    bool ShouldBeActive() const;
    // hasGround: a surface tile (open gaps skipped) within 2 units of a spot 1.5 below the point.
    void CheckGroundExist();
    // The eligible pawn closest to the point (later wins ties), or null.
    ZBPawn* GetClosestAvailablePawn(bool& isOnSameSquare) const;
    // Acts on every target user for the pawn standing here.
    void OnPawnCollStay(ZBPawn* other);
    // Asks for the action at the next step a pawn stands still here.
    void OnTapDoAction();

    ZBPOITriggerActionTypes GetActionTypeForPawn(const ZBPawn* pawn) const;
    ZBPOIKillingTypes GetSubActionTypeForPawn(const ZBPawn* pawn) const;

    void DeactiveAllBuilderEffect();
    void ActiveBuilderIdleEffect();
    void ActiveBuilderConsEffect();

    engine::Vector3 GetPosition() const;

private:
    void ShowMarker(bool show);
    // Squared distance and whether the pawn lies within activationAngle of dirToCheck.
    bool WithinAngle(const ZBPawn& pawn) const;
};
