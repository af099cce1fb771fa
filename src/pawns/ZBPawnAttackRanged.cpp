/*
 * Runs one ranged attack at a time from a single signed clock, currentCooldown. Attack sets it to
 * minus the wind-up, and FixedTick adds the step time, throws when it reaches zero and ends the
 * attack once it exceeds the cooldown. ShootProjectile takes a copy from the projectile pool,
 * places it at the launch point, may shift the aim for a miss and sends it off with the velocity
 * from LaunchVelocity. The numbers are the serialized ones until ApplyProfileUpggradesToAttributes
 * replaces them from the preset. Attack does not test the distance, so a caller that cares asks
 * IsInAttackRange first.
 */
#include "pawns/ZBPawnAttackRanged.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/ZBDebug.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugDraw.h"
#include "engine/debug/DebugGui.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Validation.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPresetAttackRanged.h"
#include "pawns/ZBProjectile.h"
#include "pawns/ZBProjectileSystem.h"
#include "pawns/ZBTarget.h"

using engine::Vector3;

namespace {

const ZBDebug& Logger() {
    static const ZBDebug logger = ZBDebug::New("ZBPawnAttackRanged");
    return logger;
}

// Two decimals for the debug panel; snprintf cuts longer text to the buffer instead of overrunning
// it.
std::string RangedFixed2(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

void ZBPawnAttackRanged::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, preset);
    ZB_FIELD(v, detectionRange);
    ZB_FIELD(v, attackRange);
    ZB_FIELD(v, attackDamageBase);
    ZB_FIELD(v, attackCooldown);
    ZB_FIELD(v, colliderPawn);
    ZB_FIELD(v, attackWarmup);
    ZB_FIELD(v, knockback);
    ZB_FIELD(v, accuracy);
    ZB_FIELD(v, missRadius);
    ZB_FIELD(v, projectile);
}

void ZBPawnAttackRanged::Validate(engine::ValidationContext& ctx) {
    // The test is written as value >= 0 so that NaN fails it too and is rejected.
    auto notNegative = [&](const char* field, float& value) {
        if (value >= 0.0f) return;
        ctx.Reject(field, "must not be negative, got " + std::to_string(value));
        ctx.Restore(field, value);
    };
    // The square in detectionRangeSq would hide a wrong sign here: -5 and 5 both give 25.
    notNegative("detectionRange", detectionRange);
    notNegative("attackRange", attackRange);
    notNegative("attackCooldown", attackCooldown);
    // A negative wind-up would start the clock above zero, and FixedTick would go straight to the
    // cooldown without a throw.
    notNegative("attackWarmup", attackWarmup);
    notNegative("missRadius", missRadius);
}

const ZBPresetAttackRanged* ZBPawnAttackRanged::currentPreset() const { return preset.Get(); }

// Drops an attack in progress together with its target; the attack's tuned numbers are left as
// they are.
void ZBPawnAttackRanged::Init(ZBPawn* inOwner) {
    owner = inOwner;
    attacking = false;
    currentCooldown = 0.0f;
    currentTarget.Reset();
}

void ZBPawnAttackRanged::ApplyProfileUpggradesToAttributes(ZBPawn& /*pawn*/) {
    // No player upgrade reaches the ranged attack: only the preset's first level.
    if (const ZBPresetAttackRanged* p = preset.Get()) {
        attackDamageBase = p->damageLevels[0];
        attackRange = p->rangeLevels[0];
        attackCooldown = p->cooldownLevels[0];
        attackWarmup = p->warmupLevels[0];
        knockback = static_cast<float>(p->knockback[0]);
        accuracy = p->accuracy[0];
    }
    // Derived here even without a preset, so it has to be refreshed whenever detectionRange
    // changes.
    detectionRangeSq = detectionRange * detectionRange;
}

void ZBPawnAttackRanged::Attack(ZBPawn& /*from*/, ZBTarget* target) {
    // A call during the wind-up or the cooldown is ignored and the first target stays.
    if (attacking) return;
    currentTarget = target;
    attacking = true;
    currentCooldown = -attackWarmup;
}

void ZBPawnAttackRanged::FixedTick(ZBPawn& pawn, ZBStep& step) {
    if (!attacking) return;
    // Read before the clock advances, so exactly one step sees the change of sign and throws. With
    // a wind-up of 0.25 and steps of 0.125 the clock goes -0.25, -0.125, 0 and the second step
    // throws. Any excess over zero already counts towards the cooldown.
    const bool warmingUp = currentCooldown < 0.0f;
    currentCooldown += step.deltaTime;
    if (warmingUp) {
        if (currentCooldown >= 0.0f && step.projectiles) ShootProjectile(pawn, currentTarget.Get(), *step.projectiles);
        return;
    }
    // The cooldown runs its full length even when ShootProjectile returned null.
    if (currentCooldown > attackCooldown) {
        attacking = false;
        currentTarget.Reset();
    }
}

