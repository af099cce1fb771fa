#pragma once

#include "board/ZBTileNeighbors.h"

namespace zbtest {

// Eight side slots in the order FL F FR L R BL B BR: 'o' occupied, '.' empty, '-' ignored.
inline ZBTileNeighbors Pattern(const char* slots) {
    using N = ZBNeighborsDir;
    static constexpr N order[] = {N::FrontLeft, N::Front,    N::FrontRight, N::Left,
                                  N::Right,     N::BackLeft, N::Back,       N::BackRight};
    ZBTileNeighbors p;
    for (int i = 0; i < 8; ++i)
        p.SetState(order[i], slots[i] == 'o'   ? NeigborState::Ocuppied
                             : slots[i] == '-' ? NeigborState::Ignore
                                               : NeigborState::Empty);
    return p;
}

}  // namespace zbtest
