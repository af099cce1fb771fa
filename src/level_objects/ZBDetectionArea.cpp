/*
 * Finds the targets inside an area's volumes and runs the area's rules on them. Each step the area
 * keeps the previous list of targets, gathers a new one from its volumes and hands both to the
 * rules in order; a rule compares the lists, filters and counts the targets, and runs its actions
 * when it fires. The area also collects the tile groups whose tops lie in its volumes, which serve
 * the tile-centre filter and the placing of markers. Init builds the tile list, markers and layer
 * masks, so it comes before Restart, which clears targets and counts for a new round, and before
 * the ticks.
 */
#include "level_objects/ZBDetectionArea.h"

#include <algorithm>
#include <string>

#include "board/ZBGround.h"
#include "board/ZBTile.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBLayer.h"
#include "core/ZBStep.h"
#include "core/ZBStepLooks.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTargetsCollisionsController.h"

ZB_REGISTER_COMPONENT(ZBDetectionAreaVfx);
ZB_REGISTER_METHOD(ZBDetectionArea, ActivateArea);

namespace {

constexpr float kTileCentreSqrDistance = 0.4f;
constexpr float kInsideVolumeSqrDistance = 0.001f;
constexpr float kRampMarkerDrop = 1.0f;

bool Contains(const std::vector<engine::Ref<ZBTarget>>& list, const ZBTarget* t) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<ZBTarget>& r) { return r.Get() == t; });
}

const char* TriggerName(ZBDetectionActionTriggerTypes t) {
    switch (t) {
        case ZBDetectionActionTriggerTypes::OnRestart:
            return "OnRestart";
        case ZBDetectionActionTriggerTypes::OnEnterEnoughtTargets:
            return "OnEnterEnoughtTargets";
        case ZBDetectionActionTriggerTypes::OnStayEnoughtTargets:
            return "OnStayEnoughtTargets";
        case ZBDetectionActionTriggerTypes::OnExitEnoughtTargets:
            return "OnExitEnoughtTargets";
        case ZBDetectionActionTriggerTypes::OnNoUnitsOfType:
            return "OnNoUnitsOfType";
    }
    // Reached only by a value that matches no listed trigger.
    return "Unknown";
}

}  // namespace

// --- Markers ---------------------------------------------------------------------------------

void ZBDetectionAreaVfx::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, particleSystem);
    ZB_FIELD(v, areasVfx);
}

void ZBDetectionAreaVfx::Init() {
    // With no looks no index is drawn, which is why EnableArea and DisableArea test the range of
    // rVfx themselves.
    if (areasVfx.empty()) return;
    // A look is presentation: the engine's shared generator, never the gameplay one.
    rVfx = engine::Random::Range(0, static_cast<int>(areasVfx.size()));
    // Only the drawn look is switched on and no other is switched off, so the looks have to start
    // inactive in the template.
    if (engine::GameObject* look = areasVfx[static_cast<size_t>(rVfx)].Get()) look->SetActive(true);
}

void ZBDetectionAreaVfx::EnableArea() {
    if (engine::ParticleSystem* ps = particleSystem.Get()) ps->Play();
    if (rVfx >= 0 && rVfx < static_cast<int>(areasVfx.size()))
        if (engine::GameObject* look = areasVfx[static_cast<size_t>(rVfx)].Get()) look->SetActive(true);
}

void ZBDetectionAreaVfx::DisableArea(engine::ParticleSystem::StopBehavior stopBehaviour) {
    if (engine::ParticleSystem* ps = particleSystem.Get()) ps->Stop(true, stopBehaviour);
    // The index drawn in Init is kept, so this hides the same look that was shown.
    if (rVfx >= 0 && rVfx < static_cast<int>(areasVfx.size()))
        if (engine::GameObject* look = areasVfx[static_cast<size_t>(rVfx)].Get()) look->SetActive(false);
}

// --- Rules -----------------------------------------------------------------------------------

