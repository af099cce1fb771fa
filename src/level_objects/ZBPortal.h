#pragma once

#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "level_objects/ZBPortalVFX.h"
#include "pawns/PawnsFwd.h"

class ZBAudioController;

// One end of a connected pair. Whatever stands in an open entrance while the round runs is
// moved at once to the exit, its velocities turned by the pair's relative pose; a pawn walks on
// to the exit's next goal. An entrance may be closed by a breakable lid.
class ZBPortal : public engine::Script {
    ZB_TYPE(ZBPortal, engine::Script)
public:
    bool isEntrance = false;
    engine::Ref<ZBPortalVFX> vfx;
    bool hasLid = false;
    engine::Ref<ZBTarget> lidTarget;
    engine::Ref<ZBLifeController> lidLifeController;
    engine::Ref<ZBTargetVolume> thisGoal;
    // Its contact finder reports what stands inside; its collider is off while the lid lives.
    engine::Ref<ZBTarget> target;
    engine::Ref<ZBPortal> connectedPortal;
    engine::Ref<ZBTargetVolume> goalAfterThisOne;  // on an exit: where pawns walk on to
    engine::Ref<ZBAudioController> entrancePortalAudio;
    bool breakedLid = false;                     // broken, or none
    std::vector<ZBTarget*> frameEnteredTargets;  // scratch, refilled every step

    void Fields(engine::FieldVisitor& v) override;

    // Level load and every round start: the lid closes again.
    void Init();
    void FixedTick(ZBStep& step);
    // Opening with effects (state false, waitParticlesEnd true) hides the lid once its death
    // effects have played out; anything else is immediate.
    void SetActiveLid(bool state, bool waitParticlesEnd);
    // A previous partner keeps its own link.
    void SetConnectedPortal(ZBPortal* newPartner);
    bool LidAlive() const;

private:
    engine::Routine WaitAndDeactivateLid();
    void ShowLidTarget(bool state);
};
