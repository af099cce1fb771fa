/*
 * Takes one spell effect controller through play, stop, restart and the particle system's stop
 * notification, checking emission or playback, the light object and the isEnable flag along the
 * way. The steps share the same objects, so each one starts from the state the previous one left.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "player/ZBSpellsParticlesController.h"
#include "support/EngineFixture.h"

namespace {

class SpellEffects : public zbtest::EngineFixture {};

TEST_F(SpellEffects, PlayStopAndTheStopNotificationSwitchEffectsLightAndFlag) {
    engine::GameObject* root = engine::GameObject::Create("SpellEffect");
    auto* effect = root->AddComponent<engine::ParticleSystem>();
    engine::GameObject* lamp = engine::GameObject::Create("Light", root->transform());
    auto* controller = root->AddComponent<ZBSpellsParticlesController>();
    controller->particles = {effect};
    controller->lightVFX = lamp->AddComponent<engine::Light>();
    controller->Awake();

    controller->Play();
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_TRUE(controller->isEnable);

    controller->Stop();
    EXPECT_FALSE(effect->isEmitting());
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_FALSE(controller->isEnable);

    // Restarting shows the light but leaves the flag as it was.
    controller->PlayFromStart();
    EXPECT_TRUE(effect->isEmitting());
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_FALSE(controller->isEnable);

    ASSERT_TRUE(effect->onStopped);
    // PlayFromStart left the flag false, so it is raised by hand here. Otherwise the last check
    // would pass even if the notification never touched the flag.
    controller->isEnable = true;
    effect->onStopped();
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(controller->isEnable);
}

}  // namespace