void ZBDetectionAreaAction::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, isIncremental);
    ZB_FIELD(v, targetsAmountNeeded);
    ZB_FIELD(v, canBeReactivated);
    ZB_FIELD(v, reactivateCoolDown);
    ZB_FIELD(v, canCountSameTargetAgain);
    ZB_FIELD(v, reactiveBySameTargetTime);
    ZB_FIELD(v, name);
    ZB_FIELD(v, triggerEvent);
    ZB_FIELD(v, targetsToDetect);
    ZB_FIELD(v, includedLayersToDetect);
    ZB_FIELD(v, triggerOnlyIfPawnIsOnTileCenter);
    ZB_FIELD(v, triggerOnlyForPlodlets);
    ZB_FIELD(v, pawnTypesFilterType);
    ZB_FIELD(v, pawnTypes);
    ZB_FIELD(v, playOnProgress);
    ZB_FIELD(v, playOnComplete);
    ZB_FIELD(v, onProgressActions);
    ZB_FIELD(v, onCompleteActions);
    ZB_FIELD(v, onProgressEvents);
    ZB_FIELD(v, onCompleteEvents);
}

// The rule borrows the area's own list, so tiles gathered again later are seen without another
// Init.
void ZBDetectionAreaAction::Init(ZBDetectionArea& areaParent) { areaTiles = &areaParent.tileGroupsInside; }

void ZBDetectionAreaAction::OnRestart() {
    // The tile-centre condition applies to stay rules only.
    if (triggerEvent != ZBDetectionActionTriggerTypes::OnStayEnoughtTargets) triggerOnlyIfPawnIsOnTileCenter = false;
    alreadyPlayed = false;
    coolDownTimer = 0.0f;
    if (isIncremental) {
        // One slot for each target needed, with a negative amount taken as 0. The list is only
        // ever grown here, since IsValidTarget may have added slots of its own.
        const size_t needed = static_cast<size_t>(std::max(0, targetsAmountNeeded));
        if (alreadyCountedIncrTargets.size() < needed) alreadyCountedIncrTargets.resize(needed);
    }
    // Every rule forgets whom it counted: the next round's pawns come from the same pool, and a
    // rule that remembered them would never fire for them again.
    for (engine::Ref<engine::Transform>& slot : alreadyCountedIncrTargets) slot = nullptr;
    currIncrementalTargets = 0;
    // Comes after the resets, because running the actions can set alreadyPlayed and an earlier
    // call would have that wiped.
    if (triggerEvent == ZBDetectionActionTriggerTypes::OnRestart) DoAction();
}

void ZBDetectionAreaAction::FixedTick(ZBStep& step) {
    // Without canBeReactivated a completed rule stays silent until OnRestart. With it, the rule is
    // ready again once the cooldown has run.
    if (alreadyPlayed && canBeReactivated) {
        coolDownTimer += step.deltaTime;
        if (coolDownTimer >= reactivateCoolDown) {
            alreadyPlayed = false;
            coolDownTimer = 0.0f;
        }
    }
    if (!canCountSameTargetAgain) return;
    const bool anyCounted = std::any_of(alreadyCountedIncrTargets.begin(), alreadyCountedIncrTargets.end(),
                                        [](const engine::Ref<engine::Transform>& r) { return r.Get() != nullptr; });
    if (!anyCounted) return;
    // One timer serves all the slots, and it runs only while some target is counted. With a period
    // of 5 seconds, a target counted at 0 and another at 4 are both freed at 5.
    reactiveBySameTargetTimer += step.deltaTime;
    if (reactiveBySameTargetTimer >= reactiveBySameTargetTime) {
        reactiveBySameTargetTimer = 0.0f;
        // currIncrementalTargets is left alone: the progress made so far stands, and the same
        // target may now add to it again.
        for (engine::Ref<engine::Transform>& slot : alreadyCountedIncrTargets) slot = nullptr;
    }
}

