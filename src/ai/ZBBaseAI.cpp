/*
 * Connects a host script to the behaviour component on its object and answers that behaviour's
 * questions about targets. Awake picks the behaviour and hands it the host; from then on IUpdated
 * forwards the step, and the behaviour calls back into FindTarget and writes the host's state and
 * currTargetAttack.
 */
#include "ai/ZBBaseAI.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_COMPONENT(ZBBaseAI);

using engine::Vector3;

namespace {
constexpr int kTargetCapacity = 64;
}

void ZBBaseAI::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, state);
    ZB_FIELD(v, layerTarget);
    ZB_FIELD(v, pawn);
}

// The first component that implements IAIPawn wins, in component order. Without one aIPawn stays
// null and IUpdated does nothing.
void ZBBaseAI::Awake() {
    aIPawn = nullptr;
    for (const auto& component : gameObject()->components()) {
        if (auto* behaviour = dynamic_cast<IAIPawn*>(component.get())) {
            aIPawn = behaviour;
            break;
        }
    }
    if (aIPawn) aIPawn->InitAI(this);
}

void ZBBaseAI::IUpdated(float deltaTime) {
    if (aIPawn) aIPawn->IUpdate(deltaTime);
}

ZBPawn* ZBBaseAI::FindTarget(float distanceToDetectTarget) {
    std::array<engine::Collider*, kTargetCapacity> hits{};
    const int count = engine::Physics::OverlapSphereNonAlloc(transform()->position(), distanceToDetectTarget,
                                                             hits.data(), kTargetCapacity, layerTarget.value);
    // May be null, in which case no candidate is left out as our own.
    const ZBPawn* own = pawn.Get();
    for (int i = 0; i < count; ++i) {
        ZBPawn* candidate = hits[i]->GetComponentInParent<ZBPawn>();
        if (!candidate || candidate == own || candidate->IsDead()) continue;
        return candidate;
    }
    return nullptr;
}

float ZBBaseAI::DistanceToPawn() const {
    const Vector3 d = DirectionToPawn();
    // y is already 0 here, so an offset of x = 3, z = 4 gives 5 whatever the height difference.
    return std::sqrt(d.x * d.x + d.z * d.z);
}

Vector3 ZBBaseAI::DirectionToPawn() const {
    const ZBPawn* own = pawn.Get();
    const ZBPawn* target = currTargetAttack.Get();
    if (!own || !target) return {};
    Vector3 d = target->physicPosition() - own->physicPosition();
    d.y = 0.0f;
    return d;
}
