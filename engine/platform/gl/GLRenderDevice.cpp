#include "engine/platform/gl/GLRenderDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <cstdio>
#include <cstdlib>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/gl/GLShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

static_assert(sizeof(Vector2) == 8 && sizeof(Vector3) == 12 && sizeof(Color) == 16, "packed vertex streams");
static_assert(sizeof(BoneWeight) == 32 && offsetof(BoneWeight, weight) == 16, "bone weights upload as stored");
static_assert(sizeof(Matrix4x4) == 64, "matrices upload as stored");
static_assert(sizeof(Color32) == 4, "pixels read back as stored");
static_assert(sizeof(ui::UiVertex) == 32 && offsetof(ui::UiVertex, uv) == 8 && offsetof(ui::UiVertex, color) == 16,
              "interface vertices upload as stored");

struct GLRenderDevice::Program {
    GLuint id = 0;
    bool toon = false;
    bool skinned = false;
    uint64_t frameStamp = 0;  // the frame its per-frame uniforms were set for
    GLint model = -1, normalMatrix = -1, viewProjection = -1, bones = -1, boneCount = -1, boneBases = -1;
    GLint baseColor = -1, baseMap = -1;
    GLint cameraPos = -1, hasLight = -1, lightDir = -1, lightColor = -1, sky = -1, equator = -1, ground = -1;
    GLint toonMapping = -1, rimColor = -1, rim = -1, dissolve = -1;
    GLint flatColor = -1, gridColor = -1, gridAlignment = -1;
    GLint light2Dir = -1, light2Color = -1;
    GLint ambientTint = -1, colorMask = -1, uvRect = -1;
    GLint viewportSize = -1;
    GLint reflectionViewProjection = -1, reflectionTint = -1;
    GLint wave = -1, waveFrame = -1;
    // The values last given to the per-draw uniforms: a program keeps its uniforms, and most
    // draws repeat their neighbour's, so only changes are sent.
    struct Last4 {
        float v[4] = {0, 0, 0, 0};
        bool set = false;
    };
    Last4 lastBaseColor, lastToonMapping, lastRimColor, lastRim, lastDissolve, lastFlatColor, lastGridColor,
        lastGridAlignment, lastColorMask, lastUvRect, lastViewportSize, lastReflectionTint, lastWave, lastWaveFrame;
    GLint lastBoneCount = -1;
    bool identityModel = false;  // uModel and uNormalMatrix hold the identity
};

struct GLRenderDevice::MeshEntry {
    uint32_t slot = 0;
    uint32_t generation = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
    int uploads = 0;
    bool valid = false;
    GLuint vao = 0, vbo = 0, ebo = 0;
    size_t vertexCount = 0;
    size_t indexCount = 0;
    bool hasNormals = false, hasUv = false, hasColors = false;
    int influences = 1;  // bone slots a vertex uses: 1, 2 or 4
    size_t uvOffset = 0, colorOffset = 0;
    // A mesh rewritten every frame (particles) keeps its buffers and their layout while it fits:
    // the vertices its streams are laid out for, the streams it has, and the index bytes held.
    size_t capacity = 0;
    uint32_t streams = 0;
    size_t indexBytes = 0;
    // CPU skinning (more bones than a draw takes): positions and normals from cpuVbo.
    GLuint cpuVao = 0, cpuVbo = 0;
};

struct GLRenderDevice::TextureEntry {
    uint32_t slot = 0;
    uint32_t generation = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
    GLuint id = 0;
    bool valid = false;
};

struct GLRenderDevice::TargetEntry {
    uint32_t slot = 0;
    uint32_t generation = 0;
    int width = 0, height = 0;
    GLuint fbo = 0, color = 0, depth = 0;
};

namespace {

struct PropertyIds {
    int baseColor, color, baseMap, toonMapping, rimColor, rimPower, dissolve, flatColor;
    int enableGrid, gridColor, gridAlignment, skyColor, equatorColor, groundColor;
};

const PropertyIds& Ids() {
    static const PropertyIds ids{
        MaterialProperties::PropertyToID("_BaseColor"),     MaterialProperties::PropertyToID("_Color"),
        MaterialProperties::PropertyToID("_BaseMap"),       MaterialProperties::PropertyToID("_ToonMapping"),
        MaterialProperties::PropertyToID("_RimColor"),      MaterialProperties::PropertyToID("_RimPower"),
        MaterialProperties::PropertyToID("_DissolveAmount"), MaterialProperties::PropertyToID("_FlatColor"),
        MaterialProperties::PropertyToID("_EnableGrid"),    MaterialProperties::PropertyToID("_GridColor"),
        MaterialProperties::PropertyToID("_GridAlignment"), MaterialProperties::PropertyToID("_SkyColor"),
        MaterialProperties::PropertyToID("_EquatorColor"),  MaterialProperties::PropertyToID("_GroundColor"),
    };
    return ids;
}

// The values the scene's lighting components write, and the per-pawn ones of the puppet's block.
struct ShadeIds {
    int lightDirection, lightColor, colorAO, ao, equatorial, environment;
    int rimEffect, rimClip, rimBlend, rimIntensity, colorMask, outline, cols, rows, startFrame, gridSurface;
};

const ShadeIds& Shade() {
    static const ShadeIds ids{
        MaterialProperties::PropertyToID("_LightDirection2"),
        MaterialProperties::PropertyToID("_LightColorDirectional2"),
        MaterialProperties::PropertyToID("_ColorAO"),
        MaterialProperties::PropertyToID("_AO"),
        MaterialProperties::PropertyToID("_EquatorialColor"),
        MaterialProperties::PropertyToID("_EnviromentLight"),
        MaterialProperties::PropertyToID("_RimEffect"),
        MaterialProperties::PropertyToID("_RimClip"),
        MaterialProperties::PropertyToID("_RimBlend"),
        MaterialProperties::PropertyToID("_RimIntensity"),
        MaterialProperties::PropertyToID("_ColorMask"),
        MaterialProperties::PropertyToID("ZBOutline"),
        MaterialProperties::PropertyToID("_Cols"),
        MaterialProperties::PropertyToID("_Rows"),
        MaterialProperties::PropertyToID("_StartFrame"),
        MaterialProperties::PropertyToID("_GridSurface"),
    };
    return ids;
}

// Specular from, to, then diffuse from, to: no highlight (its term never reaches 2) and a hard
// shadow edge at n.l = 0 blended over 0.02 either side.
constexpr Vector4 kDefaultToonMapping(2.0f, 2.0f, -0.02f, 0.02f);
constexpr float kDefaultRimPower = 3.0f;
// The outline hull: how far it stands off the body on the screen (pixels), and its colour.
constexpr float kOutlineWidth = 3.0f;
constexpr Vector4 kOutlineColor(1.0f, 0.9f, 0.25f, 1.0f);

// A mirror camera's image over the surface ("_ReflectionTexture"), looked up through its view and
// projection ("_ReflectionMatrix0" to "3", columns) and tinted ("_ReflectionTint", a the share).
struct Reflection {
    int texture, tint, matrix[4];
};

const Reflection& ReflectionIds() {
    static const Reflection ids{MaterialProperties::PropertyToID("_ReflectionTexture"),
                                MaterialProperties::PropertyToID("_ReflectionTint"),
                                {MaterialProperties::PropertyToID("_ReflectionMatrix0"),
                                 MaterialProperties::PropertyToID("_ReflectionMatrix1"),
                                 MaterialProperties::PropertyToID("_ReflectionMatrix2"),
                                 MaterialProperties::PropertyToID("_ReflectionMatrix3")}};
    return ids;
}

constexpr Vector4 kDefaultReflectionTint(1.0f, 1.0f, 1.0f, 0.35f);

// A water's waves, as its ZBWater writes them into its surface's block each frame: on when the
// amplitude is not 0. "_WaveOrigin" is where the waves' frame sits (x, z of a vector).
struct WaveIds {
    int speed, amplitude, frequency, direction, mode, time, origin;
};

const WaveIds& Waves() {
    static const WaveIds ids{MaterialProperties::PropertyToID("_WaveSpeed"),
                             MaterialProperties::PropertyToID("_WaveAmplitude"),
                             MaterialProperties::PropertyToID("_WaveFrequency"),
                             MaterialProperties::PropertyToID("_WaveDirection"),
                             MaterialProperties::PropertyToID("_WaveMode"),
                             MaterialProperties::PropertyToID("_WaveTime"),
                             MaterialProperties::PropertyToID("_WaveOrigin")};
    return ids;
}

// What a program is built for: its shader kind, its skinning (plain, bones in uniforms, bones
// from the frame's texture), the bone slots a vertex uses and the shading it does.
enum Feature : uint32_t {
    kLight2 = 1,
    kRim = 2,
    kFlat = 4,
    kGrid = 8,
    kDissolve = 16,
    kOutlineHull = 32,
    kMap = 64,
    kSpecular = 128,
    kReflect = 256,
    kWave = 512,
    kToonFeatures = kLight2 | kRim | kFlat | kGrid | kDissolve | kSpecular,
};
constexpr const char* kFeatureDefines[] = {"LIGHT2", "RIM", "FLAT", "GRID", "DISSOLVE",
                                           "OUTLINE", "MAP", "SPECULAR", "REFLECT", "WAVE"};
constexpr const char* kKindNames[3] = {"toon", "unlit", "transparent"};

uint32_t ProgramKey(int kind, int variant, int influences, uint32_t features) {
    return static_cast<uint32_t>(kind) | static_cast<uint32_t>(variant) << 2 | static_cast<uint32_t>(influences) << 4 |
           features << 8;
}

// The renderer's block wins over the material, the material over the globals.
const MaterialProperties::Value* Lookup(const DrawItem& item, int id) {
    if (item.block)
        if (const MaterialProperties::Value* v = item.block->Find(id)) return v;
    if (item.material)
        if (const MaterialProperties::Value* v = item.material->properties.Find(id)) return v;
    return ShaderGlobals::values().Find(id);
}

float AsFloat(const MaterialProperties::Value& v) {
    return v.kind == MaterialProperties::Kind::Int ? static_cast<float>(v.integer) : v.vector.x;
}

Vector4 AsVector(const MaterialProperties::Value& v) {
    if (v.kind == MaterialProperties::Kind::Int) return Vector4(static_cast<float>(v.integer), 0.0f, 0.0f, 0.0f);
    if (v.kind == MaterialProperties::Kind::Float) return Vector4(v.vector.x, 0.0f, 0.0f, 0.0f);
    return v.vector;
}

// A hand-built view leaves its ambient colours at zero alpha; the scene's settings stand in.
Color Ambient(const Color& fromView, const Color& fallback) {
    return fromView == Color() ? fallback : fromView;
}

Color GlobalOr(int id, const Color& fallback) {
    const MaterialProperties::Value* v = ShaderGlobals::values().Find(id);
    if (!v) return fallback;
    const Vector4 c = AsVector(*v);
    return Color(c.x, c.y, c.z, c.w);
}

// The second light: "_LightDirection2" points at it; the shader takes where it shines towards.
bool SecondLight(Vector3& shinesTowards, Color& color) {
    const MaterialProperties::Value* towards = ShaderGlobals::values().Find(Shade().lightDirection);
    const Vector4 t = towards ? AsVector(*towards) : Vector4();
    const Vector3 shines = Vector3(-t.x, -t.y, -t.z);
    if (shines.sqrMagnitude() <= 1e-12f) return false;
    shinesTowards = shines.normalized();
    color = GlobalOr(Shade().lightColor, Color::white);
    return true;
}

std::string ShaderLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint CompileStage(GLenum stage, const std::string& defines, const char* body, const std::string& name,
                    std::string& error) {
    const std::string header = "#version 330 core\n" + defines;
    const char* sources[2] = {header.c_str(), body};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = name + (stage == GL_VERTEX_SHADER ? " vertex shader: " : " fragment shader: ") +
                ShaderLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A program of the two stages, or 0 with the reason; the stages go once linked.
GLuint LinkProgram(const std::string& vsDefines, const char* vsBody, const std::string& fsDefines, const char* fsBody,
                   const std::string& name, std::string& error) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vsDefines, vsBody, name, error);
    if (!vs) return 0;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fsDefines, fsBody, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = name + " program link: " + ShaderLog(program, true);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Normals go through the inverse transpose, so non-uniform scale keeps them square to the faces.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    const Matrix4x4 n = model.inverse().transpose();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n(r, c);
}

constexpr float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

bool Transparent(const DrawItem& item) {
    const ShaderKind kind = item.material ? item.material->shader : ShaderKind::Toon;
    return kind == ShaderKind::Transparent || item.renderQueue >= 3000;
}

}  // namespace

// What a draw's material, block and the globals give its uniforms, resolved; zero-filled so
// that two draws that look alike compare equal byte for byte.
struct gldraw::Looks {
    Vector4 color, ramp, rim, rimParams, flat, gridColor, gridAlignment, colorMask, uvRect;
    Vector4 reflectionTint;
    Vector4 reflectionMatrix[4];  // columns
    Vector4 wave, waveFrame;      // as the shader's uWave and uWaveFrame; amplitude 0: none
    const Texture2D* map;
    const Texture2D* reflection;  // only once something was rendered into it
    float dissolve;
    int32_t hasRim, hasFlat, grid, outline;
};

