/*
 * These strings are the GLSL for the lit scene, its water waves, the interface and the full-screen
 * effect. None has a version line, and macros such as SKINNED, TOON or MAP pick the variant, so
 * whatever builds a shader must put both ahead of the text. kVertex passes world position, normal,
 * colour and, under MAP, texture coordinates to kFragment; the two must be built with the same MAP
 * setting or their interfaces differ. Under WAVE both call WaveHeight, so kWave has to come before
 * them in the source. The interface and effect pairs stand alone and use no macros.
 */
#include "engine/platform/gl/GLShaders.h"

namespace engine::glshaders {

// BONE_TEXTURE needs INSTANCED too, which declares the buffer it reads. A base counts bones in
// skinned draws but texels in still ones: base 10 with bone 2 starts at texel 36, while a still
// instance with base 10 reads texels 10 to 15. Matrices are held as rows, hence the vector on the
// left. uBoneCount must be at least 1, as clamp is undefined when its lower bound exceeds the
// upper. The outline offset is multiplied by w to cancel the perspective divide: 3 pixels on a
// 1200 wide viewport is 0.005 of clip space's width of 2. A normal pointing straight along the
// view gives no direction and is left unpushed.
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
#ifdef INSTANCED
// The frame's per-instance data: a skinned body's bones, three texels a bone (the rows of its
// affine part), or a still mesh's model matrix rows then its normal matrix rows; instance i's
// start at uBoneBases[i], so draws that share a mesh and its look go in one.
uniform samplerBuffer uBoneTexture;
uniform int uBoneBases[MAX_INSTANCES];
#endif
#ifdef SKINNED
#ifdef BONE_TEXTURE
mat3x4 Bone(int i) {
    int t = (uBoneBases[gl_InstanceID] + i) * 3;
    return mat3x4(texelFetch(uBoneTexture, t), texelFetch(uBoneTexture, t + 1), texelFetch(uBoneTexture, t + 2));
}
#else
uniform mat4 uBones[MAX_BONES];
mat3x4 Bone(int i) { return transpose(mat4x3(uBones[i])); }
#endif
uniform int uBoneCount;
#endif
uniform vec4 uUvRect;  // scale, offset: one frame of a flipbook sheet, else (1, 1, 0, 0)
#ifdef OUTLINE
uniform float uOutlineWidth;  // pixels the outline hull is pushed out on the screen along the normals
uniform vec2 uViewportSize;   // pixels
#endif

out vec3 vWorldPos;
out vec3 vNormal;
#ifdef MAP
out vec2 vUv;
#endif
out vec4 vColor;

void main() {
    vec4 p = vec4(aPosition, 1.0);
#ifdef SKINNED
    // A joint past the bones given reads the last one rather than stale uniforms. The bones
    // are in world space already.
    ivec4 j = clamp(aJoints, ivec4(0), ivec4(uBoneCount - 1));
    mat3x4 skin = Bone(j.x) * aWeights.x;
    // The w a blend of whole matrices gives: weights that do not sum to one still land after the divide.
    float weight = aWeights.x;
#if INFLUENCES > 1
    skin += Bone(j.y) * aWeights.y;
    weight += aWeights.y;
#endif
#if INFLUENCES > 2
    skin += Bone(j.z) * aWeights.z + Bone(j.w) * aWeights.w;
    weight += aWeights.z + aWeights.w;
#endif
    vec4 world = vec4(p * skin, weight);
    vNormal = aNormal * mat3(skin);
#elif defined(INSTANCED)
    int t = uBoneBases[gl_InstanceID];
    mat3x4 model = mat3x4(texelFetch(uBoneTexture, t), texelFetch(uBoneTexture, t + 1), texelFetch(uBoneTexture, t + 2));
    vec4 world = vec4(p * model, 1.0);
    vNormal = aNormal * mat3(texelFetch(uBoneTexture, t + 3).xyz, texelFetch(uBoneTexture, t + 4).xyz,
                             texelFetch(uBoneTexture, t + 5).xyz);
#else
    vec4 world = uModel * p;
    vNormal = uNormalMatrix * aNormal;
#endif
#ifdef WAVE
    world.y += WaveHeight(world.xz / world.w) * world.w;
#endif
    vWorldPos = world.xyz;
#ifdef MAP
    vUv = aUv * uUvRect.xy + uUvRect.zw;
#endif
    vColor = aColor;
    gl_Position = uViewProjection * world;
#ifdef OUTLINE
    // Pushed in screen space, so the outline keeps its width however far the body stands.
    vec2 along = (uViewProjection * vec4(vNormal, 0.0)).xy;
    float len = length(along);
    if (len > 1e-6) gl_Position.xy += along / len * (2.0 * uOutlineWidth / uViewportSize) * gl_Position.w;
#endif
}
)GLSL";

