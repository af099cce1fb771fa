/*
 * Checks that a force field accelerates positions inside its range and that a particle system
 * listing it as an influencer picks up velocity from it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemForceField.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

TEST(ForceField, PushesOnlyParticlesInRange) {
    engine::SceneManager::Reset();
    auto* field = GameObject::Create("Field")->AddComponent<engine::ParticleSystemForceField>();
    // With a range of 1, the position at 0.5 gets the full push of 2 and the one at 1.5 gets none.
    field->endRange = 1.0f;
    field->directionZ = 2.0f;
    EXPECT_EQ(field->AccelerationAt(Vector3(0, 0, 0.5f)), Vector3(0, 0, 2));
    EXPECT_EQ(field->AccelerationAt(Vector3(0, 0, 1.5f)), Vector3::zero);
    auto* p = GameObject::Create("P")->AddComponent<ParticleSystem>();
    // Particles start at rest, so any z velocity must come from the field.
    p->main.startSpeed = 0.0f;
    p->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    p->externalForces.influencers.emplace_back(field);
    p->Play();
    p->Emit(1);
    p->Advance(0.5f);
    ASSERT_GE(p->particleCount(), 1);
    EXPECT_GT(p->particles()[0].velocity.z, 0.0f);
    engine::SceneManager::Reset();
}

}  // namespace