namespace {

using gldraw::Looks;

// A flipbook sheet of "_Cols" x "_Rows" frames shows frame "_StartFrame" only, counted from the
// top left along the rows; anything else the whole texture.
Vector4 FlipbookRect(const DrawItem& item) {
    const ShadeIds& shade = Shade();
    const MaterialProperties::Value* cols = Lookup(item, shade.cols);
    const MaterialProperties::Value* rows = Lookup(item, shade.rows);
    const int c = cols ? static_cast<int>(AsFloat(*cols)) : 0;
    const int r = rows ? static_cast<int>(AsFloat(*rows)) : 0;
    if (c < 1 || r < 1 || (c == 1 && r == 1)) return {1.0f, 1.0f, 0.0f, 0.0f};
    const MaterialProperties::Value* start = Lookup(item, shade.startFrame);
    const int frame = std::clamp(start ? static_cast<int>(AsFloat(*start)) : 0, 0, c * r - 1);
    const float w = 1.0f / static_cast<float>(c), h = 1.0f / static_cast<float>(r);
    const int col = frame % c, rowFromTop = frame / c;
    return {w, h, static_cast<float>(col) * w, static_cast<float>(r - 1 - rowFromTop) * h};
}

// False when the looks read a mirror's image, whose state its values' stamps do not follow.
bool ResolveLooks(const DrawItem& item, bool toon, Looks& out) {
    std::memset(static_cast<void*>(&out), 0, sizeof(out));  // the padding too: looks are compared bytewise
    const PropertyIds& ids = Ids();
    const MaterialProperties::Value* colorValue = Lookup(item, ids.baseColor);
    if (!colorValue) colorValue = Lookup(item, ids.color);
    out.color = colorValue ? AsVector(*colorValue) : Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    const MaterialProperties::Value* mapValue = Lookup(item, ids.baseMap);
    out.map = mapValue ? mapValue->texture : nullptr;
    out.uvRect = FlipbookRect(item);
    const ShadeIds& shade = Shade();
    const MaterialProperties::Value* outline = Lookup(item, shade.outline);
    out.outline = outline && AsFloat(*outline) >= 0.5f ? 1 : 0;
    const Reflection& r = ReflectionIds();
    bool keepable = true;
    if (const MaterialProperties::Value* mirror = Lookup(item, r.texture)) {
        const Texture2D* t = mirror->texture;
        keepable = t == nullptr;
        if (t && t->width > 0 && t->pixels.size() == static_cast<size_t>(t->width) * static_cast<size_t>(t->height)) {
            out.reflection = t;
            const MaterialProperties::Value* tint = Lookup(item, r.tint);
            out.reflectionTint = tint ? AsVector(*tint) : kDefaultReflectionTint;
            for (int c = 0; c < 4; ++c) {
                const MaterialProperties::Value* column = Lookup(item, r.matrix[c]);
                out.reflectionMatrix[c] = column ? AsVector(*column) : Vector4();
            }
        }
    }
    const WaveIds& w = Waves();
    if (const MaterialProperties::Value* amplitude = Lookup(item, w.amplitude); amplitude && AsFloat(*amplitude) != 0.0f) {
        auto number = [&](int id) {
            const MaterialProperties::Value* n = Lookup(item, id);
            return n ? AsFloat(*n) : 0.0f;
        };
        const MaterialProperties::Value* origin = Lookup(item, w.origin);
        const Vector4 o = origin ? AsVector(*origin) : Vector4();
        out.wave = {number(w.speed), AsFloat(*amplitude), number(w.frequency), number(w.direction)};
        out.waveFrame = {number(w.time), number(w.mode), o.x, o.z};
    }
    if (!toon) return keepable;
    const MaterialProperties::Value* v = Lookup(item, ids.toonMapping);
    out.ramp = v ? AsVector(*v) : kDefaultToonMapping;
    // "_RimEffect" switches the rim where it is given; elsewhere a "_RimColor" alone turns it on.
    v = Lookup(item, ids.rimColor);
    const MaterialProperties::Value* rimOn = Lookup(item, shade.rimEffect);
    out.hasRim = v && (!rimOn || AsFloat(*rimOn) != 0.0f) ? 1 : 0;
    if (out.hasRim) {
        auto number = [&](int id, float fallback) {
            const MaterialProperties::Value* n = Lookup(item, id);
            return n ? AsFloat(*n) : fallback;
        };
        out.rim = AsVector(*v);
        const float power = number(ids.rimPower, 0.0f);
        out.rimParams = {power > 0.0f ? power : kDefaultRimPower, number(shade.rimClip, 0.0f),
                         number(shade.rimBlend, 0.0f), number(shade.rimIntensity, 1.0f)};
    }
    v = Lookup(item, ids.dissolve);
    out.dissolve = v ? AsFloat(*v) : 0.0f;
    v = Lookup(item, ids.flatColor);
    out.hasFlat = v ? 1 : 0;
    if (v) out.flat = AsVector(*v);
    // The grid lies on the board's own surfaces, never over what stands on them.
    v = Lookup(item, ids.enableGrid);
    const MaterialProperties::Value* surface = Lookup(item, shade.gridSurface);
    out.grid = v && AsFloat(*v) != 0.0f && surface && AsFloat(*surface) != 0.0f ? 1 : 0;
    if (out.grid) {
        v = Lookup(item, ids.gridColor);
        out.gridColor = v ? AsVector(*v) : Vector4(0.0f, 0.0f, 0.0f, 0.5f);
        v = Lookup(item, ids.gridAlignment);
        out.gridAlignment = v ? AsVector(*v) : Vector4(1.0f, 1.0f, 0.0f, 0.0f);
    }
    v = Lookup(item, shade.colorMask);
    if (v) out.colorMask = AsVector(*v);
    out.colorMask.w = 0.0f;
    return keepable;
}

// The highlight term, (n.h)^16, is at most 1 (a hair over, rounded): with the specular step's
// lower edge past that, the highlight never shows and the program leaves it out.
constexpr float kHighlightReach = 1.01f;

uint32_t ShadingOf(const Looks& l, bool secondLight) {
    return (secondLight ? kLight2 : 0u) | (l.hasRim ? kRim : 0u) | (l.hasFlat ? kFlat : 0u) | (l.grid ? kGrid : 0u) |
           (l.dissolve > 0.0f ? kDissolve : 0u) | (l.ramp.x < kHighlightReach ? kSpecular : 0u);
}

// A uniform is sent only when its value differs, bit for bit, from the one the program holds.
template <class Last>
void SendIfChanged(GLint location, Last& last, float x, float y, float z, float w) {
    const float v[4] = {x, y, z, w};
    if (last.set && std::memcmp(last.v, v, sizeof(v)) == 0) return;
    std::memcpy(last.v, v, sizeof(v));
    last.set = true;
    glUniform4f(location, x, y, z, w);
}

template <class Last>
void SendIfChanged3(GLint location, Last& last, float x, float y, float z) {
    const float v[4] = {x, y, z, 0.0f};
    if (last.set && std::memcmp(last.v, v, sizeof(v)) == 0) return;
    std::memcpy(last.v, v, sizeof(v));
    last.set = true;
    glUniform3f(location, x, y, z);
}

template <class Last>
void SendIfChanged2(GLint location, Last& last, float x, float y) {
    const float v[4] = {x, y, 0.0f, 0.0f};
    if (last.set && std::memcmp(last.v, v, sizeof(v)) == 0) return;
    std::memcpy(last.v, v, sizeof(v));
    last.set = true;
    glUniform2f(location, x, y);
}

template <class Last>
void SendIfChanged(GLint location, Last& last, float x) {
    if (last.set && std::memcmp(last.v, &x, sizeof(x)) == 0) return;
    std::memcpy(last.v, &x, sizeof(x));
    last.set = true;
    glUniform1f(location, x);
}

void SendIfChanged(GLint location, GLint& last, GLint value) {
    if (last == value) return;
    last = value;
    glUniform1i(location, value);
}

// Attribute values for streams a mesh does not have (context state, not the vertex array's).
void SetMissingAttributeDefaults() {
    glVertexAttrib3f(glshaders::kNormal, 0.0f, 1.0f, 0.0f);
    glVertexAttrib2f(glshaders::kUv, 0.0f, 0.0f);
    glVertexAttrib4f(glshaders::kColor, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttribI4i(glshaders::kJoints, 0, 0, 0, 0);
    glVertexAttrib4f(glshaders::kWeights, 1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace

// A frame's items in the draws they share: a batch's items are linked through next, in list
// order, and it is drawn at the place of its first.
struct GLRenderDevice::Plan {
    struct Batch {
        int32_t first = 0, last = 0;
        int count = 1;
        bool mirrored = false;
    };
    std::vector<const Looks*> looks;  // by item, for those with a mesh: into stored
    std::vector<uint64_t> lookHash;     // by item: a hash of its looks' bytes
    // Looks by the stamps of the values they come from (block, material, globals) and the
    // shader's kind: a crowd's blocks and materials mostly stay as they were from frame to frame,
    // so each set is resolved and hashed once rather than every item every frame. The table is
    // small keys into stored, which grows only between renders (items point into it).
    struct Resolved {
        uint64_t block = 0, material = 0, globals = 0;
        int32_t toon = -1;  // -1: a free slot
        uint32_t at = 0;    // in stored
    };
    std::vector<Resolved> resolved;
    size_t resolvedCount = 0;
    // What the item at each place of the list found last render: a crowd's list keeps its order,
    // so most items find their looks here, beside each other, before a probe of the table.
    std::vector<Resolved> recent;
    std::vector<Looks> stored;
    std::vector<uint64_t> storedHash;
    void LooksFor(const DrawItem& item, bool toon, size_t at);
    std::vector<int32_t> next;
    std::vector<int32_t> base;  // a still instance's first texel in the frame's texture
    std::vector<Batch> batches;
    // The transparent pass: runs of look-alikes next to each other in list order, so blending
    // sees the same order as one draw each.
    std::vector<Batch> blended;
    // A look's batch still taking instances, by a hash of what must match: open addressing in
    // a table of twice the items or more, kept from frame to frame so planning allocates nothing.
    struct Slot {
        uint64_t hash = 0;
        int32_t batch = -1;
    };
    std::vector<Slot> open;
    Slot& Find(uint64_t hash) {
        const size_t mask = open.size() - 1;
        for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask)
            if (open[i].batch < 0 || open[i].hash == hash) return open[i];
    }
    // Bodies merged from shared pieces that are drawn piece by piece: the pieces' items, whose
    // indices run on from the list's, and what choosing them takes (kept, as the rest).
    std::vector<DrawItem> pieces;
    struct Whole {
        int32_t batch;
        uint32_t from, to;  // its pieces' keys in keys
        bool split;
    };
    std::vector<Whole> wholes;
    std::vector<uint64_t> keys;    // a look-alike hash a piece
    std::vector<uint32_t> ids;     // the same, numbered densely
    std::vector<uint64_t> sorted;  // keys, to number them
    std::vector<int> uses;         // by id: the split bodies' batches drawing it
    std::vector<Batch> rebuilt;
    std::vector<int32_t> firstOf, group;  // a body's first batch; batches' groups, as a forest
    std::vector<double> cost;
    std::vector<int> saved;
    std::vector<Batch> pieceBatches;
    struct Ordered {
        uint32_t body, subMesh, rank;
        int32_t batch;
    };
    std::vector<Ordered> order;
    std::vector<char> after, done;  // after[a * m + b]: batch b follows a
    std::vector<int> waiting;
    std::vector<int32_t> placed;
    void Split(const RenderList& list);
    // What a split is decided from (the merged bodies' batches, their items' bodies, meshes,
    // pieces and looks), and what the last split made of it: a crowd's bodies mostly batch
    // alike from frame to frame, and then they split alike, so the pieces are only laid again.
    std::vector<uint64_t> splitInput, lastSplitInput;
    std::vector<uint64_t> seenLooks;  // the wholes' looks, numbered by first use
    enum class SplitOutcome : uint8_t { Unknown, Whole, Laid };
    SplitOutcome lastOutcome = SplitOutcome::Unknown;
    std::vector<char> lastSplit;         // by whole
    std::vector<int32_t> pieceFrom;      // by piece: the list item it is a piece of
    std::vector<const Mesh*> pieceMesh;  // by piece
    std::vector<int32_t> pieceNext;      // by piece: next of its index
    void SplitInput(const RenderList& list);
    bool ReplaySplit(const RenderList& list);
    void LayPieces();
    // Where a blended item can touch the screen, in clip x and y with a margin: the box of its
    // mesh's vertices, projected; all of it where that is not known (skinned, waving, or
    // reaching behind the eye).
    struct Rect {
        float x0 = -kFar, y0 = -kFar, x1 = kFar, y1 = kFar;
        bool Meets(const Rect& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
        void Add(const Rect& o) {
            x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0);
            x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
        }
    };
    static constexpr float kFar = 1e30f;
    std::vector<Rect> rects;  // by blended batch: where its items lie
    // The last blended mesh's box of vertices: look-alikes often come in a row.
    const Mesh* shapeOf = nullptr;
    uint64_t shapeVersion = 0;
    Vector3 shapeLo, shapeHi;
    Rect ScreenRect(const DrawItem& item, const Looks& looks, const Matrix4x4& viewProjection);
    const DrawItem& Item(const RenderList& list, int32_t k) const {
        const size_t n = list.items.size();
        return static_cast<size_t>(k) < n ? list.items[static_cast<size_t>(k)] : pieces[static_cast<size_t>(k) - n];
    }
};

namespace {

// The pieces a merged sub-mesh can be drawn as instead: each whole on its own (one sub-mesh)
// and skinned, as the merged one. False where it cannot.
bool DrawnInPieces(const DrawItem& item) {
    const Mesh& m = *item.mesh;
    if (m.pieces.empty() || item.boneCount == 0) return false;
    for (const MeshPiece& p : m.pieces) {
        if (p.subMesh != item.subMesh) continue;
        if (!p.mesh || p.mesh->subMeshCount() != 1 || p.mesh->triangles.empty() ||
            p.mesh->boneWeights.size() != p.mesh->vertices.size())
            return false;
    }
    return true;
}

// FNV-1a, a word at a time.
void MixInto(uint64_t& h, const void* data, size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(data);
    size_t k = 0;
    for (uint64_t word; k + sizeof(word) <= bytes; k += sizeof(word)) {
        std::memcpy(&word, b + k, sizeof(word));
        h = (h ^ word) * 1099511628211ull;
    }
    for (; k < bytes; ++k) h = (h ^ b[k]) * 1099511628211ull;
}

ShaderKind KindOf(const DrawItem& d) { return d.material ? d.material->shader : ShaderKind::Toon; }

constexpr uint64_t kHashSeed = 1469598103934665603ull;

// Looks kept once are the same looks wherever items share them.
bool SameLooks(const Looks* a, const Looks* b) { return a == b || std::memcmp(a, b, sizeof(Looks)) == 0; }

uint64_t HashOfLooks(const Looks& looks) {
    uint64_t h = kHashSeed;
    MixInto(h, &looks, sizeof(Looks));
    return h;
}

// Over the look's bytes (their hash) and what else a shared draw needs alike.
uint64_t LookAlikeHash(const DrawItem& a, bool mirrored, uint64_t lookHash) {
    uint64_t h = kHashSeed;
    const uint32_t shape[6] = {a.mesh->InstanceId(), static_cast<uint32_t>(a.subMesh), a.boneCount,
                               static_cast<uint32_t>(KindOf(a)), (a.overEffect ? 1u : 0u) | (mirrored ? 2u : 0u), 0u};
    MixInto(h, shape, sizeof(shape));
    MixInto(h, &lookHash, sizeof(lookHash));
    return h;
}

// Keeps a blended batch's look-alike hash apart from an opaque one's.
constexpr uint64_t kBlendedSalt = 0x9e3779b97f4a7c15ull;
// Two pixels of a 1080-wide screen, and more of a smaller one: room for rounding.
constexpr float kRectMargin = 0.004f;

}  // namespace

void GLRenderDevice::Plan::LooksFor(const DrawItem& item, bool toon, size_t at) {
    const uint64_t block = item.block ? item.block->stamp() : 0;
    const uint64_t material = item.material ? item.material->properties.stamp() : 0;
    const uint64_t globals = ShaderGlobals::values().stamp();
    const int32_t kind = toon ? 1 : 0;
    uint64_t h = kHashSeed;
    Resolved& last = recent[at];
    if (last.toon == kind && last.block == block && last.material == material && last.globals == globals) {
        looks[at] = &stored[last.at];
        lookHash[at] = storedHash[last.at];
        return;
    }
    const uint64_t key[4] = {block, material, globals, static_cast<uint64_t>(kind)};
    MixInto(h, key, sizeof(key));
    const size_t mask = resolved.size() - 1;
    size_t i = static_cast<size_t>(h ^ (h >> 29)) & mask;
    for (;; i = (i + 1) & mask) {
        const Resolved& r = resolved[i];
        if (r.toon < 0) break;
        if (r.block == block && r.material == material && r.globals == globals && r.toon == kind) {
            looks[at] = &stored[r.at];
            lookHash[at] = storedHash[r.at];
            last = r;
            return;
        }
    }
    const uint32_t index = static_cast<uint32_t>(stored.size());
    Looks& out = stored.emplace_back();  // room was made before the render: no item's pointer moves
    const bool keepable = ResolveLooks(item, toon, out);
    storedHash.push_back(HashOfLooks(out));
    looks[at] = &out;
    lookHash[at] = storedHash.back();
    if (!keepable) return;
    Resolved& r = resolved[i];
    r.block = block, r.material = material, r.globals = globals, r.toon = kind;
    r.at = index;
    ++resolvedCount;
    last = r;
}

GLRenderDevice::Plan::Rect GLRenderDevice::Plan::ScreenRect(const DrawItem& item, const Looks& looks,
                                                            const Matrix4x4& viewProjection) {
    if (item.boneCount > 0 || looks.wave.y != 0.0f || item.mesh->vertices.empty()) return {};
    if (shapeOf != item.mesh || shapeVersion != item.mesh->version()) {
        shapeOf = item.mesh;
        shapeVersion = item.mesh->version();
        shapeLo = shapeHi = item.mesh->vertices[0];
        for (const Vector3& v : item.mesh->vertices)
            shapeLo = Vector3::Min(shapeLo, v), shapeHi = Vector3::Max(shapeHi, v);
    }
    const Vector3 lo = shapeLo, hi = shapeHi;
    const Matrix4x4 m = viewProjection * item.model;
    Rect r{kFar, kFar, -kFar, -kFar};
#if defined(__SSE2__)
    // Four corners at a time, each lane summed and divided as the single corner below is.
    const __m128 row[3][4] = {
        {_mm_set1_ps(m(0, 0)), _mm_set1_ps(m(0, 1)), _mm_set1_ps(m(0, 2)), _mm_set1_ps(m(0, 3))},
        {_mm_set1_ps(m(1, 0)), _mm_set1_ps(m(1, 1)), _mm_set1_ps(m(1, 2)), _mm_set1_ps(m(1, 3))},
        {_mm_set1_ps(m(3, 0)), _mm_set1_ps(m(3, 1)), _mm_set1_ps(m(3, 2)), _mm_set1_ps(m(3, 3))},
    };
    const __m128 xs = _mm_setr_ps(lo.x, hi.x, lo.x, hi.x), ys = _mm_setr_ps(lo.y, lo.y, hi.y, hi.y);
    __m128 x0 = _mm_set1_ps(kFar), y0 = x0, x1 = _mm_set1_ps(-kFar), y1 = x1;
    for (const float z : {lo.z, hi.z}) {
        const __m128 zs = _mm_set1_ps(z);
        __m128 clip[3];
        for (int k = 0; k < 3; ++k)
            clip[k] = _mm_add_ps(
                _mm_add_ps(_mm_add_ps(_mm_mul_ps(row[k][0], xs), _mm_mul_ps(row[k][1], ys)), _mm_mul_ps(row[k][2], zs)),
                row[k][3]);
        if (_mm_movemask_ps(_mm_cmpgt_ps(clip[2], _mm_set1_ps(1e-5f))) != 0xf) return {};
        const __m128 x = _mm_div_ps(clip[0], clip[2]), y = _mm_div_ps(clip[1], clip[2]);
        x0 = _mm_min_ps(x0, x), x1 = _mm_max_ps(x1, x), y0 = _mm_min_ps(y0, y), y1 = _mm_max_ps(y1, y);
    }
    float lanes[4][4];
    _mm_storeu_ps(lanes[0], x0), _mm_storeu_ps(lanes[1], x1), _mm_storeu_ps(lanes[2], y0), _mm_storeu_ps(lanes[3], y1);
    for (int c = 0; c < 4; ++c) {
        r.x0 = std::min(r.x0, lanes[0][c]), r.x1 = std::max(r.x1, lanes[1][c]);
        r.y0 = std::min(r.y0, lanes[2][c]), r.y1 = std::max(r.y1, lanes[3][c]);
    }
#else
    for (int c = 0; c < 8; ++c) {
        const Vector3 p(c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z);
        const Vector4 clip = m * Vector4(p.x, p.y, p.z, 1.0f);
        if (!(clip.w > 1e-5f)) return {};
        const float x = clip.x / clip.w, y = clip.y / clip.w;
        r.x0 = std::min(r.x0, x), r.x1 = std::max(r.x1, x);
        r.y0 = std::min(r.y0, y), r.y1 = std::max(r.y1, y);
    }
#endif
    r.x0 -= kRectMargin, r.y0 -= kRectMargin, r.x1 += kRectMargin, r.y1 += kRectMargin;
    return r;
}

// Bodies merged from shared pieces, each look-alike batch of them one draw, are drawn piece by
// piece where that takes fewer draws: a piece drawn for k batches costs each of them 1/k of a
// draw, and the batches of the same bodies are split together while their pieces cost less than
// the draws they save. Putting a group back whole only makes the others' pieces dearer, so every
// group costing as much or more goes back, until none does. A body's pieces are drawn in its
// own order (skin, then parts), so where two of its faces meet at the same depth the same one
// shows; the pieces' batches go at the place of the first split one.
void GLRenderDevice::Plan::Split(const RenderList& list) {
    SplitInput(list);
    if (ReplaySplit(list)) return;
    lastSplitInput.swap(splitInput);
    lastOutcome = SplitOutcome::Unknown;
    const size_t n = list.items.size();
    auto piecesOf = [](const DrawItem& item, auto&& each) {
        for (const MeshPiece& p : item.mesh->pieces)
            if (p.subMesh == item.subMesh) {
                DrawItem piece = item;
                piece.mesh = p.mesh.get();
                piece.subMesh = 0;
                each(piece);
            }
    };
    keys.clear();
    for (Whole& w : wholes) {
        const int32_t first = batches[static_cast<size_t>(w.batch)].first;
        const uint64_t l = lookHash[static_cast<size_t>(first)];
        w.from = static_cast<uint32_t>(keys.size());
        piecesOf(list.items[static_cast<size_t>(first)],
                 [&](const DrawItem& piece) { keys.push_back(LookAlikeHash(piece, false, l)); });
        w.to = static_cast<uint32_t>(keys.size());
        w.split = true;
    }
    sorted.assign(keys.begin(), keys.end());
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    ids.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        ids[i] = static_cast<uint32_t>(std::lower_bound(sorted.begin(), sorted.end(), keys[i]) - sorted.begin());
    uses.assign(sorted.size(), 0);
    for (const Whole& w : wholes)
        for (uint32_t i = w.from; i < w.to; ++i) ++uses[ids[i]];
    // A body (its bones) is split in all its batches or none: batches sharing a body are one
    // group, and a group splits while its pieces cost it less than the draws it saves.
    firstOf.assign(list.boneMatrices.size() + 1, -1);
    group.resize(wholes.size());
    auto root = [&](int32_t w) {
        while (group[static_cast<size_t>(w)] != w)
            w = group[static_cast<size_t>(w)] = group[static_cast<size_t>(group[static_cast<size_t>(w)])];
        return w;
    };
    for (size_t w = 0; w < wholes.size(); ++w) {
        group[w] = static_cast<int32_t>(w);
        for (int32_t k = batches[static_cast<size_t>(wholes[w].batch)].first; k >= 0;
             k = next[static_cast<size_t>(k)]) {
            int32_t& first = firstOf[list.items[static_cast<size_t>(k)].boneOffset];
            if (first < 0)
                first = static_cast<int32_t>(w);
            else
                group[static_cast<size_t>(root(static_cast<int32_t>(w)))] = root(first);
        }
    }
    cost.resize(wholes.size());
    saved.resize(wholes.size());
    for (bool changed = true; changed;) {
        changed = false;
        std::fill(cost.begin(), cost.end(), 0.0);
        std::fill(saved.begin(), saved.end(), 0);
        for (size_t w = 0; w < wholes.size(); ++w) {
            if (!wholes[w].split) continue;
            const size_t g = static_cast<size_t>(root(static_cast<int32_t>(w)));
            for (uint32_t i = wholes[w].from; i < wholes[w].to; ++i) cost[g] += 1.0 / uses[ids[i]];
            ++saved[g];
        }
        for (size_t w = 0; w < wholes.size(); ++w) {
            const size_t g = static_cast<size_t>(root(static_cast<int32_t>(w)));
            if (!wholes[w].split || cost[g] < static_cast<double>(saved[g])) continue;
            wholes[w].split = false;
            changed = true;
            for (uint32_t i = wholes[w].from; i < wholes[w].to; ++i) --uses[ids[i]];
        }
    }
    lastOutcome = SplitOutcome::Whole;
    if (std::none_of(wholes.begin(), wholes.end(), [](const Whole& w) { return w.split; })) return;

    size_t total = 0;
    for (const Whole& w : wholes)
        if (w.split) total += static_cast<size_t>(batches[static_cast<size_t>(w.batch)].count) * (w.to - w.from);
    looks.resize(n + total);
    lookHash.resize(n + total);
    next.resize(n + total, -1);
    size_t slots = 16;
    while (slots < 2 * total) slots *= 2;
    open.assign(slots, Slot{});
    pieceBatches.clear();
    order.clear();
    pieceFrom.clear();
    pieceMesh.clear();
    for (const Whole& w : wholes) {
        if (!w.split) continue;
        const Batch& whole = batches[static_cast<size_t>(w.batch)];
        for (int32_t k = whole.first; k >= 0; k = next[static_cast<size_t>(k)]) {
            const DrawItem& item = list.items[static_cast<size_t>(k)];
            uint32_t rank = 0;
            piecesOf(item, [&](const DrawItem& piece) {
                const int32_t index = static_cast<int32_t>(n + pieces.size());
                pieces.push_back(piece);
                pieceFrom.push_back(k);
                pieceMesh.push_back(piece.mesh);
                const Looks& l = *(looks[static_cast<size_t>(index)] = looks[static_cast<size_t>(k)]);
                lookHash[static_cast<size_t>(index)] = lookHash[static_cast<size_t>(k)];
                // Items of one batch share all that the hash reads, so their pieces hash as its first's.
                const uint64_t h = keys[w.from + rank];
                Slot& slot = Find(h);
                int32_t at = -1;
                if (slot.batch >= 0) {
                    Batch& b = pieceBatches[static_cast<size_t>(slot.batch)];
                    const DrawItem& f = Item(list, b.first);
                    if (b.count < kMaxInstances && f.mesh == piece.mesh && f.boneCount == piece.boneCount &&
                        KindOf(f) == KindOf(piece) && f.overEffect == piece.overEffect &&
                        SameLooks(looks[static_cast<size_t>(b.first)], &l)) {
                        next[static_cast<size_t>(b.last)] = index;
                        b.last = index;
                        ++b.count;
                        at = slot.batch;
                    }
                }
                if (at < 0) {
                    at = static_cast<int32_t>(pieceBatches.size());
                    slot = {h, at};
                    pieceBatches.push_back({index, index, 1, false});
                }
                order.push_back({item.boneOffset, static_cast<uint32_t>(item.subMesh), rank++, at});
            });
        }
    }
    // Each body's pieces in its own order, then every batch after those it must follow (the
    // earliest made first among the free ones); a cycle leaves the bodies whole.
    std::sort(order.begin(), order.end(), [](const Ordered& a, const Ordered& b) {
        return std::tie(a.body, a.subMesh, a.rank) < std::tie(b.body, b.subMesh, b.rank);
    });
    const size_t m = pieceBatches.size();
    after.assign(m * m, 0);
    waiting.assign(m, 0);
    for (size_t i = 1; i < order.size(); ++i) {
        const Ordered &a = order[i - 1], &b = order[i];
        if (a.body != b.body || a.batch == b.batch) continue;
        char& edge = after[static_cast<size_t>(a.batch) * m + static_cast<size_t>(b.batch)];
        if (!edge) ++waiting[static_cast<size_t>(b.batch)];
        edge = 1;
    }
    placed.clear();
    done.assign(m, 0);
    while (placed.size() < m) {
        size_t pick = m;
        for (size_t c = 0; c < m && pick == m; ++c)
            if (!done[c] && waiting[c] == 0) pick = c;
        if (pick == m) {  // a cycle
            pieces.clear();
            return;
        }
        done[pick] = 1;
        placed.push_back(static_cast<int32_t>(pick));
        for (size_t c = 0; c < m; ++c)
            if (after[pick * m + c]) --waiting[c];
    }
    lastOutcome = SplitOutcome::Laid;
    lastSplit.resize(wholes.size());
    for (size_t w = 0; w < wholes.size(); ++w) lastSplit[w] = wholes[w].split ? 1 : 0;
    pieceNext.assign(next.begin() + static_cast<ptrdiff_t>(n), next.end());
    LayPieces();
}

// The pieces' batches go at the place of the first split whole; the other split wholes drop out.
void GLRenderDevice::Plan::LayPieces() {
    rebuilt.clear();
    bool laid = false;
    size_t w = 0;
    for (size_t bi = 0; bi < batches.size(); ++bi) {
        const bool divisible = w < wholes.size() && wholes[w].batch == static_cast<int32_t>(bi);
        const bool split = divisible && wholes[w++].split;
        if (!split) {
            rebuilt.push_back(batches[bi]);
        } else if (!laid) {
            for (int32_t c : placed) rebuilt.push_back(pieceBatches[static_cast<size_t>(c)]);
            laid = true;
        }
    }
    batches.swap(rebuilt);
}

// A batch's items share their mesh, sub-mesh, bones' count, shader and looks, so those are read
// off its first. Looks count by which batches share them, not by their values: a body whose own
// look moves every frame (a flash, a dissolve) splits as it did while it stays alone in it.
void GLRenderDevice::Plan::SplitInput(const RenderList& list) {
    splitInput.clear();
    splitInput.push_back(list.items.size());
    splitInput.push_back(list.boneMatrices.size());
    seenLooks.clear();
    for (const Whole& w : wholes) {
        const Batch& b = batches[static_cast<size_t>(w.batch)];
        const DrawItem& first = list.items[static_cast<size_t>(b.first)];
        const uint64_t look = lookHash[static_cast<size_t>(b.first)];
        const size_t lookId =
            static_cast<size_t>(std::find(seenLooks.begin(), seenLooks.end(), look) - seenLooks.begin());
        if (lookId == seenLooks.size()) seenLooks.push_back(look);
        splitInput.push_back(static_cast<uint64_t>(w.batch) << 32 | static_cast<uint32_t>(b.count));
        splitInput.push_back(static_cast<uint64_t>(lookId) << 32 | first.boneCount);
        splitInput.push_back(static_cast<uint64_t>(KindOf(first)) << 40 | (first.overEffect ? 1ull << 32 : 0) |
                             static_cast<uint32_t>(first.subMesh));
        splitInput.push_back(static_cast<uint64_t>(first.mesh->InstanceId()) << 32 | first.mesh->pieces.size());
        splitInput.push_back(first.mesh->version());
        for (const MeshPiece& p : first.mesh->pieces) {
            splitInput.push_back(p.mesh ? p.mesh->InstanceId() : 0u);
            splitInput.push_back(p.mesh ? p.mesh->version() : 0u);
        }
        for (int32_t k = b.first; k >= 0; k = next[static_cast<size_t>(k)])
            splitInput.push_back(static_cast<uint64_t>(k) << 32 | list.items[static_cast<size_t>(k)].boneOffset);
    }
}

// Lays the last split again on this frame's items, where they are the same bodies batched alike;
// false where they are not, or where a piece's batch no longer looks alike.
bool GLRenderDevice::Plan::ReplaySplit(const RenderList& list) {
    if (lastOutcome == SplitOutcome::Unknown || splitInput != lastSplitInput) return false;
    if (lastOutcome == SplitOutcome::Whole) return true;
    const size_t n = list.items.size(), total = pieceFrom.size();
    looks.resize(n + total);
    lookHash.resize(n + total);
    next.resize(n + total, -1);
    pieces.clear();
    for (size_t i = 0; i < total; ++i) {
        const size_t k = static_cast<size_t>(pieceFrom[i]);
        DrawItem& piece = pieces.emplace_back(list.items[k]);
        piece.mesh = pieceMesh[i];
        piece.subMesh = 0;
        looks[n + i] = looks[k];
        lookHash[n + i] = lookHash[k];
        next[n + i] = pieceNext[i];
    }
    for (const Batch& b : pieceBatches)
        for (int32_t k = next[static_cast<size_t>(b.first)]; k >= 0; k = next[static_cast<size_t>(k)])
            if (!SameLooks(looks[static_cast<size_t>(b.first)], looks[static_cast<size_t>(k)])) {
                pieces.clear();
                next.resize(n);
                return false;
            }
    for (size_t w = 0; w < wholes.size(); ++w) wholes[w].split = lastSplit[w] != 0;
    LayPieces();
    return true;
}

std::unique_ptr<GLRenderDevice> GLRenderDevice::Create(std::string& error) {
    error.clear();
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        error = "OpenGL 3.3 core is needed, the current context offers " + std::to_string(epoxy_gl_version() / 10) +
                "." + std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    std::unique_ptr<GLRenderDevice> device(new GLRenderDevice());
    device->plan_ = std::make_unique<Plan>();
    if (!device->Init(error)) return nullptr;
    // Only a device that draws has a cost for the levels to trade; the null device offers none.
    device->offeredQualityLevels_ = QualitySettings::Levels().empty();
    QualitySettings::OfferDefaultLevels();
    return device;
}

bool GLRenderDevice::Init(std::string& error) {
    // Each kind and skinning with all its shading, and the outline hull of each skinning, so a
    // source that does not build fails here rather than at a draw; the rest build on first use.
    for (int kind = 0; kind < 3; ++kind)
        for (int variant = 0; variant < 4; ++variant) {
            const uint32_t shading =
                (kind == static_cast<int>(ShaderKind::Toon) ? kToonFeatures : 0u) | kMap | kReflect | kWave;
            const int influences = variant == 1 || variant == 2 ? 4 : 0;
            if (!BuildProgram(ProgramKey(kind, variant, influences, shading), error)) return false;
            if (kind == 0 && !BuildProgram(ProgramKey(kind, variant, influences, kOutlineHull), error)) return false;
        }

    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &maxBufferTexels_);
    glGenBuffers(1, &boneBuffer_);
    glGenTextures(1, &boneTexture_);
    glBindBuffer(GL_TEXTURE_BUFFER, boneBuffer_);
    glBindTexture(GL_TEXTURE_BUFFER, boneTexture_);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, boneBuffer_);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &debugVao_);
    glGenBuffers(1, &debugVbo_);
    glBindVertexArray(debugVao_);
    glBindBuffer(GL_ARRAY_BUFFER, debugVbo_);
    glEnableVertexAttribArray(glshaders::kPosition);
    glVertexAttribPointer(glshaders::kPosition, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(glshaders::kColor);
    glVertexAttribPointer(glshaders::kColor, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (!InitUi(error)) return false;
    if (!InitEffect(error)) return false;

    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(err) + " while setting up the render device";
        return false;
    }
    return true;
}

bool GLRenderDevice::BuildProgram(uint32_t key, std::string& error) {
    const int kind = static_cast<int>(key & 3u), variant = static_cast<int>(key >> 2 & 3u);
    const int influences = static_cast<int>(key >> 4 & 15u);
    const uint32_t features = key >> 8;
    std::string name = std::string(kKindNames[kind]) +
                       (variant == 1 ? " skinned" : variant == 2 ? " instanced" : variant == 3 ? " still instanced" : "");
    std::string defines;
    for (size_t f = 0; f < std::size(kFeatureDefines); ++f)
        if (features & (1u << f)) defines += std::string("#define ") + kFeatureDefines[f] + " 1\n";
    if (features & kOutlineHull) name += " outline";
    std::string vsDefines = defines;
    if (variant == 1 || variant == 2)
        vsDefines += "#define SKINNED 1\n#define MAX_BONES " + std::to_string(kMaxGpuBones) + "\n#define INFLUENCES " +
                     std::to_string(influences) + "\n";
    if (variant >= 2) vsDefines += "#define INSTANCED 1\n#define MAX_INSTANCES " + std::to_string(kMaxInstances) + "\n";
    if (variant == 2) vsDefines += "#define BONE_TEXTURE 1\n";
    const bool toon = kind == static_cast<int>(ShaderKind::Toon) && !(features & kOutlineHull);
    std::string fsDefines = (toon ? "#define TOON 1\n" : "") + defines;
    if (features & kWave) {
        vsDefines += glshaders::kWave;
        fsDefines += glshaders::kWave;
    }

    std::unique_ptr<Program>& slot = programs_[key];
    slot = std::make_unique<Program>();  // kept even when it fails, so a draw does not build it again
    Program& prog = *slot;
    prog.id = LinkProgram(vsDefines, glshaders::kVertex, fsDefines, glshaders::kFragment, name, error);
    if (!prog.id) return false;
    prog.toon = toon;
    prog.skinned = variant == 1 || variant == 2;
    auto loc = [&](const char* u) { return glGetUniformLocation(prog.id, u); };
    prog.model = loc("uModel");
    prog.normalMatrix = loc("uNormalMatrix");
    prog.viewProjection = loc("uViewProjection");
    prog.bones = loc("uBones");
    prog.boneCount = loc("uBoneCount");
    prog.baseColor = loc("uBaseColor");
    prog.baseMap = loc("uBaseMap");
    prog.cameraPos = loc("uCameraPos");
    prog.hasLight = loc("uHasLight");
    prog.lightDir = loc("uLightDir");
    prog.lightColor = loc("uLightColor");
    prog.sky = loc("uSky");
    prog.equator = loc("uEquator");
    prog.ground = loc("uGround");
    prog.toonMapping = loc("uToonMapping");
    prog.rimColor = loc("uRimColor");
    prog.rim = loc("uRim");
    prog.dissolve = loc("uDissolve");
    prog.flatColor = loc("uFlatColor");
    prog.gridColor = loc("uGridColor");
    prog.gridAlignment = loc("uGridAlignment");
    prog.light2Dir = loc("uLight2Dir");
    prog.light2Color = loc("uLight2Color");
    prog.ambientTint = loc("uAmbientTint");
    prog.colorMask = loc("uColorMask");
    prog.uvRect = loc("uUvRect");
    prog.viewportSize = loc("uViewportSize");
    prog.reflectionViewProjection = loc("uReflectionViewProjection");
    prog.reflectionTint = loc("uReflectionTint");
    prog.wave = loc("uWave");
    prog.waveFrame = loc("uWaveFrame");
    prog.boneBases = loc("uBoneBases");
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    glUseProgram(prog.id);
    glUniform1i(prog.baseMap, 0);
    if (features & kReflect) glUniform1i(loc("uReflection"), kReflectionTextureUnit);
    glUniform4f(prog.uvRect, 1.0f, 1.0f, 0.0f, 0.0f);
    if (variant >= 2) glUniform1i(loc("uBoneTexture"), kBoneTextureUnit);
    if (features & kOutlineHull) {
        glUniform1f(loc("uOutlineWidth"), kOutlineWidth);
        glUniform4f(loc("uOutlineColor"), kOutlineColor.x, kOutlineColor.y, kOutlineColor.z, kOutlineColor.w);
    }
    glUseProgram(static_cast<GLuint>(current));
    return true;
}

GLRenderDevice::Program* GLRenderDevice::ProgramFor(int kind, int variant, int influences, uint32_t features) {
    const uint32_t key = ProgramKey(std::clamp(kind, 0, 2), variant, variant == 1 || variant == 2 ? influences : 0, features);
    auto found = programs_.find(key);
    if (found == programs_.end()) {
        std::string error;
        if (!BuildProgram(key, error)) LogOnce("program:" + std::to_string(key), "Shader not built: " + error);
        found = programs_.find(key);
    }
    return found->second->id ? found->second.get() : nullptr;
}

bool GLRenderDevice::InitUi(std::string& error) {
    uiProgram_ = LinkProgram("", glshaders::kUiVertex, "", glshaders::kUiFragment, "interface", error);
    if (!uiProgram_) return false;
    uiScreenSize_ = glGetUniformLocation(uiProgram_, "uScreenSize");
    uiGrayscale_ = glGetUniformLocation(uiProgram_, "uGrayscale");
    uiBrightness_ = glGetUniformLocation(uiProgram_, "uBrightness");
    glUseProgram(uiProgram_);
    glUniform1i(glGetUniformLocation(uiProgram_, "uTexture"), 0);
    glUseProgram(0);

    // Sprites and atlases clamp at their edges whatever the cached texture's own wrap is.
    glGenSamplers(1, &uiSampler_);
    glSamplerParameteri(uiSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(uiSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(uiSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(uiSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiEbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo_);
    const GLsizei stride = sizeof(ui::UiVertex);
    glEnableVertexAttribArray(glshaders::kPosition);
    glVertexAttribPointer(glshaders::kPosition, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(glshaders::kUv);
    glVertexAttribPointer(glshaders::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ui::UiVertex, uv)));
    glEnableVertexAttribArray(glshaders::kColor);
    glVertexAttribPointer(glshaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ui::UiVertex, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

bool GLRenderDevice::InitEffect(std::string& error) {
    effectProgram_ = LinkProgram("", glshaders::kEffectVertex, "", glshaders::kEffectFragment, "screen effect", error);
    if (!effectProgram_) return false;
    effectColor_ = glGetUniformLocation(effectProgram_, "uColor");
    effectVignette_ = glGetUniformLocation(effectProgram_, "uVignette");
    glGenVertexArrays(1, &effectVao_);  // the core profile draws nothing without one bound
    return true;
}

GLRenderDevice::~GLRenderDevice() {
    if (offeredQualityLevels_) QualitySettings::Reset();
    for (auto& [key, p] : programs_)
        if (p->id) glDeleteProgram(p->id);
    if (uiProgram_) glDeleteProgram(uiProgram_);
    if (effectProgram_) glDeleteProgram(effectProgram_);
    if (effectVao_) glDeleteVertexArrays(1, &effectVao_);
    if (uiSampler_) glDeleteSamplers(1, &uiSampler_);
    if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
    if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
    if (uiEbo_) glDeleteBuffers(1, &uiEbo_);
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ebo);
        if (m->cpuVao) glDeleteVertexArrays(1, &m->cpuVao);
        if (m->cpuVbo) glDeleteBuffers(1, &m->cpuVbo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t->id);
    if (scaledScreen_) {
        glDeleteFramebuffers(1, &scaledScreen_->fbo);
        glDeleteRenderbuffers(1, &scaledScreen_->color);
        glDeleteRenderbuffers(1, &scaledScreen_->depth);
    }
    for (auto& [id, t] : targets_) {
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteRenderbuffers(1, &t->color);
        if (t->depth) glDeleteRenderbuffers(1, &t->depth);
    }
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    if (boneTexture_) glDeleteTextures(1, &boneTexture_);
    if (boneBuffer_) glDeleteBuffers(1, &boneBuffer_);
    if (debugVao_) glDeleteVertexArrays(1, &debugVao_);
    if (debugVbo_) glDeleteBuffers(1, &debugVbo_);
}

void GLRenderDevice::LogOnce(const std::string& key, const std::string& message, bool warning) {
    if (std::find(logged_.begin(), logged_.end(), key) != logged_.end()) return;
    logged_.push_back(key);
    Log::Write(warning ? LogLevel::Warning : LogLevel::Error, message);
}

void GLRenderDevice::SetViewport(int x, int y, int w, int h) {
    viewportSet_ = w > 0 && h > 0;
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = w;
    viewport_[3] = h;
}

GLRenderDevice::MeshEntry* GLRenderDevice::UploadMesh(const Mesh& mesh) {
    std::unique_ptr<MeshEntry>& slot = meshes_[mesh.InstanceId()];
    if (!slot) {
        slot = std::make_unique<MeshEntry>();
        slot->slot = mesh.Slot();
        slot->generation = mesh.Generation();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ebo);
    }
    MeshEntry& e = *slot;
    e.lastUsed = frame_;
    if (e.uploads > 0 && e.version == mesh.version()) return &e;
    e.version = mesh.version();
    ++e.uploads;
    ++stats_.meshUploads;

    const size_t n = mesh.vertices.size();
    std::string problem;
    if (mesh.triangles.size() % 3 != 0)
        problem = "its index count " + std::to_string(mesh.triangles.size()) + " is not a multiple of 3";
    for (size_t i = 0; problem.empty() && i < mesh.triangles.size(); ++i)
        if (mesh.triangles[i] >= n)
            problem = "triangle " + std::to_string(i / 3) + " names vertex " + std::to_string(mesh.triangles[i]) +
                      " of " + std::to_string(n);
    e.valid = problem.empty();
    if (!e.valid) {
        LogOnce("mesh:" + std::to_string(mesh.InstanceId()) + ":" + problem,
                "Mesh '" + mesh.name + "' is not drawn: " + problem);
        return &e;
    }
    // A stream of the wrong length is left out (its attribute reads the default) rather than read past.
    auto fits = [&](size_t count, const char* what) {
        if (count == n || count == 0) return count == n && n > 0;
        LogOnce("mesh:" + std::to_string(mesh.InstanceId()) + ":" + what,
                "Mesh '" + mesh.name + "': " + std::to_string(count) + " " + what + " for " + std::to_string(n) +
                    " vertices; ignored");
        return false;
    };
    e.hasNormals = fits(mesh.normals.size(), "normals");
    e.hasUv = fits(mesh.uv.size(), "uvs");
    e.hasColors = fits(mesh.colors.size(), "colours");
    const bool hasWeights = fits(mesh.boneWeights.size(), "bone weights");
    // The skinning reads the slots up to the last one any vertex weighs.
    int slots = 1;
    if (hasWeights)
        for (const BoneWeight& w : mesh.boneWeights)
            for (int k = 3; k >= slots; --k)
                if (w.weight[k] != 0.0f) {
                    slots = k + 1;
                    break;
                }
    e.influences = slots > 2 ? 4 : slots;

    // A mesh that changes after its first upload is a dynamic one (lines, particles): its
    // buffers are laid out for half again as many vertices, and rewritten in place while they fit.
    const bool dynamic = e.uploads > 1;
    const GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    const uint32_t streams = (e.hasNormals ? 1u : 0u) | (e.hasUv ? 2u : 0u) | (e.hasColors ? 4u : 0u) |
                             (hasWeights ? 8u : 0u);
    const bool relayout = !dynamic || n > e.capacity || streams != e.streams;
    if (relayout) e.capacity = dynamic ? n + n / 2 : n;
    const size_t cap = e.capacity;
    const size_t positionBytes = cap * sizeof(Vector3);
    const size_t normalBytes = e.hasNormals ? cap * sizeof(Vector3) : 0;
    const size_t uvBytes = e.hasUv ? cap * sizeof(Vector2) : 0;
    const size_t colorBytes = e.hasColors ? cap * sizeof(Color) : 0;
    const size_t weightBytes = hasWeights ? cap * sizeof(BoneWeight) : 0;
    const size_t normalOffset = positionBytes;
    e.uvOffset = normalOffset + normalBytes;
    e.colorOffset = e.uvOffset + uvBytes;
    const size_t weightOffset = e.colorOffset + colorBytes;
    const size_t total = weightOffset + weightBytes;

    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    if (relayout) glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, usage);
    auto put = [](size_t offset, size_t bytes, const void* data) {
        if (bytes)
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
    };
    put(0, n * sizeof(Vector3), mesh.vertices.data());
    put(normalOffset, e.hasNormals ? n * sizeof(Vector3) : 0, mesh.normals.data());
    put(e.uvOffset, e.hasUv ? n * sizeof(Vector2) : 0, mesh.uv.data());
    put(e.colorOffset, e.hasColors ? n * sizeof(Color) : 0, mesh.colors.data());
    put(weightOffset, hasWeights ? n * sizeof(BoneWeight) : 0, mesh.boneWeights.data());

    if (relayout) {
        e.streams = streams;
        auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
        glEnableVertexAttribArray(glshaders::kPosition);
        glVertexAttribPointer(glshaders::kPosition, 3, GL_FLOAT, GL_FALSE, 0, at(0));
        auto stream = [&](GLuint attribute, bool present, int size, size_t offset) {
            if (!present) {
                glDisableVertexAttribArray(attribute);
                return;
            }
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(attribute, size, GL_FLOAT, GL_FALSE, 0, at(offset));
        };
        stream(glshaders::kNormal, e.hasNormals, 3, normalOffset);
        stream(glshaders::kUv, e.hasUv, 2, e.uvOffset);
        stream(glshaders::kColor, e.hasColors, 4, e.colorOffset);
        if (hasWeights) {
            glEnableVertexAttribArray(glshaders::kJoints);
            glVertexAttribIPointer(glshaders::kJoints, 4, GL_INT, sizeof(BoneWeight), at(weightOffset));
            glEnableVertexAttribArray(glshaders::kWeights);
            glVertexAttribPointer(glshaders::kWeights, 4, GL_FLOAT, GL_FALSE, sizeof(BoneWeight),
                                  at(weightOffset + offsetof(BoneWeight, weight)));
        } else {
            glDisableVertexAttribArray(glshaders::kJoints);
            glDisableVertexAttribArray(glshaders::kWeights);
        }
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
    const size_t indexBytes = mesh.triangles.size() * sizeof(uint32_t);
    if (!dynamic || indexBytes > e.indexBytes) {
        e.indexBytes = dynamic ? indexBytes + indexBytes / 2 : indexBytes;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(e.indexBytes), nullptr, usage);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), mesh.triangles.data());
    e.vertexCount = n;
    e.indexCount = mesh.triangles.size();

    if (e.cpuVao && relayout) {  // its stream offsets moved with the upload; rebuilt on its next use
        glDeleteVertexArrays(1, &e.cpuVao);
        e.cpuVao = 0;
    }
    glBindVertexArray(0);
    return &e;
}

unsigned GLRenderDevice::TextureFor(const Texture2D* texture) {
    if (!texture) return whiteTexture_;
    std::unique_ptr<TextureEntry>& slot = textures_[texture->InstanceId()];
    if (!slot) {
        slot = std::make_unique<TextureEntry>();
        slot->slot = texture->Slot();
        slot->generation = texture->Generation();
        glGenTextures(1, &slot->id);
    }
    TextureEntry& e = *slot;
    e.lastUsed = frame_;
    if (e.version == texture->version()) return e.valid ? e.id : whiteTexture_;
    e.version = texture->version();
    const int w = texture->width, h = texture->height;
    e.valid = w > 0 && h > 0 && texture->pixels.size() == static_cast<size_t>(w) * static_cast<size_t>(h);
    if (!e.valid) {
        LogOnce("texture:" + std::to_string(texture->InstanceId()),
                "Texture '" + texture->name + "' is drawn white: " + std::to_string(texture->pixels.size()) +
                    " pixels for " + std::to_string(w) + " x " + std::to_string(h));
        return whiteTexture_;
    }
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are bottom-up in memory, as OpenGL takes them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture->pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return e.id;
}

GLRenderDevice::TargetEntry* GLRenderDevice::ScaledScreen(int width, int height) {
    const float scale = std::clamp(QualitySettings::Current().resolutionScale, 0.1f, 1.0f);
    if (scale >= 1.0f || width <= 0 || height <= 0) return nullptr;
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    if (!scaledScreen_) {
        scaledScreen_ = std::make_unique<TargetEntry>();
        glGenFramebuffers(1, &scaledScreen_->fbo);
        glGenRenderbuffers(1, &scaledScreen_->color);
        glGenRenderbuffers(1, &scaledScreen_->depth);
    }
    TargetEntry& e = *scaledScreen_;
    if (e.width == w && e.height == h) return &e;
    e.width = w;
    e.height = h;
    glBindFramebuffer(GL_FRAMEBUFFER, e.fbo);
    glBindRenderbuffer(GL_RENDERBUFFER, e.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, e.color);
    glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, e.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        LogOnce("scaled screen", "The scaled scene target is not complete; the scene is drawn at full size", true);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        e.width = e.height = 0;
        return nullptr;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return &e;
}

GLRenderDevice::TargetEntry* GLRenderDevice::TargetFor(RenderTexture& target) {
    const int w = target.width(), h = target.height();
    if (w <= 0 || h <= 0) {
        LogOnce("target:" + std::to_string(target.InstanceId()),
                "Render texture '" + target.name + "' has no size (" + std::to_string(w) + " x " + std::to_string(h) +
                    "); nothing is drawn into it");
        return nullptr;
    }
    std::unique_ptr<TargetEntry>& slot = targets_[target.InstanceId()];
    if (slot && slot->width == w && slot->height == h) return slot.get();
    if (!slot) {
        slot = std::make_unique<TargetEntry>();
        slot->slot = target.Slot();
        slot->generation = target.Generation();
        glGenFramebuffers(1, &slot->fbo);
        glGenRenderbuffers(1, &slot->color);
    }
    TargetEntry& e = *slot;
    e.width = w;
    e.height = h;
    glBindFramebuffer(GL_FRAMEBUFFER, e.fbo);
    glBindRenderbuffer(GL_RENDERBUFFER, e.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, e.color);
    if (target.hasDepth()) {
        if (!e.depth) glGenRenderbuffers(1, &e.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, e.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        LogOnce("target-status:" + std::to_string(target.InstanceId()),
                "Render texture '" + target.name + "': framebuffer incomplete (" + std::to_string(status) + ")");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return nullptr;
    }
    return &e;
}

void GLRenderDevice::BeginFrameUniforms(Program& p, const RenderView& view) {
    p.frameStamp = frame_;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, view.viewProjection.m);
    if (!p.toon) return;
    glUniform3f(p.cameraPos, view.position.x, view.position.y, view.position.z);
    SetSceneLightUniforms(p, view);
}

// The scene's light and ambient: the lighting components' global values where a scene has
// them, else the view's light and the render settings.
void GLRenderDevice::SetSceneLightUniforms(Program& p, const RenderView& view) {
    const PropertyIds& ids = Ids();
    const ShadeIds& shade = Shade();
    const MaterialProperties& globals = ShaderGlobals::values();
    const MaterialProperties::Value* environment = globals.Find(shade.environment);
    Color sky = RenderSettings::ambientSkyColor, equator = RenderSettings::ambientEquatorColor,
          ground = RenderSettings::ambientGroundColor;
    // Switched off, the environment colours are left out even where a component wrote them.
    if (!environment || AsFloat(*environment) != 0.0f) {
        sky = GlobalOr(ids.skyColor, Ambient(view.ambientSky, sky));
        equator = GlobalOr(ids.equatorColor, GlobalOr(shade.equatorial, Ambient(view.ambientEquator, equator)));
        ground = GlobalOr(ids.groundColor, Ambient(view.ambientGround, ground));
    }
    glUniform3f(p.sky, sky.r, sky.g, sky.b);
    glUniform3f(p.equator, equator.r, equator.g, equator.b);
    glUniform3f(p.ground, ground.r, ground.g, ground.b);

    const Color ao = GlobalOr(shade.colorAO, Color::white);
    const MaterialProperties::Value* aoAmount = globals.Find(shade.ao);
    const float k = aoAmount ? std::clamp(AsFloat(*aoAmount), 0.0f, 1.0f) : 1.0f;
    glUniform3f(p.ambientTint, 1.0f + (ao.r - 1.0f) * k, 1.0f + (ao.g - 1.0f) * k, 1.0f + (ao.b - 1.0f) * k);

    glUniform1i(p.hasLight, view.hasLight ? 1 : 0);
    const Vector3 dir = view.lightDirection.normalized();
    glUniform3f(p.lightDir, dir.x, dir.y, dir.z);
    glUniform3f(p.lightColor, view.lightColor.r, view.lightColor.g, view.lightColor.b);

    Vector3 d2;
    Color c2;
    if (!SecondLight(d2, c2)) return;
    glUniform3f(p.light2Dir, d2.x, d2.y, d2.z);
    glUniform3f(p.light2Color, c2.r, c2.g, c2.b);
}

void GLRenderDevice::Render(const RenderView& view, const RenderList& list, RenderTexture* target) {
    ++frame_;
    Vector3 towards;
    Color color;
    secondLight_ = SecondLight(towards, color);
    stats_ = FrameStats{};
    trianglesSinceFlush_ = 0;
    stats_.renderers = list.stats.renderers;
    stats_.culled = list.stats.culled;

    int vp[4] = {0, 0, view.pixelWidth, view.pixelHeight};
    TargetEntry* fbo = nullptr;
    TargetEntry* scaled = nullptr;
    if (target) {
        fbo = TargetFor(*target);
        if (!fbo) return;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo->fbo);
        vp[2] = fbo->width;
        vp[3] = fbo->height;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (viewportSet_) std::copy(viewport_, viewport_ + 4, vp);
        std::copy(vp, vp + 4, lastScreen_);
        scaled = ScaledScreen(vp[2], vp[3]);
    }
    // The rectangle drawn into: the screen's, or the whole of the smaller target stretched over it.
    int draw[4] = {vp[0], vp[1], vp[2], vp[3]};
    if (scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, scaled->fbo);
        draw[0] = draw[1] = 0;
        draw[2] = scaled->width;
        draw[3] = scaled->height;
    }

    // Another pass (the debug GUI) may have left any state behind: set all that is read.
    glViewport(draw[0], draw[1], draw[2], draw[3]);
    // Measured against the full size, so a scaled scene keeps its outline's width on the screen.
    outlineViewport_[0] = vp[2];
    outlineViewport_[1] = vp[3];
    glEnable(GL_SCISSOR_TEST);  // the clear stays inside the letterboxed view
    glScissor(draw[0], draw[1], draw[2], draw[3]);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_STENCIL_TEST);
    glActiveTexture(GL_TEXTURE0);
    SetMissingAttributeDefaults();
    boundProgram_ = 0;  // another pass may have bound its own
    UploadInstances(view, list);

    overEffect_ = false;
    splitByEffect_ = view.effect.active();
    DrawScene(view, list);
    if (splitByEffect_) {
        DrawEffect(view.effect);
        overEffect_ = true;
        DrawScene(view, list);
        overEffect_ = false;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    Use(0);

    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scaled->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, scaled->width, scaled->height, vp[0], vp[1], vp[0] + vp[2], vp[1] + vp[3],
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (fbo) {
        Texture2D& out = target->contents();
        out.width = fbo->width;
        out.height = fbo->height;
        out.pixels.resize(static_cast<size_t>(fbo->width) * static_cast<size_t>(fbo->height));
        ReadPixels(0, 0, fbo->width, fbo->height, out.pixels);
        out.MarkChanged();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (frame_ % 30 == 0) Evict();
}

void GLRenderDevice::DrawScene(const RenderView& view, const RenderList& list) {
    for (int pass = 0; pass < 2; ++pass) {
        const bool transparent = pass == 1;
        if (transparent) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);  // particles and billboards show both sides
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
        }
        DrawBatches(view, list, transparent);
    }
}