// Waves and reflection change the base colour before lighting, so under TOON the mirror image is
// lit as well; without TOON the base goes out unlit. Highlights are scaled by the diffuse step, so
// a face turned from the light gets none, yet keeps 0.15 of its colour. Ambient runs from equator
// at n.y 0 to sky at 1 or ground at -1, without a seam. The rim is smoothed if blend is above 0,
// else cut hard if clip is, else left as the plain falloff. Grid lines fall on whole cells: g =
// 2.01 and 2.99 are both 0.01 away, inside 0.02. uColorMask comes last so flat colour and grid
// cannot cover it.
const char* const kFragment = R"GLSL(
in vec3 vWorldPos;
in vec3 vNormal;
#ifdef MAP
in vec2 vUv;
#endif
in vec4 vColor;

out vec4 fragColor;

uniform vec4 uBaseColor;
#ifdef MAP
uniform sampler2D uBaseMap;
#endif
#ifdef OUTLINE
uniform vec4 uOutlineColor;
#endif
#ifdef REFLECT
// What a mirror camera saw, looked up where that camera projects this point: on a plane, the
// mirror image of what stands above it. Where it drew nothing its clear leaves alpha 0.
uniform sampler2D uReflection;
uniform mat4 uReflectionViewProjection;
uniform vec4 uReflectionTint;  // rgb times the image, a: how much of the surface it takes
#endif

#ifdef TOON
uniform vec3 uCameraPos;
uniform int uHasLight;
uniform vec3 uLightDir;    // where the light shines towards
uniform vec3 uLightColor;
uniform vec3 uLight2Dir;  // the lighting components' second light
uniform vec3 uLight2Color;
uniform vec3 uSky;
uniform vec3 uEquator;
uniform vec3 uGround;
uniform vec3 uAmbientTint;  // ambient occlusion colour, white for none
// Edges of two steps: specular from, to (on the highlight term), diffuse from, to (on n.l).
uniform vec4 uToonMapping;
uniform vec4 uRimColor;
uniform vec4 uRim;          // power, clip, blend, intensity
uniform float uDissolve;
uniform vec4 uFlatColor;    // alpha: how much of the shading it replaces
uniform vec3 uColorMask;    // added over the shading; black leaves it
uniform vec4 uGridColor;
uniform vec4 uGridAlignment;  // cells per world unit in x, z; then the offset added to x, z

// The light that reaches a face turned away, so shadows keep their colour.
const float kShadowLight = 0.15;
const float kSpecularStrength = 0.35;
const float kGridHalfWidth = 0.02;  // of a cell

// A step from a to b; with b not above a, a hard step at a (smoothstep is undefined there).
float Ramp(float a, float b, float x) { return b > a ? smoothstep(a, b, x) : step(a, x); }

