/*
 * Fits a water volume to its configured size, reports trigger contacts to the objects involved,
 * plays splashes and feeds the wave settings to the surface renderer. Layout runs in Awake, before
 * Start reads the resulting scale to size the splash particles. Update advances waveTime, the one
 * clock that both the drawn surface and Wave() use, so the two stay in phase. Trigger entries,
 * pawn sweeps and destroyed pieces end in the immediate SplashOutWater, while the delayed overload
 * only stores a request that Update plays later.
 */
#include "level_objects/ZBWater.h"

#include <cmath>

#include "core/ZBStepSounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "level_objects/ZBBuoyancy.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPhysicBody.h"

ZB_REGISTER_COMPONENT(ZBWater);

using engine::Vector3;

ZBWater::~ZBWater() = default;

void ZBWater::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, forceCustomScale);
    ZB_FIELD(v, size);
    ZB_FIELD(v, waterMesh);
    ZB_FIELD(v, uniformScale);
    ZB_FIELD(v, meshOffsetY);
    ZB_FIELD(v, waterMeshRenderer);
    ZB_FIELD(v, waterReflectionMeshRenderer);
    ZB_FIELD(v, waterCollider);
    ZB_FIELD(v, colliderSizeMultiplier);
    ZB_FIELD(v, topWaterTransform);
    ZB_FIELD(v, particles);
    ZB_FIELD(v, particlesBaseScale);
    ZB_DECLARED_FIELD(v, audioController, ZBAudioController);
    ZB_FIELD(v, waveMode);
    ZB_FIELD(v, waveSpeed);
    ZB_FIELD(v, waveAmplitude);
    ZB_FIELD(v, waveFrequency);
    ZB_FIELD(v, waveDirection);
}

void ZBWater::Awake() { ApplyLayout(); }

void ZBWater::ApplyLayout() {
    // With a custom scale nothing here is touched: the box and the mesh keep their authored size
    // and position as well.
    if (forceCustomScale) return;
    if (transform()->localScale() != Vector3(1, 1, 1)) {
        engine::Log::Error(
            "Water should be resized from the ZBWater component: " + gameObject()->name + " was scaled by hand", this);
        transform()->SetLocalScale(Vector3(1, 1, 1));
    }
    if (auto* box = engine::ComponentCast<engine::BoxCollider>(waterCollider.Get())) {
        const Vector3 s(size.x * colliderSizeMultiplier.x, size.y * colliderSizeMultiplier.y,
                        size.z * colliderSizeMultiplier.z);
        box->size = s;
        // With the default height of 8 and a multiplier of 1 the centre is at -4, so the box spans
        // local y from -8 to 0.
        box->center = Vector3(0.0f, -0.5f * s.y, 0.0f);  // hangs below the surface
    }
    if (engine::Transform* mesh = waterMesh.Get()) {
        mesh->SetLocalScale(size * uniformScale);
        // At height 8, an offset of 0 puts the mesh origin at -4 and an offset of 0.5 puts it at
        // 0. uniformScale changes the mesh's scale but not this position.
        mesh->SetLocalPosition(Vector3(0.0f, meshOffsetY * size.y - 0.5f * size.y, 0.0f));
    }
}

// Dividing by the water's scale cancels it for particle systems parented to the water: base 4
// under a scale of 2 gives a local 2. Without forceCustomScale, Awake has already put the scale at
// 1, so they simply get particlesBaseScale.
void ZBWater::Start() {
    // Splashes keep their world size whatever the water's scale.
    const Vector3 s = transform()->localScale();
    for (const auto& ref : particles)
        if (engine::ParticleSystem* p = ref.Get())
            p->transform()->SetLocalScale(
                Vector3(particlesBaseScale / s.x, particlesBaseScale / s.y, particlesBaseScale / s.z));
}

