#pragma once

#include <optional>
#include <vector>

// Claimed star-road prizes by prize index; an index past the end is not claimed.
struct ZBPlayerStarRoadProgress {
    std::optional<std::vector<bool>> claimed;

    bool IsPrizeClaimed(int prizeIndex) const;
    void SetPrizeClaimed(int prizeIndex);
};
