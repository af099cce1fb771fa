/*
 * Sends a pawn to break a destructible object. SendPosition measures a tile path to each offered
 * strike point, keeps the shortest, lights the destructible's marker, arms the point and hands the
 * walk to the pawn manager. The chosen point stays in currentPOIAction, through which
 * OnClearAction later undoes the marker and the arming.
 */
#include "pawns/ZBObjectDestructorBehaviour.h"

#include <algorithm>

#include "ai/ZBBTTask_GetNavPath.h"
#include "ai/ZBPawnAI.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "board/ZBTileGroup.h"
#include "core/ZBMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBDestructibleObject.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"

ZB_REGISTER_COMPONENT(ZBObjectDestructorBehaviour);

namespace {

constexpr size_t kNoPath = 1000;  // tiles; any real path is shorter

// The destructible a strike point belongs to: the point's object or one of its parents.
ZBDestructibleObject* OwnerOf(const ZBPointOfInterestForPawns& poi) {
    return poi.GetComponentInParent<ZBDestructibleObject>(true);
}

}  // namespace

void ZBObjectDestructorBehaviour::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, pawnOwner); }

void ZBObjectDestructorBehaviour::Awake() {
    if (!pawnOwner) pawnOwner = GetComponent<ZBPawn>();
}

void ZBObjectDestructorBehaviour::SendPosition(const engine::Vector3& targetPos,
                                               std::vector<ZBNearestSortingPOIs>& inNearestSortingPOIs) {
    ZBPawn* owner = pawnOwner.Get();
    if (!owner) return;
    // Sorting by distance first, with the strict length test below, settles ties: paths of 5, 3
    // and 3 tiles pick the first of the two 3s, which is the nearer point.
    ZBNearestSortingPOIs::SortByDistance(inNearestSortingPOIs);
    ZBPawnBlackboard* bb = owner->ai2 ? owner->ai2->blackboard.get() : nullptr;
    const engine::Vector3 start = owner->physicPosition();
    const engine::Vector3 direction = ZBMath::GetFixDirection(owner->GetForwardDirVector());
    tileList.clear();
    size_t best = kNoPath;
    ZBPointOfInterestForPawns* chosen = nullptr;
    engine::Vector3 chosenPosition{};
    for (const ZBNearestSortingPOIs& entry : inNearestSortingPOIs) {
        ZBPointOfInterestForPawns* poi = entry.currentPOI;
        // Without a blackboard no path can be computed, so every point is skipped and the call
        // ends in the cannot-send branch.
        if (!poi || !bb) continue;
        const engine::Vector3 at = poi->transform()->position();
        bool foundGoal = false;
        tileList = ZBBTTask_GetNavPath::CalculatePath(start, at, *bb, direction, foundGoal, true);
        // Starting best at kNoPath also refuses a path of 1000 tiles or more.
        if (tileList.size() < 2 || tileList.size() >= best) continue;
        best = tileList.size();
        chosen = poi;
        chosenPosition = at;
    }
    const ZBPawnManager* manager = owner->manager;
    if (!chosen) {
        if (manager) manager->ShowCantSendPawns(targetPos + engine::Vector3::up * 4.0f);
        // currentPOIAction is left as it was, so a failed order does not replace the point of the
        // previous one.
        owner->currActionType = ZBPawnActionsTypes::NONE;
        return;
    }
    currentPOIAction = chosen;
    // The way-point's graphic goes on top of the destructible's tile; zero keeps its own origin.
    engine::Vector3 graphicsPosition = engine::Vector3::zero;
    // A point without a destructible is still armed and walked to; it only goes without the marker
    // and the raised graphic.
    if (ZBDestructibleObject* destructible = OwnerOf(*chosen)) {
        destructible->ActivateVFXGoToDestroy();
        if (const ZBTileGroup* ground = destructible->currentGround.Get()) graphicsPosition = ground->GetTileTop();
    }
    OnTapDamage(chosen);
    // The destination is one unit below the strike point, while the path above was measured to the
    // point itself.
    if (manager) manager->SendPawnsTo(chosenPosition - engine::Vector3::up, 1.0f, graphicsPosition);
}

void ZBObjectDestructorBehaviour::OnTapDamage(ZBPointOfInterestForPawns* poiToActivate) {
    if (poiToActivate) poiToActivate->OnTapDoAction();
}

void ZBObjectDestructorBehaviour::OnClearAction() {
    ZBPointOfInterestForPawns* poi = currentPOIAction.Get();
    if (!poi) return;
    ZBDestructibleObject* destructible = OwnerOf(*poi);
    // A point that serves no destructible is none of this behaviour's business.
    if (!destructible) return;
    destructible->DeactivateVFXGoToDestroy();
    // Disarming the point is what keeps the pawn from striking if it still reaches it; the
    // reference is dropped last because poi and its owner are reached through it.
    poi->mustDoActionOnTap = false;
    currentPOIAction = nullptr;
}