Vector3 ZBPawnAttackRanged::LaunchVelocity(const Vector3& from, const Vector3& aim) {
    const float h = aim.y - from.y;
    const Vector3 horizontal(aim.x - from.x, 0.0f, aim.z - from.z);
    const float d = horizontal.magnitude();
    // Straight above or below: no arc reaches it, so the throw only drops.
    if (!(d > 0.0f)) return Vector3::zero;
    // Solves the ballistic arc for its speed at a fixed angle: v * v = g * d / (2 * cos² * (tan -
    // h / d)). For a level target 10 away with gravity 9.81, theta is 25 degrees, the denominator
    // about 0.766 and v about 11.3.
    const float theta = (engine::Mathf::Atan(h / d) * engine::Mathf::Rad2Deg + diff) * engine::Mathf::Deg2Rad;
    const float g = -engine::Physics::gravity.y;
    const float cosTheta = std::cos(theta);
    const float denominator = std::fabs(2.0f * cosTheta * cosTheta * (std::tan(theta) - h / d));
    const float v = std::sqrt(g * d / denominator);
    const Vector3 dir = horizontal / d;
    return Vector3(v * cosTheta * dir.x, v * std::sin(theta), v * cosTheta * dir.z);
}

ZBProjectile* ZBPawnAttackRanged::ShootProjectile(ZBPawn& from, ZBTarget* to, ZBProjectileSystem& projectiles) {
    const ZBProjectile* shape = projectile.Get();
    if (!shape) {
        Logger().Error("There's not current projectile, call SpawnProjectile() before", this);
        return nullptr;
    }
    // A target destroyed during the wind-up leaves nothing to aim at.
    if (!to) return nullptr;
    ZBProjectile* thrown = projectiles.GetProjectileFrom(shape);
    if (!thrown) {
        Logger().Error("the projectile pool could not copy " + shape->gameObject()->name, this);
        return nullptr;
    }
    // The shape's local position is turned with the pawn, so the launch point stays on the same
    // side of it whichever way it faces.
    const Vector3 launch = from.physicPosition() + from.transform()->rotation() * shape->transform()->localPosition();
    // Detached first, so that the position and rotation set next are not tied to a parent that
    // moves.
    thrown->transform()->SetParent(nullptr);
    thrown->transform()->SetPosition(launch);
    thrown->transform()->SetRotation(shape->transform()->rotation());
    thrown->pawnAttackRanged = this;
    thrown->startPosition = launch;
    thrown->damage = attackDamageBase;
    thrown->knockback = knockback;

    // The miss draw comes from the pawn's own generator so that a round and its restart replay.
    Vector3 aim = to->GetPosition();
    // An exact throw takes one draw and a miss three, so adding, dropping or reordering draws
    // changes every later result of this generator.
    if (from.rng.NextFloat() > accuracy) {
        const float angle = from.rng.NextFloat() * 2.0f * engine::Mathf::PI;
        // The square root spreads misses evenly over the disc instead of crowding its centre: a
        // draw of 0.25 with missRadius 2 lands 1 away.
        const float r = std::sqrt(from.rng.NextFloat()) * missRadius;
        aim.x += std::cos(angle) * r;
        aim.z += std::sin(angle) * r;
    }
    thrown->Shoot(LaunchVelocity(from.physicPosition(), aim));
    return thrown;
}

bool ZBPawnAttackRanged::IsInAttackRange(const ZBPawn& from, const ZBTarget* target) const {
    const ZBPawn* other = target ? target->pawn.Get() : nullptr;
    if (!other) return false;
    // Measured between centres in three dimensions, with both radii added: range 1 and two radii
    // of 0.5 reach 2, and the squares are compared to avoid a root.
    const float reach = attackRange + from.radius + other->radius;
    return (other->physicPosition() - from.physicPosition()).sqrMagnitude() <= reach * reach;
}

void ZBPawnAttackRanged::GUIDebug() const {
    using engine::DebugGui;
    DebugGui::Label("Attack Ranged");
    DebugGui::Label(attacking ? "attacking" : "not attacking");
    DebugGui::Label("Range " + std::to_string(attackRange));
    DebugGui::Label("Damage " + std::to_string(attackDamageBase));
    DebugGui::Label("Warmup " + std::to_string(attackWarmup));
    DebugGui::Label("Cooldown " + std::to_string(attackCooldown));
    if (currentCooldown < 0.0f)
        DebugGui::Label("Warmup: " + RangedFixed2(-currentCooldown) + "/" + RangedFixed2(attackWarmup));
    else
        DebugGui::Label("Cooldown: " + RangedFixed2(currentCooldown) + "/" + RangedFixed2(attackCooldown));
    // Progress from 0 to 1 over the wind-up: -0.05 of 0.2 shows 0.75. It keeps growing past 1
    // during the cooldown.
    DebugGui::Label("warmup: " + std::to_string(currentCooldown / attackWarmup + 1.0f));
    DebugGui::Label("cooldown: " + std::to_string(currentCooldown / attackCooldown));
    DebugGui::Label("Knockback: " + std::to_string(knockback));
}

// The target's radius is not included, so a target is in range once its own sphere touches this
// one.
void ZBPawnAttackRanged::DrawDebugSelected(const ZBPawn& pawn) const {
    engine::DebugDraw::WireSphere(pawn.physicPosition(), pawn.radius + attackRange, engine::Color::red);
}
