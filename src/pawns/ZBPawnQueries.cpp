// What others ask of a pawn about where it goes and what threatens it.
#include <algorithm>
#include <cmath>

#include "ai/ZBPawnAI.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBForceTrap.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "profile/ZBSpells.h"

namespace {

constexpr float kMinPredictSpeed = 0.5f;  // units per second
// Because consider() needs a distance strictly below this start value, a candidate whose squared
// distance reaches it (about 3162 units away) is not picked, however large the caller's radius.
constexpr float kNoHazardYet = 10000000.0f;

// Squared length of the gap between two spheres' surfaces; zero once they touch.
float GapSq(const engine::Vector3& from, const engine::Vector3& to, float radii) {
    // Overlapping spheres give a negative gap, and squaring it would make them look far: centres 1
    // apart with radii summing to 3 give -2, which would become 4 instead of 0.
    const float gap = std::max(0.0f, (to - from).magnitude() - radii);
    return gap * gap;
}

}  // namespace

// Extends the current velocity in a straight line, but does not run past the AI's goal. A dead or
// falling pawn is predicted to stay where it is.
engine::Vector3 ZBPawn::PredictPosition(float secondsInFuture, bool forceMinSpeed) const {
    const ZBPawnMovement& locomotion = *movement;
    if (IsDead() || locomotion.falling) return physicPosition_;
    float speed = locomotion.speed;
    // This raises only the reach used by the goal test; the velocity is stretched separately
    // below. A speed of 0.2 becomes 0.5, so over 2 seconds the reach is 1 and a goal 0.8 away is
    // returned.
    if (forceMinSpeed && speed < kMinPredictSpeed) speed = kMinPredictSpeed;
    const float reach = speed * secondsInFuture;
    const engine::Vector3 goal = ai2->GetGoalPosition();
    if ((goal - physicPosition_).sqrMagnitude() < reach * reach) return goal;
    engine::Vector3 v = locomotion.velocity;
    // A standing pawn has no direction to stretch: it stays where it is.
    const float length = v.magnitude();
    if (forceMinSpeed && length < kMinPredictSpeed && length > 0.0f) v = v * (kMinPredictSpeed / length);
    return physicPosition_ + v * secondsInFuture;
}

// Hazards, force traps and enemy pawns compete through consider() for one nearest place. A tie
// keeps the candidate found first, and the result is null when nothing lies within checkRadius.
engine::Transform* ZBPawn::GetNearestHazzard(const ZBStep& step, float checkRadius) const {
    const float limitSq = checkRadius * checkRadius;
    float bestSq = kNoHazardYet;
    engine::Transform* best = nullptr;
    auto consider = [&](float distanceSq, engine::Transform* candidate) {
        if (distanceSq <= limitSq && distanceSq < bestSq) {
            bestSq = distanceSq;
            best = candidate;
        }
    };
    const engine::Transform* self = transform();
    const engine::Vector3 from = self ? self->position() : physicPosition_;
    if (!step.world) return nullptr;
    for (const engine::Ref<ZBPhysicsHazard>& ref : step.world->physicsHazards) {
        ZBPhysicsHazard* hazard = ref.Get();
        if (!hazard || !hazard->gameObject()->activeInHierarchy()) continue;
        // A hazard without a life controller cannot die, so it stays a candidate.
        if (const ZBLifeController* life = hazard->hazzardLifeController.Get(); life && life->IsDead()) continue;
        engine::Transform* at = hazard->transform();
        consider(GapSq(from, at->position(), radius + hazard->radius), at);
    }
    for (const engine::Ref<ZBForceTrap>& ref : step.world->forceTraps) {
        ZBForceTrap* trap = ref.Get();
        if (!trap || !trap->gameObject()->activeInHierarchy()) continue;
        // The distance runs to the trap's target point and ignores the pawn's radius, yet the
        // transform returned is the trap's own.
        consider((trap->TargetPoint() - from).sqrMagnitude(), trap->transform());
    }
    if (const ZBPawnManager* manager = step.pawns) {
        for (int i = 0; i < manager->numPawns; ++i) {
            if (!manager->IsPawnInPlay(i)) continue;
            ZBPawn* other = manager->GetPawnAt(i);
            if (!other || other == this || other->teamIdx == teamIdx || !other->IsActiveAndAlive()) continue;
            consider(GapSq(physicPosition_, other->physicPosition(), radius + other->radius), other->transform());
        }
    }
    return best;
}

// The first applied spell of the type decides; later ones of the same type add nothing, and no
// match gives 0.
int ZBPawn::GetScoreSpell(ZBTypeSpells type) const {
    for (const ZBSpells* spell : spellsApplied)
        if (spell && spell->typeSpell == type) return spell->GetSpellActionRewardValue();
    return 0;
}
