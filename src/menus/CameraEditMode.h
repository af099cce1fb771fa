#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ZBTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The camera rig of the in-game block editor (F5 in and out): M scrolls at the screen's edges
// and zooms with the wheel, N with the button held turns the rig; in the editor a preview block
// snaps to the ground grid under the pointer, or a click on a ground block focuses the rig on it.
class CameraEditMode : public engine::Script {
    ZB_TYPE(CameraEditMode, engine::Script)
public:
    float movementSpeed = 20.0f;
    float scrollSpeed = 10.0f;
    float rotationSpeed = 100.0f;
    int32_t layerMask = -1;  // the pickable blocks
    std::vector<ZBTemplate> templatePreview;  // 0: the 1x1 block, 1: the 5x5 block
    std::vector<ZBTemplate> templateEnviroment;
    std::string idBlock;
    engine::Ref<engine::GameObject> testObjetc;  // the preview block, or none
    float heigthButtons = 50.0f;
    float widthButtons = 100.0f;
    bool inLevelEditor = false;
    bool mouseOver = false;  // the pointer is over the editor's own panels: set from outside
    engine::Vector2 lastPosition;
    engine::Vector2 currentPosition;
    float refreshRate = 0.1f;  // seconds between the turn's reference points
    float currentTime = 0.0f;
    int32_t dir = 0;
    engine::Vector3 cameraPosition;  // where the rig is heading

    // Closer or farther than this, the camera goes back to kResetDistance along its direction.
    static constexpr float kMinDistance = 2.0f;
    static constexpr float kMaxDistance = 50.0f;
    static constexpr float kResetDistance = 49.0f;
    static constexpr float kPickDistance = 100.0f;

    void Fields(engine::FieldVisitor& v) override;

    void SetTestObject(const ZBTemplate* block);
    void CreatePreviewBlock(const engine::GameObject& block);
    engine::GameObject* CreateEnviromentBlock(const engine::GameObject& block, const engine::Vector3& position,
                                              const engine::Vector3& eulerRotation);
    void MoveCamera();
    // Where a preview lands for a pick ray's hit: the grid cell under it, on top of a ground
    // block, else at -1.
    static engine::Vector3 PreviewPlace(const engine::Vector3& hitPoint, bool onGround, float colliderHalfHeight,
                                        float colliderObjectY);
    // The camera's place under the rig after a zoom of `scroll` notches over dt seconds.
    static engine::Vector3 Zoom(const engine::Vector3& local, float dt, float scrollSpeed, float scroll);
    // The editor's buttons, or how to reach it; drawn in the debug GUI's panel.
    void DrawGui();
    // A frame: the F5 switch, the camera's moves, then the preview or the focus.
    void Tick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int panel_ = 0;
};
