#pragma once

#include <string>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

// One damage stage of a shield's look, shown while the life fraction lies in its range.
struct ZBShieldDataGraphics {
    std::string idGraphics;
    float thresholdMin = 0.0f;
    float thresholdMax = 1.0f;
    engine::Ref<engine::GameObject> meshSelected;
    engine::Ref<engine::Renderer> renderer;

    void Fields(engine::FieldVisitor& v);
};

// The look of a shield by its health, next to the shield's life controller, which drives it.
class ZBShieldGraphics : public engine::Script {
    ZB_TYPE(ZBShieldGraphics, engine::Script)
public:
    static constexpr const char* kDestroyPool = "DestroyShield";

    engine::Ref<ZBLifeController> lifeController;
    std::vector<ZBShieldDataGraphics> dataGraphics;  // at least one
    engine::Ref<engine::Transform> destroyVFX;       // template of the breaking effect
    float life = 0.0f;                               // the full health

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    // Full health: the first stage shown, the others hidden.
    void Init(float fullLife);
    // Stages by the fraction currentLife / life, bounds included; at 0 or below the shield
    // breaks: every stage hidden and the breaking effect placed where it stood.
    // pools: the level's, for the destroy effect; null shows none.
    void ShieldGraphicsRefresh(float currentLife, ZBGeneralPoolManager* pools);
};
