/*
 * Slides a block one cell at a time, lets it fall where no ground is left, and makes it fill an
 * open gap it lands in. CheckIfCanMove answers whether a push is allowed, StartMove only arms it,
 * and FixedTick then counts the pawn's delay, runs the slide and watches for falling and death.
 * The body is kinematic while the block stands or slides, and physics drives it during a fall.
 * Both a finished slide and a landing end in Settle, which refreshes paths and the points pawns
 * push from. Init must come before ReStart, as it records the pose ReStart puts back.
 */
#include "level_objects/ZBPushableTileObject.h"

#include "board/ZBBoardServices.h"
#include "board/ZBGround.h"
#include "board/ZBTile.h"
#include "board/ZBTileNeighbors.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBLayer.h"
#include "core/ZBStep.h"
#include "core/ZBStepSounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBWater.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"

using engine::Vector3;

namespace {

constexpr float kPushLength = 2.0f * static_cast<float>(ZBTilesUtils::tileSize);  // one cell
constexpr float kLevelChangedRadius = 8.0f;
constexpr float kPOIsWaitAfterStart = 0.5f;  // seconds

template <class T>
T* On(const engine::Collider* collider) {
    return collider && collider->gameObject() ? collider->gameObject()->GetComponent<T>() : nullptr;
}

// Where a block stands on a ground: its cell's top centre (a cell's own position is its middle).
Vector3 GroundPosition(ZBGround& ground) {
    // A ground that belongs to no tile group falls back on its own position.
    if (const ZBTileGroup* group = ground.TileGroup()) return group->GetTileTop();
    return ground.transform()->position();
}

}  // namespace

void ZBPushableTileObject::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, target);
    ZB_FIELD(v, thisTarget);
    ZB_FIELD(v, rigidbodyTarget);
    ZB_FIELD(v, targetCollider);
    ZB_FIELD(v, willRespawn);
    ZB_FIELD(v, myWallObs);
    ZB_FIELD(v, pointsOfInterest);
    ZB_FIELD(v, pointsOfInterestImpacts);
    ZB_FIELD(v, deathThresholdByFalling);
    ZB_FIELD(v, horizontalOffset);
    ZB_FIELD(v, checkObjectsRadius);
    ZB_FIELD(v, OnStartPush);
    ZB_FIELD(v, OnFinishPush);
    ZB_FIELD(v, desireDuration);
    ZB_FIELD(v, curve);
    ZB_DECLARED_FIELD(v, fallingToFillGap, ZBAudioController);
    ZB_FIELD(v, yOffset);
    ZB_FIELD(v, puzzleStepVfx);
}

// The direction names the side the pawn pushes from, so the block moves the opposite way: Forward
// gives minus the forward axis. A direction outside the four sides gives zero.
Vector3 ZBPushableTileObject::PushDirection(ZBTileDir dir) const {
    const engine::Transform* t = target ? target.Get() : transform();
    switch (dir) {
        case ZBTileDir::Forward:
            return -t->forward();
        case ZBTileDir::Back:
            return t->forward();
        case ZBTileDir::Left:
            return t->right();
        case ZBTileDir::Right:
            return -t->right();
        default:
            return Vector3::zero;
    }
}

void ZBPushableTileObject::PlaceOnGround(ZBGround& ground) {
    if (!target) return;
    target->SetPosition(GroundPosition(ground) + Vector3::up * yOffset);
}

void ZBPushableTileObject::Init() {
    filledGap.Reset();
    ZBTarget* t = thisTarget.Get();
    if (ZBLifeController* life = t ? t->lifeController.Get() : nullptr) life->Init(t);
    // Both grounds are cleared before the query below, so no ground from an earlier round can
    // become lastGround and count as the start of a fall.
    currentGround.Reset();
    lastGround.Reset();
    isFalling = false;
    isDead = false;
    if (rigidbodyTarget) rigidbodyTarget->isKinematic = true;
    lastPawnToPush = {};
    ZBGround* ground = nullptr;
    if (GetCurrentGround(ground)) {
        PlaceOnGround(*ground);
        // The block was just moved by its transform; physics queries need the new pose before they
        // can find it there.
        engine::Physics::SyncTransforms();
    }
    if (target) {
        currentPosition = target->position();
        // Saved after the snap to the ground, so a restart returns the block to its settled place.
        initialPosition = currentPosition;
        initialRotation = target->rotation();
    }
    pushableAskingUpdatePOIs.Reset();
    MustActivatePOIs(kPOIsWaitAfterStart);
}

