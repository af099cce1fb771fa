#pragma once

namespace engine::glshaders {

// GLSL 330 core sources. Each program is one vertex and one fragment source behind a line of
// defines. The vertex stage: SKINNED with MAX_BONES, or with BONE_TEXTURE and MAX_INSTANCES,
// and INFLUENCES (1, 2 or 4 bones a vertex). The fragment stage: TOON, with LIGHT2, RIM, FLAT,
// GRID and DISSOLVE for the shading a draw uses. In both: MAP samples the base map (else the
// colours alone), OUTLINE draws the outline hull. REFLECT (fragment, any kind) lays a mirror
// camera's image over the surface's colour. WAVE (both stages, any kind, with kWave after the
// defines) lifts the vertices on a water's waves and shades the surface by their slope.
// A software rasteriser runs both sides of every branch, so what a draw leaves out is compiled
// out rather than switched off by a uniform.
extern const char* const kVertex;
extern const char* const kFragment;
// The wave functions and their uniforms, shared by both stages of a WAVE program.
extern const char* const kWave;
// The interface: screen-pixel positions scaled into clip space, vertex colour times texture.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// The screen effect: one triangle over the viewport, its colour blended in by an opacity that
// grows toward the corners.
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;

// Vertex attribute slots, shared by every program and every vertex array.
enum Attribute : unsigned { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kJoints = 4, kWeights = 5 };

}  // namespace engine::glshaders
