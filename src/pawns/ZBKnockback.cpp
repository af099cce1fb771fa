/*
 * Passes a push from one target to another through two rounds of vetoes. SendKnockback fills this
 * component's record, asks its own users and hands the values to the receiver's component, which
 * subtracts its resistance, asks its users and applies a force to its own target. Init has to run
 * before users register, since it empties their list.
 */
#include "pawns/ZBKnockback.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBTarget.h"

ZB_REGISTER_COMPONENT(ZBKnockback);

void ZBKnockback::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, thisTarget);
    ZB_FIELD(v, knockbackResistance);
}

void ZBKnockback::Init() {
    // Templates leave the link out: without it a push this sends has no sender to push from.
    if (!thisTarget) thisTarget = GetComponent<ZBTarget>();
    currKnockbackAmount = 0.0f;
    lastKnockbackSender.Reset();
    knockbackUsers.clear();
}

void ZBKnockback::AddUser(iZBKnockbackUser* user) {
    // A null or already registered user is skipped, so no user is asked twice about one push.
    if (user && std::find(knockbackUsers.begin(), knockbackUsers.end(), user) == knockbackUsers.end())
        knockbackUsers.push_back(user);
}

ZBKnockbackInfo& ZBKnockback::UpdateKnockInfo(ZBTarget* sender, const engine::Vector3& hitDir, float knockAmount,
                                              float ragdollDuration, bool ignoreY, float yMultiplier) {
    if (!knockInfo) knockInfo.emplace();
    knockInfo->sender = sender;
    knockInfo->hitDir = hitDir;
    knockInfo->knockAmount = knockAmount;
    knockInfo->ragdollDuration = ragdollDuration;
    knockInfo->ignoreY = ignoreY;
    knockInfo->yMultiplier = yMultiplier;
    return *knockInfo;
}

bool ZBKnockback::SendKnockback(ZBTarget* target, const engine::Vector3& hitDir, float knockAmount,
                                float ragdollDuration, bool ignoreY, float yMultiplier) {
    ZBKnockback* receiver = target ? target->knockback.Get() : nullptr;
    if (!receiver) return false;
    ZBKnockbackInfo& info = UpdateKnockInfo(thisTarget.Get(), hitDir, knockAmount, ragdollDuration, ignoreY, yMultiplier);
    // Users get the record by reference, so what one changes is seen by the next and is what gets
    // sent.
    for (iZBKnockbackUser* user : knockbackUsers)
        if (!user->OnSendKnockBack(info)) return false;
    // Copied out: a push to ourselves overwrites this very record on receipt.
    const ZBKnockbackInfo sent = info;
    receiver->ReceiveKnockback(sent.sender.Get(), sent.hitDir, sent.knockAmount, sent.ragdollDuration, sent.ignoreY,
                               sent.yMultiplier);
    return true;
}

void ZBKnockback::ReceiveKnockback(ZBTarget* sender, const engine::Vector3& hitDir, float knockAmount,
                                   float ragdollDuration, bool ignoreY, float yMultiplier) {
    if (knockAmount < knockbackResistance) return;  // an equal push passes, with nothing left
    ZBKnockbackInfo& info = UpdateKnockInfo(sender, hitDir, knockAmount, ragdollDuration, ignoreY, yMultiplier);
    // A push of 5 against a resistance of 3 leaves 2. This is fixed before the users are asked:
    // their change to knockAmount does not alter the force, while changes to hitDir, ignoreY or
    // yMultiplier do.
    currKnockbackAmount = knockAmount - knockbackResistance;
    for (iZBKnockbackUser* user : knockbackUsers)
        if (!user->OnReceiveKnockBack(info)) return;
    ZBTarget* from = info.sender.Get();
    // Read back from the record, so a user may have replaced the sender. A push without a sender
    // clears the previous one.
    lastKnockbackSender = from;
    if (!from) return;  // projectiles send without a sender: nothing to push from
    const float a = currKnockbackAmount;
    const engine::Vector3 d = info.hitDir;
    // With 2 left, a hit direction of (1, 0.5, 0) and a yMultiplier of 3, the force is (2, 3, 0);
    // ignoreY makes it (2, 0, 0).
    const engine::Vector3 force(d.x * a, info.ignoreY ? 0.0f : d.y * a * info.yMultiplier, d.z * a);
    if (ZBTarget* self = thisTarget.Get()) self->ApplyForce(force, from->GetPosition(), engine::ForceMode::Force);
}
