/*
 * Shows and clears the visual effects on a pawn's body: particles, blood, dissolving, flattening
 * and power-up looks. Init ties the component to a puppet's bones, meshes and jump events, and
 * ResetBody clears what a past life left on it. Particle fields may point at shared systems, so
 * showing goes through Effect, which takes an own copy, while stopping and placing go through
 * OwnEffect. Power-ups live in powerUpsFX and particlePowerUps, two lists matched by index that
 * must grow and empty together. LateTick then moves the power-ups and the synced hit effects along
 * with the bones.
 */
#include "presentation/effects/CharacterVisalFXController.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "presentation/ZBSharedLookPart.h"
#include "presentation/animation/ZBAnimController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "presentation/effects/FreezeRayFXController.h"
#include "presentation/effects/WorldStainsVFXManager.h"
#include "presentation/effects/ZBPowerUpParticlesData.h"
#include "presentation/pawn_look/CharacterBonesParts.h"
#include "presentation/pawn_look/CharacterMeshParts.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"

ZB_REGISTER_COMPONENT(CharacterVisalFXController);

using engine::ParticleSystem;

void CharacterVisalFXController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, ashVfx);
    ZB_FIELD(v, bloodFXTemplate);
    ZB_FIELD(v, birthFX);
    ZB_FIELD(v, smokeFX);
    ZB_FIELD(v, knockedHeadFX);
    ZB_FIELD(v, pawnOnFireFx);
    ZB_FIELD(v, pawnOverHeatSmokeFx);
    ZB_FIELD(v, pawnOverColdFx);
    ZB_FIELD(v, pawnPopOnDeadParticles);
    ZB_FIELD(v, waitBeforeSquashedFaceFX);
    ZB_FIELD(v, dissolveBodyFX);
    ZB_FIELD(v, flattenToValue);
    ZB_FIELD(v, flattenDuration);
    ZB_FIELD(v, reactionHitFXs);
    ZB_FIELD(v, freezeRayFX);
}


// Hands out the references themselves, so the caller can point them at another system. A new
// particle field must be added here, or Effect can't repoint it when it shares a system with
// another field. The blood systems are absent because ShowBloodFXInContactPoint makes them
// directly.
template <class F> void CharacterVisalFXController::ForEachEffect(F&& f) {
    for (engine::Ref<ParticleSystem>* effect : {&ashVfx, &birthFX, &smokeFX, &knockedHeadFX, &pawnOnFireFx,
                                                 &pawnOverHeatSmokeFx, &pawnOverColdFx, &pawnPopOnDeadParticles})
        f(*effect);
    for (ReactionHitFxData& r : reactionHitFXs) f(r._particle);
}

ParticleSystem* CharacterVisalFXController::Effect(engine::Ref<ParticleSystem>& effect) {
    // The copy keeps the shared one's name, which seeds its particles.
    return zb_look_part::Own(*this, effect, [this](auto&& repoint) { ForEachEffect(repoint); });
}

// Callers check for null: stopping or placing an effect is no reason to make a copy of it.
ParticleSystem* CharacterVisalFXController::OwnEffect(const engine::Ref<ParticleSystem>& effect) const {
    return zb_look_part::OwnIfMade(effect);
}

// Switching on may replace the reference with an own copy; switching off acts only on a copy that
// exists. stopAndClear has no effect when on is true.
void CharacterVisalFXController::SetEffect(engine::Ref<ParticleSystem>& effect, bool on, bool stopAndClear) {
    SetParticleState(on ? Effect(effect) : OwnEffect(effect), on, stopAndClear);
}

void CharacterVisalFXController::SetParticleState(ParticleSystem* particle, bool on, bool stopAndClear) {
    if (!particle) return;
    if (on) {
        // Activated before playing, because Init switches some of these objects off.
        particle->gameObject()->SetActive(true);
        particle->Play(true);
        return;
    }
    // The object stays active after a stop. With StopEmitting, particles already in the air live
    // out their time; clearing removes them at once.
    particle->Stop(true, stopAndClear ? ParticleSystem::StopBehavior::StopEmittingAndClear
                                      : ParticleSystem::StopBehavior::StopEmitting);
}

