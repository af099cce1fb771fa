/*
 * Carries out a tap on a fence or a pushable block. The order collects the object's points of
 * interest, picks the nearest one the pawn has a valid path to, and then acts there at once or has
 * the manager send pawns to it. Both orders reuse the list poisUtilityListForChecks and clear it
 * first, so its content lasts until the next order.
 */
#include "ai/ZBPawnAI.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "level_objects/ZBPushableTileObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level_objects/ZBFenceRotate.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"

using engine::Vector3;

namespace {

// The cannot-send marker stands this high above the tapped object.
constexpr float kCantSendHeight = 4.0f;

}  // namespace

// Nearest means straight-line distance, not path length. With points 3 and 5 away the squares 9
// and 25 are compared, but if the nearer has no valid path the farther one wins. Without a usable
// point the result is null and the flag false.
ZBPointOfInterestForPawns* ZBPawn::GetBestPOIToMove(const std::vector<ZBPointOfInterestForPawns*>& pois,
                                                    bool& isOnSameSquare) {
    isOnSameSquare = false;
    ZBPointOfInterestForPawns* best = nullptr;
    float bestSqr = 0.0f;
    for (ZBPointOfInterestForPawns* poi : pois) {
        if (!poi || !poi->gameObject()->activeInHierarchy()) continue;
        // Kept per candidate and copied out with the winner, so the flag does not end up
        // describing the point checked last.
        bool sameSquare = false;
        if (!ZBPawnAI::CheckValidPathFromPointToPoint(this, physicPosition(), poi->GetPosition(), sameSquare)) continue;
        const float d = (poi->GetPosition() - physicPosition()).sqrMagnitude();
        if (best && d >= bestSqr) continue;  // ties keep the first
        best = poi;
        bestSqr = d;
        isOnSameSquare = sameSquare;
    }
    return best;
}

namespace {

// Shared by the fence and block orders: act at the point or walk to it, else the cannot-send marker.
bool TryToActAtPOI(ZBPawn& pawn, const std::vector<ZBPointOfInterestForPawns*>& candidates, ZBPawnActionsTypes action,
                   const Vector3& objectPosition) {
    bool onSameSquare = false;
    ZBPointOfInterestForPawns* best = pawn.GetBestPOIToMove(candidates, onSameSquare);
    const ZBPawnManager* manager = pawn.manager;
    if (!best) {
        if (manager) manager->ShowCantSendPawns(objectPosition + Vector3::up * kCantSendHeight);
        // A failed order also drops the action the pawn had before.
        pawn.currActionType = ZBPawnActionsTypes::NONE;
        return false;
    }
    // Set before the point acts, so the action type is already in place when OnTapDoAction runs.
    pawn.currActionType = action;
    if (onSameSquare)
        best->OnTapDoAction();
    else if (manager)
        manager->SendPawnsTo(best->GetPosition(), 0.0f, Vector3::zero);
    // True means that a reachable point was found, not that the action is finished.
    return true;
}

}  // namespace

bool ZBPawn::TryToRotateFence(ZBFenceRotate* fence) {
    if (!fence) return false;
    poisUtilityListForChecks.clear();
    for (const engine::Ref<engine::GameObject>* side : {&fence->rightMovePOI, &fence->leftMovePOI}) {
        engine::GameObject* go = side->Get();
        // A side that is unset or inactive offers no point. If neither side does, the empty list
        // leads to the cannot-send marker.
        if (!go || !go->activeInHierarchy()) continue;
        if (auto* poi = go->GetComponent<ZBPointOfInterestForPawns>()) poisUtilityListForChecks.push_back(poi);
    }
    return TryToActAtPOI(*this, poisUtilityListForChecks, ZBPawnActionsTypes::RotatingFence,
                         fence->transform()->position());
}

bool ZBPawn::TryToPushObj(ZBPushableTileObject* block) {
    // Other pawn kinds are refused before anything changes: no marker is shown and their current
    // action stays.
    if (!block || pawnType != ZBPawnType::pawnBrute) return false;
    poisUtilityListForChecks.clear();
    for (const auto& ref : block->pointsOfInterest)
        if (ref) poisUtilityListForChecks.push_back(ref.Get());
    return TryToActAtPOI(*this, poisUtilityListForChecks, ZBPawnActionsTypes::DemigodAction,
                         block->transform()->position());
}