bool ZBDetectionAreaAction::EvaluateTriggerConditions(const std::vector<engine::Ref<ZBTarget>>& lastFrameCollisions,
                                                      const std::vector<engine::Ref<ZBTarget>>& currFrameCollisions,
                                                      std::vector<ZBTarget*>& validActivatedTargets, bool debugInfo) {
    if (debugInfo) engine::Log::Write(engine::LogLevel::Info, alreadyPlayed ? "True" : "False");
    validActivatedTargets.clear();
    // Tested before the filters, because those count the targets they accept: a rule that is
    // waiting neither fires nor counts anyone.
    if (alreadyPlayed) return false;
    switch (triggerEvent) {
        // Entering and leaving are differences between the two lists: last {A, B} and now {B, C}
        // make C the one that entered and A the one that left. A reference that has gone null is
        // skipped, so it doesn't count as leaving.
        case ZBDetectionActionTriggerTypes::OnEnterEnoughtTargets:
            for (const engine::Ref<ZBTarget>& r : currFrameCollisions)
                if (ZBTarget* t = r.Get(); t && !Contains(lastFrameCollisions, t)) validActivatedTargets.push_back(t);
            break;
        case ZBDetectionActionTriggerTypes::OnStayEnoughtTargets:
            // Everyone present is offered at each step, but IsValidTarget refuses those already
            // counted. A stay rule therefore answers the same target again only after its slot has
            // been freed.
            for (const engine::Ref<ZBTarget>& r : currFrameCollisions)
                if (ZBTarget* t = r.Get()) validActivatedTargets.push_back(t);
            break;
        case ZBDetectionActionTriggerTypes::OnExitEnoughtTargets:
            for (const engine::Ref<ZBTarget>& r : lastFrameCollisions)
                if (ZBTarget* t = r.Get(); t && !Contains(currFrameCollisions, t)) validActivatedTargets.push_back(t);
            break;
        case ZBDetectionActionTriggerTypes::OnNoUnitsOfType:
            // Returns directly because this trigger fires on an empty list, while the shared
            // ending below asks for a filled one.
            return NoUnitsOfTypeCheck(currFrameCollisions, validActivatedTargets);
        case ZBDetectionActionTriggerTypes::OnRestart:
            // Such a rule is run by OnRestart itself, not by a step.
            return false;
    }
    // Validation records the targets it keeps, so it runs once on the finished list. A second pass
    // would find them all counted and empty the list.
    ValidateTargetsList(validActivatedTargets, 0);
    return !validActivatedTargets.empty();
}

// More than a test: a target that passes takes a slot in alreadyCountedIncrTargets and raises
// currIncrementalTargets. Ask once for each target, and add any new filter above the slot search,
// or refused targets would be counted too.
bool ZBDetectionAreaAction::IsValidTarget(ZBTarget& target) {
    if (!ZBLayer::LayerContains(includedLayersToDetect, target.gameObject()->layer)) return false;
    // An empty targetsToDetect matches nothing, so it refuses every target here.
    if (std::find(targetsToDetect.begin(), targetsToDetect.end(), target.targetType) == targetsToDetect.end())
        return false;
    if (target.targetType == ZBTargetType::Pawn) {
        const ZBPawn* pawn = target.pawn.Get();
        if (!pawn) return false;
        if (triggerOnlyForPlodlets && !pawn->IsBasicPawn()) return false;
        const bool listed = std::find(pawnTypes.begin(), pawnTypes.end(), pawn->pawnType) != pawnTypes.end();
        if (pawnTypesFilterType == ZBPawnTargetFilters::AllExceptGivenTypes && listed) return false;
        // With an empty pawnTypes this filter refuses every pawn, while AllExceptGivenTypes lets
        // each type through.
        if (pawnTypesFilterType == ZBPawnTargetFilters::OnlyGivenTypes && (pawnTypes.empty() || !listed)) return false;
        if (triggerOnlyIfPawnIsOnTileCenter) {
            const ZBPawnMovement* movement = pawn->movement.Get();
            ZBGround* ground = movement ? movement->currentGroundObject.Get() : nullptr;
            ZBTileGroup* group = ground ? ground->TileGroup() : nullptr;
            // A pawn with no known ground is refused, and so is every pawn as long as Init hasn't
            // set areaTiles.
            if (!group || !areaTiles) return false;
            if (std::none_of(areaTiles->begin(), areaTiles->end(),
                             [&](const engine::Ref<ZBTileGroup>& r) { return r.Get() == group; }))
                return false;
            const engine::Vector3 g = ground->transform()->position();
            const engine::Vector3 p = pawn->physicPosition();
            const float dx = g.x - p.x;
            const float dz = g.z - p.z;
            // Height is ignored and the distance stays squared: offsets of 0.5 and 0.3 give 0.34
            // and pass, 0.5 and 0.5 give 0.5 and fail. The limit is about 0.63 units from the
            // centre.
            if (dx * dx + dz * dz > kTileCentreSqrDistance) return false;
        }
    }
    engine::Transform* tf = target.transform();
    for (const engine::Ref<engine::Transform>& slot : alreadyCountedIncrTargets)
        if (slot.Get() == tf) return false;
    currIncrementalTargets += 1;
    // Rules that aren't incremental count as well but get no slots reserved in OnRestart, so the
    // list is grown before the write.
    if (alreadyCountedIncrTargets.size() < static_cast<size_t>(currIncrementalTargets))
        alreadyCountedIncrTargets.resize(static_cast<size_t>(currIncrementalTargets));
    alreadyCountedIncrTargets[static_cast<size_t>(currIncrementalTargets - 1)] = tf;
    return true;
}

