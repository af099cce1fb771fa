/*
 * Copies the authored settings of three components into the one table of shader globals that the
 * whole process shares. Each component's Apply writes its full set of values, and its OnDisable
 * takes the same ids out again, so the two lists have to stay in step. Some ids belong to two
 * components: ZBGridSetup and ZBLightDirection both write the grid colour and alignment, and
 * ZBLightDirection and ZBLightSetup both write "_SkyColor" and "_GroundColor". For those, the
 * Apply that runs last decides the value.
 */
#include "presentation/effects/ZBGlobalLighting.h"

#include "board/ZBBoardLevel.h"
#include "board/ZBLevelConstructor.h"
#include "board/ZBTilesUtils.h"
#include "engine/app/Application.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBGridSetup);
ZB_REGISTER_COMPONENT(ZBLightDirection);
ZB_REGISTER_COMPONENT(ZBLightSetup);

namespace {
using engine::MaterialProperties;

// Looked up once per class.
struct GridIds {
    int enable = MaterialProperties::PropertyToID("_EnableGrid");
    int color = MaterialProperties::PropertyToID("_GridColor");
    int alignment = MaterialProperties::PropertyToID("_GridAlignment");
};
const GridIds& Grid() {
    // Built on the first call, so the name lookups run once and not during static initialisation,
    // before the engine is up.
    static const GridIds ids;
    return ids;
}

struct LightIds {
    int direction = MaterialProperties::PropertyToID("_LightDirection2");
    int color = MaterialProperties::PropertyToID("_LightColorDirectional2");
    int toon = MaterialProperties::PropertyToID("_ToonMapping");
    int ao = MaterialProperties::PropertyToID("_ColorAO");
    int sky = MaterialProperties::PropertyToID("_SkyColor");
    // Not the id ZBLightSetup writes: that one is "_EquatorialColor". The sky and ground names are
    // the same in both sets, the equator's is not.
    int equator = MaterialProperties::PropertyToID("_EquatorColor");
    int ground = MaterialProperties::PropertyToID("_GroundColor");
};
const LightIds& Light() {
    static const LightIds ids;
    return ids;
}

struct SetupIds {
    int ao = MaterialProperties::PropertyToID("_AO");
    // The string is the lookup key, so correcting its spelling here alone would address a
    // different property.
    int environment = MaterialProperties::PropertyToID("_EnviromentLight");
    int sky = MaterialProperties::PropertyToID("_SkyColor");
    int equatorial = MaterialProperties::PropertyToID("_EquatorialColor");
    int ground = MaterialProperties::PropertyToID("_GroundColor");
    int rim = MaterialProperties::PropertyToID("_RimEffect");
    int rimColor = MaterialProperties::PropertyToID("_RimColor");
    int rimClip = MaterialProperties::PropertyToID("_RimClip");
    int rimBlend = MaterialProperties::PropertyToID("_RimBlend");
    int rimPower = MaterialProperties::PropertyToID("_RimPower");
    int rimIntensity = MaterialProperties::PropertyToID("_RimIntensity");
};
const SetupIds& Setup() {
    static const SetupIds ids;
    return ids;
}

// Scales alpha together with the colour: (1, 0.5, 0, 1) times 0.5 gives (0.5, 0.25, 0, 0.5).
// Nothing is clamped, so a factor above 1 can push channels past 1.
engine::Color Times(const engine::Color& c, float k) { return engine::Color(c.r * k, c.g * k, c.b * k, c.a * k); }
}  // namespace

// --- Shared -----------------------------------------------------------------------------------

void ZBGlobalShaderValues::SetInt(int id, int32_t value) { engine::ShaderGlobals::values().SetInt(id, value); }
void ZBGlobalShaderValues::SetFloat(int id, float value) { engine::ShaderGlobals::values().SetFloat(id, value); }
void ZBGlobalShaderValues::SetColor(int id, const engine::Color& value) {
    engine::ShaderGlobals::values().SetColor(id, value);
}
void ZBGlobalShaderValues::SetVector(int id, const engine::Vector3& value) {
    engine::ShaderGlobals::values().SetVector(id, engine::Vector4(value.x, value.y, value.z, 0.0f));
}
void ZBGlobalShaderValues::SetVector(int id, const engine::Vector4& value) {
    engine::ShaderGlobals::values().SetVector(id, value);
}

