/*
 * Gives physics tests a common starting state, short builders for objects with one collider, and a
 * script that records callbacks. The fixture puts the global physics settings back both before and
 * after a test, around the base fixture's own setup and teardown. Builders return the collider,
 * from which a test reaches its object and transform.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace zbtest {

// Records the physics callbacks it receives as "Event:self>other".
class PhysicsProbe : public engine::Script {
    ZB_TYPE(PhysicsProbe, engine::Script)
public:
    // Set by the test, which owns the vector and must keep it alive while callbacks can arrive.
    // While null, Record does nothing, but collisions still fills.
    std::vector<std::string>* log = nullptr;
    std::vector<engine::Collision> collisions;
    void OnTriggerEnter(engine::Collider& other) override { Record("Enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Record("Stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Record("Exit", other); }
    void OnCollisionEnter(const engine::Collision& c) override {
        // Stored by value, so a test can inspect the contact after the callback has returned.
        collisions.push_back(c);
        Record("Collide", *c.collider);
    }

private:
    void Record(const char* what, engine::Collider& other) {
        if (log) log->push_back(std::string(what) + ":" + gameObject()->name + ">" + other.gameObject()->name);
    }
};

class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Physics::gravity = engine::Vector3(0, -9.81f, 0);
        engine::Physics::queriesHitTriggers = true;
        engine::Physics::autoSyncTransforms = true;
    }
    // The settings are process-wide: a test that changes one must not hand it to the next.
    void TearDown() override {
        engine::Physics::gravity = engine::Vector3(0, -9.81f, 0);
        engine::Physics::queriesHitTriggers = true;
        engine::Physics::autoSyncTransforms = true;
        EngineFixture::TearDown();
    }

    engine::GameObject* Object(const char* name, const engine::Vector3& pos, int layer = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Layer and position are in place before a builder adds its collider, so the collider
        // starts out on the right layer and spot.
        go->layer = layer;
        go->transform()->SetPosition(pos);
        return go;
    }
    // The size is in full edge lengths: {1, 1, 1} at x = 3 spans 2.5 to 3.5.
    engine::BoxCollider* Box(const char* name, const engine::Vector3& pos, const engine::Vector3& size = {1, 1, 1},
                             int layer = 0) {
        auto* c = Object(name, pos, layer)->AddComponent<engine::BoxCollider>();
        c->size = size;
        return c;
    }
    engine::SphereCollider* Sphere(const char* name, const engine::Vector3& pos, float radius = 0.5f, int layer = 0) {
        auto* c = Object(name, pos, layer)->AddComponent<engine::SphereCollider>();
        c->radius = radius;
        return c;
    }
    // Direction 1 stands the capsule along y. Radius and height stay at the component's defaults.
    engine::CapsuleCollider* Capsule(const char* name, const engine::Vector3& pos, int direction = 1) {
        auto* c = Object(name, pos)->AddComponent<engine::CapsuleCollider>();
        c->direction = direction;
        return c;
    }
};

}  // namespace zbtest
