#include "FloorRatio.h"

#include <cstdio>
#include <map>
#include <utility>

namespace bench {
namespace {

struct Ratios {
    std::map<int, double> floor;                     // pawns -> seconds per pawn
    std::map<std::pair<int, int>, double> step;      // (pawns, mode: 0 no AI, 1 AI, 2 brawl, 3 AI on a x10 board) -> seconds per pawn
    ~Ratios() {
        bool header = false;
        for (const auto& [key, perPawn] : step) {
            const auto f = floor.find(key.first);
            if (f == floor.end() || !(f->second > 0.0)) continue;
            if (!header) std::printf("\nPawn step over the floor (same run, time per pawn):\n");
            header = true;
            std::printf("  pawns:%-4d ai:%d  step %8.3f us  floor %7.3f us  ratio %6.2f\n", key.first,
                        key.second, perPawn * 1e6, f->second * 1e6, perPawn / f->second);
        }
        // Mode 3 is mode 1 on a board of ten times the tiles.
        for (const auto& [key, perPawn] : step) {
            const auto small = step.find({key.first, 1});
            if (key.second != 3 || small == step.end() || !(small->second > 0.0)) continue;
            std::printf("  pawns:%-4d board x10 over x1: %6.2f\n", key.first, perPawn / small->second);
        }
        // Growth: a pawn's step in a larger crowd over its step among 50 (1 when flat).
        for (const auto& [key, perPawn] : step) {
            const auto few = step.find({50, key.second});
            if (key.first <= 50 || few == step.end() || !(few->second > 0.0)) continue;
            std::printf("  pawns:%-4d ai:%d  time per pawn over its time among 50: %6.2f\n", key.first, key.second,
                        perPawn / few->second);
        }
        std::fflush(stdout);
    }
};

Ratios& Table() {
    static Ratios r;
    return r;
}

double PerPawn(int pawns, double seconds, double steps) {
    return pawns > 0 && steps > 0.0 ? seconds / (steps * pawns) : 0.0;
}

}  // namespace

void RecordFloor(int pawns, double seconds, double steps) { Table().floor[pawns] = PerPawn(pawns, seconds, steps); }

void RecordStep(int pawns, int mode, double seconds, double steps) {
    Table().step[{pawns, mode}] = PerPawn(pawns, seconds, steps);
}

}  // namespace bench
