/*
 * Drives a pawn puppet through skins, attacks, hits, deaths, aiming and drops, and checks what it
 * shows and which of its parts it calls. The fixture supplies the puppet, its renderers and a
 * record of calls: calls.log keeps their names in order, and calls.amountSide holds the attack
 * side. Tests that reuse the log clear it just before the act, so what they compare comes from
 * that act alone. Time moves by LateTick with a given step or by Frames, which lets fades and
 * waits be checked part way through.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "pawns/ZBPawn.h"
#include "presentation/pawn_look/PuppetRig.h"

namespace {

using zbtest::PuppetFixture;
using Puppet = PuppetFixture;

int ColorMaskId() { return engine::MaterialProperties::PropertyToID("_ColorMask"); }

// Reads the mask from the property block of material slot 0, where the damage flash shows up. A
// renderer without a block reads as clear, so callers can compare colours without a null check.
engine::Color MaskOf(const engine::Renderer& r) {
    const engine::MaterialProperties* block = r.PropertiesAt(0);
    return block ? block->GetColor(ColorMaskId()) : engine::Color::clear;
}

// The skin set before Init is what Init leaves as the default; removing the power material puts
// that default back on the body.
TEST_F(Puppet, FirstSkinBecomesTheDefaultAndPowerComesBackToIt) {
    engine::Material* faction = NewMaterial("Faction");
    engine::Material* power = NewMaterial("Power");
    puppet->powerMaterial = power;
    puppet->SetSkinMaterial(faction);
    puppet->Init();
    EXPECT_EQ(puppet->defaultMaterial.Get(), faction);
    puppet->SetPowerMaterial();
    EXPECT_EQ(body->sharedMaterial(), power);
    puppet->RemovePowerMaterial();
    EXPECT_EQ(body->sharedMaterial(), faction);

    // Both setters refuse null with the same error text, hence a count of 2 for the two calls, and
    // the body keeps its skin.
    engine::LogCapture log;
    puppet->SetSkinMaterial(nullptr);
    puppet->SetSkeletonMaterial(nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "trying to set a null skin material"), 2);
    EXPECT_EQ(body->sharedMaterial(), faction);
}

TEST_F(Puppet, UpgradeMaterialsGoByTheBaseMaterialsNameAndTheLastMatchWins) {
    engine::Material* base = NewMaterial("Skin_Gameplay");
    engine::Material* first = NewMaterial("GameplayUp1");
    engine::Material* last = NewMaterial("GameplayUp2");
    // "Skin_Gameplay" matches both "Gameplay" entries and not "Characters", so list order decides
    // between GameplayUp1 and GameplayUp2. Swapping the two would change the result.
    puppet->upgradeMaterials = {{"Characters", NewMaterial("CharUp")}, {"Gameplay", first}, {"Gameplay", last}};
    meshes->baseMaterials = {base};
    body->SetSharedMaterial(base);
    puppet->SetUpgradeMaterial();
    EXPECT_EQ(body->sharedMaterial(), last);
    puppet->ResetSkinMaterial();
    EXPECT_EQ(body->sharedMaterial(), base);

    base->name = "Rock";  // none of the four names: nothing changes
    // The reset above left the body on base, so an upgrade put on here by mistake would show.
    puppet->SetUpgradeMaterial();
    EXPECT_EQ(body->sharedMaterial(), base);
}

// A given direction comes out negated, 0.4 as -0.4, whatever the hand. The value -10 stands for no
// direction: the side then falls in 0 to 1 for a right-hand weapon and in -1 to 0 for a left-hand
// one.
TEST_F(Puppet, AttackSideComesFromTheGivenDirectionOrTheWeaponHand) {
    auto* weapons = body->gameObject()->AddComponent<WeaponVisualController>();
    struct Case {
        float direction;
        bool rightHand;
        float lo, hi;
    };
    for (const Case& c : {Case{0.4f, false, -0.4f, -0.4f}, Case{-10.0f, true, 0.0f, 1.0f},
                          Case{-10.0f, false, -1.0f, 0.0f}}) {
        weapons->weaponIsInRightHand = c.rightHand;
        puppet->_weaponVisualController = weapons;
        // Without a direction the side is held to a range and not to one value, so the attack is
        // repeated to sample it.
        for (int i = 0; i < 20; ++i) {
            puppet->SetAttacking(true, c.direction);
            EXPECT_GE(calls.amountSide, c.lo) << c.direction << " " << c.rightHand;
            EXPECT_LE(calls.amountSide, c.hi) << c.direction << " " << c.rightHand;
        }
    }
    // The attacks above may have logged calls of their own; ending an attack must add just the
    // return to locomotion.
    calls.log.clear();
    puppet->SetAttacking(false);
    EXPECT_EQ(calls.log, std::vector<std::string>{"ActiveLocomotion"});
}

TEST_F(Puppet, HitReactionsBySource) {
    struct Case {
        ZBDamageFrom from;
        bool shield;
        std::vector<std::string> expected;
    };
    // A shield takes "BigGuy" away from a tank's hit but leaves its "HitFX 2"; an undefined source
    // causes no call with or without a shield.
    const Case cases[] = {
        {ZBDamageFrom::Undefined, false, {}},
        {ZBDamageFrom::Undefined, true, {}},
        {ZBDamageFrom::Hazard, false, {"Squash 2", "HitFX 8"}},  // no owner: squashed as a tank
        {ZBDamageFrom::PawnTank, false, {"BigGuy", "HitFX 2"}},
        {ZBDamageFrom::PawnTank, true, {"HitFX 2"}},
        {ZBDamageFrom::Projectile, false, {"HitFX 9"}},
    };
    for (const Case& c : cases) {
        calls.log.clear();
        if (c.shield)
            puppet->ReactShieldHit(c.from, engine::Vector3::forward);
        else
            puppet->ReactHit(c.from, engine::Vector3::forward);
        // Whole lists are compared, so an extra call or a changed order fails as well as a lost
        // one.
        EXPECT_EQ(calls.log, c.expected) << static_cast<int>(c.from) << " shield " << c.shield;
    }
}

TEST_F(Puppet, DeathsDissolveOrPopAndClearPowerUps) {
    struct Case {
        // A plain function pointer is enough because the lambdas below capture nothing; the puppet
        // comes in as the argument.
        void (*die)(ZBPawnPuppet&);
        std::vector<std::string> expected;
    };
    // Order matters: Die dissolves first and then clears the power-ups, while the freeze, pop and
    // crush deaths clear them first. Die with false as its last argument makes no recorded call at
    // all.
    const Case cases[] = {
        {[](ZBPawnPuppet& p) { p.Die(false, {}, 0.0f, true); }, {"Dissolve 11", "ClearPowerUps"}},
        {[](ZBPawnPuppet& p) { p.Die(false, {}, 0.0f, false); }, {}},
        {[](ZBPawnPuppet& p) { p.DieByFreeze(); }, {"ClearPowerUps", "Dissolve 11"}},
        {[](ZBPawnPuppet& p) { p.DieByPop(); }, {"ClearPowerUps", "Pop"}},
        {[](ZBPawnPuppet& p) { p.DieByCrush(0.2f); }, {"ClearPowerUps", "Flatten"}},
    };
    for (const Case& c : cases) {
        calls.log.clear();
        c.die(*puppet);
        EXPECT_EQ(calls.log, c.expected);
    }
}

TEST_F(Puppet, SpikesDeathPopsTheBodyAfterItsWait) {
    engine::GameObject* main = body->gameObject();
    puppet->mainGraphicsObj = main;
    puppet->durationDieSpikes = 0.5f;
    puppet->DieBySpikes();
    Frames(20);  // 0.4 s
    EXPECT_TRUE(main->activeSelf());
    // Thirty frames of 0.02 s make 0.6 s, past the 0.5 s wait.
    Frames(10);
    EXPECT_FALSE(main->activeSelf());
    // Init shows the body again, so a puppet that died on spikes can be used once more.
    puppet->Init();
    EXPECT_TRUE(main->activeSelf());
}

TEST_F(Puppet, AimTargetBehindThePawnLandsOnItsCrossPlaneAtTheAimHeight) {
    engine::Transform* cast = engine::GameObject::Create("Cast")->transform();
    puppet->spellCastTransform = cast;
    // The target's own height, 1.7, is the one expected below. The cast point sits at height 0, so
    // a height taken from it would be caught.
    aimTarget->SetPosition({0.0f, 1.7f, 0.0f});
    cast->SetPosition({0.5f, 0.0f, -3.0f});  // the pawn faces +z from the origin
    puppet->SetAimIKEnable(true);
    EXPECT_EQ(spine->weight, 1.0f);
    EXPECT_EQ(head->weight, 1.0f);
    // The cast point is 3 behind the pawn: its z of -3 is brought up to the pawn's plane at 0,
    // while its sideways 0.5 is kept.
    puppet->LateTick(zbtest::kPuppetFrame);
    const engine::Vector3 p = aimTarget->position();
    EXPECT_NEAR(p.x, 0.5f, 1e-5f);
    EXPECT_NEAR(p.y, 1.7f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);

    cast->SetPosition({1.0f, 0.0f, 4.0f});  // ahead: taken as it is
    puppet->LateTick(zbtest::kPuppetFrame);
    EXPECT_NEAR(aimTarget->position().z, 4.0f, 1e-5f);
}

TEST_F(Puppet, AimFadesOutOverItsTimeAndTheFlagOverOneSecond) {
    puppet->SetAimIKEnable(true);
    puppet->SetAimIKEnable(false);
    ASSERT_TRUE(puppet->enableIKAimLerp);
    // Half the weight left after 0.075 s fits an even fade over 0.15 s.
    puppet->LateTick(0.075f);
    EXPECT_NEAR(spine->weight, 0.5f, 1e-4f);
    // Now 0.175 s in, the weights must stop at exactly 0 and not run below it, while the flag
    // stays up.
    puppet->LateTick(0.1f);
    EXPECT_EQ(spine->weight, 0.0f);
    EXPECT_EQ(head->weight, 0.0f);
    EXPECT_TRUE(puppet->enableIKAimLerp);
    // Nine more steps bring the total to 1.075 s, past the flag's one second.
    for (int i = 0; i < 9; ++i) puppet->LateTick(0.1f);
    EXPECT_FALSE(puppet->enableIKAimLerp);

    puppet->SetAimIKEnable(false);  // the spine weight is already 0
    EXPECT_FALSE(puppet->enableIKAimLerp);
}

TEST_F(Puppet, DamageFlashFadesToBlackAndASecondHitRestartsIt) {
    puppet->colorDamage = engine::Color(1.0f, 0.2f, 0.2f, 1.0f);
    puppet->Init();
    puppet->FeedBackFlashDamage();
    EXPECT_EQ(MaskOf(*body), puppet->colorDamage);
    // Red falls from 1 to 0.5 in 0.1 s, which fits an even fade over 0.2 s.
    puppet->LateTick(0.1f);
    EXPECT_NEAR(MaskOf(*body).r, 0.5f, 1e-4f);
    puppet->FeedBackFlashDamage();
    EXPECT_EQ(MaskOf(*body), puppet->colorDamage);
    // The step overshoots the end of the fade: the mask has to stop at black with alpha 1, and the
    // timer goes back to 0, ready for the next hit.
    puppet->LateTick(0.3f);
    EXPECT_EQ(MaskOf(*body), engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(puppet->currDamageTime, 0.0f);
}

// Init alone already puts the body on the silhouette's layer; switching the silhouette off moves
// it to the cloth layer.
TEST_F(Puppet, SilhouetteMovesBodyRenderersBetweenItsLayers) {
    puppet->Init();
    EXPECT_EQ(body->gameObject()->layer, ZBLayer::PawnPuppet);
    puppet->SetSilhouetteEnabled(false);
    EXPECT_EQ(body->gameObject()->layer, ZBLayer::PawnCloth);
}

TEST_F(Puppet, RandomDropWithNoChanceNeverDrops) {
    auto* clothes = body->gameObject()->AddComponent<CharacterClothesController>();
    auto* hat = engine::GameObject::Create("Hat", body->transform())->AddComponent<DroppableVisualItem>();
    clothes->currentHat = hat;
    puppet->_clothesController = clothes;
    // One call without a drop would prove little about a chance of 0, hence the many tries.
    for (int i = 0; i < 200; ++i) puppet->RandomDropAnything(0.0f);
    EXPECT_FALSE(hat->itemWasDropped);
    // Up to forty calls are allowed for the drop, and the loop stops at the first one.
    for (int i = 0; i < 40 && !hat->itemWasDropped; ++i) puppet->RandomDropAnything(1.0f);
    EXPECT_TRUE(hat->itemWasDropped);  // no weapons: only the hat can go
}

// The log is not cleared first, so the fixture's own set-up must record nothing. A part called
// twice, left out or moved in the order fails the test.
TEST_F(Puppet, InitCallsThePartsInOrderAndTheRagdollSeesTheBones) {
    puppet->Init();
    EXPECT_EQ(calls.log, (std::vector<std::string>{"VerifyControll", "FxInit", "FxResetBody", "AnimInit"}));
    EXPECT_EQ(puppet->Bones().root, bones->_root.Get());
    EXPECT_EQ(puppet->boneMap.names, (std::vector<std::string>{"Hips", "Spine"}));
    // Init also leaves the skeleton's object switched off.
    EXPECT_TRUE(skeleton->gameObject()->activeSelf() == false);
}

}  // namespace
