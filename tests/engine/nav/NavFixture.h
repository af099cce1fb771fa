/*
 * Gives navigation tests short helpers that make box colliders, floors and links in the active
 * scene and then build a mesh from them. Nothing reaches the mesh until Build is called, so a test
 * sets up or edits its objects first.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshLink.h"
#include "engine/physics/Collider.h"
#include "support/EngineFixture.h"

namespace zbtest {

// Scenes of boxes with their tops at y = 0, and meshes cleared before and after.
class NavFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::NavMesh::Clear();
    }
    void TearDown() override {
        engine::NavMesh::Clear();
        EngineFixture::TearDown();
    }

    engine::BoxCollider* Box(const char* name, const engine::Vector3& centre, const engine::Vector3& size,
                             int layer = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(centre);
        auto* c = go->AddComponent<engine::BoxCollider>();
        c->size = size;
        return c;
    }
    // A slab one metre thick whose top is at y = top, spanning x0..x1 and z0..z1.
    engine::BoxCollider* Floor(const char* name, float x0, float x1, float z0, float z1, float top = 0.0f) {
        // Floor("A", -10, 0, -5, 5) gives a box centred at (-5, -0.5, 0) with size (10, 1, 10).
        return Box(name, {(x0 + x1) * 0.5f, top - 0.5f, (z0 + z1) * 0.5f}, {x1 - x0, 1.0f, z1 - z0});
    }
    engine::NavMeshLink* Link(const engine::Vector3& start, const engine::Vector3& end) {
        auto* link = engine::GameObject::Create("link")->AddComponent<engine::NavMeshLink>();
        link->startPoint = start;
        link->endPoint = end;
        return link;
    }
    void Build(const engine::NavMeshBuildSettings& settings = {}) {
        const engine::Result<void> built = engine::NavMesh::Build(settings);
        // A fatal assertion leaves only this helper. The calling test records the failure but
        // carries on with its next statement.
        ASSERT_TRUE(built) << built.error();
    }
};

}  // namespace zbtest