void GLRenderDevice::DrawEffect(const ScreenEffect& effect) {
    if (!effectProgram_) return;
    const float w = std::clamp(effect.weight, 0.0f, 1.0f);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    Use(effectProgram_);
    glUniform4f(effectColor_, effect.color.r, effect.color.g, effect.color.b, w * effect.intensity);
    glUniform1f(effectVignette_, w * effect.vignette);
    glBindVertexArray(effectVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

void GLRenderDevice::Use(unsigned program) {
    if (boundProgram_ == program) return;
    glUseProgram(program);
    boundProgram_ = program;
    if (program) ++stats_.programBinds;
}

void GLRenderDevice::UploadInstances(const RenderView& view, const RenderList& list) {
    boneRows_.clear();
    const size_t limit = static_cast<size_t>(std::max(maxBufferTexels_, 0));
    const size_t boneTexels = list.boneMatrices.size() * 3;
    size_t stills = 0;
    for (const DrawItem& item : list.items)
        if (item.mesh && item.boneCount == 0) ++stills;
    boneTextureReady_ = boneTexels > 0 && boneTexels <= limit;
    // Six texels a still instance: its model matrix's three top rows, then its normal matrix's.
    const bool stillsFit = boneTexels + stills * 6 <= limit;
    if (boneTextureReady_) {
        // A bone is affine: its three top rows are all the shader reads, a fourth fewer fetches a vertex.
        boneRows_.resize(boneTexels * 4);
        float* out = boneRows_.data();
        for (const Matrix4x4& b : list.boneMatrices) {
#if defined(__SSE2__)
            __m128 c0 = _mm_loadu_ps(b.m), c1 = _mm_loadu_ps(b.m + 4), c2 = _mm_loadu_ps(b.m + 8),
                   c3 = _mm_loadu_ps(b.m + 12);
            _MM_TRANSPOSE4_PS(c0, c1, c2, c3);  // columns in, rows out
            _mm_storeu_ps(out, c0);
            _mm_storeu_ps(out + 4, c1);
            _mm_storeu_ps(out + 8, c2);
            out += 12;
#else
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 4; ++column) *out++ = b.m[column * 4 + row];
#endif
        }
    }
    PlanBatches(view.viewProjection, list, stillsFit);
    if (boneRows_.empty()) return;
    glBindBuffer(GL_TEXTURE_BUFFER, boneBuffer_);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(boneRows_.size() * sizeof(float)), boneRows_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0 + kBoneTextureUnit);
    glBindTexture(GL_TEXTURE_BUFFER, boneTexture_);
    glActiveTexture(GL_TEXTURE0);
}