void ZBDetectionAreaAction::ValidateTargetsList(std::vector<ZBTarget*>& collTargets, size_t fromIdx) {
    if (fromIdx >= collTargets.size()) return;
    // The counting in IsValidTarget relies on remove_if calling its predicate exactly once for
    // each element. The targets kept stay in their order.
    const auto kept = std::remove_if(collTargets.begin() + static_cast<std::ptrdiff_t>(fromIdx), collTargets.end(),
                                     [&](ZBTarget* t) { return !t || !IsValidTarget(*t); });
    collTargets.erase(kept, collTargets.end());
}

bool ZBDetectionAreaAction::NoUnitsOfTypeCheck(const std::vector<engine::Ref<ZBTarget>>& currFrameColl,
                                               std::vector<ZBTarget*>& collTargets) {
    collTargets.clear();
    for (const engine::Ref<ZBTarget>& r : currFrameColl)
        if (ZBTarget* t = r.Get()) collTargets.push_back(t);
    ValidateTargetsList(collTargets, 0);
    const bool result = lastUnitsCheck && collTargets.empty();
    lastUnitsCheck = !collTargets.empty();
    return result;
}

void ZBDetectionAreaAction::RefreshActionProgress() {
    if (isIncremental) {
        // With 3 needed, counts of 1 and 2 mark progress; a count of 3 marks completion, frees the
        // three slots and puts the count back to 0.
        if (currIncrementalTargets < targetsAmountNeeded) {
            playOnProgress = true;
        } else {
            playOnComplete = true;
            // Only the slots that paid for this completion; a surplus target stays counted.
            const size_t paid =
                std::min(alreadyCountedIncrTargets.size(), static_cast<size_t>(std::max(0, targetsAmountNeeded)));
            for (size_t i = 0; i < paid; ++i) alreadyCountedIncrTargets[i] = nullptr;
            currIncrementalTargets = 0;
        }
        if (playOnComplete) alreadyPlayed = true;
        return;
    }
    // A rule that isn't incremental completes at once; targetsAmountNeeded plays no part.
    playOnComplete = true;
    alreadyPlayed = true;
}

void ZBDetectionAreaAction::DoAction() { RunActions(nullptr); }

void ZBDetectionAreaAction::DoAction(const std::vector<ZBTarget*>& targetsThatActivatedAction) {
    RunActions(&targetsThatActivatedAction);
}

void ZBDetectionAreaAction::RunActions(const std::vector<ZBTarget*>* targets) {
    // Has to come first: it settles the counts and sets the two play flags read below.
    RefreshActionProgress();
    // A restart has no triggering targets: the actions take their no-targets form.
    const auto run = [targets](const std::vector<ZBIngameAction>& list) {
        for (const ZBIngameAction& action : list) {
            if (targets)
                action.DoAction(*targets);
            else
                action.DoAction();
        }
    };
    if (playOnProgress) {
        run(onProgressActions);
        onProgressEvents.Invoke();
    }
    if (playOnComplete) {
        run(onCompleteActions);
        onCompleteEvents.Invoke();
    }
}

void ZBDetectionAreaAction::RefreshName() { name = std::string(TriggerName(triggerEvent)) + " "; }

bool ZBDetectionAreaAction::AcceptNonTargetObjs() const {
    // An empty list accepts here, unlike in IsValidTarget, where it matches no target.
    return targetsToDetect.empty() ||
           std::find(targetsToDetect.begin(), targetsToDetect.end(), ZBTargetType::Other) != targetsToDetect.end();
}

// --- Area ------------------------------------------------------------------------------------

