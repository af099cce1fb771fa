#pragma once

namespace engine::glshaders {

// GLSL 330 core sources. Each program is one vertex and one fragment source behind a line of
// defines: SKINNED and MAX_BONES for the vertex stage, TOON or nothing for the fragment stage.
extern const char* const kVertex;
extern const char* const kFragment;
// The interface: screen-pixel positions scaled into clip space, vertex colour times texture.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

// Vertex attribute slots, shared by every program and every vertex array.
enum Attribute : unsigned { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kJoints = 4, kWeights = 5 };

}  // namespace engine::glshaders
