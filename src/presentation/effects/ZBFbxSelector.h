#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// A decoration prop of several alternative models: one is drawn at random, it bobs, and when
// told to disappear it drifts away and fades out. The fog on danger zones; presentation only,
// drawing from the effects' own generator.
class ZBFbxSelector : public engine::Script {
    ZB_TYPE(ZBFbxSelector, engine::Script)
public:
    std::vector<engine::Ref<engine::Transform>> listObjects;
    std::vector<engine::Ref<engine::Material>> listMaterials;
    std::vector<engine::Ref<engine::Renderer>> listRenderers;  // one per model, filled by validation
    float scaleMax = 1.0f;
    float scaleMin = 1.0f;
    float minValue = 0.5f;  // bob amplitude range
    float maxValue = 1.0f;
    float frequencyAnim = 1.0f;
    float minSpeed = 1.0f;
    float maxSpeed = 1.0f;
    bool disappear = false;
    engine::Vector3 directionToDisappearPos;
    engine::Vector3 directionToDisappearNeg;
    float speedToMoveDirection = 0.0f;
    engine::AnimationCurve curveAlpha;
    float timeDisappearMin = 1.0f;
    float timeDisappearMax = 1.0f;
    bool useCurveToScale = false;
    engine::AnimationCurve curveScaleX, curveScaleY, curveScaleZ;
    float speedScale = 1.0f;
    float AMPLITUDE = 0.0f;  // kept for the data; read by nothing
    int32_t randomIdxObj = -1;
    int32_t randomIdxMat = -1;
    float randomMaxAmplitude = 0.0f;
    float randomSpeed = 0.0f;
    float randomSpeedDisappear = 0.0f;
    engine::Vector3 startPositionFbx;
    engine::Vector3 tempPos;
    engine::MaterialPropertyBlock mpbFbx;
    float alpha = 1.0f;
    engine::Vector3 parentPosition;
    engine::Vector3 initialPosition;
    float time = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f, scaleZ = 1.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    virtual void Init();
    void Restart();
    // One frame of bobbing (at the game clock's time) and, when set, of disappearing.
    void Tick(float now, float deltaTime);

protected:
    void Update() override;
    // The models that bob and whose renderers take the alpha.
    virtual void Bob(float rise);
    virtual void ApplyAlpha();
    void Disappearing(float deltaTime);
    void FillRenderers();
    engine::Transform* Shown() const;
};

// The clouds over a locked island: every model is drawn and bobs from its own start.
class ZBFbxSelectorCloudsMap : public ZBFbxSelector {
    ZB_TYPE(ZBFbxSelectorCloudsMap, ZBFbxSelector)
public:
    std::vector<engine::Vector3> startPositionFbxs;  // one per model, kept at Init

    void Init() override;

protected:
    void Bob(float rise) override;
    void ApplyAlpha() override;
};
