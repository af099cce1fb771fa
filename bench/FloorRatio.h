#pragma once

// The floor's time per pawn and the step's, as measured in this run: when the run ends it
// prints the step's multiple of the floor for every pawn count both measured.
#include <chrono>

namespace bench {

// seconds: the timed loop's wall time; steps: its iterations.
void RecordFloor(int pawns, double seconds, double steps);
void RecordStep(int pawns, int mode, double seconds, double steps);

// Wall time of a benchmark's timed loop, for the two above.
class LoopClock {
public:
    LoopClock() : start_(std::chrono::steady_clock::now()) {}
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace bench
