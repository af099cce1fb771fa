/*
 * Runs one pickup through its round: prepared by Init or Restart, perhaps revealed by Show, then
 * claimed from FixedTick on touch. Claim plays the effects at once but only queues the payment or
 * the gem record in the level's step events. isActive gates both touching and revealing, while
 * isClaimed keeps a second claim from paying again. Init has to run before Restart, which puts
 * back the pose recorded there.
 */
#include "level_objects/ZBCollectibleInGameCoin.h"

#include <algorithm>
#include <string>

#include "core/ZBStep.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/Validation.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSet.h"
#include "core/ZBStepEvents.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "core/CurrencyTypes.h"

ZB_REGISTER_METHOD(ZBCollectibleInGameCoin, Show);

namespace {

using engine::ui::SetShown;

}  // namespace

void ZBCollectibleInGameCoin::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, mainObject);
    ZB_FIELD(v, targetComp);
    ZB_FIELD(v, anims);
    ZB_FIELD(v, graphicsArt);
    ZB_FIELD(v, otherVFX);
    ZB_FIELD(v, amountGemsNotice);
    ZB_FIELD(v, textAmountGemsNotice);
    ZB_FIELD(v, amountGemsNoticeDuration);
    ZB_FIELD(v, isCoin);
    ZB_FIELD(v, canBeReseted);
    ZB_FIELD(v, amountCoinsToEarn);
    ZB_FIELD(v, isVisibleBeforeCollect);
    ZB_FIELD(v, cinematicCamera);
    ZB_FIELD(v, collectedVFX);
    ZB_FIELD(v, delayBeforeAppear);
    ZB_FIELD(v, startVFX);
}

void ZBCollectibleInGameCoin::Validate(engine::ValidationContext& ctx) {
    // A negative amount would read as a price the player never agreed to.
    if (amountCoinsToEarn < 0) {
        ctx.Reject("amountCoinsToEarn", "must not be negative, got " + std::to_string(amountCoinsToEarn));
        ctx.Restore("amountCoinsToEarn", amountCoinsToEarn);
    }
}

void ZBCollectibleInGameCoin::Awake() {
    // Objects built in code carry no editor-filled links.
    if (!mainObject) mainObject = gameObject();
    // Has to come before the back link below, since it may be what fills targetComp.
    FindMissingLinks();
    // A coin trail finds its coins through their targets.
    if (ZBTarget* target = targetComp.Get(); target && !target->gameCoin) target->gameCoin = this;
}

void ZBCollectibleInGameCoin::FindMissingLinks() {
    if (!targetComp) targetComp = GetComponentInChildren<ZBTarget>(true);
    if (!anims) anims = GetComponentInChildren<engine::Animator>(true);
}

// Gives -1 when there is no target, which ResetRoundState reports for a gem.
int32_t ZBCollectibleInGameCoin::TargetId() const {
    const ZBTarget* target = targetComp.Get();
    return target ? target->targetId : -1;
}

// False for a coin, and also while no stepLevel has been handed over.
bool ZBCollectibleInGameCoin::AlreadyProgressCollected() const {
    return !isCoin && stepLevel && stepLevel->GemSaved(TargetId());
}

void ZBCollectibleInGameCoin::ActivateGraphics(bool active) {
    SetShown(graphicsArt, active);
    if (engine::Animator* a = anims.Get()) {
        a->ResetTrigger("Idle");
        a->SetTrigger("In");
    }
    for (const auto& vfx : otherVFX) SetShown(vfx, active);
}

// Hidden for the round; also not collectable when mainObject is not its own object.
void ZBCollectibleInGameCoin::Retire() {
    SetShown(mainObject, false);
    isActive = false;
}

// Rearms the pickup for a new round. A gem with a negative id is only logged; it stays active and
// can still be touched.
void ZBCollectibleInGameCoin::ResetRoundState() {
    if (!isCoin && TargetId() < 0)
        engine::Log::Warning("There is a gem object without target id:" + gameObject()->name, this);
    if (ZBTarget* target = targetComp.Get()) target->Init();
    isClaimed = false;
    isActive = true;
}

void ZBCollectibleInGameCoin::Init() {
    // A gem already saved leaves before its pose is recorded; Restart makes the same test before
    // it uses that pose.
    if (!isCoin && AlreadyProgressCollected()) {
        Retire();
        return;
    }
    FindMissingLinks();
    ResetRoundState();
    originalPos = transform()->position();
    originalRot = transform()->rotation();
    // Detached from the hierarchy, the camera is no longer moved or hidden along with this object.
    if (engine::GameObject* cam = cinematicCamera.Get()) cam->transform()->SetParent(nullptr);
    SetShown(amountGemsNotice, false);
    // A delayed reveal still waiting from before would otherwise show the art after it has been
    // hidden below.
    StopRoutine(rutineActive);
    rutineActive = {};
    revealStarted = false;
    ActivateGraphics(isVisibleBeforeCollect);
}

void ZBCollectibleInGameCoin::Restart() {
    // The level's Init has prepared the first round.
    if (stepLevel && stepLevel->RoundsPlayed() <= 1) return;
    // A coin without canBeReseted is retired from the second round on, whether or not it was
    // claimed in the first.
    if ((!isCoin && AlreadyProgressCollected()) || (isCoin && !canBeReseted)) {
        Retire();
        return;
    }
    ResetRoundState();
    if (engine::Animator* a = anims.Get()) {
        // Clears a pickup trigger that is still pending, so it cannot pull the animator out of
        // IdleAnim.
        a->ResetTrigger("PickedUp");
        if (a->isInitialized()) a->Play("IdleAnim");
    }
    transform()->SetPositionAndRotation(originalPos, originalRot);
    SetShown(amountGemsNotice, false);
    StopRoutine(rutineActive);
    rutineActive = {};
    revealStarted = false;
    ActivateGraphics(isVisibleBeforeCollect);
}

