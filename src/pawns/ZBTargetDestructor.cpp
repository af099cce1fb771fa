// A destructor pawn's target: a tap on a destructible picks its nearest strike point and either
// arms it, when the pawn already stands by it, or sends the pawn on its way.
#include <limits>
#include <vector>

#include "level_objects/ZBPointOfInterestForPawns.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level_objects/ZBDestructibleObject.h"
#include "pawns/ZBObjectDestructorBehaviour.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"

namespace {

// Nearer than this the pawn strikes from where it stands (squared units).
constexpr float kStrikeHereSqrDistance = 3.8f;

}  // namespace

bool ZBTarget::OnShouldDamageObject(ZBDestructibleObject* object) {
    ZBPawn* owner = pawn.Get();
    ZBObjectDestructorBehaviour* destructor = destructorBehaviour.Get();
    if (!owner || !destructor || !object) return false;
    std::vector<ZBNearestSortingPOIs> sorted;
    ZBPointOfInterestForPawns* nearest = nullptr;
    float nearestSqr = std::numeric_limits<float>::max();
    const engine::Vector3 from = owner->physicPosition();
    for (const auto& ref : object->pointsOfInterest) {
        ZBPointOfInterestForPawns* poi = ref.Get();
        if (!poi || !poi->gameObject()->activeInHierarchy()) continue;
        const float sqr = (poi->transform()->position() - from).sqrMagnitude();
        sorted.emplace_back(poi, sqr);
        // The first of equal distances stays the nearest.
        if (sqr < nearestSqr) {
            nearestSqr = sqr;
            nearest = poi;
        }
    }
    if (!nearest) return false;
    owner->currActionType = ZBPawnActionsTypes::DestroyObj;
    if (nearestSqr < kStrikeHereSqrDistance)
        destructor->OnTapDamage(nearest);
    else
        destructor->SendPosition(nearest->transform()->position() - engine::Vector3::up, sorted);
    return true;
}

void ZBTarget::ClearDestructorAction() {
    if (ZBObjectDestructorBehaviour* destructor = destructorBehaviour.Get()) destructor->OnClearAction();
}
