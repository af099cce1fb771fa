/*
 * Finds what a target touches in each step and answers new contacts with the entries of
 * collisionCalls. FixedTick keeps the previous step's contacts, runs one overlap query with the
 * owner's shape, filters the result through Accepts and runs the first matching entry for each
 * target that was not there before. Engine contact callbacks take a separate path through
 * OnEngineContact, which serves Other entries and needs no target on the far side. Both paths end
 * in Collided. The owner link must be set before a tick, or the step yields no contacts.
 */
#include "pawns/ZBTargetsCollisionsController.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "core/ZBLayer.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBShieldGraphics.h"
#include "pawns/ZBPawnSpectralForm.h"

namespace {

// One query's colliders, read before the next finder's query: shared, so a crowd's finders
// carry no buffer of their own through every step's pass.
std::array<engine::Collider*, ZBTargetsCollisionsController::kMaxColliders>& FrameColliders() {
    // A query overwrites only the slots it fills, so pointers from earlier queries can remain
    // behind them; read no further than the count Query returns.
    static std::array<engine::Collider*, ZBTargetsCollisionsController::kMaxColliders> colliders{};
    return colliders;
}

}  // namespace

ZB_REGISTER_COMPONENT(ZBTargetsCollisionsController);

void CollisionCalls::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, collisionWith);
    ZB_FIELD(v, pawnType);
    ZB_FIELD(v, useLayerFilter);
    ZB_FIELD(v, layerMaskForThisCollision);
    ZB_FIELD(v, doSelfDamage);
    ZB_FIELD(v, selfDamage);
}

// The unsigned cast keeps the shift free of sign extension. Mask 10 has bits 1 and 3 set, so layer
// 3 passes and layer 2 does not; mask -1 passes layers 0 to 31.
static bool InMask(int32_t mask, int layer) { return (static_cast<uint32_t>(mask) >> layer) & 1u; }

bool CollisionCalls::Matches(const ZBTarget& other) const {
    // The kinds must be equal, so on this path an Other entry answers only targets whose own type
    // is Other.
    if (collisionWith != other.targetType) return false;
    if (collisionWith == ZBTargetType::Pawn) {
        // A Pawn target without its pawn answers any Pawn entry.
        const ZBPawn* pawn = other.pawn.Get();
        if (pawn && pawn->pawnType != pawnType) return false;
    }
    // The layer is that of the other target's object, and it counts only when the entry asks for
    // the filter.
    return !useLayerFilter || InMask(layerMaskForThisCollision, other.gameObject()->layer);
}

void CollisionCalls::Collided(ZBTarget* ownerDDTarget, ZBTarget* inCurrentCollision) const {
    // The callback comes before the damage tests, so it runs even when the entry does no damage or
    // a shield spares the owner.
    if (OnCollision) OnCollision();
    if (!doSelfDamage || !ownerDDTarget) return;
    // A shield still standing on the other side spares the owner.
    const ZBShieldGraphics* shield = inCurrentCollision ? inCurrentCollision->GetComponent<ZBShieldGraphics>() : nullptr;
    const ZBLifeController* shieldLife = shield ? shield->lifeController.Get() : nullptr;
    // A shield without a life controller, or with a dead one, gives no protection and the damage
    // goes on.
    if (shieldLife && !shieldLife->IsDead()) return;
    ZBLifeController* life = ownerDDTarget->lifeController.Get();
    if (!life) return;
    // The source follows the entry's kind, not the thing touched: a Pawn entry gives
    // CollisionPawn, the rest CollisionOther.
    const ZBDamageFrom from =
        collisionWith == ZBTargetType::Pawn ? ZBDamageFrom::CollisionPawn : ZBDamageFrom::CollisionOther;
    ZBTarget::DamageOwner(*life, selfDamage, ownerDDTarget->GetPosition(), from);
}

void ZBTargetsCollisionsController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, collisionsEnable);
    ZB_FIELD(v, thisTarget);
    ZB_FIELD(v, thisCollider);
    ZB_FIELD(v, ignoreAllies);
    ZB_FIELD(v, layerMask);
    ZB_FIELD(v, allowCollisionsWithNoTargets);
    ZB_FIELD(v, detectCollisionWithTriggers);
    ZB_FIELD(v, collisionCalls);
}

void ZBTargetsCollisionsController::Validate() {
    if (!thisTarget) thisTarget = GetComponent<ZBTarget>();
    if (!thisCollider) thisCollider = GetComponent<engine::Collider>();
    // Recomputed on each call, so a value loaded through Fields is overwritten. A single Other
    // entry is enough to open the engine contact path.
    allowCollisionsWithNoTargets = std::any_of(collisionCalls.begin(), collisionCalls.end(),
                                               [](const CollisionCalls& c) { return c.collisionWith == ZBTargetType::Other; });
}

