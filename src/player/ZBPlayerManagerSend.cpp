// Sending the selected special pawn to the point under the pointer, push mode, the
// cannot-send marker and the target beacon.
#include <cmath>

#include "board/ZBBridgeFullTile.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "level_objects/ZBPushableTileObject.h"
#include "core/ZBTileTypes.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBLayer.h"
#include "engine/physics/Rigidbody.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBFenceRotate.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnBuilder.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTarget.h"
#include "player/ZBCommandObjects.h"
#include "level_objects/ZBGoalWayPoint.h"
#include "player/ZBPlayerManager.h"
#include "player/ZBPointerHits.h"
#include "presentation/audio/ZBPawnAudio.h"

namespace {

// A null target gives null, so callers can pass a target they haven't checked.
const ZBPhysicsHazard* HazardOf(const ZBTarget* target) {
    return target ? target->GetComponent<ZBPhysicsHazard>() : nullptr;
}

// Tries three places in order: the body of the target's physicObject, then the hazard's body, then
// a Rigidbody on the target's own object. Any of them may be missing, so the result can be null
// and StepPushObject tests it before reading a velocity.
const engine::Rigidbody* BodyOf(const ZBTarget& target) {
    if (const ZBPhysicBody* body = target.physicObject.Get())
        if (const engine::Rigidbody* rb = body->rBody.Get()) return rb;
    if (const ZBPhysicsHazard* hazard = HazardOf(&target))
        if (const engine::Rigidbody* rb = hazard->body.Get()) return rb;
    return target.GetComponent<engine::Rigidbody>();
}

}  // namespace

// Finds the nearest usable target and the nearest valid ground separately, then picks between
// them. Returns the winner's transform, or null when a wall is in front or neither was found. The
// lists it fills (targetsObejcts, pressedGrounds, hitInfos, foundPois) are members shared with the
// Pressed tests, so their contents last only until the next query.
engine::Transform* ZBPlayerManager::GetNearestObject(const ZBPointerHits& hits, engine::Vector3& point, bool& wasGround,
                                                     engine::Vector3& normal, ZBPawn*& especialPawnOnGround,
                                                     ZBTarget*& validTargetObject) {
    // Every output gets a value before the first return, so a caller can't read leftovers from an
    // earlier tap.
    validTargetObject = nullptr;
    especialPawnOnGround = nullptr;
    wasGround = false;
    point = engine::Vector3::zero;
    normal = engine::Vector3::up;
    ZBDraw::Line(hits.ray.origin(), hits.ray.GetPoint(100.0f), engine::Color::red, kDebugRayTime, true);

    // A wall in front hides everything behind it.
    if (const engine::RaycastHit* front = hits.First(ZBLayer::GroundsMask);
        front && front->collider->gameObject()->layer == ZBLayer::Wall) {
        point = engine::Vector3::zero;
        normal = engine::Vector3::zero;
        return nullptr;
    }

    // The target is kept as a pointer and not as an index, because the ground query below refills
    // hitInfos. The ground's hit is copied out for the same reason.
    ZBTarget* target = nullptr;
    float dT = 0.0f;
    if (hits.ObjetsOfType<ZBTarget>(targetsObejcts, hitInfos, ZBLayer::ValidTargetsMask)) {
        const int i = NearestToCamera(
            targetsObejcts.size(),
            [&](size_t k) -> std::optional<engine::Vector3> {
                const ZBTarget* candidate = targetsObejcts[k];
                if (!candidate || !WasValidObjectHit(candidate)) return std::nullopt;
                return candidate->GetPosition();
            },
            &dT);
        if (i >= 0) target = targetsObejcts[static_cast<size_t>(i)];
    }

    ZBGround* ground = nullptr;
    engine::RaycastHit groundHit;
    float dG = 0.0f;
    if (hits.ObjetsOfType<ZBGround>(pressedGrounds, hitInfos, ZBLayer::Ground_InputElegiblesMask))
        if (const int i = NearestValidGround(pressedGrounds, hitInfos, &dG); i >= 0) {
            ground = pressedGrounds[static_cast<size_t>(i)];
            groundHit = hitInfos[static_cast<size_t>(i)];
        }

    // Both distances come from NearestToCamera, so they compare directly: the target is measured
    // at its position, the ground at its tile top. A tie goes to the target, so with dT 9 and dG 9
    // the target wins. dG means nothing while ground is null, hence the test before the
    // comparison. wasGround stays false on this path, which later gives the waypoint its lift.
    if (target && (!ground || dT <= dG)) {
        point = target->GetPosition();
        normal = engine::Vector3::up;
        return target->transform();
    }
    if (!ground) return nullptr;

    point = Rules().snapSendAnywhereToTileCenter ? SnapPointToGroundCenter(ground, groundHit.point)
                                                                : groundHit.point;
    normal = groundHit.normal;
    wasGround = true;
    // The first pawn in the list that isn't basic is reported, and ResolveSend then turns the tap
    // into a selection of that pawn instead of a send.
    for (const ZBBoardPawnRef& ref : ground->pawnsOverPlatform) {
        // The board keeps either the pawn or its movement.
        engine::Component* held = ref.component();
        ZBPawn* pawn = dynamic_cast<ZBPawn*>(held);
        if (!pawn)
            if (const ZBPawnMovement* movement = dynamic_cast<ZBPawnMovement*>(held)) pawn = movement->pawnOwner;
        if (pawn && !pawn->IsBasicPawn()) {
            especialPawnOnGround = pawn;
            break;
        }
    }
    ZBLevelContext* level = Level();
    // Points of interest matter only to a selected special pawn. With none, validTargetObject
    // stays null and the ground alone is returned.
    if (const ZBPawn* selected = SelectedSpecialPawn(); selected && level) {
        GetAllObjectsOnTileByType(foundPois, ground, ZBLayer::defaultLayerMask);
        for (const ZBPointOfInterestForPawns* poi : foundPois) {
            if (!poi || !poi->hasGround || !poi->isEnable || !poi->gameObject()->activeInHierarchy()) continue;
            // Only a Brute can take a block from a point; for other kinds the same point goes
            // straight to the fence test. The first match ends the search.
            if (selected->pawnType == ZBPawnType::pawnBrute)
                if (const ZBPushableTileObject* block = level->IsAPushablePOI(poi)) {
                    validTargetObject = block->thisTarget.Get();
                    break;
                }
            if (ZBTarget* fence = level->IsAFenceRotatePOI(poi)) {
                validTargetObject = fence;
                break;
            }
        }
    }
    return ground->transform();
}

