#include "player/ZBPawnGoal.h"

ZB_REGISTER_COMPONENT(ZBPawnGoal);

void ZBPawnGoal::Init() {
    // Counting and hiding its fill levels comes with the pawn AI's goals.
}