void GLRenderDevice::PlanBatches(const Matrix4x4& viewProjection, const RenderList& list, bool stillsFit) {
    // Opaque draws meet through the depth test, so their order shows only where two depths
    // tie exactly: items that share a mesh and look alike are drawn as one instanced draw at
    // the place of the first of them. Blended ones share a draw only with look-alikes next in
    // line, as an instanced draw blends its instances in order.
    Plan& plan = *plan_;
    const size_t n = list.items.size();
    plan.looks.assign(n, nullptr);
    plan.lookHash.resize(n);
    // Stale sets of looks build up as values change: past half full the table starts again, and
    // the store with it. Every item may add one this render, so the room for them is made now.
    if (plan.resolved.size() < 2 * n || 2 * (plan.resolvedCount + n) > plan.resolved.size() ||
        plan.stored.size() + n > plan.stored.capacity()) {
        size_t size = 64;
        while (size < 4 * n) size *= 2;
        plan.resolved.assign(size, Plan::Resolved{});
        plan.resolvedCount = 0;
        plan.stored.clear();
        plan.storedHash.clear();
        plan.stored.reserve(2 * n);
        plan.recent.clear();
    }
    plan.recent.resize(n);
    plan.next.assign(n, -1);
    plan.base.assign(n, -1);
    plan.batches.clear();
    plan.blended.clear();
    plan.pieces.clear();
    plan.wholes.clear();
    plan.shapeOf = nullptr;
    size_t slots = 16;
    while (slots < 2 * n) slots *= 2;
    plan.open.assign(slots, Plan::Slot{});
    auto kindOf = [](const DrawItem& d) { return d.material ? d.material->shader : ShaderKind::Toon; };
    auto canShare = [&](const DrawItem& d) {
        return d.boneCount > 0 ? boneTextureReady_ && d.boneCount <= static_cast<uint32_t>(kMaxGpuBones) &&
                                     static_cast<size_t>(d.boneOffset) + d.boneCount <= list.boneMatrices.size()
                               : stillsFit;
    };
    auto mirroredOf = [](const DrawItem& d) { return d.boneCount == 0 && d.model.determinant() < 0.0f; };
    auto alike = [&](const Plan::Batch& b, const DrawItem& d, bool mirrored, const Looks& looks) {
        const DrawItem& f = plan.Item(list, b.first);
        return b.count < kMaxInstances && f.mesh == d.mesh && f.subMesh == d.subMesh && f.boneCount == d.boneCount &&
               kindOf(f) == kindOf(d) && f.overEffect == d.overEffect && b.mirrored == mirrored &&
               SameLooks(plan.looks[static_cast<size_t>(b.first)], &looks);
    };
    plan.rects.clear();
    for (size_t i = 0; i < n; ++i) {
        const DrawItem& a = list.items[i];
        if (!a.mesh) continue;
        const int32_t index = static_cast<int32_t>(i);
        const ShaderKind kind = kindOf(a);
        plan.LooksFor(a, kind == ShaderKind::Toon, i);
        const Looks& looks = *plan.looks[i];
        const uint64_t lookHash = plan.lookHash[i];
        const bool together = canShare(a);
        if (Transparent(a)) {
            // A look-alike joins an earlier batch when what is drawn between covers none of its
            // pixels: blending then comes out the same in either order.
            const bool mirrored = together && mirroredOf(a);
            const Plan::Rect r = plan.ScreenRect(a, looks, viewProjection);
            const uint64_t h = LookAlikeHash(a, mirrored, lookHash) ^ kBlendedSalt;
            Plan::Slot* slot = together ? &plan.Find(h) : nullptr;
            if (slot && slot->batch >= 0 && static_cast<size_t>(slot->batch) < plan.blended.size() &&
                alike(plan.blended[static_cast<size_t>(slot->batch)], a, mirrored, looks) &&
                std::none_of(plan.rects.begin() + slot->batch + 1, plan.rects.end(),
                             [&](const Plan::Rect& d) { return d.Meets(r); })) {
                Plan::Batch& b = plan.blended[static_cast<size_t>(slot->batch)];
                plan.next[static_cast<size_t>(b.last)] = index;
                b.last = index;
                ++b.count;
                plan.rects[static_cast<size_t>(slot->batch)].Add(r);
                continue;
            }
            if (slot) *slot = {h, static_cast<int32_t>(plan.blended.size())};
            plan.blended.push_back({index, index, 1, mirrored});
            plan.rects.push_back(r);
            continue;
        }
        if (!together) {
            plan.batches.push_back({index, index, 1, false});
            continue;
        }
        const bool mirrored = mirroredOf(a);
        const uint64_t h = LookAlikeHash(a, mirrored, lookHash);
        Plan::Slot& slot = plan.Find(h);
        if (slot.batch >= 0 && static_cast<size_t>(slot.batch) < plan.batches.size()) {
            Plan::Batch& b = plan.batches[static_cast<size_t>(slot.batch)];
            if (alike(b, a, mirrored, looks)) {
                plan.next[static_cast<size_t>(b.last)] = index;
                b.last = index;
                ++b.count;
                continue;
            }
        }
        if (DrawnInPieces(a)) plan.wholes.push_back({static_cast<int32_t>(plan.batches.size()), 0, 0, false});
        slot = {h, static_cast<int32_t>(plan.batches.size())};
        plan.batches.push_back({index, index, 1, mirrored});
    }
    if (!plan.wholes.empty()) plan.Split(list);
    // The still instances' matrices follow the bones; a lone still item keeps its uniforms.
    auto place = [&](const Plan::Batch& b) {
        if (b.count < 2 || plan.Item(list, b.first).boneCount > 0) return;
        size_t at = boneRows_.size();
        boneRows_.resize(at + 24 * static_cast<size_t>(b.count));
        for (int32_t k = b.first; k >= 0; k = plan.next[static_cast<size_t>(k)]) {
            const Matrix4x4& m = list.items[static_cast<size_t>(k)].model;
            const Matrix4x4 normal = m.inverse();  // its transpose's rows are its columns
            plan.base[static_cast<size_t>(k)] = static_cast<int32_t>(at / 4);
            float* out = boneRows_.data() + at;
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 4; ++column) *out++ = m(row, column);
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 3; ++column) *out++ = normal(column, row);
                *out++ = 0.0f;
            }
            at += 24;
        }
    };
    for (const Plan::Batch& b : plan.batches) place(b);
    for (const Plan::Batch& b : plan.blended) place(b);
}

