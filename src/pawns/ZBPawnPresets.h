#pragma once

class ZBAICaveman;
class ZBMovementPreset;
class ZBPresetAttackMelee;

// The bundled defaults a pawn's presets fall back on for the stats they do not list. The
// level root reads them once, as it joins its level, into its rules; the step reads them
// there. A pawn without a manager has none and keeps its presets' own numbers.
struct ZBPawnPresets {
    ZBMovementPreset* movement = nullptr;
    ZBPresetAttackMelee* melee = nullptr;
    ZBAICaveman* ai = nullptr;

    // The shipped defaults assets, each loaded once.
    static ZBPawnPresets Bundled();
};
