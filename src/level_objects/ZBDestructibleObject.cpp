/*
 * Runs a breakable board object from its first strike to its removal. OnGetDamage opens a strike:
 * it shuts canReceiveDamage, deals with a death, plays the sound and starts strikeTimer_; a later
 * FixedTick lets FinishStrike throw the pieces and show the effect. A death goes through
 * OnDeadDeactivate once, either from the strike or from FixedTick when the life ran out some other
 * way, and deactivated_ is the guard both share. Init and Restart refill the life and clear that
 * guard, using the references Awake collected.
 */
#include "level_objects/ZBDestructibleObject.h"

#include <algorithm>
#include <cmath>

#include "board/ZBBoardLevel.h"
#include "board/ZBBoardServices.h"
#include "board/ZBGround.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBStep.h"
#include "core/ZBStepSounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "core/ZBStepEvents.h"
#include "level_objects/ZBDestructibleVisual.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBPinata.h"
#include "pawns/ZBLifeController.h"

namespace {

constexpr float kGroundRay = 4.0f;  // from the object or a point down to its tile
constexpr float kChangeRadius = 8.0f;

void SetObjectActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

void ZBDestructibleObject::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, target);
    ZB_FIELD(v, thisTarget);
    ZB_FIELD(v, targetCollider);
    ZB_FIELD(v, floorCollider);
    ZB_FIELD(v, myOwnWall);
    ZB_FIELD(v, pinata);
    ZB_FIELD(v, dmagePercentageByHit);
    ZB_FIELD(v, strength);
    ZB_FIELD(v, forceSourceOffsetFromPivot);
    ZB_FIELD(v, anticipationTimeToDamage);
    ZB_FIELD(v, animationTimeToInterrupt);
    ZB_FIELD(v, vfxGoToDestroy);
    ZB_FIELD(v, vfxOnDestroyed);
    ZB_FIELD(v, vfxOnHit);
    ZB_DECLARED_FIELD(v, sfxOnDestroyed, ZBAudioController);
    ZB_DECLARED_FIELD(v, sfxOnHit, ZBAudioController);
    ZB_DECLARED_FIELD(v, camShake, ZBCamShakeTrigger);
    ZB_FIELD(v, pointsOfInterest);
}

void ZBDestructibleObject::Awake() {
    if (!thisTarget) thisTarget = GetComponent<ZBTarget>();
    // Its board is handed over by the registry at the level's start, or by its target's
    // registration.
    if (ZBTarget* t = thisTarget.Get()) {
        visual_ = t->GetComponent<ZBDestructibleVisual>();
        // The target ticks the look; one built in code may have awoken before the look was added.
        if (!t->destructible) t->destructible = visual_;
        hitPinata_ = t->GetComponent<ZBPinata>();
    }
    // The target's own pinata wins and the linked one is a fallback. OnGetDamage looks at the
    // target again to tell which of the two it holds.
    if (!hitPinata_) hitPinata_ = pinata.Get();
    groundHits_.resize(3);
}

ZBTileGroup* ZBDestructibleObject::GroundBelow(const engine::Vector3& position) {
    // Without a board there is no ground: currentGround stays null and the points of interest stay
    // hidden.
    return board ? ZBTilesUtils::RayCastHitTile(*board, position, engine::Vector3::down, kGroundRay, groundHits_, true)
                 : nullptr;
}

void ZBDestructibleObject::Init() {
    if (ZBTarget* t = thisTarget.Get())
        if (ZBLifeController* life = t->lifeController.Get()) life->Init(t);
    if (visual_) visual_->Init();
    strikeTimer_ = -1.0f;
    ShoudActivatePOIs(true);
    currentGround = GroundBelow(transform()->position());
    canReceiveDamage = true;
    deactivated_ = false;
    DeactivateVFXGoToDestroy();
}

void ZBDestructibleObject::Restart() {
    if (ZBTarget* t = thisTarget.Get())
        if (ZBLifeController* life = t->lifeController.Get()) life->Init(t);
    if (visual_) visual_->Init();
    strikeTimer_ = -1.0f;
    // Undoes OnDeadDeactivate, which switched these parts off and, without a breakable visual, the
    // whole look too. Init leaves both alone, so only Restart brings a dead object back.
    ShowParts(true);
    if (engine::Transform* tf = target.Get()) tf->gameObject()->SetActive(true);
    ShoudActivatePOIs(true);
    SetObjectActive(vfxOnDestroyed.Get(), false);
    SetObjectActive(vfxOnHit.Get(), false);
    canReceiveDamage = true;
    deactivated_ = false;
    // currTime and currentGround carry over on purpose.
}

void ZBDestructibleObject::ShowParts(bool show) {
    if (ZBGround* wall = myOwnWall.Get()) wall->gameObject()->SetActive(show);
    if (engine::Collider* c = targetCollider.Get()) c->gameObject()->SetActive(show);
    if (engine::Collider* c = floorCollider.Get()) c->gameObject()->SetActive(show);
}

bool ZBDestructibleObject::HazardTicksTarget(const ZBTarget& t) {
    const ZBPhysicsHazard* hazard = t.physicHazzard.Get();
    // The link must point back at this target and the hazard must be running. An inactive or
    // disabled hazard leaves the tick to FixedTick, so the life still advances.
    return hazard && hazard->thisTarget.Get() == &t && hazard->gameObject()->activeInHierarchy() && hazard->enabled();
}