void GLRenderDevice::DrawBatches(const RenderView& view, const RenderList& list, bool blended) {
    const Plan& plan = *plan_;
    for (const Plan::Batch& b : blended ? plan.blended : plan.batches) {
        const DrawItem& first = plan.Item(list, b.first);
        if (!OnThisSide(first)) continue;
        batch_.clear();
        for (int32_t k = b.first; k >= 0; k = plan.next[static_cast<size_t>(k)]) batch_.push_back(&plan.Item(list, k));
        DrawItemNow(view, list, batch_.data(), b.count, plan.looks[static_cast<size_t>(b.first)]);
    }
}

void GLRenderDevice::DrawItemNow(const RenderView& view, const RenderList& list, const DrawItem* const* items,
                                 int batch, const Looks* planned) {
    const DrawItem& item = *items[0];
    if (!item.mesh) return;
    const Mesh& mesh = *item.mesh;
    MeshEntry* entry = UploadMesh(mesh);
    if (!entry->valid || entry->indexCount == 0) return;

    size_t first = 0, count = entry->indexCount;
    if (!mesh.subMeshes.empty()) {
        if (item.subMesh < 0 || item.subMesh >= static_cast<int>(mesh.subMeshes.size())) {
            LogOnce("submesh:" + std::to_string(mesh.InstanceId()) + ":" + std::to_string(item.subMesh),
                    "Mesh '" + mesh.name + "' has no sub-mesh " + std::to_string(item.subMesh));
            return;
        }
        const SubMesh& s = mesh.subMeshes[static_cast<size_t>(item.subMesh)];
        first = std::min<size_t>(s.indexStart, entry->indexCount);
        count = std::min<size_t>(s.indexCount, entry->indexCount - first);
        count -= count % 3;
    }
    if (count == 0) return;

    const bool skinned = item.boneCount > 0;
    if (skinned && static_cast<size_t>(item.boneOffset) + item.boneCount > list.boneMatrices.size()) {
        LogOnce("bones:" + std::to_string(mesh.InstanceId()),
                "Mesh '" + mesh.name + "' asks for bones " + std::to_string(item.boneOffset) + ".." +
                    std::to_string(item.boneOffset + item.boneCount) + " of " +
                    std::to_string(list.boneMatrices.size()));
        return;
    }
    const bool cpuSkin = skinned && item.boneCount > static_cast<uint32_t>(kMaxGpuBones);
    const int kind = std::clamp(static_cast<int>(item.material ? item.material->shader : ShaderKind::Toon), 0, 2);
    const bool toon = kind == static_cast<int>(ShaderKind::Toon);
    // A still batch was planned only where its matrices fit in the frame's texture.
    const bool stillInstanced = !skinned && batch > 1;
    const bool instanced = (skinned && !cpuSkin && boneTextureReady_) || stillInstanced;
    const int variant = stillInstanced ? 3 : instanced ? 2 : skinned && !cpuSkin ? 1 : 0;
    Looks resolved;
    if (!planned) ResolveLooks(item, toon, resolved);
    const Looks& looks = planned ? *planned : resolved;
    const uint32_t shading = (toon ? ShadingOf(looks, secondLight_) : 0u) | (looks.map ? kMap : 0u) |
                             (looks.reflection ? kReflect : 0u) | (looks.wave.y != 0.0f ? kWave : 0u);
    Program* shaded = ProgramFor(kind, variant, entry->influences, shading);
    if (!shaded) return;
    Program& p = *shaded;
    const bool mirrored = UseProgramFor(p, view, list, items, batch, instanced, cpuSkin);

    SendIfChanged(p.baseColor, p.lastBaseColor, looks.color.x, looks.color.y, looks.color.z, looks.color.w);
    if (looks.map) glBindTexture(GL_TEXTURE_2D, TextureFor(looks.map));
    if (looks.reflection) {
        const Vector4* c = looks.reflectionMatrix;
        const float m[16] = {c[0].x, c[0].y, c[0].z, c[0].w, c[1].x, c[1].y, c[1].z, c[1].w,
                             c[2].x, c[2].y, c[2].z, c[2].w, c[3].x, c[3].y, c[3].z, c[3].w};
        glUniformMatrix4fv(p.reflectionViewProjection, 1, GL_FALSE, m);
        const Vector4& t = looks.reflectionTint;
        SendIfChanged(p.reflectionTint, p.lastReflectionTint, t.x, t.y, t.z, t.w);
        glActiveTexture(GL_TEXTURE0 + kReflectionTextureUnit);
        glBindTexture(GL_TEXTURE_2D, TextureFor(looks.reflection));
        glActiveTexture(GL_TEXTURE0);
    }
    if (looks.wave.y != 0.0f) {
        const Vector4 &w = looks.wave, &f = looks.waveFrame;
        SendIfChanged(p.wave, p.lastWave, w.x, w.y, w.z, w.w);
        SendIfChanged(p.waveFrame, p.lastWaveFrame, f.x, f.y, f.z, f.w);
    }
    if (p.toon) {
        const Looks& l = looks;
        SendIfChanged(p.toonMapping, p.lastToonMapping, l.ramp.x, l.ramp.y, l.ramp.z, l.ramp.w);
        if (l.hasRim) {
            SendIfChanged(p.rimColor, p.lastRimColor, l.rim.x, l.rim.y, l.rim.z, l.rim.w);
            SendIfChanged(p.rim, p.lastRim, l.rimParams.x, l.rimParams.y, l.rimParams.z, l.rimParams.w);
        }
        if (l.dissolve > 0.0f) SendIfChanged(p.dissolve, p.lastDissolve, l.dissolve);
        if (l.hasFlat) SendIfChanged(p.flatColor, p.lastFlatColor, l.flat.x, l.flat.y, l.flat.z, l.flat.w);
        if (l.grid) {
            SendIfChanged(p.gridColor, p.lastGridColor, l.gridColor.x, l.gridColor.y, l.gridColor.z, l.gridColor.w);
            SendIfChanged(p.gridAlignment, p.lastGridAlignment, l.gridAlignment.x, l.gridAlignment.y,
                          l.gridAlignment.z, l.gridAlignment.w);
        }
        SendIfChanged3(p.colorMask, p.lastColorMask, l.colorMask.x, l.colorMask.y, l.colorMask.z);
    }
    SendIfChanged(p.uvRect, p.lastUvRect, looks.uvRect.x, looks.uvRect.y, looks.uvRect.z, looks.uvRect.w);

    const int instances = instanced ? batch : 0;
    DrawTriangles(*entry, mesh, list, item, first, count, cpuSkin, mirrored, instances);
    if (!looks.outline || Transparent(item) || !QualitySettings::Current().outline) return;
    // An inverted hull: the same triangles again, pushed out along their normals, with only
    // their back faces kept, so a solid rim shows around the body and never over it.
    Program* hull = ProgramFor(kind, variant, entry->influences, kOutlineHull);
    if (!hull) return;
    UseProgramFor(*hull, view, list, items, batch, instanced, cpuSkin);
    SendIfChanged2(hull->viewportSize, hull->lastViewportSize, static_cast<float>(std::max(outlineViewport_[0], 1)),
                   static_cast<float>(std::max(outlineViewport_[1], 1)));
    glCullFace(GL_FRONT);
    DrawTriangles(*entry, mesh, list, item, first, count, cpuSkin, mirrored, instances);
    glCullFace(GL_BACK);
}

