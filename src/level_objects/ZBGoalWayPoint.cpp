/*
 * Takes in a single owner pawn when it reaches the marker, then fades the marker out. FixedTick
 * collects the pawns the finder overlaps and passes them to OnVolumePawnEnter, which turns away
 * everyone but a living owner that has not won yet. For an accepted pawn the arrival call and the
 * event come first, then the owner is cleared and FadeOut runs as a routine.
 */
#include "level_objects/ZBGoalWayPoint.h"

#include "core/ZBStep.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

#include "pawns/ZBPawn.h"
#include "pawns/ZBTargetsCollisionsController.h"

ZB_REGISTER_COMPONENT(ZBGoalWayPoint);

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* go = object.Get()) go->SetActive(visible);
}
}  // namespace

void ZBGoalWayPoint::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, mainGraphicObject);
    ZB_FIELD(v, collisions);
    ZB_FIELD(v, mainMovArrowColor);
    ZB_FIELD(v, secondaryMovArrowColor);
    ZB_FIELD(v, graphicsMainObject);
    ZB_FIELD(v, particlesToColorize);
    ZB_FIELD(v, graphicsDisappearFx);
    ZB_FIELD(v, graphicsDisappearFxObjetive);
    ZB_FIELD(v, onSinglePawnEnter);
}

void ZBGoalWayPoint::Validate() {
    if (!collisions) collisions = GetComponent<ZBTargetsCollisionsController>();
}

void ZBGoalWayPoint::Init() {
    Show(graphicsMainObject, false);
    isVisible = false;
}

// Showing also hides both disappear effects, so a reused marker does not come up with the last
// fade's effect still on. Hiding leaves them as they are.
void ZBGoalWayPoint::SetVisible(bool visible) {
    Show(graphicsMainObject, visible);
    if (visible) {
        Show(graphicsDisappearFx, false);
        Show(graphicsDisappearFxObjetive, false);
    }
    isVisible = visible;
}

void ZBGoalWayPoint::UpdateArrowColor(bool isMainMovTarget) {
    arrowColor = isMainMovTarget ? mainMovArrowColor : secondaryMovArrowColor;
}

void ZBGoalWayPoint::FixedTick(ZBStep& step) {
    ZBTargetsCollisionsController* finder = collisions.Get();
    if (!finder) return;
    // Only the owner is taken in: with no owner on its way (most of a round) nothing the finder
    // meets is acted on, unless the finder answers contacts itself, and its query is a step's cost.
    if (!ownerPawn.Get() && finder->collisionCalls.empty()) return;
    finder->FixedTick(step);
    finder->GetOnStayCollisions(framePawns);
    for (ZBPawn* pawn : framePawns)
        if (pawn) OnVolumePawnEnter(*pawn);
}

void ZBGoalWayPoint::OnVolumePawnEnter(ZBPawn& pawn) {
    if (pawn.IsDead() || pawn.win || ownerPawn.Get() != &pawn) return;
    pawn.OnArriveWayPointGoal(this);
    onSinglePawnEnter.Invoke();
    // Cleared after both calls above, so ownerPawn is still set while they run.
    ownerPawn.Reset();
    DeactiveAfterTime(kFadeOutTime);
}

void ZBGoalWayPoint::DeactiveAfterTime(float time) { StartRoutine(FadeOut(time)); }

engine::Routine ZBGoalWayPoint::FadeOut(float time) {
    // One fade uses up the objective flag: unless isObjetive is set again, the next fade shows the
    // ordinary effect.
    if (isObjetive) {
        Show(graphicsDisappearFxObjetive, true);
        isObjetive = false;
    } else {
        Show(graphicsDisappearFx, true);
    }
    // The graphic goes at once, but isVisible stays true until the wait is over.
    Show(graphicsMainObject, false);
    co_await engine::WaitForSeconds{time};
    SetVisible(false);
}
