#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBDamageTypes.h"
#include "core/ZBPawnType.h"
#include "presentation/effects/DissolveVFX.h"
#include "presentation/pawn_look/ZBPuppetLinks.h"

class CharacterBonesParts;
class CharacterMeshParts;
class FreezeRayFXController;
class ZBPawnPuppet;
class ZBPowerUpParticlesData;

// A reaction particle shown by the source of a hit.
struct ReactionHitFxData {
    ZBDamageFrom hitFrom = ZBDamageFrom::Undefined;
    engine::Ref<engine::ParticleSystem> _particle;
    bool syncPos = false;  // follows the back bone while playing

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, hitFrom);
        ZB_FIELD(v, _particle);
        ZB_FIELD(v, syncPos);
    }
};

// The particle effects on one pawn's body: blood, birth puff, smoke, knocked stars, fire and
// temperature looks, pop and ash deaths, hit reactions, the flattening of a crushed body, the
// floor stains of a squash or pop, and the spells' power-up particles. Owned and called by
// the puppet; presentation only.
// The shipped effects are shared: the fields name the systems of one template (Effects/
// BodyFXParts), and a body copies an effect under itself the first time it shows it, so a
// crowd holds the effects it has shown, not eleven systems a body.
class CharacterVisalFXController : public engine::Script, public iZBPuppetBodyFX {
    ZB_TYPE(CharacterVisalFXController, engine::Script)
public:
    engine::Ref<CharacterBonesParts> _bones;  // from the puppet at Init
    engine::Ref<CharacterMeshParts> _meshes;
    engine::Ref<engine::ParticleSystem> ashVfx;
    engine::Ref<engine::ParticleSystem> bloodFXTemplate;  // a template, copied twice at the first splash
    engine::Ref<engine::ParticleSystem> birthFX;
    engine::Ref<engine::ParticleSystem> smokeFX;
    engine::Ref<engine::ParticleSystem> knockedHeadFX;
    engine::Ref<engine::ParticleSystem> pawnOnFireFx;
    engine::Ref<engine::ParticleSystem> pawnOverHeatSmokeFx;
    engine::Ref<engine::ParticleSystem> pawnOverColdFx;
    engine::Ref<engine::ParticleSystem> pawnPopOnDeadParticles;
    float waitBeforeSquashedFaceFX = 0.1f;  // seconds
    DissolveBodyAndSkeletonFX dissolveBodyFX;
    float flattenToValue = 0.7f;
    float flattenDuration = 0.6f;  // seconds
    std::vector<const ZBPowerUpParticlesData*> powerUpsFX;  // same order as particlePowerUps
    std::vector<engine::Ref<engine::GameObject>> particlePowerUps;
    std::array<engine::Ref<engine::ParticleSystem>, 2> bloodFXs;
    std::vector<ReactionHitFxData> reactionHitFXs;
    engine::Ref<FreezeRayFXController> freezeRayFX;

    void Fields(engine::FieldVisitor& v) override;

    static void SetParticleState(engine::ParticleSystem* particle, bool on, bool stopAndClear);
    // The effect as this body shows it: its own copy, made from a shared effect on first asking
    // (every field naming that effect then names the copy); an effect in the scene is used as it
    // is. Null without one, or while this object is itself a template's.
    engine::ParticleSystem* Effect(engine::Ref<engine::ParticleSystem>& effect);
    // The effect only when this body has one to itself (a shared one it never showed is still).
    engine::ParticleSystem* OwnEffect(const engine::Ref<engine::ParticleSystem>& effect) const;
    static void SetParticleLooping(engine::ParticleSystem* particle, bool loop);

    // The puppet's calls (iZBPuppetBodyFX).
    void Init(ZBPawnPuppet& puppet) override;
    void ResetBody(ZBPawnPuppet& puppet) override;
    void LateTick() override;
    void ReactHitFX(ZBDamageFrom from) override;
    void ShowSquashedFaceFX(ZBPawnType pawnType, const engine::Vector3& hitDirection) override;
    void SetKnockedFX(bool on) override;
    void ShowBloodFXInContactPoint(const engine::Vector3& position, const engine::Vector3& normal) override;
    void ShowPopOnDeadParticles(ZBPawnType pawnType) override;
    void ShowAshVFX() override;
    void ClearPowerUpParticles() override;
    void DissolveBody(bool dissolveSkeleton, bool showSkeleton) override;
    void FlattenBody(ZBPawnPuppet& puppet, float delay) override;
    DissolveBodyAndSkeletonFX& BodyDissolve() override { return dissolveBodyFX; }

    // The animation brain's (through the puppet) and the pawn's.
    void ShowBirthFX() override;
    void SetSmokeFX(bool on) override;
    void ShowOnFireFX() override;
    void ShowOverheatSmokeFX() override;
    void ShowOverColdFX() override;
    void SetPopOnDeadParticles(bool on);
    const ReactionHitFxData* GetReactionHitFxFor(ZBDamageFrom from) const;
    void StopBloodFXs();
    void ResetFlatten(ZBPawnPuppet& puppet);
    void AddPowerUpParticles(const std::vector<engine::Ref<ZBPowerUpParticlesData>>& newParticles,
                             const ZBPawn& pawn) override;
    void ActiveJumpParticleAction(bool on);

private:
    template <class F> void ForEachEffect(F&& f);
    void SetEffect(engine::Ref<engine::ParticleSystem>& effect, bool on, bool stopAndClear);
    engine::Routine Flatten(engine::Ref<ZBPawnPuppet> puppet, float delay);
    engine::Vector3 RootGround() const;
    engine::Vector3 BackBone() const;
    engine::RoutineHandle flatten_;
    // Power-up particles taken off, kept hidden for the next spell of the same look.
    struct SparePowerUp {
        const ZBPowerUpParticlesData* data = nullptr;
        engine::Ref<engine::GameObject> effect;
    };
    std::vector<SparePowerUp> spare_;
};