void ZBDetectionArea::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, thisTarget);
    ZB_FIELD(v, _collisions);
    ZB_FIELD(v, actions);
    ZB_FIELD(v, templateToInstanceOnTopOfTiles);
    ZB_FIELD(v, offsetFromTileTop);
    ZB_FIELD(v, instantiateOnVolume);
    ZB_FIELD(v, DebugInfo);
}

int ZBDetectionArea::GridStart(float boundsMin) {
    // Rounds to the nearest cell, so the marker grid lines up with the world's cells and not with
    // the edge of the volume.
    return engine::Mathf::RoundToInt(boundsMin / ZBTilesUtils::cellSize);
}

void ZBDetectionArea::GatherGrounds(bool refreshToolTiles) {
    // With false, the tiles of the last full call are reused and only tested against the volumes
    // again. That is enough when the area has moved but the board's tiles are the same.
    if (refreshToolTiles) {
        std::vector<ZBTile*> tiles;
        if (board) ZBTilesUtils::GetAllSurfaceTiles(*board, tiles, true, true);
        surfaceTiles.assign(tiles.begin(), tiles.end());
        tiles.clear();
        if (board) ZBTilesUtils::GetAllGapBlockTiles(*board, tiles);
        gapblocksUtility.assign(tiles.begin(), tiles.end());
    }
    tileGroupsInside.clear();
    // A carried cloud gathers every step over the whole board: the volumes' bounds are made
    // once, not once a tile.
    volumeBounds_.clear();
    for (const engine::Ref<ZBTargetsCollisionsController>& volume : _collisions) {
        const ZBTargetsCollisionsController* c = volume.Get();
        if (const engine::Collider* collider = c ? c->thisCollider.Get() : nullptr)
            volumeBounds_.push_back(collider->bounds());
    }
    // No volume has a collider, so the list stays empty as cleared above.
    if (volumeBounds_.empty()) return;
    auto gather = [&](const std::vector<engine::Ref<ZBTile>>& from) {
        for (const engine::Ref<ZBTile>& ref : from) {
            ZBTile* tile = ref.Get();
            ZBTileGroup* group = tile ? tile->ParentGroup() : nullptr;
            if (!group) continue;
            // Each group is judged by one point, its top, against the box around each collider. A
            // volume that only overlaps a group's edge doesn't gather it, while a top in an empty
            // corner of the box does count.
            const engine::Vector3 top = group->GetTileTop();
            if (std::none_of(volumeBounds_.begin(), volumeBounds_.end(),
                             [&](const engine::Bounds& b) { return b.Contains(top); }))
                continue;
            // Several tiles can belong to one group, which is listed once. Groups found through
            // surface tiles come before those found through gap blocks.
            if (std::any_of(tileGroupsInside.begin(), tileGroupsInside.end(),
                            [&](const engine::Ref<ZBTileGroup>& r) { return r.Get() == group; }))
                continue;
            tileGroupsInside.emplace_back(group);
        }
    };
    gather(surfaceTiles);
    gather(gapblocksUtility);
}

void ZBDetectionArea::PlaceMarker(const engine::Vector3& at, ZBTileGroup* group) {
    const ZBDetectionAreaVfx* model = templateToInstanceOnTopOfTiles.Get();
    if (!model) return;
    // Parented to the area, so a marker follows it when it moves; the position and rotation set
    // next are in world space.
    ZBDetectionAreaVfx* marker = engine::Instantiate(*model, transform());
    marker->transform()->SetPosition(at);
    marker->transform()->SetRotation(engine::Quaternion::identity);
    marker->Init();
    ZBTileGroup* found = nullptr;
    bool isRamp = false;
    // On a ramp the marker is tilted to the ground's normal and lowered by 1 unit. On flat ground,
    // or with no group, it stays upright at the given point.
    if (group && group->HasValidGround(at, found, isRamp) && isRamp && found) {
        marker->transform()->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::up, found->groundNormal));
        marker->transform()->SetPosition(at - engine::Vector3::up * kRampMarkerDrop);
    }
    // The place in this list is the index SetGraphicForTileActive takes. Without
    // instantiateOnVolume it follows the order of the groups gathered in Init.
    templatesInstantiatedOnTopOfTiles.emplace_back(marker);
}

