// The builder pawn's target: a tap on a builder gap or on laid planks picks the nearest
// build or take-up point and binds the builder's action to it.
#include <limits>
#include <vector>

#include "board/ZBGround.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "board/ZBTileGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level_objects/ZBPinata.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnBuilder.h"
#include "pawns/ZBTarget.h"

namespace {

// Nearer than this the builder acts where it stands (squared units).
constexpr float kActHereSqrDistance = 1.5f;

// Result of one pass over a group's points. Whenever nearest is found, last is set too, so callers
// test only nearest before using either.
struct PoiSearch {
    std::vector<ZBNearestSortingPOIs> sorted;
    ZBPointOfInterestForPawns* nearest = nullptr;
    ZBPointOfInterestForPawns* last = nullptr;
    float nearestSqr = std::numeric_limits<float>::max();
};

// The gap's points whose objects are active, in the gap's order; the first of equal
// distances stays the nearest.
void GatherActivePoints(const ZBTileGroup& group, const engine::Vector3& from, bool resetEffects,
                        std::vector<engine::Ref<ZBPointOfInterestForPawns>>& active, PoiSearch& search) {
    // Emptied even when no point turns out to be active, so the marks ClearBuilderAction sets
    // later go only to candidates of the latest search.
    active.clear();
    for (const auto& ref : group.pointOfInterestForPawns) {
        ZBPointOfInterestForPawns* poi = ref.Get();
        // An empty reference or a point inactive in the hierarchy enters neither list, so it can't
        // become nearest or last.
        if (!poi || !poi->gameObject()->activeInHierarchy()) continue;
        active.emplace_back(poi);
        if (resetEffects) poi->DeactiveAllBuilderEffect();
        // Left squared to match the squared limit: a point 1.2 units away gives 1.44, under 1.5,
        // while one 1.3 units away gives 1.69, over it.
        const float sqr = (poi->transform()->position() - from).sqrMagnitude();
        search.last = poi;
        search.sorted.emplace_back(poi, sqr);
        if (sqr < search.nearestSqr) {
            search.nearestSqr = sqr;
            search.nearest = poi;
        }
    }
}

}  // namespace

bool ZBTarget::OnShouldBuildPlanks(ZBTileGroup* gap) {
    ZBPawn* owner = pawn.Get();
    ZBPawnBuilder* builder = owner ? owner->buildBheaviour.Get() : nullptr;
    if (!builder || !gap) return false;
    // Too few planks ends the tap before the search, so poisActive and the builder's current
    // action stay as they were.
    if (!builder->CheckEnoughPlanksToBuild()) {
        gap->ShowNoPlanksNotice();
        return false;
    }
    PoiSearch search;
    GatherActivePoints(*gap, owner->physicPosition(), true, poisActive, search);
    if (!search.nearest) return false;
    search.last->ActiveBuilderConsEffect();
    builder->SetBuilderAction(BuilderActions::BuildPlanksOnBuilderGap, search.nearest, search.last);
    owner->currActionType = ZBPawnActionsTypes::DemigodAction;
    // The comparison is strict, so at exactly 1.5 no walk is ordered; the action set above stays
    // bound either way.
    if (search.nearestSqr > kActHereSqrDistance)
        builder->SendPosition(search.last->transform()->position() - engine::Vector3::up, search.sorted);
    return true;
}

bool ZBTarget::OnShouldRecollectPlanks(ZBGround* plankGround) {
    ZBPawn* owner = pawn.Get();
    ZBPawnBuilder* builder = owner ? owner->buildBheaviour.Get() : nullptr;
    ZBTileGroup* group = plankGround ? plankGround->TileGroup() : nullptr;
    if (!builder || !group) return false;
    PoiSearch search;
    GatherActivePoints(*group, owner->physicPosition(), false, poisActive, search);
    if (!search.nearest) return false;
    // This must come before the OnRecollectPlanks calls below, which do nothing unless
    // currentAction is already RecollectPlanks.
    builder->SetBuilderAction(BuilderActions::RecollectPlanks, search.nearest, nullptr);
    owner->currActionType = ZBPawnActionsTypes::DemigodAction;
    // Under the limit the planks are taken up at once with ignorePOI false. Farther off, a passed
    // height check takes them up from here with ignorePOI true, and only a failed one sends the
    // pawn walking.
    if (search.nearestSqr < kActHereSqrDistance)
        OnRecollectPlanks(owner, search.nearest, false);
    else if (builder->CheckYPosToAction(*plankGround))
        OnRecollectPlanks(owner, search.nearest, true);
    else
        builder->SendPosition(search.last->transform()->position() - engine::Vector3::up, search.sorted);
    return true;
}

bool ZBTarget::OnRecollectPlanks(ZBPawn* builderPawn, ZBPointOfInterestForPawns* POIActivated, bool ignorePOI) {
    ZBPawnBuilder* builder = builderPawn ? builderPawn->buildBheaviour.Get() : nullptr;
    if (!builder || builder->currentAction != BuilderActions::RecollectPlanks) return false;
    // The pinata on this target's object is told before the planks are taken up, whatever comes of
    // that; OnBuildPlanks tells it only once BuildPlanks has returned true.
    if (ZBPinata* pinata = GetComponent<ZBPinata>()) pinata->OnPawnAction(builderPawn);
    builder->RecollectPlanks(POIActivated, ignorePOI);
    return true;
}

void ZBTarget::OnBuildPlanks(ZBPawn* builderPawn, ZBPointOfInterestForPawns* POIActivated) {
    ZBPawnBuilder* builder = builderPawn ? builderPawn->buildBheaviour.Get() : nullptr;
    if (builder && builder->BuildPlanks(POIActivated, builder->currentPOIVFX.Get()))
        if (ZBPinata* pinata = GetComponent<ZBPinata>()) pinata->OnPawnAction(builderPawn);
}

void ZBTarget::ClearBuilderAction() {
    // Runs even for a target without a builder. The list itself is kept, and the next search
    // empties it.
    for (const auto& ref : poisActive)
        if (ZBPointOfInterestForPawns* poi = ref.Get()) poi->restartEffect = true;
    ZBPawn* owner = pawn.Get();
    ZBPawnBuilder* builder = owner ? owner->buildBheaviour.Get() : nullptr;
    // An idle builder is left alone, so repeated clears reset its action just once.
    if (builder && builder->currentAction != BuilderActions::None)
        builder->SetBuilderAction(BuilderActions::None, nullptr, nullptr);
}
