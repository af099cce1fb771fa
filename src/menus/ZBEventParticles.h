#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/tween/Ease.h"
#include "presentation/audio/ZBAudioController.h"
#include "core/CurrencyTypes.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
}
}  // namespace engine

// One currency's flying icon, its sound and its pool of icons.
struct ParticlesData {
    CurrencyTypes currencyType{};
    engine::Ref<engine::GameObject> particleTemplate;
    engine::Ref<ZBAudioController> activeSound;
    std::vector<engine::Ref<engine::GameObject>> particlesPool;  // made at set-up, not data

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, currencyType);
        ZB_FIELD(v, particleTemplate);
        ZB_FIELD(v, activeSound);
    }
};

// The persistent interface effect that flies currency icons from a point in the world (or on
// the screen) to a counter. Icons come from a pool per currency and are hidden, never
// destroyed, when they land.
class ZBEventParticles : public engine::Script {
    ZB_TYPE(ZBEventParticles, engine::Script)
public:
    static constexpr const char* ASSET_PATH = "EventParticles";

    bool isWorldSpace = true;
    engine::Ref<engine::Transform> targetSource;
    engine::Ref<engine::Transform> targetDestination;
    engine::Ref<engine::ui::Canvas> canvasContainer;
    engine::Ref<engine::Camera> gameCam;
    engine::Ref<engine::Camera> uiCam;
    int32_t maxAvailableParticles = 20;
    std::vector<ParticlesData> particlesData;
    float minSpeedMove = 0.5f;  // seconds of a flight
    float maxSpeedMove = 2.0f;
    engine::tween::Ease easeType = engine::tween::Ease::Linear;
    float spread = 100.0f;  // interface units
    float startNomalScale = 1.0f;
    float finalNormalScale = 1.0f;
    float startLevelScale = 1.0f;
    float finalLevelScale = 1.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    // The single instance, made from the resource "EventParticles" on first use.
    static ZBEventParticles* Get();
    static ZBEventParticles* instance() { return instance_.Get(); }

    void Init();
    void SetConfiguration();
    void SetParticles();
    // The interface point over a world point, z 0.
    engine::Vector3 WorldToUI(const engine::Vector3& targetPos) const;
    void ShowParticles(engine::Transform* sourceObj, engine::Transform* destinationObj, CurrencyTypes currentCurrency,
                       int amountToShow, bool isFromLevel);
    // The first entry of that currency; none: an empty one, with no pool.
    ParticlesData& GetCurrentParticlesData(CurrencyTypes currency);
    void PlayActiveSound(ParticlesData& entry);
    // How many icons a flight asking for amountToShow flies.
    int IconCount(int amountToShow) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<ZBEventParticles> instance_;
    ParticlesData empty_;
};
