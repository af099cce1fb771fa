#include "pawns/ZBPawnKnockback.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/ZBAttributeController.h"
#include "core/ZBStatsList.h"
#include "core/ZBStep.h"
#include "engine/debug/DebugGui.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBShieldInstance.h"

ZB_REGISTER_COMPONENT(ZBPawnKnockback);

namespace {

// A missing stat keeps the field: only a hand-made pawn without a preset lacks one.
void Read(const ZBAttributeController& attributes, std::string_view key, float& field) {
    attributes.ReadValue(key, field);
}

}  // namespace

void ZBPawnKnockback::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, knockbackComp);
    ZB_FIELD(v, directMovement);
    ZB_FIELD(v, ragdollResistance);
    ZB_FIELD(v, basePushForce);
    ZB_FIELD(v, debugKnockback);
}

void ZBPawnKnockback::CatchAllAttributesToLocalVariables(ZBAttributeController& attributes) {
    Read(attributes, ZBStatsList::PAWN_KNOCK_RECOVER_TIME, knockRecoverTime);
    Read(attributes, ZBStatsList::PAWN_KNOCK_RAGDOLL_RESISTANCE, ragdollResistance);
    // The pawn caches its stats before it inits its parts, so the link may not be taken yet.
    if (ZBKnockback* comp = OwnKnockback())
        Read(attributes, ZBStatsList::PAWN_KNOCKBACK_RESISTANCE, comp->knockbackResistance);
}

ZBKnockback* ZBPawnKnockback::OwnKnockback() {
    if (!knockbackComp) knockbackComp = GetComponent<ZBKnockback>();
    return knockbackComp.Get();
}

void ZBPawnKnockback::Init(ZBPawn* owner) {
    knocked = false;
    pawnOwner = owner;
    activeShields = nullptr;  // goes with the life controller's, which its Init clears
    if (ZBKnockback* comp = OwnKnockback()) {
        comp->Init();
        comp->AddUser(this);
    }
    currRagdollTimer = 0.0f;
}

void ZBPawnKnockback::FixedTick(ZBPawn& /*pawn*/, ZBStep& step) {
    knocked = currRagdollTimer > 0.0f;
    if (currRagdollTimer > 0.0f) {
        currRagdollTimer -= step.deltaTime;
        if (currRagdollTimer <= 0.0f) knocked = false;
    }
}

bool ZBPawnKnockback::OnReceiveKnockBack(ZBKnockbackInfo& info) {
    if (knocked) return false;  // one knock at a time: its ragdoll time is not extended
    if (info.knockAmount <= 0.0f && info.ragdollDuration <= 0.0f) return false;
    if (activeShields && !activeShields->CanReceiveKnockback(info.hitDir, info.sender.Get())) return false;
    const float extra = info.ragdollDuration - ragdollResistance;
    if (extra > 0.0f) {
        currRagdollTimer += extra;
        engine::Vector3 dir = info.hitDir;
        if (info.ignoreY) dir.y = 0.0f;
        // Not Vector3::normalized: its cut-off is far larger than the smallest normal float.
        pushForceDirection = engine::NormalizedOrZero(dir);
        const float f = basePushForce * info.knockAmount;
        pushForceMagnitude = engine::Vector3(f, f * info.yMultiplier, f);
    }
    if (extra > 0.0f && pawnOwner)
        pawnOwner->Cry(ZBStepSound::Voice::InAir);
    knocked = currRagdollTimer > 0.0f;
    // A knock pulls the pawn off the wall it climbs.
    if (knocked && pawnOwner)
        if (ZBPawnMovement* movement = pawnOwner->movement.Get()) movement->climbing = false;
    return false;
}

bool ZBPawnKnockback::OnSendKnockBack(ZBKnockbackInfo& /*knockbackInfo*/) { return true; }

void ZBPawnKnockback::GUIDebug() {
    debugKnockback = engine::DebugGui::Toggle(debugKnockback, "Show Knockback Info");
    if (!debugKnockback) return;
    char row[64];
    std::snprintf(row, sizeof row, "Knocked: (%.2f/%.2f)", currRagdollTimer, 0.0);
    engine::DebugGui::Label(row);
    engine::DebugGui::Label(std::to_string(currRagdollTimer));
}
