#pragma once

class HashChain;

// What one fixed step did to the world outside the simulation: claims and rewards for the
// profile, hits and deaths for the looks, sound cues, camera shakes, HUD changes, quest and
// analytics progress. The step only appends; the level root and the frame side read the
// lists after the step, in the order they were written.
struct ZBStepEvents {
    void Clear() {}

    // Folds every list into the run's chain, in order, so a replay that raised other events
    // does not replay.
    void Hash(HashChain& chain) const;
};
