#include "engine/platform/gl/GLShaders.h"

namespace engine::glshaders {

const char* const kVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in ivec4 aJoints;
layout(location = 5) in vec4 aWeights;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
#ifdef SKINNED
#ifdef BONE_TEXTURE
// Every skinned draw's matrices of the frame, a column a texel; instance i's start at
// uBoneBases[i], so bodies that share a mesh and its look go in one draw.
uniform samplerBuffer uBoneTexture;
uniform int uBoneBases[MAX_INSTANCES];
mat4 Bone(int i) {
    int t = (uBoneBases[gl_InstanceID] + i) * 4;
    return mat4(texelFetch(uBoneTexture, t), texelFetch(uBoneTexture, t + 1), texelFetch(uBoneTexture, t + 2),
                texelFetch(uBoneTexture, t + 3));
}
#else
uniform mat4 uBones[MAX_BONES];
mat4 Bone(int i) { return uBones[i]; }
#endif
uniform int uBoneCount;
#endif

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 n = aNormal;
#ifdef SKINNED
    // A joint past the bones given reads the last one rather than stale uniforms.
    ivec4 j = clamp(aJoints, ivec4(0), ivec4(uBoneCount - 1));
    mat4 skin = Bone(j.x) * aWeights.x + Bone(j.y) * aWeights.y + Bone(j.z) * aWeights.z + Bone(j.w) * aWeights.w;
    p = skin * p;
    n = mat3(skin) * n;
#endif
    vec4 world = uModel * p;
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * n;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)GLSL";

const char* const kFragment = R"GLSL(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

out vec4 fragColor;

uniform vec4 uBaseColor;
uniform sampler2D uBaseMap;

#ifdef TOON
uniform vec3 uCameraPos;
uniform int uHasLight;
uniform vec3 uLightDir;    // where the light shines towards
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uEquator;
uniform vec3 uGround;
uniform vec4 uToonMapping;  // threshold, half softness, shadow level, lit level
uniform int uHasRim;
uniform vec4 uRimColor;
uniform float uRimPower;
uniform float uDissolve;
uniform int uHasFlat;
uniform vec4 uFlatColor;    // alpha: how much of the shading it replaces
uniform int uEnableGrid;
uniform vec4 uGridColor;
uniform vec4 uGridAlignment;  // x, z offset of the lines, spacing, half line width (world units)

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
#endif

void main() {
    vec4 base = uBaseColor * vColor * texture(uBaseMap, vUv);
#ifdef TOON
    // Cells of a twentieth of a unit, fixed in the world so the pattern does not swim.
    if (uDissolve > 0.0 && Hash(floor(vWorldPos * 20.0)) < uDissolve) discard;
    vec3 n = vNormal;
    float len = length(n);
    n = len > 1e-6 ? n / len : vec3(0.0, 1.0, 0.0);
    vec3 ambient = n.y >= 0.0 ? mix(uEquator, uSky, n.y) : mix(uEquator, uGround, -n.y);
    vec3 light = ambient;
    if (uHasLight != 0) {
        float ndl = dot(n, -uLightDir);
        float step01 = smoothstep(uToonMapping.x - uToonMapping.y, uToonMapping.x + uToonMapping.y, ndl);
        light += uLightColor * mix(uToonMapping.z, uToonMapping.w, step01);
    }
    vec3 rgb = base.rgb * light;
    if (uHasRim != 0) {
        vec3 v = normalize(uCameraPos - vWorldPos);
        float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), uRimPower);
        rgb += uRimColor.rgb * (uRimColor.a * rim);
    }
    if (uHasFlat != 0) rgb = mix(rgb, uFlatColor.rgb, uFlatColor.a);
    if (uEnableGrid != 0 && n.y > 0.5) {
        float spacing = uGridAlignment.z > 0.0 ? uGridAlignment.z : 1.0;
        float halfWidth = uGridAlignment.w > 0.0 ? uGridAlignment.w : 0.02;
        vec2 g = (vWorldPos.xz - uGridAlignment.xy) / spacing;
        vec2 d = abs(fract(g + 0.5) - 0.5) * spacing;
        if (min(d.x, d.y) < halfWidth) rgb = mix(rgb, uGridColor.rgb, uGridColor.a);
    }
    fragColor = vec4(rgb, base.a);
#else
    fragColor = base;
#endif
}
)GLSL";

const char* const kUiVertex = R"GLSL(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform vec2 uScreenSize;  // the game screen in pixels

out vec2 vUv;
out vec4 vColor;

void main() {
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)GLSL";

// A plain colour samples the white texture, so one program serves both.
const char* const kUiFragment = R"GLSL(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uGrayscale;
uniform float uBrightness;
out vec4 fragColor;

void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    float luminance = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(luminance), uGrayscale) * uBrightness;
    fragColor = c;
}
)GLSL";

}  // namespace engine::glshaders
