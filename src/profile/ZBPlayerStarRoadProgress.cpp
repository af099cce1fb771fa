/*
 * Keeps one claimed flag per prize in a list that does not exist until the first claim and then
 * grows to fit the highest index claimed.
 */
#include "profile/ZBPlayerStarRoadProgress.h"

#include "core/ZBDebug.h"

bool ZBPlayerStarRoadProgress::IsPrizeClaimed(int prizeIndex) const {
    if (prizeIndex < 0) {
        ZBDebug::New("ZBPlayerStarRoadProgress").Error("Invalid prize index");
        return false;
    }
    if (!claimed || static_cast<size_t>(prizeIndex) >= claimed->size()) return false;
    return (*claimed)[static_cast<size_t>(prizeIndex)];
}

void ZBPlayerStarRoadProgress::SetPrizeClaimed(int prizeIndex) {
    if (prizeIndex < 0) {
        ZBDebug::New("ZBPlayerStarRoadProgress").Error("Invalid prize index");
        return;
    }
    const size_t needed = static_cast<size_t>(prizeIndex) + 1;
    if (!claimed) claimed.emplace();
    // Claiming prize 4 with two flags stored grows the list to five, leaving 2 and 3 unclaimed.
    if (claimed->size() < needed) claimed->resize(needed, false);
    (*claimed)[static_cast<size_t>(prizeIndex)] = true;
}
