/*
 * Checks the camera's mapping between screen pixels and world space, and which camera counts as
 * the main one. Screen points have their origin at the bottom left, and the mapping depends on the
 * global Screen resolution, which the fixture sets before each test and restores after it, since
 * one test changes it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

using engine::Camera;
using engine::Quaternion;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;

class CameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetResolution(1080, 1920);
    }
    void TearDown() override {
        Screen::SetResolution(1080, 1920);
        EngineFixture::TearDown();
    }
    // The position is in world units and the angles are in degrees. Callers get a plain pointer
    // and never delete the camera.
    Camera* Make(const char* name, const Vector3& pos, const Vector3& euler) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->transform()->SetRotation(Quaternion::Euler(euler));
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, CentrePixelLooksAlongForwardFromTheNearPlane) {
    Camera* cam = Make("cam", {3, 10, -4}, {50, 30, 0});
    const engine::Ray ray = cam->ScreenPointToRay({540, 960});
    const Vector3 fwd = cam->transform()->forward();
    EXPECT_NEAR(Vector3::Distance(ray.direction(), fwd), 0.0f, 1e-5f);
    // The ray starts on the near plane, 0.3 along forward, not at the camera's own position.
    EXPECT_NEAR(Vector3::Distance(ray.origin(), Vector3(3, 10, -4) + fwd * 0.3f), 0.0f, 1e-5f);
}

// Sends a pixel out along its ray to distance t and projects that point back; the same pixel must
// return at near and far distances, corners included.
TEST_F(CameraTest, ScreenAndWorldMappingsInvertEachOther) {
    Camera* cam = Make("cam", {-2, 12, -6}, {55, -20, 0});
    struct Case { Vector2 px; float t; };
    const Case cases[] = {{{0, 0}, 5}, {{1080, 1920}, 40}, {{100, 1700}, 12.5f}, {{900, 200}, 900}};
    for (const Case& c : cases) {
        const engine::Ray ray = cam->ScreenPointToRay(c.px);
        const Vector3 p = ray.GetPoint(c.t);
        const Vector3 s = cam->WorldToScreenPoint(p);
        EXPECT_NEAR(s.x, c.px.x, 0.02f) << c.px.x << "," << c.px.y;
        EXPECT_NEAR(s.y, c.px.y, 0.02f) << c.px.x << "," << c.px.y;
        EXPECT_GT(s.z, 0.0f);
    }
    // And the other way: a world point's pixel casts a ray through that point.
    const Vector3 world(1, 0, 8);
    const Vector3 s = cam->WorldToScreenPoint(world);
    const engine::Ray ray = cam->ScreenPointToRay({s.x, s.y});
    // Measured from the ray's origin and normalized, because the ray's direction has length 1.
    const Vector3 toPoint = (world - ray.origin()).normalized();
    EXPECT_NEAR(Vector3::Distance(toPoint, ray.direction()), 0.0f, 1e-4f);
}

TEST_F(CameraTest, EdgesFollowTheVerticalFieldOfViewAndAspect) {
    Screen::SetResolution(800, 400);
    Camera* cam = Make("cam", {0, 0, 0}, {0, 0, 0});
    cam->fieldOfView = 90.0f;  // half height 1 at depth 1, half width 2
    // The directions are unit vectors, so dividing by z gives the offset at depth 1: tan(45°) = 1
    // upwards, and 1 * 800/400 = 2 to the right.
    const Vector3 top = cam->ScreenPointToRay({400, 400}).direction();
    const Vector3 right = cam->ScreenPointToRay({800, 200}).direction();
    EXPECT_NEAR(top.y / top.z, 1.0f, 1e-5f);
    EXPECT_NEAR(right.x / right.z, 2.0f, 1e-5f);
    // z is the signed depth from the camera, so a negative value marks a point behind it.
    const Vector3 behind = cam->WorldToScreenPoint({0, 0, -3});
    EXPECT_FLOAT_EQ(behind.z, -3.0f);
}

TEST_F(CameraTest, MainPrefersTheMarkedCameraThenTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = Make("Other", {}, {});
    Camera* b = Make("MainCamera", {}, {});
    // The name alone marks b, which wins although a was made first. Once b is disabled its mark no
    // longer counts, and a tag marks a camera just as well as the name.
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
    Camera* c = Make("Tagged", {}, {});
    c->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), c);
}

}  // namespace
}  // namespace zbtest