void CharacterVisalFXController::SetParticleLooping(ParticleSystem* particle, bool loop) {
    if (particle) particle->main.looping = loop;
}

// Before Init, or once the bones are gone, the component's own position stands in.
engine::Vector3 CharacterVisalFXController::RootGround() const {
    const CharacterBonesParts* bones = _bones.Get();
    return bones ? bones->GetRootPosWithYAdjustment() : transform()->position();
}

engine::Vector3 CharacterVisalFXController::BackBone() const {
    const CharacterBonesParts* bones = _bones.Get();
    const engine::Transform* spine = bones ? bones->_spine.Get() : nullptr;
    return spine ? spine->position() : transform()->position();
}

void CharacterVisalFXController::Init(ZBPawnPuppet& puppet) {
    _bones = puppet.GetBonesParts();
    _meshes = puppet.GetMeshParts();
    if (ZBPawn* owner = puppet.OwnerPawn())
        if (ZBPawnMovement* movement = owner->movement.Get()) {
            // The movement empties its jump listeners when it initialises; a handle, as the
            // puppet may go before the pawn.
            engine::Ref<CharacterVisalFXController> self(this);
            // Each call of Init adds one listener, and Init has to run after the movement has
            // emptied its list, or the jump power-ups won't react.
            movement->jumpAction.emplace_back([self](bool on) {
                if (CharacterVisalFXController* fx = self.Get()) fx->ActiveJumpParticleAction(on);
            });
        }
    if (const CharacterMeshParts* meshes = _meshes.Get())
        dissolveBodyFX.Initialize(meshes->mesh, meshes->skeletonMesh, this);
    // Only looks that already have an own copy are hidden; going through OwnEffect keeps Init from
    // making copies for a body that may never show them.
    for (const engine::Ref<ParticleSystem>* p : {&pawnOnFireFx, &pawnOverHeatSmokeFx, &pawnOverColdFx, &birthFX})
        if (ParticleSystem* system = OwnEffect(*p)) system->gameObject()->SetActive(false);
}

// Fire, overheat, frost and birth effects aren't touched here, as Init hides them, and power-ups
// are taken off by ClearPowerUpParticles.
void CharacterVisalFXController::ResetBody(ZBPawnPuppet& puppet) {
    for (const engine::Ref<ParticleSystem>& blood : bloodFXs) SetParticleState(blood.Get(), false, true);
    // Smoke only stops emitting, so its last puffs fade out, while the effects below vanish at
    // once.
    SetEffect(smokeFX, false, false);
    SetEffect(knockedHeadFX, false, true);
    SetEffect(pawnPopOnDeadParticles, false, true);
    for (ReactionHitFxData& r : reactionHitFXs) SetEffect(r._particle, false, true);
    if (FreezeRayFXController* ray = freezeRayFX.Get()) ray->Init();
    // Must stop a flattening still under way, or it would go on squashing the reset body.
    ResetFlatten(puppet);
}

void CharacterVisalFXController::SetSmokeFX(bool on) { SetEffect(smokeFX, on, false); }
void CharacterVisalFXController::SetKnockedFX(bool on) { SetEffect(knockedHeadFX, on, true); }
void CharacterVisalFXController::SetPopOnDeadParticles(bool on) { SetEffect(pawnPopOnDeadParticles, on, true); }
void CharacterVisalFXController::ShowBirthFX() { SetEffect(birthFX, true, false); }
void CharacterVisalFXController::ShowAshVFX() { SetEffect(ashVfx, true, false); }
// Heat and frost exclude each other: a cold pawn that warms up to burning stops showing frost, and
// the other way round, where both would otherwise loop on until the next life.
void CharacterVisalFXController::ShowOnFireFX() {
    // Stopping without clearing lets the frost fade out while the fire starts. Fire and overheat
    // smoke don't stop each other, so both can show at once.
    SetEffect(pawnOverColdFx, false, false);
    SetEffect(pawnOnFireFx, true, false);
}
void CharacterVisalFXController::ShowOverheatSmokeFX() {
    SetEffect(pawnOverColdFx, false, false);
    SetEffect(pawnOverHeatSmokeFx, true, false);
}
void CharacterVisalFXController::ShowOverColdFX() {
    SetEffect(pawnOnFireFx, false, false);
    SetEffect(pawnOverHeatSmokeFx, false, false);
    SetEffect(pawnOverColdFx, true, false);
}

