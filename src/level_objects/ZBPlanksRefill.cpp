/*
 * Steps a plank pile from waiting, through takeable, to picked. Restart resets its target,
 * graphics and delay timer; FixedTick then counts the delay, searches the touching pawns for a
 * live builder and hands the first one to Pick. Pick grants the planks and tells the listeners,
 * after which FixedTick only times the pick effect, then kills the entity and deactivates the
 * object. Steps without a level or outside running time change nothing, so both timers count
 * running time only.
 */
#include "level_objects/ZBPlanksRefill.h"

#include <algorithm>
#include <string>

#include "core/iPlanksRefillUser.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/Validation.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnBuilder.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* go = object.Get()) go->SetActive(visible);
}

}  // namespace

void ZBPlanksRefill::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, lifeController);
    ZB_FIELD(v, targetComp);
    ZB_FIELD(v, collisionsComp);
    ZB_FIELD(v, planksToGive);
    ZB_FIELD(v, delayTimeBeforeEnable);
    ZB_FIELD(v, onCollect);
    ZB_FIELD(v, pickVfx);
    ZB_FIELD(v, idleVfx);
    ZB_FIELD(v, plankArt);
    ZB_FIELD(v, pickVfxDuration);
    ZB_FIELD(v, puzzleStepVfx);
}

void ZBPlanksRefill::Validate(engine::ValidationContext& ctx) {
    // A negative pile would take planks from the builders' stock.
    if (planksToGive < 0) {
        ctx.Reject("planksToGive", "must not be negative, got " + std::to_string(planksToGive));
        ctx.Restore("planksToGive", planksToGive);
    }
}

void ZBPlanksRefill::Awake() {
    // Objects built in code carry no editor-filled links.
    if (!targetComp) targetComp = GetComponent<ZBTarget>();
    // Only empty links are filled, so one set in level data wins over the component on this
    // object.
    if (!lifeController) lifeController = GetComponent<ZBLifeController>();
    if (!collisionsComp) collisionsComp = GetComponent<ZBTargetsCollisionsController>();
}

void ZBPlanksRefill::AddCallbackUser(iPlanksRefillUser* user) {
    // A null entry would crash the loop in Pick, and a duplicate would be told twice about one
    // pick.
    if (user && std::find(callbacksUsers.begin(), callbacksUsers.end(), user) == callbacksUsers.end())
        callbacksUsers.push_back(user);
}

void ZBPlanksRefill::Restart() {
    picked = false;
    if (ZBTarget* target = targetComp.Get()) target->Init();
    hittedPawns.clear();
    Show(idleVfx, true);
    Show(pickVfx, false);
    for (const auto& art : plankArt) Show(art, true);
    // Undoes the deactivation that ends the pick effect in FixedTick.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    timer = 0.0f;
}

void ZBPlanksRefill::PuzzleHighlight() { Show(puzzleStepVfx, true); }

void ZBPlanksRefill::SetTouchable(bool touchable) {
    if (ZBTargetsCollisionsController* c = collisionsComp.Get())
        if (engine::Collider* collider = c->thisCollider.Get()) collider->SetEnabled(touchable);
}

void ZBPlanksRefill::FixedTick(ZBStep& step) {
    if (!step.level || !step.Running()) return;
    ZBLifeController* life = lifeController.Get();
    if (picked) {
        pickVfxDurationTimer += step.deltaTime;
        if (pickVfxDurationTimer > pickVfxDuration) {
            if (life) life->KillEntity(ZBDamageFrom::Undefined, thisTarget.Get(), false, ZBDamageType::Normal);
            gameObject()->SetActive(false);
        }
        return;
    }
    if (ZBTarget* target = targetComp.Get()) target->FixedTick(step);
    if (life && life->IsDead()) return;
    // With a delay of 1 and steps of 0.25, three steps keep the collider off and return; the
    // fourth reaches 1, turns it on and searches for a builder at once. A delay of 0 skips this
    // block and leaves the collider as it was.
    if (timer < delayTimeBeforeEnable) {
        timer += step.deltaTime;
        if (timer < delayTimeBeforeEnable) {
            SetTouchable(false);
            return;
        }
        SetTouchable(true);
    }
    hittedPawns.clear();
    if (const ZBTargetsCollisionsController* c = collisionsComp.Get()) c->GetOnStayCollisions(hittedPawns);
    for (ZBPawn* pawn : hittedPawns)
        if (pawn->IsActiveAndAlive() && pawn->pawnType == ZBPawnType::PawnBuilder) {
            Pick(*pawn);
            return;  // one builder takes the whole pile
        }
}

void ZBPlanksRefill::Pick(ZBPawn& builder) {
    Show(idleVfx, false);
    for (const auto& art : plankArt) Show(art, false);
    thisTarget = builder.thisTarget.Get();
    picked = true;
    // Reset here and not in Restart, since this timer runs only after a pick.
    pickVfxDurationTimer = 0.0f;
    Show(pickVfx, true);
    // The planks are added before the event and the listeners run, so those already see the
    // refilled stock.
    if (ZBPawnBuilder* b = builder.buildBheaviour.Get()) b->AddPlanks(planksToGive);
    onCollect.Invoke();
    // The vector is walked directly, so a listener must not add or remove callback users from
    // inside OnPickUpPlanks.
    for (iPlanksRefillUser* user : callbacksUsers) user->OnPickUpPlanks();
}
