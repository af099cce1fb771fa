#pragma once

namespace engine {

// Pins every shared library loaded so far for the rest of the process. Called once an OpenGL
// context exists: Mesa's driver keeps blocks referenced from its own globals, and unloading it
// when SDL lets go of EGL would leave them unreachable, so the leak checker would fail a run
// that leaked nothing.
void KeepLoadedLibrariesLoaded();

}  // namespace engine
