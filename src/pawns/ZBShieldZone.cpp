/*
 * Keeps the list of pawns covered by one shared shield in step with what stands in an area. Each
 * step the physics query is compared with the colliders of the step before, and the differences
 * become enter, stay and exit reactions. Enter and exit hand the shield to a target and take it
 * back; stay can turn the shield for all clients together. Init fills the shield's cone, its giver
 * and the owner that the enter reaction consults. Deactivating, restarting, disabling and
 * destroying the zone take the shield back from every client.
 */
#include "pawns/ZBShieldZone.h"

#include <algorithm>

#include "core/ZBLayer.h"
#include "core/ZBStep.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnShieldOwnerController.h"
#include "pawns/ZBTarget.h"

ZB_REGISTER_COMPONENT(ZBShieldZone);

void ZBShieldZone::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pawnPuppet);
    ZB_FIELD(v, shieldToGive);
    ZB_FIELD(v, giverCanGetShield);
    ZB_FIELD(v, alignShieldToZoneForward);
    ZB_FIELD(v, layersToShield);
    ZB_FIELD(v, shieldFaction);
    ZB_FIELD(v, shieldArea);
    ZB_FIELD(v, isActive);
    ZB_FIELD(v, overrideShieldsPoint);
    ZB_FIELD(v, shieldPointForOverride);
    ZB_FIELD(v, amountSpaceToEachPawn);
}

namespace {

bool InMask(int32_t mask, int layer) { return ZBLayer::LayerContains(mask, layer); }

// The step's table is asked first; the component lookup serves objects the table does not know and
// steps without a manager. Null means that the collider belongs to no target.
ZBTarget* TargetOf(engine::Collider& collider, const ZBPawnManager* manager) {
    engine::GameObject& object = *collider.gameObject();
    if (ZBTarget* target = manager ? manager->StepTable().TargetOf(object) : nullptr) return target;
    return object.GetComponent<ZBTarget>();
}

}  // namespace

void ZBShieldZone::Init() {
    // Both the flag and the point are needed; otherwise the authored point stays.
    if (overrideShieldsPoint && shieldPointForOverride) shieldToGive.shieldPointPosition = shieldPointForOverride;
    if (const ZBShieldDefinition* definition = shieldToGive.shieldDefinition.Get()) {
        shieldToGive.currShieldDirection = definition->shieldStartDirection;
        shieldToGive.currMaxProtectionAngle = definition->shieldStartProtectionAngle;
    }
    initialized = true;
    const engine::GameObject* puppet = pawnPuppet.Get();
    ZBPawn* owner = puppet ? puppet->GetComponentInParent<ZBPawn>(true) : GetComponentInParent<ZBPawn>(true);
    shieldOwner = owner ? owner->shieldOwner.Get() : nullptr;
    // An authored giver wins; the owner's target only fills an empty one.
    if (owner && !shieldToGive.shieldGiver) shieldToGive.shieldGiver = owner->thisTarget;
}

int ZBShieldZone::Query() {
    engine::Collider* shape = shieldArea.Get();
    // Finding nothing is not neutral: FixedTick then raises an exit for each collider still
    // inside.
    if (!shape || !gameObject()->activeInHierarchy()) return 0;
    const engine::Transform& tf = *shape->transform();
    const engine::Vector3 scale = tf.lossyScale();
    // Trigger colliders (the area itself among them) never take a shield.
    constexpr auto kSolids = engine::QueryTriggerInteraction::Ignore;
    if (auto* sphere = engine::ComponentCast<engine::SphereCollider>(shape)) {
        // A sphere has one radius, so the largest scale axis decides: radius 0.5 at scale (1, 2,
        // -3) becomes 1.5.
        const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        return engine::Physics::OverlapSphereNonAlloc(tf.TransformPoint(sphere->center), sphere->radius * s, hits_,
                                                      kMaxColliders, layersToShield, kSolids);
    }
    if (auto* box = engine::ComponentCast<engine::BoxCollider>(shape)) {
        // The query takes half sizes, and the absolute value keeps a mirrored scale from making
        // them negative: size 4 at scale -0.5 gives 1.
        const engine::Vector3 half(std::fabs(scale.x) * box->size.x / 2.0f, std::fabs(scale.y) * box->size.y / 2.0f,
                                   std::fabs(scale.z) * box->size.z / 2.0f);
        return engine::Physics::OverlapBoxNonAlloc(tf.TransformPoint(box->center), half, hits_, kMaxColliders,
                                                   tf.rotation(), layersToShield, kSolids);
    }
    return 0;
}

