/*
 * Keeps the life of a target, from its starting value through damage, regeneration and death to
 * the end of its dying time. Init starts a life, ReceiveDamage lowers it, and FixedTick advances
 * the timers and clears the short-lived flags that other code polls. A shield has a life
 * controller of its own, so a blocked hit runs through the same damage code there first and what
 * is left over comes back to the bearer. Bars, sounds and quest progress are queued as step events
 * on the level, and are skipped when no level can be reached.
 */
#include "pawns/ZBLifeController.h"

#include <cmath>

#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "core/SeededRandom.h"
#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBScoreType.h"
#include "core/ZBStatsList.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "core/ZBStepEvents.h"
#include "level_objects/ZBExplosionBehaviour.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMirrorBearer.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBShieldGraphics.h"
#include "pawns/ZBShieldInstance.h"
#include "pawns/ZBTarget.h"

ZB_REGISTER_COMPONENT(ZBLifeController);

namespace {

// A missing attribute keeps the field: only a hand-made pawn without a preset lacks one.
void ReadWhole(const ZBAttributeController& attributes, std::string_view key, float& field) {
    // GetAttribute logs a missing label as an error; here a missing one is normal.
    if (!attributes.HasAttribute(key)) return;
    // The fraction is dropped towards zero, so an attribute of 2.7 is stored as 2, for the
    // regeneration rate and cooldown too.
    if (const ZBAttribute* attribute = attributes.GetAttribute(key)) field = std::trunc(attribute->GetValue());
}

// The ground locomotion stood on, else the one before it.
ZBGround* GroundOf(const ZBPawnMovement& movement) {
    if (ZBGround* ground = movement.currentGroundObject.Get()) return ground;
    return movement.previousGroundObject.Get();
}

// Chooses the sources that raise justReceivedDamageByHit. Blows from pawns, water and burning
// ground count as damage but not as a hit.
bool CountsAsHit(ZBDamageFrom from) {
    return from == ZBDamageFrom::Hazard || from == ZBDamageFrom::Projectile || from == ZBDamageFrom::Spikes ||
           from == ZBDamageFrom::Roller;
}

}  // namespace

void ZBLifeController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, canDie);
    ZB_FIELD(v, noInitLifeController);
    ZB_FIELD(v, initialLifeMin);
    ZB_FIELD(v, initialLifeMax);
    ZB_FIELD(v, currentLife);
    ZB_FIELD(v, regenRate);
    ZB_FIELD(v, cooldownToStartRegen);
    ZB_FIELD(v, diyingTime);
    ZB_FIELD(v, OnStart);
    ZB_FIELD(v, OnGetHitEvents);
    ZB_FIELD(v, OnDieEvents);
    ZB_FIELD(v, OnPostDieTimeEnds);
    ZB_FIELD(v, OnHitWaterEvents);
    ZB_FIELD(v, timedLife);
    ZB_FIELD(v, lifespan);
    ZB_FIELD(v, OnDieDissolveEvent);
    ZB_FIELD(v, useEnergyBarNonPawns);
    ZB_DECLARED_FIELD(v, energyUI, ZBEnergyUI);
    ZB_DECLARED_FIELD(v, hitShieldAudios, ZBAudioDefinition);
    ZB_FIELD(v, explosionBehaviour);
}

// For a pawn the level comes through its manager alone: a pawn without one gives null even when
// stepLevel is set.
ZBStepLevel* ZBLifeController::Root() const {
    if (const ZBPawn* pawn = OwnerPawn()) return pawn->manager ? pawn->manager->Level() : nullptr;
    return stepLevel;
}

// Works only after Init has stored the owner target. The target's own link is tried first, then a
// pawn component beside it.
ZBPawn* ZBLifeController::OwnerPawn() const {
    ZBTarget* target = ownerTarget.Get();
    if (!target) return nullptr;
    if (ZBPawn* pawn = target->pawn.Get()) return pawn;
    return target->GetComponent<ZBPawn>();
}

// --- Life cycle ------------------------------------------------------------------------

int32_t ZBLifeController::DrawInitialLife() {
    if (initialLifeMax <= initialLifeMin) return initialLifeMin;  // no draw: nothing shifts
    // Starting health is play, so it comes from a generator a restart re-seeds: the owner
    // pawn's (re-seeded every life), else the level's; without a level, a fixed sequence.
    SeededRandom fallback;
    SeededRandom* rng = &fallback;
    if (ZBPawn* pawn = OwnerPawn())
        rng = &pawn->rng;
    else if (ZBStepLevel* root = Root())
        rng = &root->LevelRandom();
    // The top value is never drawn: 3 to 6 has a span of 3 and gives 3, 4 or 5. A draw at half the
    // 32-bit range gives (2^31 * 3) >> 32 = 1, so a life of 4. The subtraction is done in 64 bits
    // so that distant limits cannot overflow.
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(initialLifeMax) - initialLifeMin);
    return static_cast<int32_t>(initialLifeMin + static_cast<int64_t>((rng->NextUInt() * span) >> 32));
}

