#include "board/ZBCrackedSurface.h"

ZB_REGISTER_COMPONENT(ZBCrackedSurface);

void ZBCrackedSurface::Init() {
    // Cracking comes with the board's cracked surfaces.
}
