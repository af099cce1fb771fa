#pragma once

namespace engine {

// Whether the coming frame may bring input: a pointer or button is held, or the input script
// has an event due within a frame and a half. Errs towards true. A run that nothing shows works
// out what only input reads (where the HUD's boxes sit) just before a frame that may need it.
bool InputMayArriveNextFrame();

}  // namespace engine
