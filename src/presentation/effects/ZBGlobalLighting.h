#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// Shared by the global-value components: one value by its name's id.
class ZBGlobalShaderValues {
public:
    static void SetInt(int id, int32_t value);
    static void SetFloat(int id, float value);
    static void SetColor(int id, const engine::Color& value);
    static void SetVector(int id, const engine::Vector3& value);  // w 0
    static void SetVector(int id, const engine::Vector4& value);
    // The grid's line layout: scale, then offset plus its extra.
    static engine::Vector4 GridAlignment(const engine::Vector2& scale, const engine::Vector2& offset,
                                         const engine::Vector2& extra);
    // Minus the builder's tiles root x and z, so the grid lines meet the tiles; false without one.
    static bool BuilderGridOffset(engine::Vector2& offset);
    static void Remove(int id);
    // Every frame only where a frame is drawn: a play nothing shows reads the values set as
    // the component came on, and nothing reads them at all.
    static bool Shown();
};

enum class ZBGridState : int32_t { OFF = 0, ON = 1 };

// The board's construction grid, as global values every frame.
class ZBGridSetup : public engine::Script {
    ZB_TYPE(ZBGridSetup, engine::Script)
public:
    ZBGridState enableGrid = ZBGridState::OFF;
    engine::Color gridColor = engine::Color::white;
    engine::Vector2 gridScale{0.25f, 0.25f};
    engine::Vector2 gridOffset;
    engine::Vector2 gridExtraOffset;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;
    void Apply() const;

protected:
    void OnEnable() override { Apply(); }
    void Update() override {
        if (ZBGlobalShaderValues::Shown()) Apply();
    }
    // The values leave with the component, so the next scene does not shade with this one's.
    void OnDisable() override;
};

// The toon light's direction, colour and mapping, ambient occlusion, the rim colours and the
// grid, as global values every frame.
class ZBLightDirection : public engine::Script {
    ZB_TYPE(ZBLightDirection, engine::Script)
public:
    engine::Color lightColor = engine::Color::white;
    float lightIntensity = 1.0f;
    engine::Vector2 toonMappingSpecular{0.4f, 0.57f};
    engine::Vector2 toonMappingDiffuse{-0.14f, 0.82f};
    engine::Color colorAO = engine::Color::white;
    float aoIntensity = 1.0f;
    engine::Color colorSkyRim = engine::Color::white;
    engine::Color colorEquatorialRim = engine::Color::white;
    engine::Color colorGroundRim = engine::Color::white;
    float intensityRim = 1.0f;
    engine::Color gridColor = engine::Color::white;
    engine::Vector2 gridScale{0.25f, 0.25f};
    engine::Vector2 gridOffset;
    engine::Vector2 gridExtraOffset;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;
    void Apply() const;

protected:
    void OnEnable() override { Apply(); }
    void Update() override {
        if (ZBGlobalShaderValues::Shown()) Apply();
    }
    // The values leave with the component, so the next scene does not shade with this one's.
    void OnDisable() override;
};

enum class ZBLightSetupState : int32_t { OFF = 0, ON = 1 };

// Ambient occlusion, the environment light and the rim, as global values every frame.
class ZBLightSetup : public engine::Script {
    ZB_TYPE(ZBLightSetup, engine::Script)
public:
    float aoValue = 1.0f;
    ZBLightSetupState useLightEnviroment = ZBLightSetupState::OFF;
    engine::Color colorSky = engine::Color::white;
    engine::Color colorEquatorial = engine::Color::white;
    engine::Color colorGround = engine::Color::white;
    float intensityLight = 1.0f;
    ZBLightSetupState useRim = ZBLightSetupState::OFF;
    engine::Color colorRim = engine::Color::white;
    float rimClipValue = 0.0f;
    float rimBlendValue = 0.0f;
    float rimPowerValue = 0.0f;
    float rimIntensityValue = 1.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Apply() const;

protected:
    void OnEnable() override { Apply(); }
    void Update() override {
        if (ZBGlobalShaderValues::Shown()) Apply();
    }
    // The values leave with the component, so the next scene does not shade with this one's.
    void OnDisable() override;
};
