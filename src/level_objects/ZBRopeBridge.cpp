/*
 * Lays pooled planks between two end points, weighs what touches the bridge and takes it down once
 * overloaded; a second component passes pawn weight to a tipping body. Init and Restart both go
 * through BuildBridge, which also closes the gap cell and rebuilds navigation. FixedTick sums the
 * contacts' weights and calls BreakBridge, which opens the cell and rebuilds navigation again. The
 * laying depends on the direction and distance that UpdateRopeBridge stored beforehand.
 */
#include "level_objects/ZBRopeBridge.h"

#include <cmath>
#include <string>

#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "core/ZBGeneralPoolManager.h"
#include "core/ZBStep.h"
#include "core/ZBStepLevel.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugDraw.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"

ZB_REGISTER_ASSET(RopeBridgeConfig);
ZB_REGISTER_COMPONENT(ZBRopeBridge);
ZB_REGISTER_COMPONENT(ZBSeesaw);

using engine::Vector3;

void RopeBridgeConfig::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, plankDistance);
    ZB_FIELD(v, maxWeight);
    ZB_FIELD(v, objectToBuild);
}

void RopeBridgeConfig::Validate(engine::ValidationContext& ctx) {
    // The planks are laid every plankDistance along the span: zero would never stop.
    if (!(plankDistance > 0.0f)) {
        // The negated test also catches a NaN, which a plain "not above zero" comparison would let
        // through. The message is built before the value falls back to the default spacing.
        ctx.Reject("plankDistance", "must be above 0, got " + std::to_string(plankDistance));
        plankDistance = 1.7f;
    }
}

void ZBRopeBridge::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, config);
    ZB_FIELD(v, target);
    ZB_FIELD(v, initialPoint);
    ZB_FIELD(v, finalPoint);
    ZB_FIELD(v, poolParent);
    ZB_FIELD(v, navMeshBasicSurface);
    ZB_FIELD(v, gapTile);
    // BuildBridge reads direction and distance as stored and does not measure the ends again, so
    // UpdateRopeBridge has to run after either end moves.
    ZB_FIELD(v, direction);
    ZB_FIELD(v, distance);
    ZB_FIELD(v, buildedObjects);
    ZB_FIELD(v, amountMassInBridge);
    ZB_FIELD(v, amountTargets);
    ZB_FIELD(v, bridgeIsBreaked);
    ZB_FIELD(v, targetsInBridge);
}

void ZBRopeBridge::Init() {
    targetsInBridge.clear();
    bridgeIsBreaked = false;
    BuildBridge(config ? config->objectToBuild.Get() : nullptr);
}

// The level has already recycled its pools, so the planks are taken again from the freed ones.
void ZBRopeBridge::Restart() {
    targetsInBridge.clear();
    // BreakBridge switched this object off, so it has to be on again before the planks are laid.
    gameObject()->SetActive(true);
    bridgeIsBreaked = false;
    BuildBridge(config ? config->objectToBuild.Get() : nullptr);
}

void ZBRopeBridge::FixedTick(ZBStep& step) {
    // Once broken, the bridge neither ticks its target nor weighs anything until Init or Restart
    // clears the flag.
    if (bridgeIsBreaked) return;
    ZBTarget* self = target.Get();
    if (!self) return;
    self->FixedTick(step);
    const ZBTargetsCollisionsController* collisions = self->collisionsController.Get();
    // A step with nothing on it keeps the last counts.
    if (!collisions || !collisions->GetOnStayCollisions(contacts_)) return;
    targetsInBridge.clear();
    float mass = 0.0f;
    for (ZBTarget* t : contacts_) {
        targetsInBridge.emplace_back(t);
        mass += t->GetWeight();
    }
    amountTargets = static_cast<int32_t>(contacts_.size());
    amountMassInBridge = mass;
    // With a limit of 50, a load of exactly 50 holds and 50.5 breaks. Without a config there is no
    // limit and the bridge stays up.
    if (config && amountMassInBridge > config->maxWeight) BreakBridge();
}