void ZBGlobalShaderValues::Remove(int id) { engine::ShaderGlobals::values().Remove(id); }

bool ZBGlobalShaderValues::Shown() { return engine::Application::Settings().presented; }

// Packs two pairs into one vector, the extra being added to the offset only: scale (0.25, 0.25),
// offset (3, -2) and extra (0.5, 0) give (0.25, 0.25, 3.5, -2).
engine::Vector4 ZBGlobalShaderValues::GridAlignment(const engine::Vector2& scale, const engine::Vector2& offset,
                                                    const engine::Vector2& extra) {
    return engine::Vector4(scale.x, scale.y, offset.x + extra.x, offset.y + extra.y);
}

bool ZBGlobalShaderValues::BuilderGridOffset(engine::Vector2& offset) {
    const ZBLevelConstructor* builder = ZBTilesUtils::LevelConstructor(ZBBoardLevel::Current());
    // The offset is left untouched here, so a caller that ignores the result keeps the value it
    // already had.
    if (!builder) return false;
    const engine::Vector3 root = builder->transform()->position();
    // World z lands in the offset's y, and the root's height plays no part: a root at (3, 1, -2)
    // gives (-3, 2).
    offset = engine::Vector2(-root.x, -root.z);
    return true;
}

// --- Grid -------------------------------------------------------------------------------------

void ZBGridSetup::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, enableGrid);
    ZB_FIELD(v, gridColor);
    ZB_FIELD(v, gridScale);
    ZB_FIELD(v, gridOffset);
    ZB_FIELD(v, gridExtraOffset);
}

// The result is dropped because both outcomes are fine: with a builder the authored offset is
// replaced, without one it stays. gridExtraOffset is never overwritten, so a manual shift belongs
// there.
void ZBGridSetup::Validate(engine::ValidationContext& /*ctx*/) { ZBGlobalShaderValues::BuilderGridOffset(gridOffset); }

void ZBGridSetup::Apply() const {
    // The shader receives the enumerator's number, so OFF has to stay 0 and ON 1.
    ZBGlobalShaderValues::SetInt(Grid().enable, static_cast<int32_t>(enableGrid));
    ZBGlobalShaderValues::SetColor(Grid().color, gridColor);
    ZBGlobalShaderValues::SetVector(Grid().alignment,
                                    ZBGlobalShaderValues::GridAlignment(gridScale, gridOffset, gridExtraOffset));
}

void ZBGridSetup::OnDisable() {
    // An id added to Apply has to be added here too, or its value outlives the component.
    for (int id : {Grid().enable, Grid().color, Grid().alignment}) ZBGlobalShaderValues::Remove(id);
}

// --- Light direction --------------------------------------------------------------------------

void ZBLightDirection::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, lightColor);
    ZB_FIELD(v, lightIntensity);
    ZB_FIELD(v, toonMappingSpecular);
    ZB_FIELD(v, toonMappingDiffuse);
    ZB_FIELD(v, colorAO);
    ZB_FIELD(v, aoIntensity);
    ZB_FIELD(v, colorSkyRim);
    ZB_FIELD(v, colorEquatorialRim);
    ZB_FIELD(v, colorGroundRim);
    ZB_FIELD(v, intensityRim);
    ZB_FIELD(v, gridColor);
    ZB_FIELD(v, gridScale);
    ZB_FIELD(v, gridOffset);
    ZB_FIELD(v, gridExtraOffset);
}

void ZBLightDirection::Validate(engine::ValidationContext& /*ctx*/) {
    ZBGlobalShaderValues::BuilderGridOffset(gridOffset);
}