void ZBPushableTileObject::ReStart() {
    // The gap this block filled in the last round is opened again before the block goes back to
    // its start.
    ReopenFilledGap();
    ZBTarget* t = thisTarget.Get();
    if (ZBLifeController* life = t ? t->lifeController.Get() : nullptr) life->Init(t);
    isDead = false;
    isMoving = false;
    isFalling = false;
    isAboutToMove = false;
    elapsedTime = 0.0f;
    timerAboutToMove = 0.0f;
    currentGround.Reset();
    lastGround.Reset();
    if (target) {
        target->SetPositionAndRotation(initialPosition, initialRotation);
        // Undoes DeactivateTarget.
        target->gameObject()->SetActive(true);
    }
    currentPosition = initialPosition;
    lastPawnToPush = {};
    pushableAskingUpdatePOIs.Reset();
    if (rigidbodyTarget) {
        rigidbodyTarget->SetVelocity(Vector3::zero);
        rigidbodyTarget->SetAngularVelocity(Vector3::zero);
        rigidbodyTarget->isKinematic = true;
    }
    engine::Physics::SyncTransforms();
    MustActivatePOIs(kPOIsWaitAfterStart);
}

// Looks for ground with a sphere of radius 1.5 cast 2 units down and takes the first hit that
// passes all the tests. It also updates currentGround and lastGround, so it is more than a query.
bool ZBPushableTileObject::GetCurrentGround(ZBGround*& ground) {
    ground = nullptr;
    const int n = engine::Physics::SphereCastNonAlloc(
        transform()->position(), 1.5f, Vector3::down, groundCheckFound.data(),
        static_cast<int>(groundCheckFound.size()), 2.0f, ZBLayer::Ground_InputElegiblesMask,
        engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n && !ground; ++i) {
        const engine::RaycastHit& hit = groundCheckFound[static_cast<size_t>(i)];
        ZBGround* g = On<ZBGround>(hit.collider);
        ZBTileGroup* group = g ? g->TileGroup() : nullptr;
        // The block's own wall ground may be among the hits and must not hold the block up.
        if (!group || g == myWallObs.Get()) continue;
        // Side faces of neighbouring cells, with normals near 90 degrees from up, are dropped
        // here.
        if (Vector3::Angle(hit.normal, Vector3::up) > 65.0f) continue;
        if (!ZBTilesUtils::CheckIfTileGroupIsSurface(group, true, true)) continue;
        // A gap carries the block only when it is both solid and marked for pushable objects, the
        // two flags FillGapAbove sets.
        if (group->tileType == ZBTileType::GapCube && !(group->gapBlockSolid && group->solidForPushableObjects))
            continue;
        ground = g;
    }
    // Only a ground that was set is copied. During a fall currentGround is null, so lastGround
    // stays at the ground the block left, and FixedTick can measure the fall from it.
    if (ZBGround* old = currentGround.Get()) lastGround = old;
    currentGround = ground;
    return ground != nullptr;
}

// The rail probe sits on the top of the cell the block would enter: a cell's collider ends at its
// top, and the block stands yOffset above it.
Vector3 ZBPushableTileObject::RailProbe(const Vector3& cellAbove) const { return cellAbove - Vector3::up * yOffset; }

// A pawn other than the last pusher passes at once. The last pusher must have a different
// globalGroundCount from the one StartMove stored: stored 7 and still 7 is refused, 8 is allowed.
bool ZBPushableTileObject::CheckIfSamePawnCanPushAgain(const ZBPawn* pawn) const {
    if (lastPawnToPush.pawn.Get() != pawn || !pawn || !pawn->movement) return true;
    return pawn->movement->globalGroundCount != lastPawnToPush.groundsCount;
}

bool ZBPushableTileObject::CheckIfCanMove(ZBPawn* pawn, ZBPointOfInterestForPawns* /*POIActivated*/, ZBTileDir dir) {
    if (!pawn) return false;
    if (pawn->movement && pawn->movement->isMoving) return false;
    // Only a pawn carrying out the player's order pushes.
    if (pawn->currActionType != ZBPawnActionsTypes::DemigodAction) return false;
    // A block resting in a gap it filled stays there until a restart.
    if (isMoving || isFalling || filledGap) return false;
    if (!CheckIfSamePawnCanPushAgain(pawn)) return false;
    const Vector3 side = ZBTilesUtils::ToVector(dir);
    // The pawn stands on the given side, so the cell to be entered lies one cell the other way.
    const Vector3 into = transform()->position() - side * kPushLength;
    if (HasObstacleOnDir(-side)) return false;
    const float radiusSqr = checkObjectsRadius * checkObjectsRadius;
    if (levelBlocks)
        for (const auto& ref : *levelBlocks) {
            // Other blocks are also compared by position, using squared lengths to avoid a root;
            // one within checkObjectsRadius of the entered cell stops the push.
            const ZBPushableTileObject* other = ref.Get();
            if (!other || other == this) continue;
            if ((other->transform()->position() - into).sqrMagnitude() < radiusSqr) return false;
        }
    return CheckRailGround(RailProbe(into));
}

