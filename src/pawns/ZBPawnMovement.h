#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/ZBStatsList.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

class ZBPawn;
class ZBAttributeController;
class ZBAttributeModifier;
class ZBMovementPreset;
class ZBStatsId;
class ZBUpgradeData;

// A pawn's locomotion: desired and steered velocity, ground, falls, slips, climbs and pushes.
// Until locomotion lands its step leaves the pawn where it stands; its stats are already
// registered from the movement preset and cached here.
class ZBPawnMovement : public engine::Script {
    ZB_TYPE(ZBPawnMovement, engine::Script)
public:
    // Re-read without modifiers while pushing a wall, so spells and upgrades do not speed a push.
    static constexpr std::array<std::string_view, 3> attributesModifiersToIgnoreWhilePushing = {
        ZBStatsList::PAWN_SPEED_LEVEL, ZBStatsList::PAWN_STEER_LEVEL, ZBStatsList::PAWN_PUSH_IMPARTED_VELOCITY};

    ZBPawn* owner = nullptr;
    engine::Ref<ZBMovementPreset> preset;

    // Cached stats (CatchAllAttributesValues); speeds in units per second, times in seconds.
    float speedBaseSq = 0.0f;
    float dragOnAirbone = 0.0f;
    float speed = 0.0f;
    float steer = 0.0f;
    float climbHeight = 0.0f;
    float climbSpeed = 0.0f;
    float maxClimbHeight = 0.0f;
    float jumpProbability = 0.0f;  // 1 or more also turns slipping off
    float dotAngleToFall = 10.0f;
    float pushImpartedVelocity = 0.0f;
    float pushConsumedVelocity = 0.0f;
    float gravity = 0.0f;
    float projectionTime = 0.0f;
    float maxTimeInDodge = 0.0f;
    float dodgeSpeedMultiplier = 0.0f;
    float jumpForce = 0.0f;
    float stearLoseOnOverhead = 0.0f;
    float stearLoseOnIngited = 0.0f;
    float speedWinOnOverHead = 0.0f;
    float speedWinOnIgnited = 0.0f;
    float speedChangeOnCold = 0.0f;
    float steerChangeOnCold = 0.0f;
    float movementDistanceToScore = 0.0f;
    float godSpedStamina = 0.0f;
    float chargeSpeed = 0.0f;
    float chargeDuration = 0.0f;
    float chargeCooldown = 0.0f;
    float minDotSlipAngle = 10.0f;
    float maxDotSlipAngle = 10.0f;
    float maxTimeToSlipped = 0.0f;
    bool canBlinkTp = false;
    float blinkHazzardDetectRadius = 0.0f;
    float blinkCooldown = 0.0f;
    float blinkDist = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    // The pawn's attribute refresh. Without a preset nothing was registered, so nothing is read.
    void CatchAllAttributesToLocalVariables(ZBAttributeController& attributes);
    void FixedTick(ZBPawn& /*pawn*/, float /*deltaTime*/) {}

    // The pawn's reset calls these in this order, after its own stats are registered.
    void RegisterDefaultAttributes(ZBPawn& pawn);
    void ApplyProfileUpgradesToAttributes(ZBPawn& pawn);
    // Every key but the two slip cosines must exist; a missing one is reported by the
    // attribute system and leaves its field as it was.
    void CatchAllAttributesValues(ZBAttributeController& attributes);
    // Re-reads speed, steer and push velocity with or without modifiers; other keys are ignored.
    void AssignAttributesValuesWithoutModifiers(std::span<const std::string_view> keys, bool useModifiers);

private:
    struct UpgradeModifier {
        const ZBStatsId* stat;
        const ZBUpgradeData* upgrade;
        std::shared_ptr<ZBAttributeModifier> modifier;
    };
    // One modifier per (stat, card), so a second application on the same attributes adds none.
    std::vector<UpgradeModifier> upgradeModifiers_;
    void ApplyUpgradesForStat(ZBPawn& pawn, const ZBStatsId* stat);
};