// The first entry for a damage source wins, and null means there is none. The pointer leads into
// reactionHitFXs, so it must not be kept across a change to that list.
const ReactionHitFxData* CharacterVisalFXController::GetReactionHitFxFor(ZBDamageFrom from) const {
    for (const ReactionHitFxData& r : reactionHitFXs)
        if (r.hitFrom == from) return &r;
    return nullptr;
}

void CharacterVisalFXController::ReactHitFX(ZBDamageFrom from) {
    for (ReactionHitFxData& r : reactionHitFXs)
        if (r.hitFrom == from) {
            // Needs the entry itself rather than the const result of GetReactionHitFxFor, because
            // SetEffect may repoint its particle reference.
            SetEffect(r._particle, true, false);
            return;
        }
}

void CharacterVisalFXController::ShowBloodFXInContactPoint(const engine::Vector3& position,
                                                           const engine::Vector3& normal) {
    // Made at the first splash: most bodies never bleed.
    if (const ParticleSystem* source = bloodFXTemplate.Get(); source && !bloodFXs[0] && !bloodFXs[1])
        for (engine::Ref<ParticleSystem>& slot : bloodFXs) {
            slot = engine::Instantiate(*source, transform());
            // Both copies start silent, so a template that plays by itself doesn't splash before
            // it is placed.
            if (ParticleSystem* p = slot.Get()) p->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
        }
    ParticleSystem* a = bloodFXs[0].Get();
    ParticleSystem* b = bloodFXs[1].Get();
    // An idle system first, so that two hits in a row show two splashes; with both busy, the
    // one that has played longer (the first on a tie).
    ParticleSystem* blood = nullptr;
    // While both play, with a at 0.3 s and b at 0.5 s, b is taken and starts again at the new
    // contact point.
    if (a && b) {
        if (!a->IsAlive())
            blood = a;
        else if (!b->IsAlive())
            blood = b;
        else
            blood = b->time() > a->time() ? b : a;
    } else {
        // Just one system is left, so it serves every hit; with neither there, the null check
        // below ends the call.
        blood = a ? a : b;
    }
    if (!blood) return;
    engine::Transform* t = blood->transform();
    t->SetPosition(position);
    // A zero normal gives no direction to look along, so the system keeps the rotation of its last
    // splash.
    if (engine::NormalizedOrZero(normal) != engine::Vector3::zero) t->SetRotation(engine::Quaternion::LookRotation(normal));
    // A looping splash would never end, and IsAlive could then never report this system as idle
    // for the next hit.
    SetParticleLooping(blood, false);
    SetParticleState(blood, true, false);
}

void CharacterVisalFXController::StopBloodFXs() {
    // Drops already in the air may finish falling, unlike in ResetBody, which clears them.
    for (const engine::Ref<ParticleSystem>& blood : bloodFXs) SetParticleState(blood.Get(), false, false);
}

void CharacterVisalFXController::ShowSquashedFaceFX(ZBPawnType pawnType, const engine::Vector3& hitDirection) {
    // The place is read now, at the time of the call, so later movement of the body doesn't shift
    // it.
    WorldStainsVFXManager::ShowVFXOnFloor(WorldStainType::squashedFace, pawnType, RootGround(), hitDirection,
                                          waitBeforeSquashedFaceFX, true);
}

