#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Script.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// Scenery that turns see-through while it stands between the level camera and the pawns.
class ZBFadeableObject : public engine::Script {
    ZB_TYPE(ZBFadeableObject, engine::Script)
public:
    enum class MaterialState : int32_t { Original = 0, Reseting = 1, Faded = 2, Fading = 3 };

    std::vector<engine::Ref<engine::Renderer>> _renderers;
    std::vector<engine::Ref<engine::Material>> originalMaterials;
    std::vector<float> originalAlphas;
    engine::Ref<engine::Material> templateFadeMaterial;  // transparent, with a base colour
    float fadeToAlpha = 0.33f;
    float durationState = 0.0f;
    std::vector<engine::MaterialPropertyBlock> propBlocks;
    MaterialState matState = MaterialState::Original;
    float timer = 0.0f;
    std::vector<float> startingAlphaValues;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, _renderers);
        ZB_FIELD(v, templateFadeMaterial);
    }
    void Fade(float toAlpha, float duration);
    void Reset(float duration);
    // One frame of the running fade; the engine calls it through Update.
    void Step(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void PutBackMaterials();
    float AlphaOf(size_t i) const;
    void SetAlpha(size_t i, float alpha);
};