void ZBShieldZone::FixedTick(ZBStep& step) {
    const int n = Query();
    scratch_.clear();
    // Only the first n slots are read, as later ones may hold pointers from an earlier step.
    // Colliders on the zone's own object are left out.
    for (int i = 0; i < n; ++i)
        if (hits_[i] && hits_[i]->gameObject() != gameObject()) scratch_.emplace_back(hits_[i]);
    auto contains = [](const std::vector<engine::Ref<engine::Collider>>& list, const engine::Collider* c) {
        return std::any_of(list.begin(), list.end(),
                           [c](const engine::Ref<engine::Collider>& r) { return r.Get() == c; });
    };
    // Leaves first, then enters and stays in query order, as the physics world raises them.
    for (const engine::Ref<engine::Collider>& ref : inside_)
        if (engine::Collider* c = ref.Get(); c && !contains(scratch_, c)) OnShieldAreaExit(*c, step);
    for (const engine::Ref<engine::Collider>& ref : scratch_) {
        engine::Collider* c = ref.Get();
        if (!c) continue;
        // inside_ still holds the last step's colliders here. A collider turned away on entering
        // is kept in it too, so it is not offered again until it has left.
        if (contains(inside_, c))
            OnShieldAreaStay(*c);
        else
            OnShieldAreaEnter(*c, step);
    }
    // The swap comes last, since both loops above compare against the old list.
    inside_.swap(scratch_);
}

bool ZBShieldZone::IsClient(const ZBTarget* target) const {
    return std::any_of(shieldClients.begin(), shieldClients.end(),
                       [target](const engine::Ref<ZBTarget>& r) { return r.Get() == target; });
}

// A zone without a shieldOwner skips the defending check and goes by layer, faction and target
// type alone.
void ZBShieldZone::OnShieldAreaEnter(engine::Collider& other, ZBStep& step) {
    // A bearer lends its shield only while it holds a cannon's line over its own ground.
    if (const ZBPawnShieldOwnerController* owner = shieldOwner.Get())
        if (!owner->isOnDefendingMode || !owner->canDefendOwnGroundOnDA) return;
    if (!InMask(layersToShield, other.gameObject()->layer) || !gameObject()->activeInHierarchy()) return;
    ZBTarget* target = TargetOf(other, step.pawns);
    if (!target) return;
    if (target == shieldToGive.shieldGiver.Get() && !giverCanGetShield) return;
    if (target->GetFaction() != shieldFaction || target->targetType != ZBTargetType::Pawn) return;
    // A pawn with several colliders in the area enters once for each, but is listed once.
    if (IsClient(target)) return;
    shieldClients.emplace_back(target);
    target->GiveNewShield(this);
    amountSpaceToEachPawn = 1.0f;
}

void ZBShieldZone::OnShieldAreaStay(engine::Collider& other) {
    if (!InMask(layersToShield, other.gameObject()->layer) || !alignShieldToZoneForward) return;
    // The shield is shared, so this turns it for all clients at once. With nothing staying in the
    // area it keeps its last direction.
    shieldToGive.currShieldDirection = transform()->forward();
}

void ZBShieldZone::OnShieldAreaExit(engine::Collider& other, ZBStep& step) {
    if (!InMask(layersToShield, other.gameObject()->layer)) return;
    ZBTarget* target = TargetOf(other, step.pawns);
    if (!target || !IsClient(target)) return;
    target->RemoveShield();
    std::erase_if(shieldClients, [target](const engine::Ref<ZBTarget>& r) { return r.Get() == target; });
    // When one of three clients leaves, two remain and the factor is 0; when the next leaves, it
    // is back to 1.
    amountSpaceToEachPawn = shieldClients.size() < 2 ? 1.0f : 0.0f;
}

int ZBShieldZone::GetShieldClientsIdx(const ZBTarget* target) const {
    for (size_t i = 0; i < shieldClients.size(); ++i)
        if (shieldClients[i].Get() == target) return static_cast<int>(i);
    return 0;
}

void ZBShieldZone::RemoveAllClients() {
    for (const engine::Ref<ZBTarget>& ref : shieldClients)
        if (ZBTarget* client = ref.Get()) client->RemoveShield();
    shieldClients.clear();
}

void ZBShieldZone::ActiveZone() {
    gameObject()->SetActive(true);
    isActive = true;
}

void ZBShieldZone::DeactiveZone() {
    RemoveAllClients();
    gameObject()->SetActive(false);
    isActive = false;
}

void ZBShieldZone::Restart() {
    // The cone keeps its current direction and angle, since only Init copies them from the
    // definition.
    RemoveAllClients();
    inside_.clear();
}

void ZBShieldZone::OnDisable() {
    RemoveAllClients();
    inside_.clear();
    initialized = false;
}

void ZBShieldZone::OnDestroy() {
    RemoveAllClients();
    ZBTarget* giver = shieldToGive.shieldGiver.Get();
    const ZBLifeController* life = giver ? giver->lifeController.Get() : nullptr;
    // shieldToGive is a member, so its address dies with the zone. The comparison leaves alone a
    // shield the giver has since taken from elsewhere.
    if (life && life->activeShields == &shieldToGive) giver->RemoveShield();
}