void ZBWater::Update() {
    waveTime += engine::Time::DeltaTime();
    DrawWaves();
    if (!delayedSplash) return;
    // A delay of 0 plays on the first Update after the request, since the timer is then no longer
    // below it.
    delayedSplashTimer += engine::Time::DeltaTime();
    if (delayedSplashTimer < delayedSplashTime) return;
    // The request is dropped before the splash is tried, so one that falls due during the game
    // intro is lost, not postponed.
    delayedSplash = false;
    SplashOutWater(delayedOtherPosition, delayedSelfCollider.Get());
}

// The surface draws the waves that floating decor rides: the settings and this water's clock go
// to its renderer each frame (in the frame of the top transform's position; a rotated or scaled
// top frame is not followed by the drawing).
void ZBWater::DrawWaves() {
    engine::Renderer* r = waterMeshRenderer.Get();
    if (!r) return;
    if (!mpbWater) mpbWater = std::make_unique<engine::MaterialPropertyBlock>();
    // Starting from the renderer's current block keeps the colour set by SetWaterColor when the
    // block is written back.
    r->GetPropertyBlock(*mpbWater);
    engine::MaterialProperties& p = mpbWater->properties;
    p.SetFloat("_WaveMode", static_cast<float>(waveMode));
    p.SetFloat("_WaveSpeed", waveSpeed);
    p.SetFloat("_WaveAmplitude", waveAmplitude);
    p.SetFloat("_WaveFrequency", waveFrequency);
    p.SetFloat("_WaveDirection", waveDirection);
    p.SetFloat("_WaveTime", waveTime);
    const engine::Transform* top = GetTopWaterTransform();
    const Vector3 origin = top ? top->position() : transform()->position();
    p.SetVector("_WaveOrigin", engine::Vector4(origin.x, origin.y, origin.z, 0.0f));
    r->SetPropertyBlock(*mpbWater);
}

// Can run before the first DrawWaves, because either method makes the shared block. The surface
// takes its colour through that block, the reflection through its material.
void ZBWater::SetWaterColor(const engine::Color& mainColor) {
    if (engine::Renderer* r = waterMeshRenderer.Get()) {
        if (!mpbWater) mpbWater = std::make_unique<engine::MaterialPropertyBlock>();
        r->GetPropertyBlock(*mpbWater);
        mpbWater->properties.SetColor("_MainColor", mainColor);
        r->SetPropertyBlock(*mpbWater);
    }
    if (engine::Renderer* r = waterReflectionMeshRenderer.Get())
        if (engine::Material* m = r->material()) m->properties.SetColor("_MainColor", mainColor);
}

void ZBWater::SplashOutWater(const Vector3& otherPosition, engine::Collider* selfCollider) {
    // The intro silences splashes completely: no count, sound or particles. Without a stepLevel
    // the check is skipped and the splash plays.
    if (stepLevel && stepLevel->RoundState() == ZBGameState::GameIntro) return;
    // Counted before the particles are looked at, so a water with none, or with an empty slot
    // picked, still counts the splash and requests its sound.
    ++splashesPlayed;
    ZBStepSounds::Play(stepLevel, audioController);
    if (particles.empty()) return;
    // Looks only: the shared generator, never the gameplay one.
    engine::ParticleSystem* p =
        particles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(particles.size())))].Get();
    if (!p) return;
    p->transform()->SetPosition(selfCollider ? selfCollider->ClosestPoint(otherPosition) : otherPosition);
    p->Play();
}

// There is a single waiting slot: a second call before the first is due overwrites its position
// and collider and restarts the timer.
void ZBWater::SplashOutWater(const Vector3& otherPosition, engine::Collider* selfCollider, float delay) {
    delayedSplash = true;
    delayedSplashTime = delay;
    delayedSplashTimer = 0.0f;
    delayedOtherPosition = otherPosition;
    delayedSelfCollider = selfCollider;
}

void ZBWater::OnPawnEnter(ZBPawn& pawn) { SplashOutWater(pawn.physicPosition(), waterCollider.Get()); }