bool GLRenderDevice::UseProgramFor(Program& p, const RenderView& view, const RenderList& list,
                                   const DrawItem* const* items, int batch, bool instanced, bool cpuSkin) {
    const DrawItem& item = *items[0];
    Use(p.id);
    if (p.frameStamp != frame_) BeginFrameUniforms(p, view);
    if (item.boneCount > 0) {
        // Skinned matrices are already in world space.
        if (!p.identityModel) {
            glUniformMatrix4fv(p.model, 1, GL_FALSE, Matrix4x4::identity.m);
            glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, kIdentity3);
            p.identityModel = true;
        }
        if (instanced) {
            bases_.resize(static_cast<size_t>(batch));
            for (int b = 0; b < batch; ++b) bases_[static_cast<size_t>(b)] = static_cast<GLint>(items[b]->boneOffset);
            glUniform1iv(p.boneBases, batch, bases_.data());
            SendIfChanged(p.boneCount, p.lastBoneCount, static_cast<GLint>(item.boneCount));
        } else if (!cpuSkin) {
            glUniformMatrix4fv(p.bones, static_cast<GLsizei>(item.boneCount), GL_FALSE,
                               list.boneMatrices[item.boneOffset].m);
            SendIfChanged(p.boneCount, p.lastBoneCount, static_cast<GLint>(item.boneCount));
        }
        return false;
    }
    if (instanced) {
        // Still instances: their model and normal matrices are in the frame's texture.
        bases_.resize(static_cast<size_t>(batch));
        for (int b = 0; b < batch; ++b)
            bases_[static_cast<size_t>(b)] = plan_->base[static_cast<size_t>(items[b] - list.items.data())];
        glUniform1iv(p.boneBases, batch, bases_.data());
        return item.model.determinant() < 0.0f;
    }
    float normal[9];
    NormalMatrix(item.model, normal);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal);
    p.identityModel = false;
    // A mirrored model turns its triangles' winding over; its outside must stay the front.
    return item.model.determinant() < 0.0f;
}

