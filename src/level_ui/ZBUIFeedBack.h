#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"

// The HUD's damage flash: the animator's object shows for timeAnim seconds; a hit during a
// flash adds nothing.
class ZBUIFeedBack : public engine::Script {
    ZB_TYPE(ZBUIFeedBack, engine::Script)
public:
    engine::Ref<engine::Animator> animFeed;  // its object is the flash
    float timeAnim = 0.25f;                  // scaled seconds
    engine::RoutineHandle rutineFeedBack;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void FeedReceiveDamage();
    bool IsFlashing() const { return rutineFeedBack.IsRunning(); }

private:
    void SetFlashVisible(bool visible);
    engine::Routine RutineFeedBackDamage();
};