// Casts a sphere one cell along dir, from one unit below the block's position. Meeting another
// block can also refresh that block's points, so the call may change state outside this object.
bool ZBPushableTileObject::HasObstacleOnDir(const Vector3& dir) {
    const int n =
        engine::Physics::SphereCastNonAlloc(transform()->position() - Vector3::up, checkObjectsRadius, dir,
                                            obsCheckColl.data(), static_cast<int>(obsCheckColl.size()), kPushLength,
                                            ZBLayer::ObstaclesMask, engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < n; ++i) {
        const engine::Collider* collider = obsCheckColl[static_cast<size_t>(i)].collider;
        if (ZBGround* ground = On<ZBGround>(collider)) {
            const ZBTileGroup* group = ground->TileGroup();
            // Gap cells may be entered, and the block's own wall is no obstacle to itself.
            if ((group && group->tileType == ZBTileType::GapCube) || ground == myWallObs.Get()) continue;
            if (ZBPushableTileObject* other = ground->GetComponentInParent<ZBPushableTileObject>(true);
                other && other != this) {
                // Each neighbour refreshes the other once, never back and forth.
                if (other == pushableAskingUpdatePOIs.Get()) {
                    pushableAskingUpdatePOIs.Reset();
                    return true;
                }
                // The mark must be set before the call. When block A finds block B, B refreshes
                // and its probe towards A sees A in the mark, clears it and returns true; without
                // it the two would keep calling each other.
                other->pushableAskingUpdatePOIs = this;
                other->ShoudActivatePOIs();
            }
            // Ground under a detection area does not block, even when it also belongs to another
            // block.
            if (ground->GetComponentInParent<ZBDetectionArea>(true)) continue;
            return true;
        }
        const ZBTarget* t =
            collider && collider->gameObject() ? collider->gameObject()->GetComponent<ZBTarget>() : nullptr;
        if (t && t->targetType == ZBTargetType::PhysicHazzard) return true;
    }
    return false;
}

// The first gap or non-rail cell among the results decides; rail cells let the search go on.
bool ZBPushableTileObject::CheckRailGround(const Vector3& pos) const {
    std::array<engine::Collider*, 10> found{};
    const int n = engine::Physics::OverlapSphereNonAlloc(pos, 0.5f, found.data(), static_cast<int>(found.size()),
                                                         ZBLayer::Ground_InputElegiblesMask,
                                                         engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < n; ++i) {
        ZBGround* ground = On<ZBGround>(found[static_cast<size_t>(i)]);
        const ZBTileGroup* group = ground ? ground->TileGroup() : nullptr;
        if (!group) continue;
        // A gap is allowed whether open or filled, which is how a block can be pushed in.
        if (group->tileType == ZBTileType::GapCube) return true;
        if (!group->isRailBlock) return false;
    }
    // Finding no grouped ground also allows the push, so a block can go over an edge.
    return true;
}

void ZBPushableTileObject::ActivateMovement(ZBTileDir typeDirection, ZBPawn* inPawn) {
    StartMove(PushDirection(typeDirection), inPawn);
}

// Turns the pawn towards the block and fixes the start and end points; the block itself moves
// later, in FixedTick. isPushingWall stays set until the slide ends there.
void ZBPushableTileObject::StartMove(const Vector3& inDirection, ZBPawn* inPawn) {
    if (!target) return;
    if (inPawn) {
        inPawn->StartChangeRotation(inPawn->pawnPushSpeedRotate,
                                    (target->position() - inPawn->physicPosition()).normalized());
        if (inPawn->movement) inPawn->movement->isPushingWall = true;
    }
    isAboutToMove = true;
    timerAboutToMove = 0.0f;
    direction = inDirection;
    startPosition = target->position();
    endPosition = startPosition + direction * (horizontalOffset + kPushLength);
    lastPawnToPush.pawn = inPawn;
    // Remembered for CheckIfSamePawnCanPushAgain, which compares it with the pawn's count at its
    // next try.
    lastPawnToPush.groundsCount = inPawn && inPawn->movement ? inPawn->movement->globalGroundCount : 0;
}