void ZBDetectionArea::Init() {
    if (!thisTarget) thisTarget = GetComponent<ZBTarget>();
    for (const engine::Ref<ZBTargetsCollisionsController>& volume : _collisions)
        if (ZBTargetsCollisionsController* c = volume.Get()) {
            c->Validate();
            // A volume on a child object without a target of its own answers for the area.
            if (!c->thisTarget) c->thisTarget = thisTarget;
        }
    GatherGrounds(true);
    // The area goes on after the error, but it gets no markers on tiles, and rules that ask for
    // the tile centre refuse every pawn.
    if (tileGroupsInside.empty()) {
        const engine::Scene* scene = gameObject()->scene();
        const std::string file = scene && !scene->path().empty() ? scene->path() : std::string("(no scene)");
        ZBStepLevel::LogOnce(
            stepLevel, engine::LogLevel::Error, file + ": " + ZBUtils::GetObjectPath(gameObject()) +
                                         ": ZBDetectionArea._collisions: no tile group's top lies inside its volumes");
    }
    templatesInstantiatedOnTopOfTiles.clear();
    if (templateToInstanceOnTopOfTiles) {
        if (instantiateOnVolume) {
            for (const engine::Ref<ZBTargetsCollisionsController>& volume : _collisions) {
                const ZBTargetsCollisionsController* c = volume.Get();
                const engine::Collider* collider = c ? c->thisCollider.Get() : nullptr;
                if (!collider) continue;
                const engine::Bounds b = collider->bounds();
                const int gx = GridStart(b.min().x);
                const int gz = GridStart(b.min().z);
                // The offset is part of the point tested below, so an offset that lifts it out of
                // the collider leaves that volume without markers.
                const float y = b.center.y + offsetFromTileTop;
                for (float z = ZBTilesUtils::cellSize * static_cast<float>(gz) + 2.0f; z < b.max().z;
                     z += ZBTilesUtils::cellSize)
                    for (float x = ZBTilesUtils::cellSize * static_cast<float>(gx) + 2.0f; x < b.max().x;
                         x += ZBTilesUtils::cellSize) {
                        const engine::Vector3 point(x, y, z);
                        // The box can be larger than the collider itself. For a point inside, the
                        // closest point is the point itself, so any real distance means it lies
                        // outside.
                        if ((collider->ClosestPoint(point) - point).sqrMagnitude() > kInsideVolumeSqrDistance) continue;
                        ZBTileGroup* group = nullptr;
                        // The search doesn't stop at the first match: if several groups contain
                        // the point, the last one is used.
                        for (const engine::Ref<ZBTileGroup>& g : tileGroupsInside)
                            if (g && g->ContainsPoint(point)) group = g.Get();
                        PlaceMarker(point, group);
                    }
            }
        } else {
            for (const engine::Ref<ZBTileGroup>& ref : tileGroupsInside)
                if (ZBTileGroup* group = ref.Get())
                    PlaceMarker(group->GetTileTop() + engine::Vector3::up * offsetFromTileTop, group);
        }
    }
    // The markers' props and a cannon's turn of them are looks.
    ZBStepLooks::Play(stepLevel, ZBStepLook::MarkersOf(gameObject(), false));
    // The volumes are shared by all the rules, so they look for the union of their layers: masks 3
    // and 4 give 7. Each rule then narrows this to its own layers in IsValidTarget.
    int32_t mask = 0;
    for (const ZBDetectionAreaAction& rule : actions) mask |= rule.includedLayersToDetect;
    for (const engine::Ref<ZBTargetsCollisionsController>& volume : _collisions)
        if (ZBTargetsCollisionsController* c = volume.Get()) c->layerMask = mask;
    for (ZBDetectionAreaAction& rule : actions) rule.Init(*this);
}

void ZBDetectionArea::SetVolumesActive(bool active) {
    for (const engine::Ref<ZBTargetsCollisionsController>& volume : _collisions)
        if (ZBTargetsCollisionsController* c = volume.Get()) c->gameObject()->SetActive(active);
}

