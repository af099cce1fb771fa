#pragma once

#include <cstdint>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Slab.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/IWaterCollision.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnDeathData.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBDamageTypes.h"
#include "core/ZBPawnType.h"

class ZBAudioDefinition;

// The health of anything that can die: pawns, breakable objects, physics hazards, shields.
// ReceiveDamage and KillEntity are the only ways damage enters the game; health is a whole
// number. The owner ticks it; death raises JustDied for the round recount and fills
// pawnDeathData for the death counters.
class ZBEnergyUI;

class ZBLifeController : public engine::Script, public IWaterCollisionEnter {
public:
    ZB_SLAB_ALLOCATED(ZBLifeController)
    ZB_TYPE(ZBLifeController, engine::Script)
public:
    engine::Ref<ZBTarget> ownerTarget;
    bool canDie = true;  // read by the round recount: a pawn that rebuilds itself counts as alive
    bool noInitLifeController = false;
    bool dead = false;
    bool hasInicialized = false;
    int32_t initialLifeMin = 100;
    int32_t initialLifeMax = 100;  // exclusive
    int32_t currentLife = 100;
    int32_t currentInitialLifeSelected = 100;  // the cap of regeneration and of the life bar
    float regenRate = 0.0f;                     // health per second
    float currentRegen = 0.0f;                  // fraction carried between steps
    float cooldownToStartRegen = -1.0f;         // seconds after the last damage; negative: never
    float currentRegenCooldown = 0.0f;
    float diyingTime = 1.0f;  // seconds dead before the post-death event
    float diyingTimer = 0.0f;
    // The rest of what every step reads, ahead of the event lists: a crowd's passes read these
    // for every pawn.
    bool timedLife = false;
    float lifespan = 8.0f;  // seconds
    float currentLifeTime = 0.0f;
    // JustDied and the damage flags stay up one extra step, so the round recount after the
    // pawn step sees a death that came after this controller's own tick.
    bool waitOneFrame = false;
    bool justReceivedDamage = false;
    bool justReceivedDamageByHit = false;
    bool JustDied = false;
    bool postDieTimeEnded = false;
    // The look of the shield this controller is the health of, found on its object by Init;
    // such a controller keeps its health across Inits until it dies or the round restarts.
    engine::Ref<ZBShieldGraphics> shieldGraphics;

    // The last damage, read by animation and abilities.
    ZBDamageFrom lastReceivedDamagedFromType = ZBDamageFrom::Undefined;
    ZBDamageType lastDamageTypeReceived = ZBDamageType::Normal;
    engine::Vector3 lastRecivedDamagedDirection{};
    int32_t lastDamageAmount = 0;  // as asked for, before shields
    // During a call the damage still to apply; afterwards what went beyond the health at death.
    int32_t remainingDamage = 0;
    engine::Ref<ZBTarget> lastDamageReceivedFromObject;

    engine::EventList OnStart;
    engine::EventList OnGetHitEvents;  // every damage that passes the shield
    engine::EventList OnDieEvents;
    engine::EventList OnPostDieTimeEnds;
    engine::EventList OnHitWaterEvents;

    engine::EventList OnDieDissolveEvent;

    // Goes off when this controller dies (breakable walls, barrels); re-armed by Init.
    engine::Ref<ZBExplosionBehaviour> explosionBehaviour;

    // The covering shield, owned by its zone; cleared when the shield leaves or breaks.
    ZBShieldInstance* activeShields = nullptr;

    PawnDeathData pawnDeathData;
    bool useEnergyBarNonPawns = false;
    engine::Ref<ZBEnergyUI> energyUI;  // the life bar over the owner, if it has one
    // A shield's knock when it takes a blow, pooled at this controller.
    std::vector<engine::Ref<ZBAudioDefinition>> hitShieldAudios;
    void TriggerShieldHitAudio();
    bool waitNextFrame = false;

    void Fields(engine::FieldVisitor& v) override;

    bool IsDead() const { return dead; }
    bool CheckIfJustDied() const { return JustDied; }
    // The level root as the step sees it: the owner pawn's registry's, else the one the
    // registry handed this life (a level object's). Null without a root.
    ZBStepLevel* Root() const;
    ZBStepLevel* stepLevel = nullptr;  // a level object's life: handed over by the registry

    void Init(ZBTarget* owner);
    // Whole numbers, truncated toward zero: a maximum health of 3.9 gives 3.
    void CacheAttributesToLocalVariables(const ZBAttributeController& attributes);
    void CatchAllAttributesToLocalVariables(ZBAttributeController& attributes) { CacheAttributesToLocalVariables(attributes); }
    void CacheAttributes(int32_t inInitialLifeMin, int32_t inInitialLifeMax, float inRegenRate,
                         float inCooldownToStartRegen);
    void FixedTick(ZBStep& step);

    // Returns the damage left over: 0 when the target survives or a shield took it all, the
    // damage beyond the remaining health when it dies. Nothing happens below 1 or when dead.
    int32_t ReceiveDamage(int32_t damageAmount, const engine::Vector3& damageDirection,
                          const engine::Vector3& damageOriginPos, ZBDamageFrom senderClass, ZBTarget* sender,
                          bool ignoreShields, bool ignoreShieldHitSound, ZBDamageType damageType,
                          bool omitFeedbackFlash);
    // The pawn attacks' form: the attacker's kind becomes the source, and the last-damage record
    // is written even when the damage is then refused.
    int32_t ReceiveDamage(int32_t damageAmount, const engine::Vector3& direction, const engine::Vector3& damageOriginPos,
                          ZBPawnType senderPawn, ZBTarget* sender, bool ignoreShields, ZBDamageType damageType);
    static ZBDamageFrom DamageFromPawnType(ZBPawnType senderPawn);

    // The whole current health as one damage, so a shield can still refuse it.
    void KillEntity(ZBDamageFrom senderClass, ZBTarget* sender, bool ignoreShields, ZBDamageType damageType,
                    bool omitFeedbackFlash = false);
    // As KillEntity, without the dying wait.
    void KillInmediatly(ZBDamageFrom senderClass, ZBTarget* sender, bool ignoreShields, ZBDamageType damageType,
                        bool omitFeedbackFlash = false);
    // Dead without a damage or death record and without OnDieEvents.
    void KillDissolve();
    void DeactiveSelf();
    void RegenLife(float deltaTime);
    // Called by the water this controller's collider enters.
    void OnEnterWater(ZBWater* water) override;

protected:
    void OnDisable() override;

private:
    ZBPawn* OwnerPawn() const;
    // Basic pawns never show a bar; other targets only when they ask for one.
    bool ShowsLifeBar() const;
    // A whole number in [initialLifeMin, initialLifeMax), initialLifeMin when the range is empty.
    int32_t DrawInitialLife();
    void FillPawnDeathData(ZBPawn& pawn, ZBDamageType damageType, ZBDamageFrom senderClass, ZBTarget* sender);
    // A hazard stopped by the bearer's own shield counts for the quests.
    void CountShieldBlockForQuests(ZBDamageFrom senderClass, const ZBTarget* sender) const;
    // ... and scores the bearer's spell.
    void ScoreShieldBlock(ZBDamageFrom senderClass, const ZBTarget* sender) const;

    // Set by the post-death event, cleared by Init: an owner that keeps ticking a dead
    // controller hears the event once per death, not every third step.
    bool postDieRaised_ = false;
};