// The cast is only 0.1 long but covers all layers, so the block's own collider has to be skipped.
bool ZBPushableTileObject::CheckIfTouchWater() const {
    std::array<engine::RaycastHit, 5> hits{};
    const int n = engine::Physics::SphereCastNonAlloc(transform()->position(), 1.5f, Vector3::down, hits.data(),
                                                      static_cast<int>(hits.size()), 0.1f, -1,
                                                      engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i) {
        const engine::Collider* c = hits[static_cast<size_t>(i)].collider;
        if (!c || c == targetCollider.Get()) continue;
        if (c->GetComponentInParent<ZBWater>(true)) return true;
    }
    return false;
}

void ZBPushableTileObject::PlayFallingToFillGapSound() {
    ZBStepSounds::Play(stepLevel, fallingToFillGap);
}

void ZBPushableTileObject::PuzzleHighlight() {
    if (engine::ParticleSystem* vfx = puzzleStepVfx.Get()) vfx->Play();
}

void ZBPushableTileObject::DeactivateTarget() {
    if (target) target->gameObject()->SetActive(false);
}

// A block that lands on the floor of an open gap closes it: the gap turns solid, so walking
// paths and taps see floor there, and it carries other blocks pushed over it.
void ZBPushableTileObject::FillGapAbove(ZBGround& ground) {
    // One block fills at most one gap until ReopenFilledGap clears the link.
    if (filledGap) return;
    ZBTileGroup* floor = ground.TileGroup();
    // The block stands on the gap's floor, and the gap is the cell above it. A point 10 units over
    // the floor's centre picks the floor's top tile, whose upper neighbour leads to the gap.
    ZBTile* top = floor ? floor->GetClosestTileToPoint(floor->GetGlobalCenter() + Vector3::up * 10.0f) : nullptr;
    const ZBTileNeighbors* record = top ? top->Neighbors() : nullptr;
    if (!record || record->up != NeigborState::Ocuppied) return;
    ZBTile* above = record->GetNeighborTileForDir(ZBTileDir::Up);
    ZBTileGroup* gap = above ? above->ParentGroup() : nullptr;
    if (!gap || !gap->IsOpenGap()) return;
    filledGap = gap;
    // The earlier flag is kept, because a gap that already carried blocks must still do so after
    // it is reopened.
    filledGapCarriedBlocks_ = gap->solidForPushableObjects;
    gap->solidForPushableObjects = true;
    gap->SetGapBlockSolid(true);
}

void ZBPushableTileObject::ReopenFilledGap() {
    ZBTileGroup* gap = filledGap.Get();
    // The link is cleared even when the gap object no longer exists, so the block can be pushed
    // again.
    filledGap.Reset();
    if (!gap) return;
    gap->SetGapBlockSolid(false);
    gap->solidForPushableObjects = filledGapCarriedBlocks_;
}

void ZBPushableTileObject::Settle() {
    if (stepLevel) stepLevel->RefreshSpawnToGoalPath();
    if (board) ZBBoardServices::LevelChanged(*board, transform()->position(), kLevelChangedRadius);
    ShoudActivatePOIs();
}

void ZBPushableTileObject::ShoudActivatePOIs() {
    for (const auto& ref : pointsOfInterest) {
        ZBPointOfInterestForPawns* poi = ref.Get();
        if (!poi) continue;
        const Vector3 side = ZBTilesUtils::ToVector(poi->dirToCheck);
        const Vector3 into = transform()->position() - side * kPushLength;
        // These are the rail and obstacle tests of CheckIfCanMove with the same geometry, so a
        // change to one needs the other. A filled gap closes every point.
        const bool open = !filledGap && CheckRailGround(RailProbe(into)) && !HasObstacleOnDir(-side);
        poi->gameObject()->SetActive(open);
        poi->CheckGroundExist();
    }
}

// Counted in fixed steps (FixedTick), so the points open on the same step in every replay.
void ZBPushableTileObject::MustActivatePOIs(float waitTime) { poiRefreshIn_ = waitTime; }

void ZBPushableTileObject::CheckActivatePOIsAfterTime(float inWaitTime) { MustActivatePOIs(inWaitTime); }