bool ZBTargetsCollisionsController::Contains(const std::vector<engine::Ref<ZBTarget>>& list, const ZBTarget* t) {
    for (const engine::Ref<ZBTarget>& r : list)
        if (r.Get() == t) return true;
    return false;
}

// Other pawns are no contact of a pawn's own finder unless one of its calls is about pawns:
// what reads a pawn's contacts looks for hazards, traps and the like, and its neighbours are
// most of what its capsule touches in a crowd.
bool ZBTargetsCollisionsController::LeavesOutPawns() const {
    const ZBTarget* owner = thisTarget.Get();
    const ZBPawn* pawn = owner ? owner->pawn.Get() : nullptr;
    // The exclusion holds only for the finder that the pawn itself links to; another finder with
    // the same owner target still sees pawns.
    if (!pawn || pawn->targetCollisions.Get() != this) return false;
    return std::none_of(collisionCalls.begin(), collisionCalls.end(),
                        [](const CollisionCalls& c) { return c.collisionWith == ZBTargetType::Pawn; });
}

int ZBTargetsCollisionsController::Query() {
    engine::Collider* shape = thisCollider.Get();
    if (!shape) return 0;
    // A local copy loses the pawn layers and the configured mask stays whole, so adding a Pawn
    // entry later brings pawns back at the next query.
    const int32_t layerMask = LeavesOutPawns() ? this->layerMask & ~ZBLayer::PawnMask : this->layerMask;
    const engine::Transform& tf = *transform();
    // The radius of capsules and spheres scales by x alone; the box below uses all three axes.
    const float s = tf.localScale().x;
    constexpr auto kTriggers = engine::QueryTriggerInteraction::Collide;
    if (auto* capsule = engine::ComponentCast<engine::CapsuleCollider>(shape)) {
        // Always upright around the owner target's position; height and centre unscaled.
        const ZBTarget* owner = thisTarget.Get();
        const engine::Vector3 p = owner ? owner->GetPosition() : tf.position();
        const engine::Vector3 c = capsule->center;
        // With the owner at y 5, centre y 1 and height 2, p0.y is 5 + 1 - 1 = 5 and p1.y is 7.
        const engine::Vector3 p0(p.x + c.x, p.y + c.y - capsule->height / 2.0f, p.z + c.z);
        const engine::Vector3 p1 = p0 + engine::Vector3(0.0f, capsule->height, 0.0f);
        return OverlapCapsule(p0, p1, capsule->radius * s, layerMask);
    }
    if (auto* box = engine::ComponentCast<engine::BoxCollider>(shape)) {
        const engine::Vector3 scale = tf.localScale();
        // The query takes half extents: a size of 3 at scale 2 gives 3, not 6.
        const engine::Vector3 half(scale.x * box->size.x / 2.0f, scale.y * box->size.y / 2.0f,
                                   scale.z * box->size.z / 2.0f);
        return engine::Physics::OverlapBoxNonAlloc(tf.position() + box->center, half, FrameColliders().data(),
                                                   kMaxColliders, tf.rotation(), layerMask, kTriggers);
    }
    if (auto* sphere = engine::ComponentCast<engine::SphereCollider>(shape)) {
        return engine::Physics::OverlapSphereNonAlloc(tf.position() + sphere->center, s * sphere->radius,
                                                      FrameColliders().data(), kMaxColliders, layerMask, kTriggers);
    }
    // Any other collider shape finds nothing, so its owner gets no contacts from the step.
    return 0;
}

