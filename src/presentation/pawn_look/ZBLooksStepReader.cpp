/*
 * Turns the looks recorded during a step into effects on the objects they name. Read takes a whole
 * step's events, first the damage flashes and then the looks in their recorded order, and hands
 * each look to Play, which picks the effect by kind. The initializers at the end hook both in:
 * Read as a reader of frame events, Play as the handler for looks played at once. A look whose
 * object or needed component is absent has no effect.
 */
#include "presentation/pawn_look/ZBLooksStepReader.h"

#include "core/ZBStepLooks.h"
#include "engine/core/GameObject.h"
#include "core/ZBStepLevel.h"
#include "engine/core/Transform.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "presentation/animation/FootprintController.h"
#include "pawns/ZBPawn.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/animation/ZBAnimPlayerController.h"
#include "presentation/effects/FreezeRayFXController.h"
#include "presentation/effects/ZBFbxSelector.h"
#include "presentation/effects/ZBHitVfx.h"
#include "presentation/effects/ZBManagePropertysBlocks.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "presentation/pawn_look/ZBPowerUpLooks.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "level/ZBFrameEventReaders.h"

void ZBLooksStepReader::Read(const ZBStepEvents& events) {
    for (const ZBStepHit& hit : events.hits) {
        // A hit without a pawn, or a pawn without a controller or puppet, carries null down this
        // chain and flashes nothing.
        const ZBPawn* pawn = hit.flashPawn.Get();
        const ZBAnimController* anim = pawn ? ZBAnimController::Of(*pawn) : nullptr;
        if (ZBPawnPuppet* puppet = anim ? anim->_puppet.Get() : nullptr) puppet->FeedBackFlashDamage();
    }
    for (const ZBStepLook& look : events.looks) Play(look);
}

void ZBLooksStepReader::Play(const ZBStepLook& look) {
    const engine::GameObject* object = look.object.Get();
    if (!object) return;
    switch (look.kind) {
        case ZBStepLook::Kind::FreezeRay:
            // Shooting needs both a ray at or below the object and a target that still resolves.
            if (FreezeRayFXController* ray = object->GetComponentInChildren<FreezeRayFXController>(true))
                if (engine::Transform* target = look.target.Get()) ray->Shoot(target, look.range);
            break;
        case ZBStepLook::Kind::FogClears:
            // The markers are only flagged here; none is destroyed or restarted.
            if (const ZBDetectionArea* area = object->GetComponent<ZBDetectionArea>())
                for (const engine::Ref<ZBDetectionAreaVfx>& ref : area->templatesInstantiatedOnTopOfTiles)
                    if (const ZBDetectionAreaVfx* marker = ref.Get())
                        if (ZBFbxSelector* prop = marker->GetComponentInChildren<ZBFbxSelector>(true))
                            prop->disappear = true;
            break;
        case ZBStepLook::Kind::Frozen:
        case ZBStepLook::Kind::Thawed:
            if (ZBFreezeAnimaiton* anims = object->GetComponent<ZBFreezeAnimaiton>()) {
                if (look.kind == ZBStepLook::Kind::Frozen)
                    anims->Freeze();
                else
                    anims->UnFreeze();
            }
            break;
        case ZBStepLook::Kind::SpellTakenOff:
            // A pawn made without its look has none to start over.
            if (const ZBPawn* pawn = object->GetComponent<ZBPawn>())
                if (const ZBAnimController* anim = ZBAnimController::Of(*pawn))
                    if (ZBAnimPlayerController* player = anim->_animator.Get()) player->Init(true);
            break;
        case ZBStepLook::Kind::MarkersSetUp:
        case ZBStepLook::Kind::MarkersRestarted:
            // The kind is passed on because set-up and restart walk the same markers and differ in
            // the call made on each.
            if (ZBDetectionArea* area = object->GetComponent<ZBDetectionArea>()) MarkersOf(*area, look.kind);
            break;
        case ZBStepLook::Kind::HitEffectsSetUp:
        case ZBStepLook::Kind::HitEffects:
            if (const ZBPhysicsHazard* hazard = object->GetComponent<ZBPhysicsHazard>())
                if (ZBHitVfx* hits = hazard->hitBoulderVfx.Get()) {
                    if (look.kind == ZBStepLook::Kind::HitEffects) {
                        // The points and the elapsed time come from the event, so the effects
                        // advance by the step's own values rather than by the clock at the time of
                        // reading.
                        hits->Tick(look.points, look.deltaTime);
                    } else {
                        // A collision source that is already set is kept; otherwise the hazard's
                        // target supplies it before Init runs. Init receives null pools when the
                        // hazard has no level.
                        if (!hits->targetCollision)
                            if (const ZBTarget* target = hazard->thisTarget.Get())
                                hits->targetCollision = target->collisionsController;
                        hits->Init(hazard->stepLevel ? hazard->stepLevel->Pools() : nullptr);
                    }
                }
            break;
        case ZBStepLook::Kind::PowerUpsOn:
        case ZBStepLook::Kind::PowerUpsOff:
            if (ZBPawn* pawn = object->GetComponent<ZBPawn>()) {
                if (look.kind == ZBStepLook::Kind::PowerUpsOn)
                    ZBPowerUpLooks::On(*pawn, look.powerUps);
                else
                    ZBPowerUpLooks::Off(*pawn, look);
            }
            break;
    }
}

void ZBLooksStepReader::MarkersOf(ZBDetectionArea& area, ZBStepLook::Kind kind) {
    for (const engine::Ref<ZBDetectionAreaVfx>& ref : area.templatesInstantiatedOnTopOfTiles)
        if (const ZBDetectionAreaVfx* marker = ref.Get())
            if (ZBFbxSelector* prop = marker->GetComponentInChildren<ZBFbxSelector>(true)) {
                // A kind other than set-up means restart, so callers should pass one of the two
                // marker kinds.
                if (kind == ZBStepLook::Kind::MarkersSetUp)
                    prop->Init();
                else
                    prop->Restart();
            }
    // A restart ends here, since the turning block is initialized only at set-up. Below, the
    // parent's name just has to contain the word, so Cannon_2 matches while a lower-case cannon
    // does not.
    if (kind != ZBStepLook::Kind::MarkersSetUp) return;
    // A cannon's area turns its markers to the cannon's heading.
    if (const engine::Transform* parent = area.transform()->parent();
        parent && parent->gameObject()->name.find("Cannon") != std::string::npos)
        if (ZBManagePropertysBlocks* turn = area.gameObject()->GetComponentInParent<ZBManagePropertysBlocks>()) {
            // A block shared by several areas stays linked to the first one that reaches it, yet
            // Init runs again for each.
            if (!turn->detectionArea) turn->detectionArea = &area;
            turn->Init();
        }
}

namespace {
// These constants exist for the side effects of their initializers and are never read, hence
// maybe_unused. The second uses a comma expression: it assigns the handler, then yields true as
// the constant's value.
[[maybe_unused]] const bool kRegistered = ZBFrameEventReaders::Add(
    ZBFrameEventReaders::Looks, [](const ZBStepEvents& events, ZBGameManager&) { ZBLooksStepReader::Read(events); });
// Without a level root to read the step's events (a bare fixture), effects play at once.
[[maybe_unused]] const bool kPlaysNow = (ZBStepLooks::playNow = &ZBLooksStepReader::Play, true);
}  // namespace
