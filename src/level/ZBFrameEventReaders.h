#pragma once

#include "core/ZBStepEvents.h"

class ZBGameManager;

// The readers of the frame's step events. Most live on the floors above the level (looks,
// HUD, audio, camera, the spell bar), so each registers itself from its own file and the
// level root calls them without including them. They read in order of rank, whatever order
// the files' initialisers ran in.
class ZBFrameEventReaders {
public:
    using Reader = void (*)(const ZBStepEvents& events, ZBGameManager& root);

    // The ranks of the game's readers, lowest first.
    enum Rank : int { Looks = 10, PathArrows = 15, Hud = 20, Medals = 25, Audio = 30, Camera = 40, Analytics = 50, SpellReselect = 60 };

    // Returns true, so a file can register from a namespace-scope initialiser.
    static bool Add(int rank, Reader reader);
    static void ReadAll(const ZBStepEvents& events, ZBGameManager& root);
};