// Passes the piece's own collider, not the water's, so the splash lands on the piece at the point
// closest to its origin.
void ZBWater::OnDestructedPiece(engine::Collider* destructedPiece) {
    if (destructedPiece) SplashOutWater(destructedPiece->transform()->position(), destructedPiece);
}

void ZBWater::OnTriggerEnter(engine::Collider& other) { EventOnTriggerEnter(&other, waterCollider.Get()); }
void ZBWater::OnTriggerExit(engine::Collider& other) { EventOnTriggerExit(&other, waterCollider.Get()); }

namespace {

// Searches by dynamic_cast because the wanted type is an interface that a component also
// implements. With several matches the first in component order wins, and the others are not told.
template <class I>
I* FindInterface(const engine::GameObject& go) {
    for (const auto& comp : go.components())
        if (auto* i = dynamic_cast<I*>(comp.get())) return i;
    return nullptr;
}

}  // namespace

// Body and hazard are alternatives, so one entry makes at most one splash. The interface and
// buoyancy notices below are independent of that choice and are also sent for objects that are
// neither.
void ZBWater::EventOnTriggerEnter(engine::Collider* other, engine::Collider* ownCollider) {
    if (!other) return;
    if (auto* body = other->GetComponent<ZBPhysicBody>()) {
        body->currentWater = this;
        SplashOutWater(body->transform()->position(), ownCollider);
    } else if (auto* hazard = other->GetComponent<ZBPhysicsHazard>()) {
        SplashOutWater(hazard->transform()->position(), ownCollider);
    }
    if (auto* enter = FindInterface<IWaterCollisionEnter>(*other->gameObject())) enter->OnEnterWater(this);
    ZBBuoyancy* floating = other->GetComponent<ZBBuoyancy>();
    // Covers a collider placed on a child of the floating object. Only the direct parent is tried,
    // and a ZBBuoyancy on the collider's own object takes precedence.
    if (!floating && other->transform()->parent()) floating = other->transform()->parent()->GetComponent<ZBBuoyancy>();
    if (floating) floating->OnEnteredWater(this);
}

void ZBWater::EventOnTriggerExit(engine::Collider* other, engine::Collider* /*ownCollider*/) {
    if (!other) return;
    // Only the water the body currently points to may clear the link. If a body enters A and then
    // B, leaving A keeps B as its water.
    if (auto* body = other->GetComponent<ZBPhysicBody>(); body && body->currentWater.Get() == this)
        body->currentWater.Reset();
    if (auto* exit = FindInterface<IWaterCollisionExit>(*other->gameObject())) exit->OnExitWater(this);
}

// Can return null when neither reference is set; DrawWaves then falls back to the water's own
// position.
engine::Transform* ZBWater::GetTopWaterTransform() const {
    if (engine::Transform* top = topWaterTransform.Get()) return top;
    if (engine::Collider* collider = waterCollider.Get()) return collider->transform();
    return nullptr;
}

// The offset shifts the phase and also turns the direction, so different offsets give waves that
// cross. With direction and offset both 0, the x term vanishes and the wave varies along z only.
float ZBWater::Wave(const Vector3& q, float offset) const {
    const float s =
        std::sin(2.0f * waveTime * waveSpeed + offset +
                 (q.x * std::sin(waveDirection + offset) + q.z * std::cos(waveDirection + offset)) * waveFrequency);
    // Pointy folds the sine into sharp crests: s = 0 gives the full amplitude and s = 1 or -1
    // gives 0, so heights run from 0 to waveAmplitude. The other modes use the plain sine, from
    // -waveAmplitude to waveAmplitude; a flat surface comes from a zero amplitude, not from the
    // mode.
    const float g = waveMode == ZBWaveMode::Pointy ? 1.0f - std::fabs(s) : s;
    return waveAmplitude * g;
}
