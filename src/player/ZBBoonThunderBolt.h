#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "player/PlayerFwd.h"

// The thunderbolt boon's strike: a bolt, then a blast that kills or hides the target. One object
// in the level, aimed again by each strike.
class ZBBoonThunderBolt : public engine::Script {
    ZB_TYPE(ZBBoonThunderBolt, engine::Script)
public:
    static constexpr float kStepSeconds = 0.5f;

    ZBBoonsManager* boonsManager = nullptr;
    engine::Ref<ZBLifeController> lifeTarget;
    engine::Ref<engine::Transform> hazard;
    engine::Ref<engine::GameObject> vfxThunder;
    engine::Ref<engine::GameObject> vfxExplotion;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, vfxThunder);
        ZB_FIELD(v, vfxExplotion);
    }

    void ActiveThunder(ZBBoonsManager* manager, ZBLifeController* life);
    void ActiveThunder(ZBBoonsManager* manager, engine::Transform* obj);

private:
    void Start();
    engine::Routine RutineVFXThunder();
    engine::Vector3 TargetPosition() const;

    engine::RoutineHandle routine_;
};