void CharacterVisalFXController::ShowPopOnDeadParticles(ZBPawnType pawnType) {
    // Comes before the placing: on first use this makes the own copy, and OwnEffect would find
    // nothing to move without it.
    SetEffect(pawnPopOnDeadParticles, true, false);
    if (ParticleSystem* pop = OwnEffect(pawnPopOnDeadParticles)) pop->transform()->SetPosition(BackBone());
    if (pawnType == ZBPawnType::PawnGloomBro)
        WorldStainsVFXManager::ShowVFXOnFloor(WorldStainType::popOnDead, pawnType, RootGround(),
                                              engine::Vector3::zero, 0.0f, false);
}

void CharacterVisalFXController::DissolveBody(bool dissolveSkeleton, bool showSkeleton) {
    StopBloodFXs();
    // Static, so the empty set outlives this call: the routine goes on after DissolveBody returns
    // and may still refer to the meshes it was given.
    static const MeshParts none;
    const CharacterMeshParts* meshes = _meshes.Get();
    StartRoutine(dissolveBodyFX.DissolveBody(meshes ? meshes->skeletonMesh : none, dissolveSkeleton, showSkeleton));
}

void CharacterVisalFXController::FlattenBody(ZBPawnPuppet& puppet, float delay) {
    static const int flatDirection = engine::MaterialProperties::PropertyToID("_FlatDirection");
    puppet.SetMaterialVector(flatDirection, engine::Vector4(0.0f, 1.0f, 0.0f, 0.0f));
    // Two flatten routines would both write _FlatValue, so the older one stops first. The stored
    // handle is also what lets ResetFlatten cancel the new one.
    StopRoutine(flatten_);
    flatten_ = StartRoutine(Flatten(engine::Ref<ZBPawnPuppet>(&puppet), delay));
}

engine::Routine CharacterVisalFXController::Flatten(engine::Ref<ZBPawnPuppet> puppet, float delay) {
    co_await engine::WaitForSeconds{delay};
    // With no duration the full value is set in one step, which also keeps the division below from
    // dividing by zero.
    if (flattenDuration <= 0.0f) {
        if (ZBPawnPuppet* p = puppet.Get()) p->SetMaterialFloat("_FlatValue", flattenToValue);
        co_return;
    }
    float t = 0.0f;
    while (t <= flattenDuration) {
        t += engine::Time::DeltaTime();
        // Looked up again on each frame, since the puppet may be destroyed between two resumes.
        ZBPawnPuppet* p = puppet.Get();
        if (!p) co_return;
        // The loop ends only once t has passed the duration, so the clamp makes the last write
        // exactly flattenToValue. With 0.4 s and frames of 0.25 s, the shares are 0.625 and then
        // 1.
        p->SetMaterialFloat("_FlatValue", flattenToValue * engine::Mathf::Clamp01(t / flattenDuration));
        co_await engine::NextFrame{};
    }
}

void CharacterVisalFXController::ResetFlatten(ZBPawnPuppet& puppet) {
    // Stopped before the value is cleared; a routine still waiting out its delay would otherwise
    // flatten the body again.
    StopRoutine(flatten_);
    puppet.SetMaterialFloat("_FlatValue", 0.0f);
}

