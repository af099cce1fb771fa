#include "board/ZBBuilderPOIs.h"

ZB_REGISTER_COMPONENT(ZBBuilderPOIs);

void ZBBuilderPOIs::FixedTick() {
    // Build points come with the board's builder gaps.
}
