#include "ai/ZBPawnAI.h"

#include "ai/ZBAICaveman.h"
#include "board/ZBTileGroup.h"
#include "core/ZBGlobals.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_COMPONENT(ZBPawnAI);

void ZBPawnAI::Fields(engine::FieldVisitor& v) {
    v.Field("preset", preset);
    v.Field("maxDetourWhenAttacking", maxDetourWhenAttacking);
    v.Field("acceptanceRadius", acceptanceRadius);
    v.Field("faceDamageExpresionDistance", faceDamageExpresionDistance);
    v.Field("maxYDistanceAllowedForDetection", maxYDistanceAllowedForDetection);
    v.Field("NavigationType", NavigationType);
    v.Field("navAgent", navAgent);
}

void ZBPawnAI::EarlyInit(ZBPawn& pawn) {
    pawn_ = &pawn;
    if (behaviourTree) return;
    if (ZBAICaveman* p = preset.Get()) behaviourTree = p->CreateTree(pawn);
    if (!blackboard) blackboard = std::make_unique<ZBPawnBlackboard>();
    blackboard->pawn = &pawn;
}

void ZBPawnAI::Init(ZBPawn& pawn) {
    pawn_ = &pawn;
    if (!blackboard) {
        blackboard = std::make_unique<ZBPawnBlackboard>();
        blackboard->pawn = &pawn;
    }
    ZBPawnBlackboard& bb = *blackboard;
    bb.activeDamageFace = false;
    timeToDodge = 0.0f;
    // A stream of its own, derived from the pawn's: a pawn's AI draws repeat with the pawn.
    bb.rng = SeededRandom::CreateFromIndex(pawn.rng.NextState() - 1u);
    bb.nextVelocity = engine::Vector3::zero;
    bb.startPositionSinceLastGoalChange = pawn.physicPosition();
    bb.groundPathDirty = true;
    bb.alreadyReachedcurrGroundCenter = pawn.pawnType == ZBPawnType::PawnBasic;
    bb.navGoalTile = nullptr;
    if (behaviourTree) behaviourTree->Reset(bb);
}

void ZBPawnAI::FixedTick(float deltaTime) {
    if (!blackboard) return;
    if (behaviourTree) behaviourTree->Tick(*blackboard);
    DodgeTick(deltaTime);
}

void ZBPawnAI::SetGoal(const engine::Vector3& position, bool cleanNextGoal) {
    if (!blackboard) {
        blackboard = std::make_unique<ZBPawnBlackboard>();
        blackboard->pawn = pawn_;
    }
    ZBPawnBlackboard& bb = *blackboard;
    if (bb.stayInPlace) return;
    bb.startPositionSinceLastGoalChange = pawn_ ? pawn_->physicPosition() : transform()->position();
    bb.goal = position;
    bb.goalReached = false;
    bb.acceptanceRadiusSq = acceptanceRadius * acceptanceRadius;
    if (cleanNextGoal) {
        bb.nextGoalDirty = false;
        bb.nextGoal = position;
    }
}

void ZBPawnAI::PushGoal(const engine::Vector3& position, bool beforeCurrentGoal) {
    if (!blackboard) return;
    ZBPawnBlackboard& bb = *blackboard;
    if (beforeCurrentGoal) {
        if (engine::Vector3::Distance(bb.goal, position) < 0.5f) {
            logger.Log("Trying to push the same goal twice", this);
            return;
        }
        bb.nextGoal = bb.goal;
        bb.goal = position;
        bb.startPositionSinceLastGoalChange = pawn_ ? pawn_->physicPosition() : transform()->position();
    } else {
        bb.nextGoal = position;
    }
    bb.nextGoalDirty = true;
}

void ZBPawnAI::ForceGoToNextGoal() {
    if (!blackboard) return;
    ZBPawnBlackboard& bb = *blackboard;
    bb.goalReached = false;
    bb.goal = bb.nextGoal;
    bb.startPositionSinceLastGoalChange = pawn_ ? pawn_->physicPosition() : transform()->position();
    bb.nextGoalDirty = false;
}

void ZBPawnAI::ForceTreeToUpdate() {
    if (blackboard) blackboard->pendingForceUpdate = true;
}

engine::Vector3 ZBPawnAI::GetGoalPosition() const { return blackboard ? blackboard->goal : engine::Vector3::zero; }

void ZBPawnAI::UpdateSpookedGoal(const engine::Vector3& position, const engine::Vector2& direction, float distance) {
    SetGoal(engine::Vector3(position.x + direction.x * distance, position.y, position.z + direction.y * distance), true);
}

void ZBPawnAI::DodgeTick(float /*deltaTime*/) {}
void ZBPawnAI::RegisterDefaultAttributesValues(ZBPawn& /*pawn*/) {}
void ZBPawnAI::ApplyProfileUpgradesToAttributes(ZBPawn& /*pawn*/) {}
void ZBPawnAI::CacheAttributeValuesToLocalVariables(ZBPawn& /*pawn*/) {}
void ZBPawnAI::GUIDebug(ZBPawn& /*pawn*/) {}
