/*
 * Throws a grenade with a single velocity change and turns its first collision into area damage.
 * InitGranade must run after the object is placed, because the throw is worked out from its
 * current position. The collision handler then damages the pawns found around it, skips the
 * thrower and deactivates the object.
 */
#include "pawns/ZBGranade.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBDamageTypes.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_COMPONENT(ZBGranade);

using engine::Vector3;

namespace {
// Sizes the hit array and is also passed as its capacity, so one query handles at most 64
// colliders.
constexpr int kBlastCapacity = 64;
}

void ZBGranade::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, rb);
    ZB_FIELD(v, damage);
}

void ZBGranade::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void ZBGranade::InitGranade(ZBPawn* thrower, const Vector3& targetPosition, float /*velocity*/, float inDamage) {
    owner = thrower;
    damage = inDamage;
    const Vector3 from = transform()->position();
    const float dx = targetPosition.x - from.x;
    const float dz = targetPosition.z - from.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    const Vector3 direction = engine::NormalizedOrZero(Vector3(dx, 1.0f, dz));
    // The speed grows with the flat distance: 6 units away gives sqrt(36 + 6.25) = 6.5. A target
    // straight above or below gives 2.5, straight up.
    if (engine::Rigidbody* body = rb.Get()) body->SetVelocity(direction * std::sqrt(d * d + 6.25f));
}

void ZBGranade::OnCollisionEnter(const engine::Collision& /*collision*/) {
    // Several contacts of one step: the first blast hides it.
    if (!gameObject()->activeInHierarchy()) return;
    const Vector3 position = transform()->position();
    std::array<engine::Collider*, kBlastCapacity> hits{};
    const int count = engine::Physics::OverlapSphereNonAlloc(position, kBlastRadius, hits.data(), kBlastCapacity, -1);
    const ZBPawn* thrower = owner.Get();
    for (int i = 0; i < count; ++i) {
        ZBPawn* pawn = hits[i]->GetComponent<ZBPawn>();
        if (!pawn || pawn == thrower || !pawn->lifeController) continue;
        // The cast drops the fraction, so 2.9 deals 2 and anything below 1 deals nothing. The
        // direction points from the pawn towards the blast.
        pawn->lifeController->ReceiveDamage(
            static_cast<int32_t>(damage), engine::NormalizedOrZero(position - pawn->physicPosition()), position,
            ZBDamageFrom::Undefined, nullptr, false, false, ZBDamageType::Normal, false);
    }
    gameObject()->SetActive(false);
}
