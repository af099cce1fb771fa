#include "engine/audio/VoiceClock.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// One output frame, as the mixer takes it. False when the voice ended before it.
bool OneFrame(double& position, double step, double length, bool loop) {
    if (position >= length) {
        if (!loop) return false;
        position = std::fmod(position, length);
    }
    position += step;
    if (loop && position >= length) position = std::fmod(position, length);
    return true;
}

// Within one binade every double is a multiple of its ulp, so adding step moves by step
// rounded to that ulp each time: a run of adds there is one multiplication. The count of
// adds that stay below limit and in the binade; 0 when it cannot tell (a rounding tie).
uint64_t RunInBinade(double position, double step, double length, uint64_t remaining, double& moved) {
    if (!(position > 0.0) || !std::isfinite(position) || !(step > 0.0) || !std::isfinite(step)) return 0;
    int e = 0;
    std::frexp(position, &e);  // position in [2^(e-1), 2^e)
    const double ulp = std::ldexp(1.0, e - 53);
    const double units = step / ulp;  // exact: a power of two
    const double whole = std::floor(units);
    const double rest = units - whole;
    if (rest == 0.5 || !(units < 9007199254740992.0)) return 0;  // ties round to even; huge steps leave
    const uint64_t s = static_cast<uint64_t>(rest < 0.5 ? whole : whole + 1.0);
    const uint64_t p = static_cast<uint64_t>(position / ulp);
    const double top = std::min(std::ldexp(1.0, e), length);
    if (!(top > position)) return 0;
    // Last unit below top: top is a multiple of ulp when it is the binade's end or an integer length.
    const double topUnits = std::ceil(top / ulp);
    const uint64_t last = static_cast<uint64_t>(topUnits) - 1;
    if (s == 0) {
        moved = position;
        return remaining;
    }
    if (last < p + s) return 0;
    const uint64_t k = std::min<uint64_t>((last - p) / s, remaining);
    moved = static_cast<double>(p + k * s) * ulp;
    return k;
}

}  // namespace

bool AdvanceVoice(double& position, double step, size_t frames, double length, bool loop) {
    uint64_t remaining = frames;
    while (remaining > 0) {
        if (position < length) {
            double moved = 0.0;
            if (const uint64_t k = RunInBinade(position, step, length, remaining, moved)) {
                position = moved;
                remaining -= k;
                continue;
            }
        }
        if (!OneFrame(position, step, length, loop)) return true;
        --remaining;
    }
    return position >= length && !loop;
}

}  // namespace engine