void ZBDestructibleObject::FixedTick(ZBStep& step) {
    ZBTarget* t = thisTarget.Get();
    // A breakable hazard's target is ticked by its hazard; twice would run its life twice a step.
    if (t && !HazardTicksTarget(*t)) t->FixedTick(step);
    if (strikeTimer_ >= 0.0f) {
        strikeTimer_ += step.deltaTime;
        // With 0.2 seconds to wait and a step of 0.03, the seventh tick reaches 0.21 and finishes
        // the strike.
        if (strikeTimer_ >= anticipationTimeToDamage) FinishStrike();
    }
    if (!currentGround) currentGround = GroundBelow(transform()->position());
    Cooldown(step.deltaTime);
    const ZBLifeController* life = t ? t->lifeController.Get() : nullptr;
    if (life && life->IsDead() && !deactivated_) OnDeadDeactivate();
}

void ZBDestructibleObject::Cooldown(float deltaTime) {
    if (canReceiveDamage) return;
    currTime += deltaTime;
    if (currTime >= animationTimeToInterrupt) {
        canReceiveDamage = true;
        currTime = 0.0f;
    }
}

void ZBDestructibleObject::ShoudActivatePOIs(bool activate) {
    for (const auto& ref : pointsOfInterest) {
        ZBPointOfInterestForPawns* poi = ref.Get();
        if (!poi) continue;
        // Hiding skips the ray. Showing needs a tile under the point, so one that hangs past the
        // board stays off.
        const bool show = activate && GroundBelow(poi->transform()->position()) != nullptr;
        poi->gameObject()->SetActive(show);
    }
}

int ZBDestructibleObject::GetAmountOfDamage() const {
    const ZBTarget* t = thisTarget.Get();
    const ZBLifeController* life = t ? t->lifeController.Get() : nullptr;
    if (!life) return 1;
    // With 0.3 and 7 starting life, 2.1 floors to 2; with 3 starting life, 0.9 floors to 0 and is
    // raised to 1. The cap by currentLife comes last and wins, so an object with no life left
    // gives 0.
    const int amount = static_cast<int>(std::floor(dmagePercentageByHit * static_cast<float>(life->initialLifeMax)));
    return std::min(std::max(amount, 1), life->currentLife);
}

void ZBDestructibleObject::OnGetDamage() {
    DeactivateVFXGoToDestroy();
    canReceiveDamage = false;
    const ZBTarget* t = thisTarget.Get();
    const ZBLifeController* life = t ? t->lifeController.Get() : nullptr;
    // Read once before the calls below, so the removal, the sound and the hidden reward agree on
    // one outcome.
    const bool dead = life && life->IsDead();
    if (dead && !deactivated_) OnDeadDeactivate();
    ZBStepSounds::Play(stepLevel, dead ? sfxOnDestroyed : sfxOnHit);
    // What the object hid (a coin or a gem) comes out.
    if (ZBTarget* hider = thisTarget.Get(); dead && hider) hider->ShowStar();
    // The target's own pinata is answered by the target's hit; one linked here alone answers here.
    if (hitPinata_ && !(t && t->GetComponent<ZBPinata>()))
        hitPinata_->OnGetHit(anticipationTimeToDamage, transform()->position(),
                             life ? life->lastDamageReceivedFromObject.Get() : nullptr);
    strikeTimer_ = 0.0f;
    // An anticipation of 0 or less finishes here, without waiting for a tick.
    if (anticipationTimeToDamage <= 0.0f) FinishStrike();
}

void ZBDestructibleObject::FinishStrike() {
    // Back below 0 first, so FixedTick doesn't finish the same strike again.
    strikeTimer_ = -1.0f;
    if (visual_) visual_->Explosion(transform()->position() + forceSourceOffsetFromPivot, strength, dmagePercentageByHit);
    const ZBTarget* t = thisTarget.Get();
    const ZBLifeController* life = t ? t->lifeController.Get() : nullptr;
    // Death is read now, not when the strike landed: a life lost during the wait also shows the
    // destroyed effect.
    SetObjectActive((life && life->IsDead() ? vfxOnDestroyed : vfxOnHit).Get(), true);
    // The camera shakes after the step.
    if (stepLevel && camShake.IsAlive()) stepLevel->StepEvents().cameraShakes.push_back({camShake});
}

void ZBDestructibleObject::OnDamageGetPinataItem(int pawnsEnters) {
    ZBPinata* p = pinata.Get();
    const ZBTarget* t = thisTarget.Get();
    const ZBLifeController* life = t ? t->lifeController.Get() : nullptr;
    if (p) p->ShowPinataItem(pawnsEnters, transform()->position(), life ? life->lastDamageReceivedFromObject.Get() : nullptr);
}

void ZBDestructibleObject::OnDeadDeactivate() {
    // Set before the rest, so neither FixedTick nor OnGetDamage comes back here until Init or
    // Restart clears it.
    deactivated_ = true;
    ShowParts(false);
    // Without a breakable visual to shatter it, the whole look goes at once.
    if (engine::Transform* tf = target.Get(); tf && !visual_) tf->gameObject()->SetActive(false);
    for (const auto& ref : pointsOfInterest)
        if (ZBPointOfInterestForPawns* poi = ref.Get()) poi->gameObject()->SetActive(false);
    // The board and the path are told last, once the wall and colliders are already switched off,
    // so both calls meet the board without the object.
    if (board) ZBBoardServices::LevelChanged(*board, transform()->position(), kChangeRadius);
    if (stepLevel) stepLevel->RefreshSpawnToGoalPath();
}

void ZBDestructibleObject::ActivateVFXGoToDestroy() { SetObjectActive(vfxGoToDestroy.Get(), true); }
void ZBDestructibleObject::DeactivateVFXGoToDestroy() { SetObjectActive(vfxGoToDestroy.Get(), false); }
