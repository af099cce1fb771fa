/*
 * Drives the exorcist's single discharge per reset. The step waits until the pawn is spooked or
 * marked as eaten, then calls the explosion's ExplodePawn, which calls back into ExplodePawn here
 * to leave the light zone; without an explosion the zone is left directly. Init has to come first,
 * since it sets the owner and arms the part.
 */
#include "pawns/ZBPawnExorcist.h"

#include "core/ZBAttributeController.h"
#include "core/ZBDebug.h"
#include "core/ZBStatsList.h"
#include "core/ZBStep.h"
#include "core/ZBStepLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "level_objects/ZBDangerousEnemy.h"
#include "level_objects/ZBSpookProtectZone.h"
#include "level_objects/ZBWater.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnExplotions.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"

namespace {
const ZBDebug logger = ZBDebug::New("ZBPawnExorcist");
}

void ZBPawnExorcist::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pawnExplotions);
    ZB_FIELD(v, radius);
}

ZBPawnExplotions* ZBPawnExorcist::Explosion() const {
    if (ZBPawnExplotions* own = pawnExplotions.Get()) return own;
    const ZBPawn* p = pawnOwner.Get();
    return p ? p->pawnExplotions.Get() : nullptr;
}

void ZBPawnExorcist::Init(ZBPawn* inOwner) {
    pawnOwner = inOwner;
    pawnIndex = inOwner ? inOwner->pawnIndex : -1;
    active = true;
    wasEaten = false;
    ghostController.Reset();
    leftZone_.Reset();
    // The pawn re-arms its own bomber part; a separate explosion is re-armed here.
    ZBPawnExplotions* own = pawnExplotions.Get();
    if (own && inOwner && own != inOwner->pawnExplotions.Get()) own->Init(inOwner);
    // Init does not clear the flag, so later resets stay quiet.
    if (!Explosion() && !reportedNoExplosion_) {
        reportedNoExplosion_ = true;
        logger.Error("the exorcist has no explosion (pawnExplotions): it only leaves its light", this);
    }
}

void ZBPawnExorcist::CatchAllAttributesToLocalVariables(ZBAttributeController& attributes) {
    attributes.ReadValue(ZBStatsList::PAWN_EXORCIST_RADIUS_LIGHTPROTECT, radius);
    ZBPawnExplotions* own = pawnExplotions.Get();
    const ZBPawn* p = pawnOwner.Get();
    // Same split as in Init: an explosion shared with the pawn is skipped here, and with no owner
    // yet it counts as separate.
    if (own && (!p || own != p->pawnExplotions.Get())) own->CatchAllAttributesToLocalVariables(attributes);
}

ZBSpookProtectZone* ZBPawnExorcist::LeftZone() const { return leftZone_.Get(); }

void ZBPawnExorcist::MarkEaten(ZBDangerousEnemy* ghost) {
    wasEaten = true;
    ghostController = ghost;
}

void ZBPawnExorcist::FixedTick(ZBStep& /*step*/) {
    const ZBPawn* p = pawnOwner.Get();
    if (!active || !p) return;
    if (p->pawnState != ZBPawnsState::Spooked && !wasEaten) return;
    // Once per life: the explosion decides (in water it does not go off, and no light is left).
    if (ZBPawnExplotions* explosion = Explosion())
        explosion->ExplodePawn();
    else if (!p->movement->currentWater)
        ExplodePawn();
    // Disarmed even when water stopped the blast, so walking out of the water later does not set
    // it off from here.
    active = false;
    if (wasEaten)
        if (ZBDangerousEnemy* ghost = ghostController.Get()) ghost->Restart();
}

void ZBPawnExorcist::ExplodePawn() {
    const ZBPawn* p = pawnOwner.Get();
    // The explosion can also go off from its own step, so this keeps one life to one zone; Init
    // drops the reference.
    if (!p || leftZone_) return;
    ZBStepLevel* level = p->manager ? p->manager->Level() : nullptr;
    ZBSpookProtectZone* zone = ZBSpookProtectZone::TakeFromPool(level);
    if (!zone) return;
    zone->transform()->SetPosition(p->physicPosition());
    zone->Init(p->thisTarget.Get(), radius);
    zone->gameObject()->SetActive(true);
    leftZone_ = zone;
}
