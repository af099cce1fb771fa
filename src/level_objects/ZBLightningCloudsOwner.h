#pragma once

#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/ZBLightningCloudHazard.h"
#include "pawns/ZBTarget.h"

// The carrier of a lightning cloud: a lightning-rod pawn or a fixed socket on the board. The
// cloud hangs over it, and its danger tiles follow a walking carrier.
class ZBLightningCloudsOwner : public engine::Script {
    ZB_TYPE(ZBLightningCloudsOwner, engine::Script)
public:
    engine::Ref<ZBLightningCloudHazard> originalClouds;
    engine::Ref<ZBLightningCloudHazard> currClouds;
    engine::Ref<ZBTarget> thisTarget;
    bool shouldHideStaff = true;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBTarget* owner);
    // Ticked by the carrier pawn's step; sockets are not ticked.
    void FixedTick(ZBStep& step);
    void SetClouds(ZBLightningCloudHazard* newClouds);
    void SetPosition();

private:
    engine::Routine RegatherAfterStart(ZBLightningCloudHazard* clouds);
    engine::RoutineHandle regather_;
};