// Moves a hit to the centre of its tile. Without a ground or a tile group there is no centre to
// use and the original hit comes back unchanged.
engine::Vector3 ZBPlayerManager::SnapPointToGroundCenter(ZBGround* ground, const engine::Vector3& originalHit) {
    // A tap on laid planks lands in the middle of the bridge, not of the gap below it.
    if (ground && ground->typeGround == ZBTypeGround::Plank)
        if (const ZBBridgeFullTile* bridge = ground->GetComponentInParent<ZBBridgeFullTile>(true))
            if (engine::Vector3 center; bridge->GetCenter(center)) return center;
    ZBTileGroup* group = ground ? ground->TileGroup() : nullptr;
    if (!group) return originalHit;
    // The group's position is raised by its height: a group at y 2 with groupSize.y 1 gives a
    // point at y 3.
    engine::Vector3 snapped =
        group->transform()->position() + engine::Vector3::up * static_cast<float>(group->groupSize.y);
    if (group->tileType == ZBTileType::Ramp) {
        const engine::Vector3 forward = ZBTilesUtils::ToVector(group->groupForward);
        const engine::Vector3 right = ZBTilesUtils::ToVector(ZBTilesUtils::Right(group->groupForward));
        // The pivot offset is stored along the group's own axes, so it is taken off along its
        // forward and right. With forward (0,0,1), right (1,0,0) and offsets of 0.5 in x and z, a
        // pivot at x 4, z 4 becomes x 3.5, z 3.5.
        snapped = snapped - forward * group->pivotOffsetFromCenter.z - right * group->pivotOffsetFromCenter.x;
        // The ramp's surface height there: its collider's point nearest to a spot above it.
        if (const engine::Collider* collider = ground->groundCollider.Get())
            snapped.y = collider->ClosestPoint(snapped + engine::Vector3::up * 5.0f).y - 0.7f;
    }
    return snapped;
}

// Decides the waypoint's isObjetive flag. A button qualifies for whichever pawn is selected;
// failing that the target plays no part, so a null target still gives true while the selected
// builder has an action.
bool ZBPlayerManager::IsValidInteractableObject(const ZBTarget* target) const {
    if (target && target->targetType == ZBTargetType::Button) return true;
    // A builder on its way to build or take up planks walks to an objective.
    const ZBPawn* selected = SelectedSpecialPawn();
    const ZBPawnBuilder* builder = selected ? selected->buildBheaviour.Get() : nullptr;
    return builder && builder->currentAction != BuilderActions::None;
}

bool ZBPlayerManager::WasValidPushableObject(const ZBTarget* target) const {
    const ZBPhysicsHazard* hazard = HazardOf(target);
    return hazard && hazard->zbHazzardType == ZBHazzardType::PushableBox;
}

bool ZBPlayerManager::WasValidObjectHit(const ZBTarget* target) const {
    return target && target->validTargetToSendPawns;
}

