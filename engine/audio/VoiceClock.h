#pragma once

#include <cstddef>

namespace engine {

// Moves a voice's read position by frames output frames of step clip frames each, exactly as
// adding step once a frame would: the end checks, the loop's wrap and every rounding the same,
// so a voice ends on the same frame whether it is mixed or only advanced. True when it ended
// (past length, not looping).
bool AdvanceVoice(double& position, double step, size_t frames, double length, bool loop);

}  // namespace engine
