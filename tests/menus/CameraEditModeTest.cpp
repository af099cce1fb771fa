#include "menus/CameraEditMode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/ZBLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace camera_edit_mode_test {

using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(CameraEditModeRules, APreviewSnapsToTheGridOnTopOfGroundElseBelowIt) {
    struct Case {
        Vector3 hit;
        bool onGround;
        float halfHeight, objectY;
        Vector3 expected;
    };
    for (const Case& c : {
             Case{{0.3f, 2.0f, -0.2f}, true, 1.0f, 0.0f, {0.0f, 2.0f, 0.0f}},  // 2 high, sitting at 0
             Case{{2.6f, 5.0f, -1.4f}, true, 0.5f, 4.0f, {3.0f, 5.5f, -1.0f}},
             Case{{2.5f, 1.0f, 3.5f}, true, 0.5f, 0.0f, {2.0f, 1.5f, 4.0f}},    // halves to the even cell
             Case{{1.2f, 3.0f, 0.7f}, false, 1.0f, 2.0f, {1.0f, -1.0f, 1.0f}},  // not ground: below the board
         })
        ExpectNear(CameraEditMode::PreviewPlace(c.hit, c.onGround, c.halfHeight, c.objectY), c.expected);
}

TEST(CameraEditModeRules, TheWheelZoomsWithinRangeAndAStrayCameraGoesBackTo49Units) {
    // Inside (2, 50]: moved along its direction by dt x speed x notches.
    ExpectNear(CameraEditMode::Zoom({0.0f, 6.0f, -8.0f}, 0.5f, 10.0f, 1.0f), {0.0f, 3.0f, -4.0f});
    ExpectNear(CameraEditMode::Zoom({0.0f, 6.0f, -8.0f}, 0.5f, 10.0f, -1.0f), {0.0f, 9.0f, -12.0f});
    ExpectNear(CameraEditMode::Zoom({0.0f, 30.0f, -40.0f}, 0.5f, 10.0f, 0.0f), {0.0f, 30.0f, -40.0f});
    // Closer than 2 or farther than 50, whatever the wheel did.
    ExpectNear(CameraEditMode::Zoom({0.0f, 0.6f, -0.8f}, 0.5f, 10.0f, 1.0f), {0.0f, 29.4f, -39.2f});
    ExpectNear(CameraEditMode::Zoom({0.0f, 2.0f, 0.0f}, 0.5f, 10.0f, 0.0f), {0.0f, 49.0f, 0.0f});
    ExpectNear(CameraEditMode::Zoom({0.0f, 36.0f, -48.0f}, 0.5f, 10.0f, 0.0f), {0.0f, 29.4f, -39.2f});
}

// A rig 20 units up looking straight down, its camera at its centre: the pointer at the
// screen's centre picks what is under the rig.
class CameraEditModeTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        engine::GameObject* rig = engine::GameObject::Create("Rig");
        rig->transform()->SetPosition(Vector3(2.6f, 20.0f, -1.4f));
        rig->transform()->SetRotation(engine::Quaternion::Euler(Vector3(90.0f, 0.0f, 0.0f)));
        engine::GameObject::Create("MainCamera", rig->transform())->AddComponent<engine::Camera>();
        editor = rig->AddComponent<CameraEditMode>();
        editor->cameraPosition = rig->transform()->position();
        ground = Box("Ground", Vector3(0.0f, 0.0f, 0.0f), Vector3(8.0f, 2.0f, 8.0f), ZBLayer::Ground);
        block = engine::GameObject::Create("Block1x1");
        editor->templatePreview.push_back({"block1", block});
    }
    void TearDown() override {
        engine::DebugGui::Reset();
        EngineFixture::TearDown();
    }
    static engine::GameObject* Box(const char* name, const Vector3& at, const Vector3& size, int layer) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = size;
        return go;
    }
    void Frame(const std::function<void()>& feed = nullptr) {
        engine::Time::BeginFrame(0.0625f);
        engine::Input::BeginFrame();
        engine::Input::PointerMove(pointer);
        if (feed) feed();
        editor->Tick();
    }

    CameraEditMode* editor = nullptr;
    engine::GameObject* ground = nullptr;
    engine::GameObject* block = nullptr;
    engine::Vector2 pointer{540.0f, 960.0f};
};

