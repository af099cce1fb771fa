#include "board/ZBPlanksRefill.h"

ZB_REGISTER_COMPONENT(ZBPlanksRefill);

void ZBPlanksRefill::Init() {
    // Its planks come with the board's plank refills.
}

void ZBPlanksRefill::Restart() {
    // Its planks come with the board's plank refills.
}

void ZBPlanksRefill::FixedTick(float /*deltaTime*/) {
    // Picking up comes with the board's plank refills.
}