void ZBRopeBridge::BuildBridge(const engine::GameObject* objectToBuild) {
    const engine::Transform* from = initialPoint.Get();
    const engine::Transform* to = finalPoint.Get();
    if (objectToBuild && config && from && to) {
        ZBGeneralPoolManager* pools = stepLevel ? stepLevel->Pools() : nullptr;
        if (!pools) {
            engine::Log::Error("ZBRopeBridge: no pool manager in the level, so no planks are laid", this);
        } else {
            ZBTransformsPool& pool = pools->GetOrCreate(kPoolName);
            const Vector3 start = from->position();
            const Vector3 end = to->position();
            const float step = config->plankDistance;
            // The quotient stays fractional and the loop runs while k is below it: a span of 5
            // with planks 2 apart gives 2.5, so planks lie at 0, 2 and 4. A span of 4 gives planks
            // at 0 and 2, with none on the end point itself.
            const float planks = distance / step;
            if (planks > static_cast<float>(kMaxPlanks))
                engine::Log::Error("ZBRopeBridge: a span of " + std::to_string(distance) + " takes more than " +
                                       std::to_string(kMaxPlanks) + " planks; only those are laid",
                                   this);
            for (int k = 0; static_cast<float>(k) < planks && k < kMaxPlanks; ++k) {
                engine::Transform* plank = pool.GetInstance(objectToBuild->transform()).instance;
                if (!plank) break;
                if (engine::Transform* parent = poolParent.Get()) plank->SetParent(parent, true);
                // A pooled plank may come back switched off.
                plank->gameObject()->SetActive(true);
                plank->SetPosition(start + direction * (static_cast<float>(k) * step));
                // Aiming depends on where the plank stands, so it comes after the move.
                plank->LookAt(end);
                if (const ZBGround* ground = plank->gameObject()->GetComponentInChildren<ZBGround>(true)) {
                    engine::GameObject* groundObject = ground->gameObject();
                    bool listed = false;
                    // The list is kept from one round to the next and the pool can hand back the
                    // same plank, so a ground already listed is not added twice.
                    for (const auto& ref : buildedObjects) listed = listed || ref.Get() == groundObject;
                    if (!listed) buildedObjects.emplace_back(groundObject);
                }
                if (ZBLifeController* life = plank->gameObject()->GetComponentInChildren<ZBLifeController>(true)) {
                    // The step calls are handed over before Init so that they are in place when it
                    // runs.
                    life->stepLevel = stepLevel;
                    life->Init(nullptr);
                }
            }
        }
    }
    // The cell is closed even when no planks could be laid. Navigation is rebuilt last, after both
    // the planks and the cell have changed.
    if (ZBTileGroup* gap = gapTile.Get()) gap->SetGapBlockSolid(true);
    RebuildNavigation();
}

// Whatever stood on the bridge falls with it.
void ZBRopeBridge::BreakBridge() {
    bridgeIsBreaked = true;
    gameObject()->SetActive(false);
    if (ZBTileGroup* gap = gapTile.Get()) gap->SetGapBlockSolid(false);
    RebuildNavigation();
}

void ZBRopeBridge::RebuildNavigation() {
    if (engine::NavMeshSurface* surface = navMeshBasicSurface.Get()) surface->BuildNavMesh();
}

void ZBRopeBridge::UpdateRopeBridge() {
    const engine::Transform* from = initialPoint.Get();
    const engine::Transform* to = finalPoint.Get();
    if (!from || !to) return;
    const Vector3 span = to->position() - from->position();
    direction = engine::NormalizedOrZero(span);
    distance = span.magnitude();
    ZBTarget* self = target.Get();
    auto* box = self ? engine::ComponentCast<engine::BoxCollider>(self->targetCollider.Get()) : nullptr;
    if (!box) return;
    // Only the length follows the span; the width and height set on the box are kept.
    box->size = Vector3(box->size.x, box->size.y, distance);
    engine::Transform* shape = box->transform();
    // The box is centred halfway along the span, turned to the far end, then raised by half its
    // height so that its underside lies on the line between the ends. For a span of 10 and a
    // height of 2 that is 5 along and 1 up. Raising it before the turn would tilt it down towards
    // the end point.
    shape->SetLocalPosition(direction * distance * 0.5f);
    shape->LookAt(to->position());
    shape->SetLocalPosition(shape->localPosition() + Vector3(0.0f, box->size.y * 0.5f, 0.0f));
}

void ZBSeesaw::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, rb);
    ZB_FIELD(v, fulcrumPosition);
    ZB_FIELD(v, drawForces);
}

void ZBSeesaw::Init() {
    // The centre of mass is in the body's own space, so it is converted to a world point. It is
    // taken once here and does not follow the body if that moves later.
    if (const engine::Rigidbody* body = rb.Get())
        fulcrumPosition = body->transform()->TransformPoint(body->centerOfMass);
}

void ZBSeesaw::RegisterForce(const ZBPawn& pawn, const Vector3& collisionPoint) {
    engine::Rigidbody* body = rb.Get();
    if (!body) return;
    const float gravity = pawn.movement ? pawn.movement->gravity : 0.0f;
    // The sign of the pawn's gravity sets the way the force points: -10 with a mass of 2 gives -20
    // on the y axis. Applying it at the contact, not at the centre, is what turns the body. This
    // mode acts over one physics step, so the push must be repeated for as long as the pawn stands
    // there.
    body->AddForceAtPosition(Vector3(0.0f, gravity * pawn.mass, 0.0f), collisionPoint, engine::ForceMode::Force);
}

Vector3 ZBSeesaw::GetAdditionalForce(const Vector3& position, const Vector3& forceAmount) const {
    // NaN equals nothing, not even itself, so the comparison with zero below would miss it.
    if (std::isnan(forceAmount.x) || std::isnan(forceAmount.y) || std::isnan(forceAmount.z)) return Vector3::zero;
    // A zero force has no direction, and its length would make the divisor of the angle zero.
    if (forceAmount == Vector3::zero) return Vector3::zero;
    const Vector3 r = fulcrumPosition - position;
    const float d = -Vector3::Dot(forceAmount, r);
    const float theta = std::acos(d / (r.magnitude() * forceAmount.magnitude()));
    // Called for every push in play: the lever and the angle are shown only on request, never logged.
    if (drawForces) {
        engine::DebugDraw::Line(fulcrumPosition, fulcrumPosition + r);
        engine::DebugDraw::Line(fulcrumPosition + r, fulcrumPosition + r - forceAmount);
        engine::DebugDraw::Text(fulcrumPosition + r, std::to_string(theta) + " " + std::to_string(d));
    }
    return Vector3::Cross(r, forceAmount) * std::cos(theta);
}
