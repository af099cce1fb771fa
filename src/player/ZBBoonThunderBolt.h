#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "player/PlayerFwd.h"

struct ZBStep;

// The thunderbolt boon's strike: a bolt, then a blast that kills or hides the target. One object
// in the level, aimed again by each strike. The kill changes the round, so its wait is counted
// in fixed steps (FixedTick); the effects only follow the phase the step left, once a frame.
class ZBBoonThunderBolt : public engine::Script {
    ZB_TYPE(ZBBoonThunderBolt, engine::Script)
public:
    static constexpr float kStepSeconds = 0.5f;

    // Where the strike is: Bolt from the aim, Blast from the kill, Fading once the taps are
    // free again (the blast still shows), Idle after.
    enum class Phase { Idle, Bolt, Blast, Fading };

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
    // One fixed step of the strike's wait: the kill half a second of steps after the aim.
    void FixedTick(const ZBStep& step);
    // A new round drops a strike still under way.
    void Restart();

    Phase phase() const { return phase_; }
    int stepsSinceAim() const { return steps_; }
    // Steps in one of the strike's half seconds at this step length (at least one).
    static int StepsPerWait(float stepSeconds);

    // The effects follow the phase.
    void Update() override;

private:
    void Aim();

    Phase phase_ = Phase::Idle;
    int steps_ = 0;
    engine::Vector3 at_;       // the target's position at the aim
    int aims_ = 0;
    Phase shown_ = Phase::Idle;  // the phase and aim the effects show
    int shownAims_ = 0;
};