void ZBLightDirection::Apply() const {
    const LightIds& id = Light();
    // Negated, so the vector points back towards the light: a transform facing straight down, (0,
    // -1, 0), sends (0, 1, 0). It is read from the transform on each Apply, so turning the object
    // takes effect at the next one.
    ZBGlobalShaderValues::SetVector(id.direction, -transform()->forward());
    // Sent as a vector with w 0 and not through Times, so the alpha of lightColor never reaches
    // the shader. Colour (1, 0.5, 0.25) at intensity 2 arrives as (2, 1, 0.5, 0).
    ZBGlobalShaderValues::SetVector(id.color, engine::Vector3(lightColor.r * lightIntensity,
                                                              lightColor.g * lightIntensity,
                                                              lightColor.b * lightIntensity));
    // Specular travels in x and y, diffuse in z and w; the defaults arrive as (0.4, 0.57, -0.14,
    // 0.82).
    ZBGlobalShaderValues::SetVector(id.toon, engine::Vector4(toonMappingSpecular.x, toonMappingSpecular.y,
                                                             toonMappingDiffuse.x, toonMappingDiffuse.y));
    ZBGlobalShaderValues::SetColor(id.ao, Times(colorAO, aoIntensity));
    ZBGlobalShaderValues::SetColor(id.sky, Times(colorSkyRim, intensityRim));
    ZBGlobalShaderValues::SetColor(id.equator, Times(colorEquatorialRim, intensityRim));
    ZBGlobalShaderValues::SetColor(id.ground, Times(colorGroundRim, intensityRim));
    // Only the grid's colour and alignment are set here. The switch "_EnableGrid" is left to
    // ZBGridSetup, so this component alone does not turn the grid on.
    ZBGlobalShaderValues::SetColor(Grid().color, gridColor);
    ZBGlobalShaderValues::SetVector(Grid().alignment,
                                    ZBGlobalShaderValues::GridAlignment(gridScale, gridOffset, gridExtraOffset));
}

void ZBLightDirection::OnDisable() {
    const LightIds& id = Light();
    // The same nine ids that Apply writes, the two grid ones included; "_EnableGrid" is not among
    // them.
    for (int i :
         {id.direction, id.color, id.toon, id.ao, id.sky, id.equator, id.ground, Grid().color, Grid().alignment})
        ZBGlobalShaderValues::Remove(i);
}

// --- Light setup ------------------------------------------------------------------------------

void ZBLightSetup::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, aoValue);
    ZB_FIELD(v, useLightEnviroment);
    ZB_FIELD(v, colorSky);
    ZB_FIELD(v, colorEquatorial);
    ZB_FIELD(v, colorGround);
    ZB_FIELD(v, intensityLight);
    ZB_FIELD(v, useRim);
    ZB_FIELD(v, colorRim);
    ZB_FIELD(v, rimClipValue);
    ZB_FIELD(v, rimBlendValue);
    ZB_FIELD(v, rimPowerValue);
    ZB_FIELD(v, rimIntensityValue);
}

void ZBLightSetup::Apply() const {
    const SetupIds& id = Setup();
    ZBGlobalShaderValues::SetFloat(id.ao, aoValue);
    ZBGlobalShaderValues::SetInt(id.environment, static_cast<int32_t>(useLightEnviroment));
    // intensityLight is multiplied into these three colours, alpha included, since the shader gets
    // no separate intensity for them. The rim differs: its colour goes out as authored and its
    // intensity as a value of its own.
    ZBGlobalShaderValues::SetColor(id.sky, Times(colorSky, intensityLight));
    ZBGlobalShaderValues::SetColor(id.equatorial, Times(colorEquatorial, intensityLight));
    ZBGlobalShaderValues::SetColor(id.ground, Times(colorGround, intensityLight));
    // The switches are sent beside the values and do not gate them: with useRim OFF the rim's
    // colour and numbers are still written, and only this integer tells the shader.
    ZBGlobalShaderValues::SetInt(id.rim, static_cast<int32_t>(useRim));
    ZBGlobalShaderValues::SetColor(id.rimColor, colorRim);
    ZBGlobalShaderValues::SetFloat(id.rimClip, rimClipValue);
    ZBGlobalShaderValues::SetFloat(id.rimBlend, rimBlendValue);
    ZBGlobalShaderValues::SetFloat(id.rimPower, rimPowerValue);
    ZBGlobalShaderValues::SetFloat(id.rimIntensity, rimIntensityValue);
}

void ZBLightSetup::OnDisable() {
    const SetupIds& id = Setup();
    // All eleven ids from Apply, whatever the two switches say, because Apply writes them in
    // either state.
    for (int i : {id.ao, id.environment, id.sky, id.equatorial, id.ground, id.rim, id.rimColor, id.rimClip, id.rimBlend,
                  id.rimPower, id.rimIntensity})
        ZBGlobalShaderValues::Remove(i);
}