void ZBPushableTileObject::FixedTick(ZBStep& step) {
    // A negative value means no refresh is pending. Reaching exactly zero is not enough: a wait of
    // 0.5 with steps of 0.125 is at 0 after four steps and refreshes on the fifth.
    if (poiRefreshIn_ >= 0.0f) {
        poiRefreshIn_ -= step.deltaTime;
        if (poiRefreshIn_ < 0.0f) ShoudActivatePOIs();
    }
    if (!target) return;
    ZBGround* ground = nullptr;
    const bool onGround = GetCurrentGround(ground);
    bool inWater = false;
    if (isFalling) {
        inWater = CheckIfTouchWater();
        PlayFallingToFillGapSound();
    }
    currentPosition = target->position();
    // Checked before the landing below, so a block that has fallen deathThresholdByFalling or more
    // dies even if it finds ground on the same step.
    if (ZBGround* last = lastGround.Get(); (last || inWater) && !isDead) {
        const bool fellTooFar =
            last && Vector3::Distance(GroundPosition(*last), target->position()) >= deathThresholdByFalling;
        if (fellTooFar || inWater) {
            // Set before the kill, so the life controller is told only once; the early return
            // below then holds the block still until Init or ReStart.
            isDead = true;
            ZBTarget* t = thisTarget.Get();
            if (ZBLifeController* life = t ? t->lifeController.Get() : nullptr)
                life->KillEntity(ZBDamageFrom::Undefined, nullptr, false, ZBDamageType::Normal);
        }
    }
    if (isDead) return;

    if (onGround && isFalling) {
        if (rigidbodyTarget) rigidbodyTarget->isKinematic = true;
        PlaceOnGround(*ground);
        // FillGapAbove and Settle come after this, as the probes in Settle need the block's
        // snapped pose.
        engine::Physics::SyncTransforms();
        isFalling = false;
        FillGapAbove(*ground);
        Settle();
    } else if (!onGround && !isMoving) {
        if (rigidbodyTarget && rigidbodyTarget->isKinematic) {
            // The body takes over from where the slide left the transform.
            engine::Physics::SyncTransforms();
            rigidbodyTarget->isKinematic = false;
            rigidbodyTarget->SetVelocity(Vector3::zero);
        }
        // Reached only when no slide is running: a block pushed over a gap finishes its slide and
        // starts to fall on a later step.
        isFalling = true;
    }
    // While physics moves the body, the slide and the push delay stand still.
    if (rigidbodyTarget && !rigidbodyTarget->isKinematic) return;

    if (isMoving) {
        // With a duration of 1 and steps of 0.25, the curve is read at 0, 0.25, 0.5, 0.75 and 1,
        // and the sixth step ends the slide.
        if (elapsedTime > desireDuration) {
            elapsedTime = 0.0f;
            isMoving = false;
            // The exact end point is set whatever the curve's last value was, so errors do not add
            // up over many pushes.
            target->SetPosition(endPosition);
            Settle();
            if (ZBPawn* pusher = lastPawnToPush.pawn.Get()) {
                pusher->StopChangeRotation();
                if (pusher->movement) pusher->movement->isPushingWall = false;
            }
            // Listeners run last, when the points are refreshed and the pawn is released.
            OnFinishPush.Invoke();
        } else {
            target->SetPosition(startPosition +
                                (endPosition - startPosition) * curve.Evaluate(elapsedTime / desireDuration));
            currentPosition = target->position();
            elapsedTime += step.deltaTime;
        }
    } else if (isAboutToMove) {
        timerAboutToMove += step.deltaTime;
        const ZBPawn* pusher = lastPawnToPush.pawn.Get();
        // Without a pusher, or if it was destroyed meanwhile, the delay is zero and the slide
        // starts now.
        if (timerAboutToMove >= (pusher ? pusher->pawnPushDelay : 0.0f)) {
            for (size_t i = 0; i < pointsOfInterest.size(); ++i) {
                const ZBPointOfInterestForPawns* poi = pointsOfInterest[i].Get();
                // Impacts pair with points by index; a point beyond the end of the shorter list
                // has none.
                if (!poi || i >= pointsOfInterestImpacts.size()) continue;
                if (engine::ParticleSystem* impact = pointsOfInterestImpacts[i].Get();
                    impact && direction == PushDirection(poi->dirToCheck))
                    impact->Play();
            }
            // The points stay off during the slide, and Settle opens the usable ones again.
            for (const auto& ref : pointsOfInterest)
                if (ref) ref->gameObject()->SetActive(false);
            isAboutToMove = false;
            isMoving = true;
            OnStartPush.Invoke();
        }
    }
}