void GLRenderDevice::DrawTriangles(MeshEntry& entry, const Mesh& mesh, const RenderList& list, const DrawItem& item,
                                   size_t first, size_t count, bool cpuSkin, bool mirrored, int instances) {
    if (mirrored) glFrontFace(GL_CCW);
    if (cpuSkin) {
        DrawCpuSkinned(entry, mesh, list, item, static_cast<int>(first), static_cast<int>(count));
    } else {
        glBindVertexArray(entry.vao);
        if (instances > 0)
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(first * sizeof(uint32_t)), instances);
        else
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(first * sizeof(uint32_t)));
    }
    if (mirrored) glFrontFace(GL_CW);
    ++stats_.drawCalls;
    const int64_t triangles = static_cast<int64_t>(count / 3) * std::max(instances, 1);
    stats_.triangles += triangles;
    // A software rasteriser starts shading only at a flush: handing it the frame in parts lets
    // its threads shade the first draws while the rest are still being set up.
    trianglesSinceFlush_ += triangles;
    if (trianglesSinceFlush_ >= kFlushTriangles) {
        glFlush();
        trianglesSinceFlush_ = 0;
    }
}

void GLRenderDevice::DrawCpuSkinned(MeshEntry& e, const Mesh& mesh, const RenderList& list, const DrawItem& item,
                                    int firstIndex, int indexCount) {
    LogOnce("cpuskin:" + std::to_string(mesh.InstanceId()),
            "Mesh '" + mesh.name + "' has " + std::to_string(item.boneCount) + " bones, more than the " +
                std::to_string(kMaxGpuBones) + " a draw takes; it is skinned on the CPU",
            true);
    const std::span<const Matrix4x4> bones(list.boneMatrices.data() + item.boneOffset, item.boneCount);
    const size_t n = e.vertexCount;
    scratch_.resize(n * 6);
    const bool weighted = mesh.boneWeights.size() == n;
    for (size_t v = 0; v < n; ++v) {
        const Vector3 p = mesh.SkinnedVertex(static_cast<int>(v), bones, {});
        Vector3 nrm = e.hasNormals ? mesh.normals[v] : Vector3(0.0f, 1.0f, 0.0f);
        if (weighted) {
            Vector3 sum;
            const BoneWeight& w = mesh.boneWeights[v];
            for (int k = 0; k < 4; ++k) {
                if (w.weight[k] == 0.0f) continue;
                const int b = std::clamp(w.index[k], 0, static_cast<int>(item.boneCount) - 1);
                sum = sum + bones[static_cast<size_t>(b)].MultiplyVector(nrm) * w.weight[k];
            }
            nrm = sum;
        }
        float* out = &scratch_[v * 6];
        out[0] = p.x, out[1] = p.y, out[2] = p.z;
        out[3] = nrm.x, out[4] = nrm.y, out[5] = nrm.z;
    }
    if (!e.cpuVbo) glGenBuffers(1, &e.cpuVbo);
    glBindBuffer(GL_ARRAY_BUFFER, e.cpuVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STREAM_DRAW);
    if (!e.cpuVao) {
        glGenVertexArrays(1, &e.cpuVao);
        glBindVertexArray(e.cpuVao);
        glBindBuffer(GL_ARRAY_BUFFER, e.cpuVbo);
        glEnableVertexAttribArray(glshaders::kPosition);
        glVertexAttribPointer(glshaders::kPosition, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(glshaders::kNormal);
        glVertexAttribPointer(glshaders::kNormal, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        if (e.hasUv) {
            glEnableVertexAttribArray(glshaders::kUv);
            glVertexAttribPointer(glshaders::kUv, 2, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(e.uvOffset));
        }
        if (e.hasColors) {
            glEnableVertexAttribArray(glshaders::kColor);
            glVertexAttribPointer(glshaders::kColor, 4, GL_FLOAT, GL_FALSE, 0,
                                  reinterpret_cast<const void*>(e.colorOffset));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
    } else {
        glBindVertexArray(e.cpuVao);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(firstIndex) * sizeof(uint32_t)));
}

void GLRenderDevice::Evict() {
    // A dead object's id never comes back, so its copy is only memory; a live one not drawn for
    // a while uploads again when it is next drawn.
    auto stale = [&](uint32_t slot, uint32_t generation, uint64_t lastUsed) {
        return Object::Resolve(slot, generation) == nullptr || frame_ - lastUsed > kEvictAfterFrames;
    };
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        MeshEntry& m = *it->second;
        if (!stale(m.slot, m.generation, m.lastUsed)) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        if (m.cpuVao) glDeleteVertexArrays(1, &m.cpuVao);
        if (m.cpuVbo) glDeleteBuffers(1, &m.cpuVbo);
        it = meshes_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        TextureEntry& t = *it->second;
        if (!stale(t.slot, t.generation, t.lastUsed)) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &t.id);
        it = textures_.erase(it);
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        TargetEntry& t = *it->second;
        if (Object::Resolve(t.slot, t.generation)) {
            ++it;
            continue;
        }
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteRenderbuffers(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        it = targets_.erase(it);
    }
}

void GLRenderDevice::DrawDebugShapes(const RenderView& view, const std::vector<DebugDraw::Shape>& shapes) {
    if (shapes.empty()) return;
    constexpr int kSegments = 32;
    // Depth-tested lines first, then the ones drawn over everything.
    size_t split = 0;
    scratch_.clear();
    auto vertex = [&](const Vector3& p, const Color& c) {
        scratch_.insert(scratch_.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
    };
    auto line = [&](const Vector3& a, const Vector3& b, const Color& c) {
        vertex(a, c);
        vertex(b, c);
    };
    for (int batch = 0; batch < 2; ++batch) {
        for (const DebugDraw::Shape& s : shapes) {
            if (s.depthTest != (batch == 0)) continue;
            switch (s.kind) {
                case DebugDraw::Kind::Line: line(s.from, s.to, s.color); break;
                case DebugDraw::Kind::Sphere:
                    for (int axis = 0; axis < 3; ++axis) {
                        for (int i = 0; i < kSegments; ++i) {
                            const float a0 = Mathf::PI * 2.0f * static_cast<float>(i) / kSegments;
                            const float a1 = Mathf::PI * 2.0f * static_cast<float>(i + 1) / kSegments;
                            auto onCircle = [&](float a) {
                                const float c = std::cos(a) * s.radius, sn = std::sin(a) * s.radius;
                                if (axis == 0) return s.from + Vector3(c, sn, 0.0f);
                                if (axis == 1) return s.from + Vector3(0.0f, c, sn);
                                return s.from + Vector3(c, 0.0f, sn);
                            };
                            line(onCircle(a0), onCircle(a1), s.color);
                        }
                    }
                    break;
                case DebugDraw::Kind::Box: {
                    const Vector3 h = s.to * 0.5f;
                    auto corner = [&](int i) {
                        return s.from + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
                    };
                    for (int i = 0; i < 8; ++i)
                        for (int bit = 1; bit < 8; bit <<= 1)
                            if (!(i & bit)) line(corner(i), corner(i | bit), s.color);
                    break;
                }
                case DebugDraw::Kind::Text: break;  // no font on the GPU side
            }
        }
        if (batch == 0) split = scratch_.size() / 7;
    }
    const size_t total = scratch_.size() / 7;
    if (total == 0) return;

    Program* unlit = ProgramFor(static_cast<int>(ShaderKind::Unlit), 0, 0, 0);
    if (!unlit) return;
    Program& p = *unlit;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(lastScreen_[0], lastScreen_[1], lastScreen_[2], lastScreen_[3]);
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, view.viewProjection.m);
    p.frameStamp = 0;  // the next Render sets its own
    glUniformMatrix4fv(p.model, 1, GL_FALSE, Matrix4x4::identity.m);
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, kIdentity3);
    glUniform4f(p.baseColor, 1.0f, 1.0f, 1.0f, 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    SetMissingAttributeDefaults();
    glBindVertexArray(debugVao_);
    glBindBuffer(GL_ARRAY_BUFFER, debugVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (split > 0) {
        glEnable(GL_DEPTH_TEST);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(split));
    }
    if (total > split) {
        glDisable(GL_DEPTH_TEST);
        glDrawArrays(GL_LINES, static_cast<GLint>(split), static_cast<GLsizei>(total - split));
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

void GLRenderDevice::DrawUi(const ui::UiDrawList& list, int pixelWidth, int pixelHeight) {
    uiStats_ = FrameStats{};
    if (list.commands.empty() || pixelWidth <= 0 || pixelHeight <= 0) return;
    const int screenW = Screen::width(), screenH = Screen::height();
    if (screenW <= 0 || screenH <= 0) return;
    // An index past the vertices would read outside the buffer on the GPU.
    const size_t vertexCount = list.vertices.size();
    for (uint32_t i : list.indices) {
        if (i < vertexCount) continue;
        LogOnce("ui:index", "The interface's draw list names vertex " + std::to_string(i) + " of " +
                                std::to_string(vertexCount) + "; the frame's interface is not drawn");
        return;
    }

    // Regrown by half again, so a list growing a little each frame does not reallocate each frame.
    auto stream = [](GLenum target, size_t& capacity, const void* data, size_t bytes) {
        if (bytes > capacity) {
            capacity = std::max<size_t>(bytes + bytes / 2, 4096);
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    };
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    stream(GL_ARRAY_BUFFER, uiVboBytes_, list.vertices.data(), vertexCount * sizeof(ui::UiVertex));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    stream(GL_ELEMENT_ARRAY_BUFFER, uiEboBytes_, list.indices.data(), list.indices.size() * sizeof(uint32_t));

    const int originX = viewportSet_ ? viewport_[0] : 0, originY = viewportSet_ ? viewport_[1] : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(originX, originY, pixelWidth, pixelHeight);
    glUseProgram(uiProgram_);
    glUniform2f(uiScreenSize_, static_cast<float>(screenW), static_cast<float>(screenH));
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, uiSampler_);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const float sx = static_cast<float>(pixelWidth) / static_cast<float>(screenW);
    const float sy = static_cast<float>(pixelHeight) / static_cast<float>(screenH);
    const size_t indexCount = list.indices.size();
    bool scissor = false;
    for (const ui::UiDrawCommand& c : list.commands) {
        if (c.indexCount == 0) continue;
        if (c.firstIndex > indexCount || c.indexCount > indexCount - c.firstIndex) {
            LogOnce("ui:command", "An interface draw command asks for indices " + std::to_string(c.firstIndex) +
                                      ".." + std::to_string(size_t(c.firstIndex) + c.indexCount) + " of " +
                                      std::to_string(indexCount) + "; it is not drawn");
            continue;
        }
        if (c.clipped) {
            // Edges rounded to the nearest pixel, so abutting clips share their border.
            const int x0 = static_cast<int>(std::lround(c.clip.x * sx));
            const int y0 = static_cast<int>(std::lround(c.clip.y * sy));
            const int x1 = static_cast<int>(std::lround((c.clip.x + c.clip.width) * sx));
            const int y1 = static_cast<int>(std::lround((c.clip.y + c.clip.height) * sy));
            const int cx0 = std::clamp(x0, 0, pixelWidth), cy0 = std::clamp(y0, 0, pixelHeight);
            const int cx1 = std::clamp(x1, 0, pixelWidth), cy1 = std::clamp(y1, 0, pixelHeight);
            if (cx1 <= cx0 || cy1 <= cy0) continue;  // nothing of it shows
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            glScissor(originX + cx0, originY + cy0, cx1 - cx0, cy1 - cy0);
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(c.texture));
        glUniform1f(uiGrayscale_, c.effect.grayscale);
        glUniform1f(uiBrightness_, c.effect.brightness);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
        ++uiStats_.drawCalls;
        uiStats_.triangles += c.indexCount / 3;
    }

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}

bool GLRenderDevice::ReadPixels(int width, int height, std::vector<Color32>& out) const {
    return ReadPixels(0, 0, width, height, out);
}

bool GLRenderDevice::ReadPixels(int x, int y, int width, int height, std::vector<Color32>& out) const {
    if (width <= 0 || height <= 0) return false;
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
