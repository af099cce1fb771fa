#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/BoardFwd.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "core/ZBTileTypes.h"
#include "core/CoreFwd.h"
#include "core/ZBStepLevel.h"
#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/ZBTarget.h"

class ZBAudioController;

namespace engine {
class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

// The pawn that pushed last, and its ground count then: it pushes again only from another ground.
struct LastPawnToPush {
    engine::Ref<ZBPawn> pawn;
    int32_t groundsCount = 0;
};

// A block that a strong pawn pushes one cell at a time along rail tiles. It slides along `curve`,
// falls under physics where no ground holds it, dies after a long fall or in water, and (with
// willRespawn) comes back at its start pose. The registry inits, restarts and ticks it.
class ZBPushableTileObject : public engine::Script {
    ZB_TYPE(ZBPushableTileObject, engine::Script)
public:
    engine::Ref<engine::Transform> target;  // the moved body; the tests read this component's own position
    engine::Ref<ZBTarget> thisTarget;
    engine::Ref<engine::Rigidbody> rigidbodyTarget;
    engine::Ref<engine::Collider> targetCollider;
    bool willRespawn = false;
    engine::Ref<ZBGround> currentGround;
    engine::Ref<ZBGround> lastGround;
    engine::Ref<ZBGround> myWallObs;  // the block's own wall, ignored by the obstacle test
    std::vector<engine::Ref<ZBPointOfInterestForPawns>> pointsOfInterest;      // one per side
    std::vector<engine::Ref<engine::ParticleSystem>> pointsOfInterestImpacts;  // parallel to the points
    float deathThresholdByFalling = 10.0f;                                     // world units below the last ground
    float horizontalOffset = 0.1f;                                             // added to the 4-unit push
    float checkObjectsRadius = 1.8f;
    bool isMoving = false;
    bool isFalling = false;
    bool isDead = false;
    engine::EventList OnStartPush;
    engine::EventList OnFinishPush;
    float desireDuration = 3.0f;  // seconds of one push
    float elapsedTime = 0.0f;
    engine::AnimationCurve curve;
    engine::Ref<ZBAudioController> fallingToFillGap;
    engine::Vector3 direction{};
    engine::Vector3 initialPosition{};
    engine::Quaternion initialRotation{};
    engine::Vector3 currentPosition{};
    engine::Vector3 startPosition{};
    engine::Vector3 endPosition{};
    float yOffset = 3.2f;  // height of target above the top of the cell it stands on
    LastPawnToPush lastPawnToPush;
    engine::Ref<engine::ParticleSystem> puzzleStepVfx;
    bool isAboutToMove = false;
    float timerAboutToMove = 0.0f;
    engine::Ref<ZBPushableTileObject> pushableAskingUpdatePOIs;
    // The open gap this block came to rest in and closed; the block is floor from then on.
    engine::Ref<ZBTileGroup> filledGap;

    void Fields(engine::FieldVisitor& v) override;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry
    ZBBoardLevel* board = nullptr;     // the board of its level, handed over by the registry
    // The level's blocks, handed over by the registry: a block never pushes into another.
    const std::vector<engine::Ref<ZBPushableTileObject>>* levelBlocks = nullptr;

    void Init();
    void ReStart();
    void FixedTick(ZBStep& step);

    // True when a valid ground lies under the block; keeps currentGround and lastGround.
    bool GetCurrentGround(ZBGround*& ground);
    bool CheckIfCanMove(ZBPawn* pawn, ZBPointOfInterestForPawns* POIActivated, ZBTileDir dir);
    void ActivateMovement(ZBTileDir typeDirection, ZBPawn* inPawn);
    void StartMove(const engine::Vector3& inDirection, ZBPawn* inPawn);
    bool CheckIfSamePawnCanPushAgain(const ZBPawn* pawn) const;
    bool HasObstacleOnDir(const engine::Vector3& dir);
    bool CheckRailGround(const engine::Vector3& pos) const;
    // Offers each side's point only where a push from that side would be accepted.
    void ShoudActivatePOIs();
    void MustActivatePOIs(float waitTime);
    void CheckActivatePOIsAfterTime(float inWaitTime = 0.1f);
    bool CheckIfTouchWater() const;
    void PlayFallingToFillGapSound();
    void PuzzleHighlight();
    void DeactivateTarget();

    // World direction a push from side dir moves the block: away from that side, in its own axes.
    engine::Vector3 PushDirection(ZBTileDir dir) const;

private:
    void Settle();
    engine::Vector3 RailProbe(const engine::Vector3& cellAbove) const;
    void PlaceOnGround(ZBGround& ground);
    void FillGapAbove(ZBGround& ground);
    void ReopenFilledGap();

    std::array<engine::RaycastHit, 5> groundCheckFound{};
    std::array<engine::RaycastHit, 10> obsCheckColl{};
    float poiRefreshIn_ = -1.0f;           // seconds until ShoudActivatePOIs; negative: none pending
    bool filledGapCarriedBlocks_ = false;  // the gap's solidForPushableObjects before the block closed it
};