void ZBLifeController::Init(ZBTarget* owner) {
    // Looked up before the check below, which depends on it.
    shieldGraphics = GetComponent<ZBShieldGraphics>();
    // A life with shield graphics starts once and ignores further calls until hasInicialized is
    // cleared. Other lives start afresh on each call.
    if (noInitLifeController || (hasInicialized && shieldGraphics)) return;
    hasInicialized = true;
    // Must come before the draw of the starting life, which finds the pawn's generator or the
    // level through this link.
    ownerTarget = owner;
    lastDamageReceivedFromObject = nullptr;
    diyingTimer = 0.0f;
    lastReceivedDamagedFromType = ZBDamageFrom::Undefined;

    currentLife = DrawInitialLife();
    // The drawn value, not initialLifeMax, is where regeneration stops and what the life bar
    // treats as full.
    currentInitialLifeSelected = currentLife;

    dead = postDieTimeEnded = waitOneFrame = false;
    justReceivedDamage = justReceivedDamageByHit = JustDied = false;
    postDieRaised_ = false;
    currentRegenCooldown = currentRegen = currentLifeTime = 0.0f;
    activeShields = nullptr;

    // Raised after the counters and flags are reset, so listeners see the new life and not the
    // last one.
    OnStart.Invoke();
    // The bar is the HUD's: it starts again after the step, with the hits.
    if (energyUI.IsAlive())
        if (ZBStepLevel* root = Root())
            root->StepEvents().hits.push_back(ZBStepHit::BarReset(this, static_cast<float>(currentInitialLifeSelected)));
    // The explosion is reset here once it exists.
    if (ZBShieldGraphics* graphics = shieldGraphics.Get()) graphics->Init(static_cast<float>(currentLife));
    if (ZBExplosionBehaviour* blast = explosionBehaviour.Get()) blast->Init();
    // The shield graphics are reset here once they exist.
    pawnDeathData = PawnDeathData{};
}

// Has no effect on the current life; the new limits count from the next Init.
void ZBLifeController::CacheAttributesToLocalVariables(const ZBAttributeController& attributes) {
    float maxHealth = static_cast<float>(initialLifeMax);
    ReadWhole(attributes, ZBStatsList::PAWN_MAX_HEALTH, maxHealth);
    // Both limits become the same number, so DrawInitialLife returns it without a draw. When the
    // attribute is missing, the old maximum is used for both.
    initialLifeMin = initialLifeMax = static_cast<int32_t>(maxHealth);
    ReadWhole(attributes, ZBStatsList::PAWN_HEALTH_REGEN_RATE, regenRate);
    ReadWhole(attributes, ZBStatsList::PAWN_HEALTH_COOLDOWN_BEFORE_REGEN, cooldownToStartRegen);
}

// Takes the numbers as they are, fractions included, and leaves the current life alone.
void ZBLifeController::CacheAttributes(int32_t inInitialLifeMin, int32_t inInitialLifeMax, float inRegenRate,
                                       float inCooldownToStartRegen) {
    initialLifeMin = inInitialLifeMin;
    initialLifeMax = inInitialLifeMax;
    regenRate = inRegenRate;
    cooldownToStartRegen = inCooldownToStartRegen;
}