void ZBDetectionArea::Restart() {
    if (ZBTarget* target = thisTarget.Get()) target->Init();
    // The last round's pawns are gone: remembered, they would leave the area on the first step.
    currFrameTargets.clear();
    // With both lists empty, a target already standing inside on the first step counts as having
    // entered.
    lastFrameTargets.clear();
    for (ZBDetectionAreaAction& rule : actions) rule.OnRestart();
    SetVolumesActive(true);
    for (const engine::Ref<ZBDetectionAreaVfx>& ref : templatesInstantiatedOnTopOfTiles)
        if (ZBDetectionAreaVfx* marker = ref.Get()) marker->EnableArea();
    if (!templatesInstantiatedOnTopOfTiles.empty()) ZBStepLooks::Play(stepLevel, ZBStepLook::MarkersOf(gameObject(), true));
}

void ZBDetectionArea::FixedTick(ZBStep& step) {
    if (ZBTarget* target = thisTarget.Get()) {
        // When the area's own finder is one of its volumes it is queried once, below.
        const ZBTargetsCollisionsController* own = target->collisionsController.Get();
        const bool ownIsVolume =
            own && std::any_of(_collisions.begin(), _collisions.end(),
                               [&](const engine::Ref<ZBTargetsCollisionsController>& r) { return r.Get() == own; });
        if (!ownIsVolume)
            target->FixedTick(step);
        else if (target->configs.updateLife)
            if (ZBLifeController* life = target->lifeController.Get()) life->FixedTick(step);
    }
    // The copy comes before the clear, since the rules tell entering from leaving by comparing
    // these two lists.
    lastFrameTargets = currFrameTargets;
    currFrameTargets.clear();
    for (const engine::Ref<ZBTargetsCollisionsController>& volume : _collisions) {
        ZBTargetsCollisionsController* c = volume.Get();
        if (!c) continue;
        c->FixedTick(step);
        c->GetOnStayCollisions(targetsUtilityList);
        // A target inside two overlapping volumes is listed once, and leaving one of them while
        // still in the other isn't an exit.
        for (ZBTarget* t : targetsUtilityList)
            if (!Contains(currFrameTargets, t)) currFrameTargets.emplace_back(t);
    }
    for (size_t i = 0; i < actions.size(); ++i) {
        ZBDetectionAreaAction& rule = actions[i];
        // Ticked before it is evaluated, so a cooldown that ends in this step lets the rule fire
        // in the same step.
        rule.FixedTick(step);
        if (!rule.EvaluateTriggerConditions(lastFrameTargets, currFrameTargets, targetsUtilityList, DebugInfo))
            continue;
        // The list holds the targets this rule accepted. It is a shared buffer that the next
        // rule's evaluation clears, so it is valid for this call only.
        rule.DoAction(targetsUtilityList);
        if (DebugInfo) engine::Log::Write(engine::LogLevel::Info, "Doing actions: " + std::to_string(i));
    }
}

void ZBDetectionArea::SetGraphicForTileActive(int tileIdx, bool state, StopBehavior stopBehaviour) {
    // An area without markers returns quietly; the warning is kept for a wrong index among
    // existing ones.
    if (templatesInstantiatedOnTopOfTiles.empty()) return;
    if (tileIdx < 0 || tileIdx >= static_cast<int>(templatesInstantiatedOnTopOfTiles.size())) {
        engine::Log::Warning("Asked for a tile idx outside of the limits", this);
        return;
    }
    ZBDetectionAreaVfx* marker = templatesInstantiatedOnTopOfTiles[static_cast<size_t>(tileIdx)].Get();
    if (!marker) return;
    if (state)
        marker->EnableArea();
    else
        marker->DisableArea(stopBehaviour);
}

void ZBDetectionArea::SetGraphicsAreaActive(bool active, StopBehavior stopBehaviour) {
    const int n = static_cast<int>(templatesInstantiatedOnTopOfTiles.size());
    // The stop behaviour matters only when hiding, as EnableArea takes none.
    for (int i = 0; i < n; ++i)
        SetGraphicForTileActive(i, active, active ? StopBehavior::StopEmittingAndClear : stopBehaviour);
}

void ZBDetectionArea::SetAreaActive(bool active, StopBehavior stopBehaviour) {
    // Only the markers and volumes are switched. The rules keep their counts and cooldowns;
    // clearing those is left to Restart.
    SetGraphicsAreaActive(active, stopBehaviour);
    SetVolumesActive(active);
}