void CharacterVisalFXController::AddPowerUpParticles(
    const std::vector<engine::Ref<ZBPowerUpParticlesData>>& newParticles, const ZBPawn& pawn) {
    for (const engine::Ref<ZBPowerUpParticlesData>& ref : newParticles) {
        const ZBPowerUpParticlesData* data = ref.Get();
        if (!data || !data->particleTemplate) continue;
        // A look already worn isn't added twice, even when newParticles names it more than once.
        if (std::find(powerUpsFX.begin(), powerUpsFX.end(), data) != powerUpsFX.end()) continue;
        engine::Transform* parent = pawn.animController ? pawn.animController->transform() : pawn.transform();
        engine::GameObject* effect = nullptr;
        // A look taken off earlier comes back rather than being made again.
        const auto spare = std::find_if(spare_.begin(), spare_.end(),
                                        [data](const SparePowerUp& s) { return s.data == data && s.effect; });
        if (spare != spare_.end()) {
            // The object is taken out before the erase, which makes the iterator invalid.
            effect = spare->effect.Get();
            spare_.erase(spare);
            effect->transform()->SetParent(parent, false);
        } else {
            effect = engine::Instantiate(*data->particleTemplate, parent);
            if (!effect) continue;
            // Scaled only when made. A reused look keeps its scale, so a factor of 0.5 doesn't
            // shrink it to 0.25 the second time.
            effect->transform()->SetLocalScale(effect->transform()->localScale() * data->scaleInPawn);
        }
        engine::Vector3 at = pawn.physicPosition();
        // From the body's centre down to its feet: a centre at y = 1.0 with a half height of 0.9
        // gives 0.1. Movement looks stay at the centre. LateTick takes over the placing from here.
        if (data->particleType != particleInPanwType::movement) at.y -= pawn.halfHeightPawn;  // the feet
        effect->transform()->SetPosition(at);
        // Jump looks stay hidden until ActiveJumpParticleAction shows them.
        effect->SetActive(data->particleType != particleInPanwType::jumpAction);
        // Both lists are appended together, after the last check that can skip an entry, so index
        // i means the same power-up in each.
        particlePowerUps.emplace_back(effect);
        powerUpsFX.push_back(data);
    }
}

void CharacterVisalFXController::ActiveJumpParticleAction(bool on) {
    for (size_t i = 0; i < powerUpsFX.size() && i < particlePowerUps.size(); ++i) {
        if (powerUpsFX[i]->particleType != particleInPanwType::jumpAction) continue;
        engine::GameObject* effect = particlePowerUps[i].Get();
        if (!effect) continue;
        effect->SetActive(on);
        // Played explicitly at each jump, so the effect doesn't depend on starting by itself when
        // activated.
        if (on)
            if (ParticleSystem* p = effect->GetComponent<ParticleSystem>()) p->Play(true);
    }
}

void CharacterVisalFXController::ClearPowerUpParticles() {
    // Hidden and kept, not destroyed: the next spell of the same look reuses the object.
    for (size_t i = 0; i < particlePowerUps.size() && i < powerUpsFX.size(); ++i)
        if (engine::GameObject* effect = particlePowerUps[i].Get()) {
            effect->SetActive(false);
            // The data is stored beside the object because AddPowerUpParticles finds a spare by
            // it. An effect that has been destroyed is dropped instead.
            spare_.push_back(SparePowerUp{powerUpsFX[i], effect});
        }
    particlePowerUps.clear();
    powerUpsFX.clear();
}

// The bones are asked only for what follows them: most bodies show nothing to place.
void CharacterVisalFXController::LateTick() {
    bool haveBack = false;
    engine::Vector3 back;
    // Reads the spine at most once per call and shares the result between the hit effects and the
    // movement power-ups.
    const auto backNow = [&] {
        if (!haveBack) back = BackBone(), haveBack = true;
        return back;
    };
    // Only effects marked syncPos that are playing follow the back; the others stay where they
    // were placed.
    for (const ReactionHitFxData& r : reactionHitFXs)
        if (ParticleSystem* p = OwnEffect(r._particle); p && r.syncPos && p->isPlaying())
            p->transform()->SetPosition(backNow());
    if (particlePowerUps.empty()) return;
    // Read after the early return, so a body without power-ups never asks for its ground position.
    const engine::Vector3 ground = RootGround();
    // Hidden jump looks are moved too, so they are already in place when a jump shows them.
    for (size_t i = 0; i < particlePowerUps.size() && i < powerUpsFX.size(); ++i)
        if (engine::GameObject* effect = particlePowerUps[i].Get())
            effect->transform()->SetPosition(powerUpsFX[i]->particleType == particleInPanwType::movement ? backNow()
                                                                                                         : ground);
}