// Works out what the tap means and writes it to out without moving a pawn or a waypoint; ApplySend
// does that later from the command. The command therefore holds an index, numbers and object paths
// instead of pointers. The result is a selection, a refusal or a send.
void ZBPlayerManager::ResolveSend(const ZBPointerHits& hits, ZBTapOutcome& out) {
    engine::Vector3 point;
    engine::Vector3 normal;
    bool wasGround = false;
    ZBPawn* especialPawnOnGround = nullptr;
    ZBTarget* validTargetObject = nullptr;
    engine::Transform* chosen =
        GetNearestObject(hits, point, wasGround, normal, especialPawnOnGround, validTargetObject);

    // Tested before the selected pawn is looked up, so tapping the ground under a special pawn
    // selects it even when nothing is selected yet.
    if (wasGround && especialPawnOnGround) {
        out.trace.push_back(ZBTapStep::PawnOnGround);
        out.command.kind = ZBCommandKind::Select;
        out.command.pawn = PawnIndexOf(especialPawnOnGround);
        return;
    }
    if (!chosen) {
        out.refusal = ZBTapRefusal::NoTarget;
        return;
    }
    std::string pushed;
    // chosen may be a ground, whose object need not carry a ZBTarget. The outline is set before
    // the pawn and waypoint checks, so a tap refused below can still carry one.
    if (ZBTarget* target = chosen->gameObject()->GetComponent<ZBTarget>(); target && WasValidObjectHit(target)) {
        out.outline = target;
        if (WasValidPushableObject(target)) pushed = ZBCommandObjects::PathOf(target->gameObject());
    }
    ZBPawn* selected = SelectedSpecialPawn();
    if (!selected) {
        out.refusal = ZBTapRefusal::NoPawn;
        return;
    }
    const ZBPawnManager* pawns = Pawns();
    // Checked here so that a send without a free waypoint is refused with a reason.
    // HandleClickOnValidPosition looks it up again, since the state may differ by the time the
    // command is applied.
    if (!pawns || !pawns->GetFirstAvailableWaypointFor(selected)) {
        out.refusal = ZBTapRefusal::NoWayPoint;
        return;
    }
    ZBCommand& c = out.command;
    c.kind = ZBCommandKind::Send;
    c.pawn = PawnIndexOf(selected);
    c.x = point.x;
    c.y = point.y;
    c.z = point.z;
    c.nx = normal.x;
    c.ny = normal.y;
    c.nz = normal.z;
    // A ground point is used as it is, a target's position is lifted by one unit: at y 2 the
    // waypoint ends at y 2 for ground and at y 3 for a target.
    c.yOffset = wasGround ? 0.0f : 1.0f;
    c.object = validTargetObject ? ZBCommandObjects::PathOf(validTargetObject->gameObject()) : std::string();
    c.pushed = pushed;
    out.trace.push_back(ZBTapStep::Sent);
}

// Carries out a Send command from ResolveSend. Push mode is cleared first, so a new send drops the
// previous box unless the command names one itself.
void ZBPlayerManager::ApplySend(const ZBCommand& c) {
    onPawnsPushObject = false;
    pushableObject = nullptr;
    if (ZBTarget* pushed = c.pushed.empty() ? nullptr : ZBCommandObjects::FindComponent<ZBTarget>(c.pushed)) {
        onPawnsPushObject = true;
        pushableObject = pushed;
    }
    ZBTarget* validTargetObject = c.object.empty() ? nullptr : ZBCommandObjects::FindComponent<ZBTarget>(c.object);
    ZBPawn* selected = SelectedSpecialPawn();
    if (!selected) return;
    // The pawn's action type changes only once the waypoint has been placed; a failed placement
    // leaves the old one.
    if (!HandleClickOnValidPosition(engine::Vector3(c.x, c.y, c.z), engine::Vector3(c.nx, c.ny, c.nz), c.yOffset,
                                    selected, validTargetObject, engine::Vector3::zero))
        return;
    if (validTargetObject && validTargetObject->pushableObject && selected->pawnType == ZBPawnType::pawnBrute)
        selected->currActionType = ZBPawnActionsTypes::DemigodAction;
    else if (validTargetObject && validTargetObject->fanceRotate)
        selected->currActionType = ZBPawnActionsTypes::RotatingFence;
    else
        selected->currActionType = ZBPawnActionsTypes::NONE;
}