// One directional light through the toon steps: the diffuse light and the highlight added over it.
void Direct(vec3 n, vec3 v, vec3 shinesTowards, vec3 color, inout vec3 light, inout vec3 highlight) {
    vec3 toLight = -shinesTowards;
    float diffuse = Ramp(uToonMapping.z, uToonMapping.w, dot(n, toLight));
    light += color * mix(kShadowLight, 1.0, diffuse);
#ifdef SPECULAR
    // The specular power, 16, by squaring: pow() is a log and an exp a pixel on the CPU.
    float s = max(dot(n, normalize(toLight + v)), 0.0);
    s *= s;
    s *= s;
    s *= s;
    s *= s;
    highlight += color * (Ramp(uToonMapping.x, uToonMapping.y, s) * diffuse * kSpecularStrength);
#endif
}

#ifdef DISSOLVE
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
#endif
#endif

void main() {
#ifdef OUTLINE
    fragColor = uOutlineColor;
#else
#ifdef MAP
    vec4 base = uBaseColor * vColor * texture(uBaseMap, vUv);
#else
    vec4 base = uBaseColor * vColor;
#endif
#ifdef WAVE
    // The slope of the same waves the vertices ride, per pixel, so a coarse surface still shows
    // them; crests lighter, troughs darker, whatever the shading.
    float waveH = WaveHeight(vWorldPos.xz);
    vec3 waveN = normalize(vec3(waveH - WaveHeight(vWorldPos.xz + vec2(kWaveProbe, 0.0)), kWaveProbe,
                                waveH - WaveHeight(vWorldPos.xz + vec2(0.0, kWaveProbe))));
    float crest = clamp(waveH / max(abs(uWave.y), 1e-4) * 0.5 + 0.5, 0.0, 1.0);
    base.rgb *= mix(0.8, 1.15, crest) * mix(0.85, 1.0, waveN.y * waveN.y);
#endif
#ifdef REFLECT
    {
        vec4 clip = uReflectionViewProjection * vec4(vWorldPos, 1.0);
        vec2 uv = clamp(clip.xy / max(clip.w, 1e-6) * 0.5 + 0.5, 0.0, 1.0);
        vec4 mirror = texture(uReflection, uv);
        float k = clip.w > 0.0 ? uReflectionTint.a * mirror.a : 0.0;
        base.rgb = mix(base.rgb, mirror.rgb * uReflectionTint.rgb, k);
    }
#endif
#ifdef TOON
#ifdef DISSOLVE
    // Cells of a twentieth of a unit, fixed in the world so the pattern does not swim.
    if (Hash(floor(vWorldPos * 20.0)) < uDissolve) discard;
#endif
    vec3 n = vNormal;
    float len = length(n);
    n = len > 1e-6 ? n / len : vec3(0.0, 1.0, 0.0);
#ifdef WAVE
    if (n.y > 0.5) n = waveN;  // the surface, not the sides of its mesh
#endif
#if defined(SPECULAR) || defined(RIM)
    vec3 v = normalize(uCameraPos - vWorldPos);
#else
    vec3 v = vec3(0.0);  // unread: without a highlight or a rim the view does not matter
#endif
    vec3 ambient = mix(uEquator, n.y >= 0.0 ? uSky : uGround, abs(n.y));
    vec3 light = ambient * uAmbientTint;
    vec3 highlight = vec3(0.0);
    if (uHasLight != 0) Direct(n, v, uLightDir, uLightColor, light, highlight);
#ifdef LIGHT2
    Direct(n, v, uLight2Dir, uLight2Color, light, highlight);
#endif
    vec3 rgb = base.rgb * light + highlight;
#ifdef RIM
    {
        float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), uRim.x);
        if (uRim.z > 0.0)
            rim = smoothstep(uRim.y, uRim.y + uRim.z, rim);
        else if (uRim.y > 0.0)
            rim = step(uRim.y, rim);
        rgb += uRimColor.rgb * (uRimColor.a * rim * uRim.w);
    }
#endif
#ifdef FLAT
    rgb = mix(rgb, uFlatColor.rgb, uFlatColor.a);