// Regeneration comes first and is not held up by the early returns below, which delay only the
// timers and the clearing of flags.
void ZBLifeController::FixedTick(ZBStep& step) {
    // A negative cooldown turns regeneration off here, while 0 lets it run from the first step.
    // ReceiveDamage sets the wait back to 0.
    if (cooldownToStartRegen >= 0.0f) {
        if (currentRegenCooldown < cooldownToStartRegen) currentRegenCooldown += step.deltaTime;
        if (currentRegenCooldown >= cooldownToStartRegen) RegenLife(step.deltaTime);
    }

    // Set by damage and death. Skipping one tick keeps JustDied and the damage flags up long
    // enough for code that runs later to read them; clearing them at once could hide a hit. The
    // dying timer and the lifespan also stand still for this tick.
    if (waitOneFrame) {
        waitOneFrame = false;
        return;
    }
    // Lowers the end-of-dying signal that DeactiveSelf raised, one tick after the wait it also
    // asked for.
    if (postDieTimeEnded) {
        JustDied = false;
        postDieTimeEnded = false;
        return;
    }
    if (dead) {
        if (diyingTimer < diyingTime) diyingTimer += step.deltaTime;
        // The life stays dead with its timer full, so without postDieRaised_ the end event would
        // be raised again and again.
        if (diyingTimer >= diyingTime && !postDieRaised_) DeactiveSelf();
    } else {
        currentLifeTime += step.deltaTime;
        if (timedLife && currentLifeTime > lifespan) KillDissolve();
    }
    // This clears a dissolve death's JustDied at once: the recount never counts a life that
    // ran out as a death.
    JustDied = false;
    justReceivedDamage = false;
    justReceivedDamageByHit = false;
    // Lets the next Init restart a life with shield graphics after a round reset.
    if (shieldGraphics && step.level && step.roundWasReset) hasInicialized = false;
}

void ZBLifeController::RegenLife(float deltaTime) {
    if (dead || currentLife >= currentInitialLifeSelected) return;
    // Life is a whole number, so fractions are saved up here. A rate of 2 with steps of 0.02
    // seconds adds 0.04 a step, which makes one point after about 25 steps; the remainder carries
    // over.
    currentRegen += regenRate * deltaTime;
    if (currentRegen >= 1.0f) {
        const float whole = std::floor(currentRegen);
        currentLife += static_cast<int32_t>(whole);
        currentRegen -= whole;
    }
}

// --- Damage and death ------------------------------------------------------------------

void ZBLifeController::CountShieldBlockForQuests(ZBDamageFrom senderClass, const ZBTarget* sender) const {
    // Queues quest progress for a shield block, but only when the sender's object carries a
    // physics hazard. A pawn's blow, water, a mirror bearer or a pawn with hidden scores adds
    // nothing.
    const ZBPawn* pawn = OwnerPawn();
    if (!pawn || pawn->mirrorBearer || senderClass == ZBDamageFrom::Water || pawn->hiddenUIScores() || !sender) return;
    const engine::GameObject* object = sender->gameObject();
    const ZBPhysicsHazard* hazard = object ? object->GetComponent<ZBPhysicsHazard>() : nullptr;
    if (!hazard) return;
    if (ZBStepLevel* root = Root())
        root->StepEvents().quests.emplace_back(ZBStepQuestProgress::Of(ZBStepQuestProgress::Kind::BlockedWithShield))
            .hazardType = static_cast<int32_t>(hazard->zbHazzardType);
}

void ZBLifeController::ScoreShieldBlock(ZBDamageFrom senderClass, const ZBTarget* sender) const {
    ZBPawn* pawn = OwnerPawn();
    if (!pawn || pawn->mirrorBearer || senderClass == ZBDamageFrom::Water || pawn->hiddenUIScores() || !sender) return;
    ZBStepLevel* root = Root();
    const int score = pawn->GetScoreSpell(ZBTypeSpells::ShieldBearer);
    // The popup appears only if the level accepts the score. Unlike the quest count, a sender of
    // any kind can score here.
    if (root && root->TryToScore(score, ZBScoreType::EspecialPawnAction, ZBTypeSpells::ShieldBearer, pawn->teamIdx))
        pawn->ShowAddScoreSpell(ZBTypeSpells::ShieldBearer, score);
}

