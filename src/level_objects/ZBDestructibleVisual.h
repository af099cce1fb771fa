#pragma once

#include <string>
#include <vector>

#include "core/CoreFwd.h"
#include "core/SeededRandom.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

// One breakable piece of a target's look.
struct DestructibleObjectDefinition {
    std::string label;
    engine::Ref<engine::GameObject> destructibleGO;
    engine::Ref<engine::Rigidbody> body;
    bool OnlyDestroyOnDie = false;  // goes only once the whole object is destroyed
    float weight = 0.0f;            // heaviest first
    // The rest pose, local; taken from the scene when the visual loads.
    engine::Vector3 originalPosition{};
    engine::Quaternion originalRotation = engine::Quaternion::identity;
    float timer = 0.0f;  // seconds since release
    bool mustSplashWater = true;

    void Fields(engine::FieldVisitor& v);
};

// The breakable look of a target: its pieces are released in weight levels as damage adds up,
// pushed away from the blast, and parked out of sight after a while.
class ZBDestructibleVisual : public engine::Script {
    ZB_TYPE(ZBDestructibleVisual, engine::Script)
public:
    std::vector<DestructibleObjectDefinition> destructables;
    float strengthMultiplier = 10.0f;
    float disappearTime = 10.0f;        // seconds; -1 keeps released pieces where they fall
    float currDestructProgress = 0.0f;  // damage shares since the last reset; 1 is all of it

    void Fields(engine::FieldVisitor& v) override;

    // Every piece back at rest.
    void Init();
    // Releases pieces for a blast at position; percent is a share of the whole (1 is all).
    void Explosion(const engine::Vector3& position, float strength, float percent);
    void FixedTick(ZBStep& step);

    // Available pieces of the heaviest weight still eligible, in the available order.
    const std::vector<engine::Rigidbody*>& GetPosibleBodiesForCurrWeightLevel();
    int GetIndexOfDestructible(const engine::Rigidbody* body) const;
    bool IsBodyOnlyDestroyOnDie(const engine::Rigidbody* body) const;
    int AvailableCount() const { return static_cast<int>(availablePieces_.size()); }

protected:
    void Awake() override;

private:
    void Park(DestructibleObjectDefinition& piece);

    std::vector<engine::Rigidbody*> availablePieces_;
    std::vector<float> availableWeights_;
    std::vector<engine::Rigidbody*> bakedCurrWeightLevelBodies_;
    // Which equal-weight piece goes is drawn from the visual's own stream, reset with it: the
    // pieces are bodies the pawns may meet, so a restart must throw the same ones.
    SeededRandom rng_;
    bool posesTaken_ = false;
};