#endif
#ifdef GRID
    if (n.y > 0.5) {
        vec2 scale = max(abs(uGridAlignment.xy), vec2(1e-4));
        vec2 g = (vWorldPos.xz + uGridAlignment.zw) * scale;
        vec2 d = abs(fract(g + 0.5) - 0.5);  // in cells from the nearest line
        if (min(d.x, d.y) < kGridHalfWidth) rgb = mix(rgb, uGridColor.rgb, uGridColor.a);
    }
#endif
    rgb += uColorMask;
    fragColor = vec4(rgb, base.a);
#else
    fragColor = base;
#endif
#endif
}
)GLSL";

// The vertex stage moves the surface with this and the fragment stage shades it with the same
// function, so the shading stays on the moving crests. The mode arrives as a float, so it is
// tested between whole values, at 1.5 and 2.5. Mode 2 multiplies two waves about a quarter turn
// apart, so the amplitude counts twice: 0.5 peaks near 0.25. Mode 3 folds the sine to give sharp
// crests at the amplitude and troughs at the rest height. Modes 0 and 1 take the same path, so
// still water comes from zero amplitude. The phase advances by twice the speed each second.
const char* const kWave = R"GLSL(
uniform vec4 uWave;       // speed, amplitude, frequency, direction (radians)
uniform vec4 uWaveFrame;  // seconds on the water's clock, mode (0 none, 1 round, 2 grid, 3 pointy), origin x, z
const float kWaveProbe = 0.05;  // units between the samples of the slope

float WaveAt(vec2 q, float offset) {
    float s = sin(2.0 * uWaveFrame.x * uWave.x + offset +
                  (q.x * sin(uWave.w + offset) + q.y * cos(uWave.w + offset)) * uWave.z);
    return uWave.y * (uWaveFrame.y > 2.5 ? 1.0 - abs(s) : s);
}

// Up from the water's rest height at world (x, z).
float WaveHeight(vec2 xz) {
    vec2 q = xz - uWaveFrame.zw;
    float h = WaveAt(q, 0.0);
    return uWaveFrame.y > 1.5 && uWaveFrame.y < 2.5 ? h * WaveAt(q, 1.57) : h;
}
)GLSL";

// Positions are in game screen pixels with y upwards: on a 1920 by 1080 screen (0, 0) lands on the
// bottom left corner and (960, 540) on the centre. The real pixel size never enters, as the
// viewport does the stretching. Both parts of uScreenSize must be above zero, since they divide.
// Depth is constant, so overlap is settled by draw order alone. Locations 0, 2 and 3 carry the
// same attributes as in kVertex, and 1 is left out because nothing here has a normal.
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

// No vertex buffer: the three corners come from the vertex index.
const char* const kEffectVertex = R"GLSL(
out vec2 vUv;

void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

// The triangle from kEffectVertex reaches past the screen, with corners at 0 and 2, so the visible
// part has vUv from 0 to 1. The scene is not read here; the result is a colour with an opacity,
// and blending must be on for the scene to show through. With a centre opacity of 0.2 and a
// vignette of 0.6, the middle of an edge gets 0.5 and a corner 0.8. The clamp holds sums past 1
// and negative settings in range. Distance is measured in viewport halves, so on a wide screen the
// darkening is an ellipse.
const char* const kEffectFragment = R"GLSL(
in vec2 vUv;
uniform vec4 uColor;      // rgb, and the opacity at the centre
uniform float uVignette;  // opacity added at the corners
out vec4 fragColor;

void main() {
    vec2 d = vUv * 2.0 - 1.0;
    float corner = dot(d, d) * 0.5;  // 0 at the centre, 1 at a corner
    fragColor = vec4(uColor.rgb, clamp(uColor.a + uVignette * corner, 0.0, 1.0));
}
)GLSL";

}  // namespace engine::glshaders