// Returns the damage left over after the life is used up: 15 against a life of 10 returns 5, and a
// hit that is survived returns 0. The shield code below relies on this to know how much passes
// through.
int32_t ZBLifeController::ReceiveDamage(int32_t damageAmount, const engine::Vector3& damageDirection,
                                        const engine::Vector3& damageOriginPos, ZBDamageFrom senderClass,
                                        ZBTarget* sender, bool ignoreShields,
                                        bool ignoreShieldHitSound, ZBDamageType damageType,
                                        bool omitFeedbackFlash) {
    // Leaves before anything is recorded, so a dead target cannot die twice and a negative amount
    // cannot heal.
    if (damageAmount <= 0 || dead) return 0;
    remainingDamage = damageAmount;

    ZBShieldInstance* shield = activeShields;
    // The shield steps in only when CanReceiveDamage says that this direction and sender do not
    // get past it.
    if (!ignoreShields && shield && shield->shieldDefinition && !shield->CanReceiveDamage(damageDirection, sender)) {
        ZBLifeController* shieldLife = shield->shieldLife.Get();
        // A shield a zone lends to another pawn takes everything and records nothing.
        if (!shieldLife || shield->shieldGiver.Get() != ownerTarget.Get()) return 0;
        // The shield's own life takes the full blow, with ignoreShields true so that it does not
        // look for a shield in turn. A hit of 10 on a shield with 4 left returns 6, and a bearer
        // with 20 life then drops to 14.
        const int32_t overflow =
            shieldLife->ReceiveDamage(damageAmount, damageDirection, damageOriginPos, senderClass, sender, true, false,
                                      ZBDamageType::Normal, false);
        CountShieldBlockForQuests(senderClass, sender);
        ScoreShieldBlock(senderClass, sender);
        if (!ignoreShieldHitSound) shieldLife->TriggerShieldHitAudio();
        if (ZBStepLevel* root = Root())
            root->StepEvents().hits.push_back(ZBStepHit::OnShield(this, static_cast<float>(shieldLife->currentLife),
                                                                static_cast<float>(shieldLife->currentInitialLifeSelected),
                                                                static_cast<float>(damageAmount), OwnerPawn() != nullptr));
        if (overflow == 0) return 0;
        // The shield broke: it leaves this target, and the rest of the hit goes through.
        if (ZBTarget* owner = ownerTarget.Get()) owner->RemoveShield();
        activeShields = nullptr;
        remainingDamage = overflow;
    }

    // Copied because remainingDamage is rewritten below, while the hit event still needs the
    // amount taken from this life.
    const int32_t d = remainingDamage;
    currentLife -= d;
    currentRegenCooldown = 0.0f;
    lastReceivedDamagedFromType = senderClass;
    lastRecivedDamagedDirection = damageDirection;
    lastDamageTypeReceived = damageType;
    // The whole blow including the shield's share: 10 in the case above, although the life lost 6.
    lastDamageAmount = damageAmount;
    lastDamageReceivedFromObject = sender;
    justReceivedDamage = true;
    if (CountsAsHit(senderClass)) justReceivedDamageByHit = true;
    // Runs before the death check, so on a fatal hit listeners still find dead false and a life of
    // 0 or less.
    OnGetHitEvents.Invoke();
    if (ZBShieldGraphics* graphics = shieldGraphics.Get()) {
        ZBStepLevel* root = Root();
        graphics->ShieldGraphicsRefresh(static_cast<float>(currentLife), root ? root->Pools() : nullptr);
    }
    // Taken before the life is raised to 0, so a fatal hit can report a negative value: 10 life
    // hit for 15 reports -5.
    const float lifeAfterHit = static_cast<float>(currentLife);

    if (currentLife <= 0) {
        remainingDamage = -currentLife;
        currentLife = 0;
        // Filled before the explosion and the die event, so that both find the killer and the
        // ground already recorded.
        if (ZBPawn* pawn = OwnerPawn()) FillPawnDeathData(*pawn, damageType, senderClass, sender);
        JustDied = true;
        dead = true;
        if (ZBExplosionBehaviour* blast = explosionBehaviour.Get()) {
            const ZBPawn* senderPawn = sender ? sender->pawn.Get() : nullptr;
            blast->Explode(OwnerPawn(), senderClass, false,
                           senderPawn ? senderPawn->pawnType : ZBPawnType::Invalid);
        }
        OnDieEvents.Invoke();
    } else {
        remainingDamage = 0;
    }
    // The bar and the puppet's damage flash show it after the step.
    if (ZBStepLevel* root = Root())
        root->StepEvents().hits.push_back(ZBStepHit::OnLife(this, omitFeedbackFlash ? nullptr : OwnerPawn(), lifeAfterHit,
                                                          static_cast<float>(currentInitialLifeSelected),
                                                          static_cast<float>(d), ShowsLifeBar(), OwnerPawn() != nullptr));
    waitOneFrame = true;
    return remainingDamage;
}

// A pawn's bar depends on its type alone; useEnergyBarNonPawns matters only for targets without a
// pawn.
bool ZBLifeController::ShowsLifeBar() const {
    const ZBPawn* pawn = OwnerPawn();
    return pawn ? !pawn->IsBasicPawn() : useEnergyBarNonPawns;
}