namespace {

// Comparing bits can only err towards a fresh query: 0.0 and -0.0 count as different, while a NaN
// matches its own bit pattern and does not defeat the memo.
bool SameBits(const engine::Vector3& a, const engine::Vector3& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

}  // namespace

int ZBTargetsCollisionsController::OverlapCapsule(const engine::Vector3& p0, const engine::Vector3& p1, float radius,
                                                  int32_t layerMask) {
    auto& out = FrameColliders();
    CapsuleMemo& m = capsuleMemo_;
    // The version covers just the layers in the mask, so the memo is reused only if it, the mask
    // and the whole shape are unchanged.
    const uint64_t version = engine::Physics::QueryLayersVersion(layerMask);
    if (m.version == version && m.mask == layerMask && SameBits(m.p0, p0) && SameBits(m.p1, p1) &&
        std::bit_cast<uint32_t>(m.radius) == std::bit_cast<uint32_t>(radius)) {
        // A hit refills the shared buffer, so the caller reads its colliders from the same place
        // whether or not a query ran.
        std::copy_n(m.found.begin(), m.count, out.begin());
        return m.count;
    }
    const int n = engine::Physics::OverlapCapsuleNonAlloc(p0, p1, radius, out.data(), kMaxColliders, layerMask,
                                                          engine::QueryTriggerInteraction::Collide);
    // With 7 colliders found and room for 6, the version becomes 0 and the shortened copy is not
    // taken for a full answer later.
    m.version = n <= static_cast<int>(m.found.size()) ? version : 0;
    m.p0 = p0;
    m.p1 = p1;
    m.radius = radius;
    m.mask = layerMask;
    m.count = std::min(n, static_cast<int>(m.found.size()));
    std::copy_n(out.begin(), m.count, m.found.begin());
    // The full count goes back, not the memo's: after 7 finds the caller still reads all 7 from
    // the shared buffer.
    return n;
}

bool ZBTargetsCollisionsController::Accepts(const ZBTarget& owner, const ZBTarget& other) const {
    if (&other == &owner) return false;
    if (!other.gameObject()->activeInHierarchy()) return false;
    const engine::Collider* collider = other.targetCollider.Get();
    // Only a linked and disabled collider rules the target out; a target with no collider link
    // passes.
    if (collider && !collider->enabled()) return false;
    if (const ZBLifeController* life = other.lifeController.Get(); life && life->IsDead()) return false;
    if (const ZBPawn* p = other.pawn.Get())
        if (const ZBPawnSpectralForm* spectral = p->spectralBehaviour.Get(); spectral && spectral->ignoreHazards)
            return false;
    if (ignoreAllies && owner.pawn && other.pawn) {
        const ZBFaction mine = owner.pawn->faction;
        // Pawns of faction None are nobody's allies, so two of them still touch each other.
        if (mine != ZBFaction::None && other.pawn->faction == mine) return false;
    }
    // Several colliders can lead to one target; this keeps it to a single entry, and so to a
    // single reaction.
    return !Contains(currentTargetCollisions, &other);
}

void ZBTargetsCollisionsController::FixedTick(ZBStep& step) {
    // The copy must come before any clearing, since both the new-contact test and
    // GetOnExitCollisions compare against it.
    lastFrameCollisions = currentTargetCollisions;
    newContacts.clear();
    ZBTarget* owner = thisTarget.Get();
    const ZBLifeController* ownerLife = owner ? owner->lifeController.Get() : nullptr;
    const ZBPawn* ownerPawn = owner ? owner->pawn.Get() : nullptr;
    const ZBPawnSpectralForm* spectral = ownerPawn ? ownerPawn->spectralBehaviour.Get() : nullptr;
    // Disabled, dead or a spectral form past physics: every contact reads as ended and nothing is new.
    if (!gameObject()->activeInHierarchy() || !collisionsEnable || (ownerLife && ownerLife->IsDead()) || !owner ||
        (spectral && spectral->ignorePhysics)) {
        // With the copy above kept, the old contacts read as exits for this step; if the finder
        // stays off, the next tick copies an empty list and the exits end too.
        currentTargetCollisions.clear();
        return;
    }
    currentTargetCollisions.clear();
    const int n = Query();
    const ZBPawnManager* manager = step.pawns;
    for (int i = 0; i < n; ++i) {
        // A pawn's target comes from the step's table; anything else is searched.
        engine::GameObject& object = *FrameColliders()[static_cast<size_t>(i)]->gameObject();
        ZBTarget* other = manager ? manager->StepTable().TargetOf(object) : nullptr;
        if (!other) other = object.GetComponent<ZBTarget>();
        if (other && Accepts(*owner, *other)) currentTargetCollisions.emplace_back(other);
    }
    // Reactions start only once the contact list is complete, so a callback that asks for the
    // staying contacts sees them all. The new contacts are still being filled and reach only as
    // far as the current one.
    for (const engine::Ref<ZBTarget>& ref : currentTargetCollisions) {
        ZBTarget* other = ref.Get();
        // A lasting contact is answered once; the target must be absent for a step before its
        // entry runs again.
        if (Contains(lastFrameCollisions, other)) continue;
        currentCollision = other;
        newContacts.push_back(ref);
        for (const CollisionCalls& call : collisionCalls) {
            if (!call.Matches(*other)) continue;
            call.Collided(owner, other);
            break;
        }
    }
}

void ZBTargetsCollisionsController::OnEngineContact(engine::Collider& other) {
    if (!allowCollisionsWithNoTargets || !collisionsEnable) return;
    ZBTarget* otherTarget = other.GetComponent<ZBTarget>();
    // Every Other entry runs here, not only the first.
    for (const CollisionCalls& call : collisionCalls) {
        if (call.collisionWith != ZBTargetType::Other) continue;
        if (call.useLayerFilter && !InMask(call.layerMaskForThisCollision, other.gameObject()->layer)) continue;
        // The far target may be null here. A missing owner still lets the callback run, but takes
        // no damage.
        call.Collided(thisTarget.Get(), otherTarget);
    }
}

void ZBTargetsCollisionsController::OnCollisionEnter(const engine::Collision& c) {
    if (c.collider) OnEngineContact(*c.collider);
}

// Solid contacts pass without this switch; trigger contacts need it as well as the tests in
// OnEngineContact.
void ZBTargetsCollisionsController::OnTriggerEnter(engine::Collider& other) {
    if (detectCollisionWithTriggers) OnEngineContact(other);
}