void ZBCollectibleInGameCoin::FixedTick(ZBStep& step) {
    if (!isActive || !step.level || !step.Running()) return;
    ZBTarget* target = targetComp.Get();
    if (!target) return;
    target->FixedTick(step);
    ZBLifeController* life = target->lifeController.Get();
    if (life && life->IsDead()) return;
    // Emptied on each pass because without a collisions controller nothing refills it, and the raw
    // pointers of an earlier step would be walked again.
    hittedPawns.clear();
    if (const ZBTargetsCollisionsController* c = target->collisionsController.Get())
        c->GetOnStayCollisions(hittedPawns);
    // Shown or not, a touch collects it: the art is only the player's hint.
    for (ZBPawn* pawn : hittedPawns) {
        // Dead, inactive and basic pawns are passed over without ending the search, so the first
        // qualifying pawn in list order takes the pickup.
        if (!pawn->IsActiveAndAlive() || pawn->IsBasicPawn()) continue;
        Claim();
        // The claim comes first and clears isActive, so later steps stop at the top of this method
        // until a reset. Returning here keeps a second pawn from being handled in the same step.
        if (life) life->KillEntity(ZBDamageFrom::CollisionPawn, pawn->thisTarget.Get(), false, ZBDamageType::Normal);
        return;
    }
}

// Only ResetRoundState lifts the isClaimed guard. The art is switched on even if it was never
// revealed, so that the pickup animation can be seen.
void ZBCollectibleInGameCoin::Claim() {
    if (isClaimed) return;
    isClaimed = true;
    isActive = false;
    ActivateGraphics(true);
    if (engine::Animator* a = anims.Get()) {
        a->ResetTrigger("Idle");
        a->SetTrigger("PickedUp");
    }
    if (engine::ParticleSystem* vfx = collectedVFX.Get()) vfx->Play();
    SetShown(cinematicCamera, true);
    // Coins and gems share this path: this call does nothing for a gem, and the two calls below do
    // nothing for a coin.
    GiveCurrencyType();
    if (HasLevelRecord()) {
        AddProgressCollected();
        ShowAmountGemsNotice();
    }
}

// The profile and the HUD hear of it after the step, from the root.
void ZBCollectibleInGameCoin::GiveCurrencyType() {
    // An amount of 5 queues one Currency claim of 5 and one bar shake; an amount of 0 queues
    // neither.
    if (!isCoin || amountCoinsToEarn <= 0) return;
    if (!stepLevel) return;
    const auto coins = static_cast<int32_t>(CurrencyTypes::Coins);
    stepLevel->StepEvents().claims.push_back({ZBStepClaim::Kind::Currency, coins, amountCoinsToEarn, TargetId()});
    stepLevel->StepEvents().hud.push_back(ZBStepHudChange::CurrencyBarShakeOf(coins));
}

void ZBCollectibleInGameCoin::AddProgressCollected() {
    // Skipping a gem that is already saved keeps it from being queued for the record again.
    if (isCoin || AlreadyProgressCollected() || !HasLevelRecord()) return;
    if (stepLevel) stepLevel->StepEvents().claims.push_back({ZBStepClaim::Kind::Gem, 0, 1, TargetId()});
}

void ZBCollectibleInGameCoin::ShowAmountGemsNotice() {
    // While a notice is running, another request is dropped rather than restarting it.
    if (isCoin || amountGemsNoticeRoutine.IsRunning()) return;
    amountGemsNoticeRoutine = StartRoutine(GemsNotice());
}

engine::Routine ZBCollectibleInGameCoin::GemsNotice() {
    // The totals are read after this wait, not at the claim, because the gem has only been queued
    // at that point. With 7 gems collected out of 30, the text reads 7/30.
    co_await engine::WaitForSeconds{kGemNoticeDelay};
    if (engine::ui::Text* text = textAmountGemsNotice.Get(); text && stepLevel)
        text->SetText(std::to_string(stepLevel->GemsCollectedInAllGame()) + "/" +
                      std::to_string(stepLevel->GemsInAllGame()));
    if (engine::GameObject* notice = amountGemsNotice.Get()) {
        notice->SetActive(true);
        if (const engine::Camera* cam = engine::Camera::main()) {
            const engine::Vector3 to = cam->transform()->position() - notice->transform()->position();
            // A notice exactly at the camera's position has no direction to face, so it keeps its
            // rotation.
            if (to.sqrMagnitude() > 0.0f)
                notice->transform()->SetRotation(engine::Quaternion::LookRotation(to.normalized()));
        }
    }
    co_await engine::WaitForSeconds{amountGemsNoticeDuration};
    SetShown(amountGemsNotice, false);
    amountGemsNoticeRoutine = {};
}

void ZBCollectibleInGameCoin::Show() {
    // revealStarted makes repeated calls harmless within a round, even with no delay, where no
    // routine handle would show that a reveal took place.
    if (revealStarted || isVisibleBeforeCollect || !isActive || AlreadyProgressCollected()) return;
    revealStarted = true;
    // With a delay of 0.3, startVFX plays at once and the art follows 0.3 seconds later. With 0,
    // the art appears within this call and startVFX is not played.
    if (delayBeforeAppear > 0.0f)
        rutineActive = StartRoutine(RevealAfterDelay());
    else
        ActivateGraphics(true);
}

engine::Routine ZBCollectibleInGameCoin::RevealAfterDelay() {
    if (engine::ParticleSystem* vfx = startVFX.Get()) vfx->Play();
    co_await engine::WaitForSeconds{delayBeforeAppear};
    ActivateGraphics(true);
}