TEST_F(CameraEditModeTest, F5EntersTheEditorWhereThePreviewSitsOnTheGroundUnderThePointer) {
    editor->SetTestObject(&editor->templatePreview[0]);
    engine::GameObject* preview = editor->testObjetc.Get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(editor->idBlock, "block1");
    Frame();
    EXPECT_FALSE(preview->activeSelf()) << "outside the editor the preview stays hidden";

    Frame([] { engine::Input::KeyDown(engine::KeyCode::F5); });
    EXPECT_TRUE(editor->inLevelEditor);
    EXPECT_TRUE(preview->activeSelf());
    ExpectNear(preview->transform()->position(), Vector3(3.0f, 2.0f, -1.0f));

    // A block off the ground layer puts the preview under the board.
    Box("Rock", Vector3(20.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f), 0);
    editor->transform()->SetPosition(Vector3(20.2f, 20.0f, 0.4f));
    Frame();
    ExpectNear(preview->transform()->position(), Vector3(20.0f, -1.0f, 0.0f));
    // Over the editor's own panels nothing follows the pointer.
    editor->mouseOver = true;
    editor->transform()->SetPosition(Vector3(2.6f, 20.0f, -1.4f));
    Frame();
    ExpectNear(preview->transform()->position(), Vector3(20.0f, -1.0f, 0.0f));
    editor->mouseOver = false;

    // RESET takes the preview away at once.
    editor->SetTestObject(nullptr);
    EXPECT_FALSE(editor->testObjetc);
    EXPECT_EQ(editor->idBlock, "");
    Frame([] { engine::Input::KeyDown(engine::KeyCode::F5); });
    EXPECT_FALSE(editor->inLevelEditor);
}

TEST_F(CameraEditModeTest, AClickOnAGroundBlockFocusesTheRigOnIt) {
    editor->inLevelEditor = true;
    Frame([this] { engine::Input::PointerDown(pointer); });
    ExpectNear(editor->cameraPosition, Vector3(0.0f, 0.0f, 0.0f));
    // Half way in a frame of 1/16 s (8 x 1/16 of the way).
    ExpectNear(editor->transform()->position(), Vector3(1.3f, 10.0f, -0.7f));
    Frame();
    ExpectNear(editor->transform()->position(), Vector3(0.65f, 5.0f, -0.35f));
}

TEST_F(CameraEditModeTest, HoldingMScrollsAtTheScreensEdgesAndNTurnsTheRigWithTheDrag) {
    const Vector3 start = editor->transform()->position();
    pointer = {1079.0f, 1900.0f};  // the top right corner: forward and right at once
    Frame([] { engine::Input::KeyDown(engine::KeyCode::M); });
    const float move = 20.0f * 0.0625f;
    const Vector3 forward = editor->transform()->forward(), right = editor->transform()->right();
    ExpectNear(editor->transform()->position(), start + forward * move + right * move);
    ExpectNear(editor->cameraPosition, editor->transform()->position());
    engine::Input::KeyUp(engine::KeyCode::M);

    // N: the turn follows the pointer from the reference point taken when the button went down.
    // Looking straight down, the turn shows in where the rig's right points.
    const auto yaw = [this] {
        const Vector3 r = editor->transform()->right();
        return std::atan2(-r.z, r.x) * 57.29578f;
    };
    pointer = {500.0f, 960.0f};
    Frame([] { engine::Input::KeyDown(engine::KeyCode::N); });
    const float before = yaw();
    pointer = {504.0f, 960.0f};
    Frame([this] { engine::Input::PointerDown(pointer); });
    EXPECT_NEAR(yaw() - before, 4.0f * 0.0625f * 100.0f, 1e-2f);
    // Without the button only the reference points follow the pointer.
    pointer = {600.0f, 960.0f};
    Frame([this] { engine::Input::PointerUp(pointer); });
    const float after = yaw();
    Frame();
    EXPECT_NEAR(yaw(), after, 1e-4f);
}

}  // namespace
