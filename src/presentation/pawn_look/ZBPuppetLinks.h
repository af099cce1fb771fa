#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "pawns/ZBDamageTypes.h"
#include "core/ZBPawnType.h"

#include "engine/core/Object.h"

class DissolveBodyAndSkeletonFX;
class ZBPawn;
class ZBPawnPuppet;
class ZBPowerUpParticlesData;
struct ZBAttachmentConfig;

// What the puppet asks of the parts it binds but does not own the code of: the animation
// player wrapper, the body effects and the look preset. Each is found on the puppet's template
// by these interfaces, so the puppet builds and tests on its own and a missing part is skipped.

// The animation player wrapper, as the puppet drives it.
class iZBPuppetAnimPlayer {
public:
    virtual ~iZBPuppetAnimPlayer() = default;
    virtual bool UpdatingAnimationManually() const = 0;
    virtual void SetAnimatorEnabled(bool enabled) = 0;
    virtual void SetRagdollPose() = 0;
    virtual void InitiateGetUpAnimation(bool facingUp) = 0;
    virtual void PlayReveal() = 0;
    virtual void VerifyControll() = 0;
    virtual void Init(bool startLocomotion) = 0;
    virtual void ActiveLocomotion() = 0;
    virtual void SetAmountSide(float amountSide) = 0;  // -1 left .. 1 right
    virtual void ReceiveBigGuyAttackTrigger() = 0;
};

// The pawn's body effects, as the puppet calls them.
class iZBPuppetBodyFX {
public:
    virtual ~iZBPuppetBodyFX() = default;
    virtual void Init(ZBPawnPuppet& puppet) = 0;
    virtual void ResetBody(ZBPawnPuppet& puppet) = 0;
    virtual void LateTick() = 0;
    virtual void ReactHitFX(ZBDamageFrom from) = 0;
    virtual void ShowSquashedFaceFX(ZBPawnType pawnType, const engine::Vector3& hitDirection) = 0;
    virtual void SetKnockedFX(bool on) = 0;
    virtual void ShowBloodFXInContactPoint(const engine::Vector3& position, const engine::Vector3& normal) = 0;
    virtual void ShowPopOnDeadParticles(ZBPawnType pawnType) = 0;
    virtual void ShowAshVFX() = 0;
    virtual void ClearPowerUpParticles() = 0;
    // The looks of the spells on the pawn, each kind once.
    virtual void AddPowerUpParticles(const std::vector<engine::Ref<ZBPowerUpParticlesData>>& /*newParticles*/,
                                     const ZBPawn& /*pawn*/) {}
    // Starts the two-phase body dissolve on the effects' own component.
    virtual void DissolveBody(bool dissolveSkeleton, bool showSkeleton) = 0;
    virtual void FlattenBody(ZBPawnPuppet& puppet, float delay) = 0;
    virtual DissolveBodyAndSkeletonFX& BodyDissolve() = 0;
    // Called by the animation brain through GetVisualFX(); effects without them show nothing.
    virtual void ShowBirthFX() {}
    virtual void SetSmokeFX(bool /*on*/) {}
    virtual void ShowOnFireFX() {}
    virtual void ShowOverheatSmokeFX() {}
    virtual void ShowOverColdFX() {}
};

// The pawn type's look preset: what the clothes draw from.
class iZBAppearancePreset {
public:
    virtual ~iZBAppearancePreset() = default;
    virtual const std::vector<ZBAttachmentConfig>& Attachments() const = 0;
};