void ZBLifeController::FillPawnDeathData(ZBPawn& pawn, ZBDamageType damageType, ZBDamageFrom senderClass,
                                         ZBTarget* sender) {
    pawnDeathData.damageType = damageType;
    pawnDeathData.senderClass = senderClass;
    pawnDeathData.killerTargetComp = sender;
    pawnDeathData.pawn = &pawn;
    pawnDeathData.killerObject = sender ? sender->gameObject() : nullptr;
    // With neither a current nor a previous ground, both the ground and its tile group are stored
    // as null.
    ZBGround* ground = GroundOf(*pawn.movement);
    pawnDeathData.groundOfDeath = ground;
    pawnDeathData.tileGroupOfDeath = ground ? ground->TileGroup() : nullptr;
}

ZBDamageFrom ZBLifeController::DamageFromPawnType(ZBPawnType senderPawn) {
    switch (senderPawn) {
        case ZBPawnType::PawnWarrior: return ZBDamageFrom::PawnWarrior;
        case ZBPawnType::PawnTank: return ZBDamageFrom::PawnTank;
        case ZBPawnType::PawnSpear: return ZBDamageFrom::PawnSpear;
        case ZBPawnType::PawnBow: return ZBDamageFrom::PawnBow;
        case ZBPawnType::PawnClimber: return ZBDamageFrom::PawnClimber;
        case ZBPawnType::PawnBuilder: return ZBDamageFrom::PawnBuilder;
        case ZBPawnType::PawnGloomBro: return ZBDamageFrom::PawnGloomBro;
        // The bomber's number is the climber's as a source, so a bomber's blow must not map
        // through it.
        default: return ZBDamageFrom::Undefined;
    }
}

int32_t ZBLifeController::ReceiveDamage(int32_t damageAmount, const engine::Vector3& direction,
                                        const engine::Vector3& damageOriginPos, ZBPawnType senderPawn,
                                        ZBTarget* sender, bool ignoreShields, ZBDamageType damageType) {
    const ZBDamageFrom from = DamageFromPawnType(senderPawn);
    // These three are written before the call, so they change even when a shield takes the whole
    // blow or the target is already dead.
    lastReceivedDamagedFromType = from;
    lastRecivedDamagedDirection = direction;
    lastDamageAmount = damageAmount;
    return ReceiveDamage(damageAmount, direction, damageOriginPos, from, sender, ignoreShields, false, damageType,
                         false);
}

void ZBLifeController::KillEntity(ZBDamageFrom senderClass, ZBTarget* sender, bool ignoreShields,
                                  ZBDamageType damageType, bool omitFeedbackFlash) {
    const engine::Vector3 origin = gameObject() ? transform()->position() : engine::Vector3::zero;
    // Deals exactly the life that is left, so nothing remains over. Unless ignoreShields is true,
    // a shield may still take the blow.
    ReceiveDamage(currentLife, engine::Vector3::up, origin, senderClass, sender, ignoreShields, false, damageType,
                  omitFeedbackFlash);
}

void ZBLifeController::KillInmediatly(ZBDamageFrom senderClass, ZBTarget* sender, bool ignoreShields,
                                      ZBDamageType damageType, bool omitFeedbackFlash) {
    KillEntity(senderClass, sender, ignoreShields, damageType, omitFeedbackFlash);
    // Fills the timer so that the end of dying does not wait out diyingTime. It comes on the
    // second tick, since the first is used up by waitOneFrame.
    diyingTimer = diyingTime;
}

// A death without a blow: the current life keeps its value, no death data is filled in, and
// neither the explosion nor OnDieEvents runs.
void ZBLifeController::KillDissolve() {
    if (dead) return;
    JustDied = true;
    dead = true;
    OnDieDissolveEvent.Invoke();
    waitOneFrame = true;
}

void ZBLifeController::DeactiveSelf() {
    // Allows the next Init to start a shield's life again.
    if (shieldGraphics) hasInicialized = false;
    postDieTimeEnded = true;
    waitOneFrame = true;
    postDieRaised_ = true;
    // Raised last, so a listener that calls Init gets a clean life; flags set after the event
    // would spoil the new one.
    OnPostDieTimeEnds.Invoke();
}

// Deals no damage itself; whatever water does to the target is up to the listeners.
void ZBLifeController::OnEnterWater(ZBWater* /*water*/) { OnHitWaterEvents.Invoke(); }

// Drops the short-lived signals so they are not read as new when the object returns. The dead flag
// and the dying timer stay.
void ZBLifeController::OnDisable() { JustDied = postDieTimeEnded = waitOneFrame = false; }

// Called on the shield's life, not the bearer's, so the sound is queued with the shield's own
// position.
void ZBLifeController::TriggerShieldHitAudio() {
    if (ZBStepLevel* root = Root())
        root->StepEvents().sounds.push_back(ZBStepSound::ShieldHitOf(this, transform()->position()));
}