// Moves the selected pawn's waypoint and leaves a run request. Returns false, with the waypoint
// untouched, when the manager, a selected special pawn or a free waypoint is missing. inPawn only
// receives the cleared actions and the sound; the waypoint belongs to the pawn the manager reports
// as selected. StepPushObject passes null for inPawn, so following a box doesn't repeat the sound.
bool ZBPlayerManager::HandleClickOnValidPosition(const engine::Vector3& hitPoint, const engine::Vector3& normal,
                                                 float yOffset, ZBPawn* inPawn, ZBTarget* inValidTargetObject,
                                                 const engine::Vector3& graphicsPosition) {
    if (inPawn) {
        inPawn->thisTarget->ClearBuilderAction();
        inPawn->thisTarget->ClearDestructorAction();
        if (ZBPawnAudio* audio = ZBPawnAudio::Of(*inPawn)) audio->PlayStartWalkReactAudioSound();
    }
    const bool objective = IsValidInteractableObject(inValidTargetObject);
    ZBPawnManager* pawns = Pawns();
    if (!pawns) return false;
    const int runIdx = pawns->currSpawnerRunIdx;
    ZBLevelContext* level = Level();
    // Without a level the list is empty: the waypoint still moves and true is returned, but no new
    // run request is made.
    const std::vector<ZBSpawner*> spawners =
        level ? level->GetAllSpawnersFromRunIdx(runIdx, 0, false) : std::vector<ZBSpawner*>{};
    ZBPawn* selected = pawns->GetFirstEspecialPawnSelected();
    if (!selected) return false;
    ZBGoalWayPoint* wayPoint = pawns->GetFirstAvailableWaypointFor(selected);
    if (!wayPoint) return false;

    engine::Transform* placed = wayPoint->transform();
    placed->SetPosition(hitPoint + engine::Vector3::up * yOffset);
    // Tilts the waypoint so that its up axis follows the surface; with a normal straight up the
    // rotation is identity.
    placed->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::up, normal));
    wayPoint->isObjetive = objective;
    if (engine::GameObject* graphic = wayPoint->mainGraphicObject.Get()) {
        // A zero graphicsPosition means "keep the graphic on the waypoint", so the world origin
        // itself can't be requested as a separate place for it.
        if (graphicsPosition == engine::Vector3::zero)
            graphic->transform()->SetLocalPosition(engine::Vector3::zero);
        else
            graphic->transform()->SetPosition(graphicsPosition);
    }
    // The level root syncs the physics world and starts the run, or sends the pawns on.
    if (!spawners.empty())
        runRequest_ = RunRequest{runIdx, spawners.back() && spawners.back()->alreadySendedUnits};
    return true;
}

// While push mode is on, each call puts the waypoint back over the box, so the selected pawn's
// goal follows it as it moves.
void ZBPlayerManager::StepPushObject() {
    ZBTarget* target = pushableObject.Get();
    if (!onPawnsPushObject || !target) return;
    const ZBLifeController* life = target->lifeController.Get();
    // A dead box ends push mode, and so does vertical speed above 1 in either direction: -1.5 ends
    // it, 0.8 doesn't. A target without a life controller or a body simply skips that test.
    bool ends = life && life->IsDead();
    // A box that falls or is lifted no longer leads the pawn.
    if (const engine::Rigidbody* body = BodyOf(*target); body && std::abs(body->velocity().y) > 1.0f) ends = true;
    // Runs even when push mode is about to end, so the last goal is the box's latest position. The
    // point is raised by 1 and yOffset adds another 1: a box at y 0 puts the waypoint at y 2.
    HandleClickOnValidPosition(target->transform()->position() + engine::Vector3::up * 1.0f, engine::Vector3::up, 1.0f,
                               nullptr, nullptr, engine::Vector3::zero);
    if (ends) {
        onPawnsPushObject = false;
        pushableObject = nullptr;
    }
}

void ZBPlayerManager::ShowCantSendPawns(const engine::Vector3& position) {
    engine::Transform* marker = CantSendPool().GetFreeInstance();
    if (marker) {
        const engine::Vector3 towardCamera = (CameraPosition() - position).normalized();
        // Shifted two units toward the camera so the marker stands in front of the point: with the
        // camera 10 units straight above, it sits 2 units above.
        marker->SetPosition(position + towardCamera * 2.0f);
        marker->gameObject()->SetActive(true);
    }
    // Separate from the marker: the pawn shrugs even when the pool had no free instance.
    if (ZBPawn* selected = SelectedSpecialPawn()) selected->shrugging = true;
}

// Calling it again while the beacon runs moves it and restarts the full time. Without a beacon
// object the timer isn't started either.
void ZBPlayerManager::StartBeacon(const engine::Vector3& position) {
    engine::GameObject* beacon = targetBeacon.Get();
    if (!beacon) return;
    beacon->transform()->SetPosition(position);
    beacon->SetActive(true);
    beaconEmitting = true;
    particlesTimeRemaining = kBeaconTime;
}

// Counts down to one switch-off: with 0.02 left and a step of 0.05 the timer falls to -0.03 and
// emission stops, and later calls return at once until StartBeacon sets the time again.
void ZBPlayerManager::TickBeacon(float deltaTime) {
    if (particlesTimeRemaining <= 0.0f) return;
    particlesTimeRemaining -= deltaTime;
    // Emission stops; particles already out finish on their own.
    if (particlesTimeRemaining <= 0.0f) beaconEmitting = false;
}
