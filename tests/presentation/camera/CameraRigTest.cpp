#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "menus/ZBUIButton.h"
#include "presentation/camera/ZBCameraController.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector3;

// A rig at the board's centre with its camera as a child, as the levels place it, and a
// button of the interface: read from data the way a level scene is.
constexpr const char* kRig = R"({
  "name": "Root",
  "children": [
    {"name": "Rig", "position": [8, 0, 8], "rotation": [0, 0, 0],
     "components": [{"type": "ZBCameraController", "enableManualPitch": false, "orbitDegreesPerScreen": 90}],
     "children": [
       {"name": "MainCamera", "position": [0, 14, -10], "rotation": [50, 0, 0],
        "components": [{"type": "Camera", "fieldOfView": 45, "farClipPlane": 500}]}]},
    {"name": "Other", "components": [{"type": "Camera"}]},
    {"name": "Pause",
     "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GraphicRaycaster"}],
     "children": [
       {"name": "Button",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                        "anchoredPosition": [10, 20], "sizeDelta": [100, 50]},
                       {"type": "Image", "raycastTarget": true},
                       {"type": "ZBUIButton", "autoToogleSelectedState": true}]}]}
  ]
})";

class CameraRigTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(1000, 2000);
        std::vector<std::string> errors;
        engine::ObjectTreeReader reader("rig.json", errors);
        std::unique_ptr<engine::GameObject> root = reader.ReadObject(engine::Json::parse(kRig), "rig");
        reader.Finish();
        EXPECT_TRUE(errors.empty()) << errors.front();
        ASSERT_NE(root, nullptr);
        engine::SceneManager::ActiveScene().AddRoot(std::move(root));
        rig = engine::SceneManager::FindObjectOfType<ZBCameraController>();
        ASSERT_NE(rig, nullptr);
    }
    void TearDown() override {
        engine::Screen::SetResolution(1080, 1920);
        EngineFixture::TearDown();
    }
    ZBCameraController* rig = nullptr;
};

TEST_F(CameraRigTest, TheLevelsCameraLoadsAndIsFoundByTheRigAndAsMain) {
    rig->Init(nullptr);
    engine::Camera* cam = rig->GetCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject()->name, "MainCamera");
    EXPECT_EQ(engine::Camera::main(), cam);  // "Other" comes later and is not marked main
    EXPECT_EQ(cam->fieldOfView, 45.0f);
    EXPECT_EQ(cam->farClipPlane, 500.0f);

    auto* button = engine::SceneManager::FindObjectOfType<ZBUIButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->autoToogleSelectedState);
    auto* rect = button->gameObject()->GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(rect->screenRect(), engine::Rect(10, 20, 100, 50));
}

}  // namespace
