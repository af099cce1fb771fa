#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// Starts an idle animation after a random delay, so a row of the same widget does not move
// in step.
class ZBUIRadomAnim : public engine::Script {
    ZB_TYPE(ZBUIRadomAnim, engine::Script)
public:
    static constexpr float kMaxDelay = 2.0f;
    engine::Ref<engine::Animator> anim;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, anim); }

    void RamdonStartAnim();

protected:
    void Start() override;

private:
    engine::Routine WaitAndStart(float delay);
};
