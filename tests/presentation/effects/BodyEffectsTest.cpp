/*
 * Checks the particle and shader effects worn by a pawn's body, the looks of its power-ups and the
 * gorgon's freezing rays. The early tests build small rigs by hand, while the last ones load the
 * bundled effects template, to check that the code and the data fit together. Effects are made or
 * shown on demand, follow bones in LateTick, and are put away by Init, ResetBody or
 * ClearPowerUpParticles. Particle systems advance only when a test calls Advance or runs a frame,
 * so the particle counts and play times compared here are under the test's control.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/serialize/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemForceField.h"
#include "engine/core/Lifecycle.h"
#include "engine/render/Renderer.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnGorgon.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBPawnMovement.h"
#include "presentation/animation/ZBAnimController.h"
#include "profile/ZBSpells.h"
#include "presentation/effects/CharacterVisalFXController.h"
#include "presentation/effects/FreezeRayFXController.h"
#include "presentation/effects/ZBGorgonFreezeRay.h"
#include "presentation/effects/ZBPowerUpParticlesData.h"
#include "presentation/pawn_look/CharacterBonesParts.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

// Builds a system that starts only when told to and then keeps going. A playing state seen later
// therefore comes from the code under test, and it does not end by itself between two checks.
ParticleSystem* System(const char* name, engine::Transform* parent) {
    auto* p = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    p->main.playOnAwake = false;
    p->main.looping = true;
    return p;
}

// A pawn whose puppet carries the body effects, with a blood template and reaction entries.
class BodyFx : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        pawn_ = zbtest::MakeCompletePawn("Pawn");
        // With the half height of 0.5 set below, the pawn's feet are at y = 0.5, which is where a
        // new power-up look is expected.
        pawn_->SetPhysicPosition(Vector3(2, 1, 2));
        pawn_->halfHeightPawn = 0.5f;
        GameObject* bloodTemplate = GameObject::Create("Blood");
        bloodTemplate->AddComponent<ParticleSystem>()->main.playOnAwake = false;
        GameObject* host = GameObject::Create("Puppet", pawn_->transform());
        // The host sleeps until the blood template, the smoke and birth systems and the reaction
        // list are set, so the effects component wakes with its links in place.
        host->SetActive(false);
        fx_ = host->AddComponent<CharacterVisalFXController>();
        fx_->bloodFXTemplate = bloodTemplate->GetComponent<ParticleSystem>();
        fx_->smokeFX = System("Smoke", host->transform());
        fx_->birthFX = System("Birth", host->transform());
        ReactionHitFxData fromTank;
        fromTank.hitFrom = ZBDamageFrom::PawnTank;
        fromTank._particle = System("TankHit", host->transform());
        // Marks the entry as one that follows the body: LateTick moves its particles to the spine
        // bone.
        fromTank.syncPos = true;
        fx_->reactionHitFXs.push_back(fromTank);
        host->SetActive(true);
        puppet_ = host->AddComponent<ZBPawnPuppet>();
        puppet_->SetOwner(pawn_);
        puppet_->_visualFXControl = fx_;
        auto* bones = host->AddComponent<CharacterBonesParts>();
        puppet_->_bonesBodyParts = bones;
        back_ = GameObject::Create("Spine", host->transform())->transform();
        back_->SetPosition(Vector3(2, 1.2f, 2));
        bones->_spine = back_;
        engine::Transform* root = GameObject::Create("Root", host->transform())->transform();
        root->SetPosition(Vector3(2, 0.4f, 2));
        engine::Transform* root2 = GameObject::Create("Root2", host->transform())->transform();
        // Placed far from the first root in x and z and at another height, so a position built
        // from the wrong bone cannot pass for ground_.
        root2->SetPosition(Vector3(9, 0.1f, 9));
        bones->_root = root;
        bones->_root2 = root2;
    }
    const Vector3 ground_ = Vector3(2, 0.1f, 2);  // the root's x and z at the second root's height
    // Reads the flattening from the puppet's property block, where the effects component writes
    // it.
    float Flat() { return puppet_->GetPropertyBlock().properties.GetFloat("_FlatValue"); }
    ZBPowerUpParticlesData* PowerUp(particleInPanwType type) {
        GameObject* look = GameObject::Create("Look");
        look->AddComponent<ParticleSystem>();
        look->SetActive(false);
        // Held through unique_ptr so that the returned pointers stay valid when the vector grows,
        // as tests keep several of them at once.
        datas_.push_back(std::make_unique<ZBPowerUpParticlesData>());
        datas_.back()->particleTemplate = look;
        datas_.back()->particleType = type;
        datas_.back()->scaleInPawn = 3.0f;
        return datas_.back().get();
    }

    ZBPawn* pawn_ = nullptr;
    CharacterVisalFXController* fx_ = nullptr;
    engine::Transform* back_ = nullptr;
    ZBPawnPuppet* puppet_ = nullptr;
    std::vector<std::unique_ptr<ZBPowerUpParticlesData>> datas_;
};

TEST_F(BodyFx, BloodAlternatesBetweenTwoSystemsReusingTheOlderOne) {
    EXPECT_FALSE(fx_->bloodFXs[0] || fx_->bloodFXs[1]) << "made at the first splash";
    // The first splash makes both systems but plays one. They have played equally long at that
    // point, so the first is taken.
    fx_->ShowBloodFXInContactPoint(Vector3(1, 1, 1), Vector3::up);
    ASSERT_TRUE(fx_->bloodFXs[0] && fx_->bloodFXs[1]);
    ParticleSystem* a = fx_->bloodFXs[0].Get();
    ParticleSystem* b = fx_->bloodFXs[1].Get();
    EXPECT_TRUE(b->isStopped());
    EXPECT_TRUE(a->isPlaying()) << "the first on a tie";
    EXPECT_FALSE(a->main.looping);
    a->Advance(0.05f);
    fx_->ShowBloodFXInContactPoint(Vector3(2, 1, 1), Vector3::right);
    EXPECT_TRUE(b->isPlaying()) << "a second hit takes the other system";
    EXPECT_EQ(b->transform()->position(), Vector3(2, 1, 1));
    EXPECT_NEAR(Vector3::Dot(b->transform()->forward(), Vector3::right), 1.0f, 1e-5f);
    // Now a has played for 0.1 s and b for 0.05 s. Both are still running, so the third splash has
    // to interrupt one, and the longer-running a is moved.
    a->Advance(0.05f);
    b->Advance(0.05f);
    fx_->ShowBloodFXInContactPoint(Vector3(3, 1, 1), Vector3::up);
    EXPECT_EQ(a->transform()->position(), Vector3(3, 1, 1)) << "the third reuses the one that has played longer";
}

TEST_F(BodyFx, ReactionsShowOnlyForTheirSourceAndFollowTheBackBone) {
    ParticleSystem* tankHit = fx_->reactionHitFXs[0]._particle.Get();
    fx_->ReactHitFX(ZBDamageFrom::Hazard);
    EXPECT_FALSE(tankHit->isPlaying()) << "no entry for that source";
    EXPECT_EQ(fx_->GetReactionHitFxFor(ZBDamageFrom::Hazard), nullptr);
    fx_->ReactHitFX(ZBDamageFrom::PawnTank);
    EXPECT_TRUE(tankHit->isPlaying());
    // Init hands over the puppet, through which LateTick finds the spine bone that the reaction
    // follows.
    fx_->Init(*puppet_);
    fx_->LateTick();
    EXPECT_EQ(tankHit->transform()->position(), back_->position());

    fx_->SetSmokeFX(true);
    fx_->smokeFX->Advance(0.5f);
    const int smoke = fx_->smokeFX->particleCount();
    // One reset treats the two effects differently: the reaction is stopped and its particles
    // removed at once, while the smoke only stops emitting.
    fx_->ResetBody(*puppet_);
    EXPECT_FALSE(tankHit->isPlaying());
    EXPECT_EQ(tankHit->particleCount(), 0);
    EXPECT_FALSE(fx_->smokeFX->isEmitting());
    EXPECT_EQ(fx_->smokeFX->particleCount(), smoke) << "smoke is left to drift away";
    EXPECT_EQ(Flat(), 0.0f);
}

TEST_F(BodyFx, InitHidesTheTemperatureAndBirthLooks) {
    // Switched on first so that Init has something to hide; otherwise the check below would not
    // show that Init did it.
    fx_->birthFX->gameObject()->SetActive(true);
    fx_->pawnOnFireFx = System("Fire", fx_->transform());
    fx_->Init(*puppet_);
    EXPECT_FALSE(fx_->birthFX->gameObject()->activeSelf());
    EXPECT_FALSE(fx_->pawnOnFireFx->gameObject()->activeSelf());
    iZBPuppetBodyFX* asPuppetSees = puppet_->GetVisualFX();
    // The puppet hands out the effects as an interface pointer; this confirms that it leads to the
    // same component before a look is switched on through it.
    ASSERT_EQ(asPuppetSees, fx_);
    asPuppetSees->ShowOnFireFX();
    EXPECT_TRUE(fx_->pawnOnFireFx->isPlaying());
    fx_->ShowBirthFX();
    EXPECT_TRUE(fx_->birthFX->gameObject()->activeSelf());
    EXPECT_TRUE(fx_->birthFX->isPlaying());
    fx_->ShowBloodFXInContactPoint(Vector3(1, 1, 1), Vector3::up);
    fx_->DissolveBody(true, false);  // a puppet without body meshes still stops its blood
    EXPECT_FALSE(fx_->bloodFXs[0]->isEmitting());
}

TEST_F(BodyFx, FlattenRampsToItsValueAfterTheDelay) {
    fx_->Init(*puppet_);
    fx_->flattenDuration = 0.2f;
    fx_->FlattenBody(*puppet_, 0.1f);
    // The direction is already in the property block when FlattenBody returns, before the delay
    // has run; the amount is what waits.
    EXPECT_EQ(puppet_->GetPropertyBlock().properties.GetVector("_FlatDirection"), engine::Vector4(0, 1, 0, 0));
    std::vector<float> values;
    // Twelve frames of 0.05 s cover 0.6 s, twice the delay of 0.1 s plus the ramp of 0.2 s. Only
    // changes are recorded, so at least three entries mean that there was a value between the
    // start and the end.
    for (int i = 0; i < 12; ++i) {
        engine::Application::RunFrame(0.05f);
        if (values.empty() || values.back() != Flat()) values.push_back(Flat());
    }
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(values.front(), 0.0f) << "nothing during the delay";
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_FLOAT_EQ(values.back(), 0.7f);

    // Brings the amount back to 0, which the second run relies on: its first recorded value has to
    // be 0 again.
    fx_->ResetFlatten(*puppet_);
    fx_->flattenDuration = 0.0f;
    fx_->FlattenBody(*puppet_, 0.1f);
    values.clear();
    for (int i = 0; i < 4; ++i) {
        engine::Application::RunFrame(0.05f);
        if (values.empty() || values.back() != Flat()) values.push_back(Flat());
    }
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.7f})) << "no ramp: the value at once after the delay";
}

TEST_F(BodyFx, PowerUpsAreMadeOnceAndJumpOnesShowOnlyInAJump) {
    fx_->Init(*puppet_);
    ZBPowerUpParticlesData* idle = PowerUp(particleInPanwType::idle);
    ZBPowerUpParticlesData* jump = PowerUp(particleInPanwType::jumpAction);
    // One list holds a duplicate and a null entry, and the next call repeats a look already worn.
    // Together they must leave two objects, in the order in which the looks first appeared.
    fx_->AddPowerUpParticles({idle, idle, jump, nullptr}, *pawn_);
    fx_->AddPowerUpParticles({idle}, *pawn_);
    ASSERT_EQ(fx_->particlePowerUps.size(), 2u) << "the same look twice makes one object";
    GameObject* idleFx = fx_->particlePowerUps[0].Get();
    GameObject* jumpFx = fx_->particlePowerUps[1].Get();
    EXPECT_TRUE(idleFx->activeSelf());
    // The pawn stands at y = 1 with a half height of 0.5, which gives 0.5. This is the position on
    // being added; LateTick later replaces it with the one taken from the bones.
    EXPECT_EQ(idleFx->transform()->position(), Vector3(2, 0.5f, 2)) << "at the feet";
    EXPECT_EQ(idleFx->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_FALSE(jumpFx->activeSelf());

    // Calls the handlers registered on the pawn's movement by hand, so the look's link to the jump
    // event is tested without a real jump.
    for (const auto& jumpAction : pawn_->movement->jumpAction) jumpAction(true);
    EXPECT_TRUE(jumpFx->activeSelf()) << "the pawn's jump event shows it";
    for (const auto& jumpAction : pawn_->movement->jumpAction) jumpAction(false);
    EXPECT_FALSE(jumpFx->activeSelf());

    fx_->LateTick();
    EXPECT_EQ(idleFx->transform()->position(), ground_);

    // Clearing hides the objects and empties the list but does not destroy them, so idleFx can
    // still be read here and compared after the next add.
    fx_->ClearPowerUpParticles();
    EXPECT_TRUE(fx_->particlePowerUps.empty());
    EXPECT_FALSE(idleFx->activeSelf());
    fx_->AddPowerUpParticles({idle}, *pawn_);
    EXPECT_EQ(fx_->particlePowerUps[0].Get(), idleFx) << "a look taken off comes back, not made again";
    // A returning look must not have its scale applied a second time, which would turn 3 into 9.
    EXPECT_EQ(idleFx->transform()->localScale(), Vector3(3, 3, 3)) << "scaled once";
}

// A pawn with a puppet wears its spells' looks through the body effects, not copies of its own;
// when one of two spells goes, the other's look stays.
TEST_F(BodyFx, ThePawnsSpellLooksGoThroughItsPuppet) {
    fx_->Init(*puppet_);
    if (!pawn_->animController) pawn_->animController = pawn_->gameObject()->AddComponent<ZBAnimController>();
    // Ties the puppet to the pawn through its animation controller, which is made above if the
    // pawn came without one.
    pawn_->animController->puppet = puppet_->gameObject();
    ZBSpells speed, leap;
    speed.typeSpell = ZBTypeSpells::GodSpeed;
    leap.typeSpell = ZBTypeSpells::Leap;
    speed.particleInPawn = {PowerUp(particleInPanwType::idle)};
    leap.particleInPawn = {PowerUp(particleInPanwType::movement)};
    for (ZBSpells* spell : {&speed, &leap}) {
        // The spell is listed on the pawn as well as applied, so that removing one later leaves
        // the other on record and its look can be kept.
        pawn_->spellsApplied.push_back(spell);
        pawn_->ChangePawnStats({}, spell->particleInPawn, {}, {});
    }
    // The pawn's own list of effects stays empty because both looks went to the puppet's body
    // effects.
    EXPECT_TRUE(pawn_->getPowerUpEffects().empty());
    ASSERT_EQ(fx_->powerUpsFX.size(), 2u);

    pawn_->RemoveSpellApplied(ZBTypeSpells::GodSpeed);
    ASSERT_EQ(fx_->powerUpsFX.size(), 1u);
    // The entries move up after the removal: the leap's look, formerly second, is now first in
    // both lists and still visible.
    EXPECT_EQ(fx_->powerUpsFX[0], leap.particleInPawn[0].Get());
    EXPECT_TRUE(fx_->particlePowerUps[0]->activeSelf());

    pawn_->ClearPawnStats();
    EXPECT_TRUE(fx_->powerUpsFX.empty());
}

// A ray authored for 2 units with a push of 4 along its field.
class FreezeRay : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* host = GameObject::Create("Ray");
        // The ray sleeps until its field, stream and eyes are linked, because on waking it notes
        // the field's authored range as the base for later scaling.
        host->SetActive(false);
        ray_ = host->AddComponent<FreezeRayFXController>();
        field_ = GameObject::Create("Field", host->transform())->AddComponent<engine::ParticleSystemForceField>();
        field_->endRange = 2.0f;
        field_->directionZ = 4.0f;
        ray_->_particleForceField = field_;
        ray_->_particleSystem = System("Stream", host->transform());
        eyes_ = GameObject::Create("Eyes")->transform();
        eyes_->SetPosition(Vector3(0, 1, 0));
        ray_->rayTransform = eyes_;
        host->SetActive(true);
        target_ = GameObject::Create("Target")->transform();
        target_->SetPosition(Vector3(3, 1, 0));
    }
    FreezeRayFXController* ray_ = nullptr;
    engine::ParticleSystemForceField* field_ = nullptr;
    engine::Transform* eyes_ = nullptr;
    engine::Transform* target_ = nullptr;
};

TEST_F(FreezeRay, AShotAtTwiceTheRangeDoublesThePush) {
    EXPECT_EQ(ray_->baseValueEndRange, 2.0f);
    ray_->Init();
    EXPECT_FALSE(ray_->gameObject()->activeSelf());
    // A shot without a target must leave the ray off, and the next call must still work normally.
    ray_->Shoot(nullptr, 4.0f);
    EXPECT_FALSE(ray_->shooting) << "no target, no shot";
    ray_->Shoot(target_, 4.0f);
    EXPECT_TRUE(ray_->shooting);
    EXPECT_TRUE(ray_->gameObject()->activeSelf());
    EXPECT_TRUE(ray_->_particleSystem->isPlaying());
    EXPECT_EQ(field_->endRange, 4.0f);
    // The push grows with the range: a shot of 4 over an authored range of 2 doubles the authored
    // push of 4 to 8.
    EXPECT_EQ(field_->directionZ, 8.0f);
    EXPECT_NEAR(Vector3::Dot(field_->transform()->forward(), Vector3::right), 1.0f, 1e-5f) << "turned to the target";

    target_->SetPosition(Vector3(0, 1, 3));
    // The target has moved from +x to +z of the eyes; a tick during the shot turns the field after
    // it, with no new call to Shoot.
    ray_->FixedTick(0.02f);
    EXPECT_NEAR(Vector3::Dot(field_->transform()->forward(), Vector3::forward), 1.0f, 1e-5f);
    ray_->gameObject()->SetActive(false);
    EXPECT_FALSE(ray_->shooting) << "hiding stops the shot";
}

// A gorgon that stares at several targets draws a beam to each, and only while it casts.
TEST_F(FreezeRay, TheGorgonsBeamsReachEveryTargetItFroze) {
    GameObject* pawn = GameObject::Create("Gorgon");
    auto* gorgon = pawn->AddComponent<ZBPawnGorgon>();
    GameObject* rayObject = GameObject::Create("FreezeRay", pawn->transform());
    rayObject->AddComponent<engine::MeshFilter>();
    rayObject->AddComponent<engine::MeshRenderer>();
    auto* ray = rayObject->AddComponent<ZBGorgonFreezeRay>();
    // The ray finds its gorgon on the parent while being added, so the gorgon component has to be
    // there first.
    ASSERT_EQ(ray->gorgon.Get(), gorgon);
    const Vector3 spots[] = {Vector3(2, 0, 0), Vector3(0, 0, 3), Vector3(-1, 0, -1)};
    for (const Vector3& at : spots) {
        GameObject* go = GameObject::Create("Target");
        go->transform()->SetPosition(at);
        gorgon->objectsFound.emplace_back(go->AddComponent<ZBTarget>());
    }
    // Both flags are set to put the gorgon in the state of a cast that has already fired, which
    // the beams need to show.
    gorgon->isUsingPower = true;
    gorgon->madeShoot = true;
    auto frame = [] {
        // Late updates run after the updates, as in a real frame, so the beams are read once both
        // passes are done.
        engine::Lifecycle::RunStartsAndUpdates();
        engine::Lifecycle::RunLateUpdates();
    };
    frame();
    for (size_t i = 0; i < 3; ++i) {
        engine::Renderer* beam = ray->Beam(i);
        ASSERT_NE(beam, nullptr) << "no beam to target " << i;
        EXPECT_TRUE(beam->enabled());
        // The gorgon stands at the origin, so the beam runs from its eye height to the target
        // height above the spot. For the spot 3 units ahead and a height difference of d, the
        // length is the square root of 9 + d * d.
        const Vector3 along = spots[i] + Vector3::up * (ray->targetHeight - ray->eyeHeight);
        EXPECT_NEAR(Vector3::Dot(beam->transform()->forward(), along.normalized()), 1.0f, 1e-4f) << i;
        EXPECT_NEAR(beam->transform()->localScale().z, along.magnitude(), 1e-4f) << i;
    }

    // A later cast at one target shows one beam; the copies stay for the next.
    gorgon->objectsFound.resize(1);
    frame();
    EXPECT_TRUE(ray->Beam(0)->enabled());
    EXPECT_FALSE(ray->Beam(1)->enabled());
    EXPECT_FALSE(ray->Beam(2)->enabled());
    // The target is still listed and madeShoot is still set, so ending the cast must be enough on
    // its own to hide the beam.
    gorgon->isUsingPower = false;
    frame();
    EXPECT_FALSE(ray->Beam(0)->enabled());
}

}  // namespace

namespace {

// Points the engine at the project's data folder, so these tests see the bundled effects instead
// of hand-made ones and can fail when either the data or the code changes.
class BundledBodyFx : public zbtest::EngineFixture {
protected:
    BundledBodyFx() : EngineFixture(ZB_DATA_DIR) {}
};

// The bundled effects are shared: a body holds none until it shows one, then its own copy under
// the effects, named by every entry that names the shared one (the three melee reactions).
TEST_F(BundledBodyFx, TheTemplateLinksItsParticlesAndCopiesThemWhenShown) {
    const engine::GameObject* source = engine::Resources::LoadTemplate("Effects/BodyFX");
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(engine::Resources::LoadErrors().empty());
    auto* fx = engine::Instantiate(*source)->GetComponent<CharacterVisalFXController>();
    ASSERT_NE(fx, nullptr);
    // Each link resolves to a particle system, yet OwnEffect gives null for it: until something is
    // shown, the body only refers to the shared system.
    for (const auto* p : {&fx->smokeFX, &fx->knockedHeadFX, &fx->birthFX, &fx->pawnPopOnDeadParticles, &fx->ashVfx}) {
        EXPECT_TRUE(p->Get());
        EXPECT_EQ(fx->OwnEffect(*p), nullptr);
    }
    EXPECT_EQ(fx->transform()->childCount(), 0);
    ASSERT_GE(fx->reactionHitFXs.size(), 3u);
    ParticleSystem* shared = fx->reactionHitFXs[0]._particle.Get();
    // Triggers the second of three entries that name the same shared particles. The copy must then
    // replace the shared system in the first and third entries too, or a different melee hit would
    // make another copy.
    fx->ReactHitFX(fx->reactionHitFXs[1].hitFrom);
    ParticleSystem* own = fx->OwnEffect(fx->reactionHitFXs[1]._particle);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->transform()->parent(), fx->transform());
    EXPECT_EQ(own->gameObject()->name, shared->gameObject()->name);
    EXPECT_EQ(own->transform()->localPosition(), shared->transform()->localPosition());
    EXPECT_EQ(fx->reactionHitFXs[0]._particle.Get(), own);
    EXPECT_EQ(fx->reactionHitFXs[2]._particle.Get(), own);
    EXPECT_TRUE(own->isPlaying());
    // The shared system must stay untouched, since other bodies refer to it as well.
    EXPECT_TRUE(shared->isStopped());
    fx->SetSmokeFX(false);  // nothing to stop: nothing made
    // The single child is the melee reaction's copy, so switching the smoke off did not create
    // smoke particles just to stop them.
    EXPECT_EQ(fx->transform()->childCount(), 1);

    EXPECT_FALSE(fx->bloodFXs[0]) << "made at the first splash";
    fx->ShowBloodFXInContactPoint(engine::Vector3(0, 1, 0), engine::Vector3::up);
    ASSERT_TRUE(fx->bloodFXs[0] && fx->bloodFXs[1]);
    EXPECT_EQ(fx->bloodFXs[0]->transform()->parent(), fx->transform()) << "copies under the effects";
    fx->ShowBloodFXInContactPoint(engine::Vector3(0, 1, 0), engine::Vector3::up);
    // Two splashes have been shown, one on each system; a short advance then proves that the first
    // really emits with the bundled settings.
    fx->bloodFXs[0]->Advance(0.1f);
    EXPECT_GT(fx->bloodFXs[0]->particleCount(), 0);
}

// Every look the brain and the puppet switch has particles of its own in the bundled effects:
// on starts its object and its particles, a respawn stops them.
TEST_F(BundledBodyFx, EachLookStartsItsOwnParticlesAndARespawnStopsThem) {
    const engine::GameObject* source = engine::Resources::LoadTemplate("Effects/BodyFX");
    ASSERT_NE(source, nullptr);
    GameObject* host = GameObject::Create("Puppet");
    auto* puppet = host->AddComponent<ZBPawnPuppet>();
    engine::GameObject* body = engine::Instantiate(*source);
    body->transform()->SetParent(host->transform(), false);
    auto* fx = body->GetComponent<CharacterVisalFXController>();
    ASSERT_NE(fx, nullptr);
    puppet->_visualFXControl = fx;
    // One look per row: a name for failure messages, the call that switches it on and the child
    // object expected to carry its particles. Lambdas without captures convert to the plain
    // function pointer.
    struct Row {
        const char* what;
        void (*on)(CharacterVisalFXController&);
        const char* object;  // the particles' object under the effects
    };
    const Row rows[] = {
        {"fire", [](CharacterVisalFXController& f) { f.ShowOnFireFX(); }, "Fire"},
        {"overheat", [](CharacterVisalFXController& f) { f.ShowOverheatSmokeFX(); }, "OverheatSmoke"},
        {"cold", [](CharacterVisalFXController& f) { f.ShowOverColdFX(); }, "OverCold"},
        {"burning ground", [](CharacterVisalFXController& f) { f.SetSmokeFX(true); }, "Smoke"},
        {"a club", [](CharacterVisalFXController& f) { f.ReactHitFX(ZBDamageFrom::PawnWarrior); }, "ReactMelee"},
        {"a tank", [](CharacterVisalFXController& f) { f.ReactHitFX(ZBDamageFrom::PawnTank); }, "ReactMelee"},
        {"a spear", [](CharacterVisalFXController& f) { f.ReactHitFX(ZBDamageFrom::PawnSpear); }, "ReactMelee"},
        {"a shot", [](CharacterVisalFXController& f) { f.ReactHitFX(ZBDamageFrom::Projectile); }, "ReactShot"},
        {"a hazard", [](CharacterVisalFXController& f) { f.ReactHitFX(ZBDamageFrom::Hazard); }, "ReactHazard"},
    };
    // Each look's particles are made the first time it shows: the others are those made so far.
    std::vector<ParticleSystem*> all;
    // The same body goes through all rows, so each round begins with Init and ResetBody and lets
    // leftover particles run out. The reset after the checks must then leave the row's look off.
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].what);
        fx->Init(*puppet);
        fx->ResetBody(*puppet);
        for (ParticleSystem* p : all) p->Advance(2.0f);  // whatever was left drifts away
        rows[i].on(*fx);
        // Looked up after the call, because the copy under the effects may not exist before its
        // look is first shown.
        const engine::Transform* t = body->transform()->Find(rows[i].object);
        ASSERT_NE(t, nullptr) << rows[i].object;
        ParticleSystem* mine = t->gameObject()->GetComponent<ParticleSystem>();
        ASSERT_NE(mine, nullptr) << rows[i].object;
        // The club, tank and spear rows share one object. Without this test it would be listed,
        // and advanced, several times per round.
        if (std::find(all.begin(), all.end(), mine) == all.end()) all.push_back(mine);
        EXPECT_TRUE(mine->gameObject()->activeInHierarchy());
        mine->Advance(0.1f);
        EXPECT_GT(mine->particleCount(), 0);
        // A look counts as showing when its object is active and it is emitting. Either hiding the
        // object or stopping the emission is enough to turn it off, and particles still drifting
        // do not count.
        const auto shows = [](const ParticleSystem* p) {
            return p->gameObject()->activeInHierarchy() && p->isEmitting();
        };
        for (ParticleSystem* other : all)
            if (other != mine) {
                EXPECT_FALSE(shows(other)) << other->gameObject()->name;
            }
        fx->ResetBody(*puppet);
        fx->Init(*puppet);
        EXPECT_FALSE(shows(mine));
    }
    EXPECT_EQ(fx->GetReactionHitFxFor(ZBDamageFrom::Water), nullptr) << "a drowning shows no reaction";

    // Frost and heat do not show together: the newer look stops the other, the heat looks stack.
    fx->Init(*puppet);
    fx->ShowOverColdFX();
    fx->ShowOverheatSmokeFX();
    fx->ShowOnFireFX();
    EXPECT_FALSE(fx->pawnOverColdFx->isEmitting());
    EXPECT_TRUE(fx->pawnOverHeatSmokeFx->isEmitting());
    EXPECT_TRUE(fx->pawnOnFireFx->isEmitting());
    // Returning to cold has to stop both heat looks, not just the one that was started last.
    fx->ShowOverColdFX();
    EXPECT_TRUE(fx->pawnOverColdFx->isEmitting());
    EXPECT_FALSE(fx->pawnOverHeatSmokeFx->isEmitting());
    EXPECT_FALSE(fx->pawnOnFireFx->isEmitting());
}

}  // namespace
