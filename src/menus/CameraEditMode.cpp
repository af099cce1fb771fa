/*
 * Moves and turns a camera rig by key and pointer, and in editor mode places a preview block or
 * glides the rig to a clicked ground block. Update runs Tick, which reads F5, calls MoveCamera,
 * then takes one of the two editor branches depending on whether testObjetc is set. cameraPosition
 * links the two: the glide heads for it, and MoveCamera rewrites it after a scroll. The panel's
 * buttons change the same state through SetTestObject.
 */
#include "menus/CameraEditMode.h"

#include <algorithm>

#include "core/ZBLayer.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"

ZB_REGISTER_COMPONENT(CameraEditMode);

namespace {

constexpr float kEdge = 0.95f;       // of the screen's width or height
constexpr float kEdgePixels = 5.0f;  // from the left or bottom edge
constexpr float kFocusRate = 8.0f;   // of the way to the focus each second

engine::Vector2 Pointer() {
    const engine::Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}

// False without a main camera as well as on a miss, so hit is to be read only after a true result.
bool Pick(float maxDistance, int32_t layerMask, engine::RaycastHit& hit) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(Pointer());
    return engine::Physics::Raycast(ray.origin(), ray.direction(), hit, maxDistance, layerMask);
}

bool OnGround(const engine::RaycastHit& hit) {
    return hit.collider && hit.collider->gameObject()->layer == ZBLayer::Ground;
}

}  // namespace

void CameraEditMode::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, movementSpeed);
    ZB_FIELD(v, scrollSpeed);
    ZB_FIELD(v, rotationSpeed);
    ZB_FIELD(v, layerMask);
    ZB_FIELD(v, templatePreview);
    ZB_FIELD(v, templateEnviroment);
    ZB_FIELD(v, idBlock);
    ZB_FIELD(v, testObjetc);
    ZB_FIELD(v, heigthButtons);
    ZB_FIELD(v, widthButtons);
    ZB_FIELD(v, inLevelEditor);
    ZB_FIELD(v, mouseOver);
    ZB_FIELD(v, refreshRate);
    ZB_FIELD(v, cameraPosition);
}

void CameraEditMode::SetTestObject(const ZBTemplate* block) {
    // The old preview goes before the reference is cleared, so two previews never stand at once. A
    // null block, or one without an object, ends here with no preview and an empty idBlock, which
    // sends Tick to its focus branch.
    if (engine::GameObject* preview = testObjetc.Get()) engine::DestroyImmediate(preview);
    testObjetc = nullptr;
    if (block && block->block) {
        idBlock = block->idBlock;
        CreatePreviewBlock(*block->block);
    } else {
        idBlock.clear();
    }
}

void CameraEditMode::CreatePreviewBlock(const engine::GameObject& block) {
    engine::GameObject* copy = engine::Instantiate(block);
    // Kept hidden until Tick has a hit to place it on; otherwise it would show at the template's
    // own position.
    copy->SetActive(false);
    testObjetc = copy;
}

engine::GameObject* CameraEditMode::CreateEnviromentBlock(const engine::GameObject& block,
                                                          const engine::Vector3& position,
                                                          const engine::Vector3& eulerRotation) {
    return engine::Instantiate(block, position, engine::Quaternion::Euler(eulerRotation));
}

engine::Vector3 CameraEditMode::PreviewPlace(const engine::Vector3& hitPoint, bool onGround,
                                             float colliderHalfHeight, float colliderObjectY) {
    // On a ground object at y 0 with a half height of 0.5, the preview gets y 1.5. A hit at x 3.4
    // snaps to 3.
    const float y = onGround ? colliderHalfHeight + colliderObjectY + 1.0f : -1.0f;
    return {engine::Mathf::Round(hitPoint.x), y, engine::Mathf::Round(hitPoint.z)};
}

engine::Vector3 CameraEditMode::Zoom(const engine::Vector3& local, float dt, float scrollSpeed, float scroll) {
    const float distance = local.magnitude();
    const engine::Vector3 along = local.normalized();
    // At distance 10, with dt 0.02, scrollSpeed 10 and scroll 1, the camera comes 0.2 closer, to
    // 9.8. The range is tested before the step, so a step may end just past a limit; the next call
    // then resets the distance.
    if (distance > kMinDistance && distance <= kMaxDistance) return local - along * (dt * scrollSpeed * scroll);
    return along * kResetDistance;
}

void CameraEditMode::MoveCamera() {
    const float dt = engine::Time::DeltaTime();
    engine::Transform* rig = transform();
    const engine::Vector2 pointer = Pointer();
    // M wins when both keys are held. The vertical and horizontal edges are tested apart, so a
    // corner moves the rig along both axes.
    if (engine::Input::GetKey(engine::KeyCode::M)) {
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        const float move = movementSpeed * dt;
        engine::Vector3 position = rig->position();
        if (pointer.y >= kEdge * h) position = position + rig->forward() * move;
        else if (pointer.y <= kEdgePixels) position = position - rig->forward() * move;
        if (pointer.x >= kEdge * w) position = position + rig->right() * move;
        else if (pointer.x <= kEdgePixels) position = position - rig->right() * move;
        rig->SetPosition(position);
        // Without this the glide in Tick would pull the rig back to its earlier focus.
        cameraPosition = position;
        if (engine::Camera* camera = engine::Camera::main()) {
            engine::Transform* t = camera->transform();
            t->SetLocalPosition(Zoom(t->localPosition(), dt, scrollSpeed, engine::Input::scrollDelta()));
        }
    } else if (engine::Input::GetKey(engine::KeyCode::N)) {
        if (engine::Input::GetMouseButton(0)) {
            currentTime += dt;
            // The turn follows the pointer's offset from lastPosition, not its movement since the
            // last frame. Moving the reference up to the pointer every refreshRate seconds makes
            // the turn die out once the pointer rests; on that frame the offset is zero.
            if (currentTime >= refreshRate) {
                lastPosition = pointer;
                currentTime = 0.0f;
            }
            currentPosition = pointer;
            rig->Rotate(engine::Vector3(0.0f, (pointer.x - lastPosition.x) * dt * rotationSpeed, 0.0f), false);
        } else {
            // While the button is up the reference stays on the pointer, so a new drag starts
            // without a jump.
            lastPosition = currentPosition = pointer;
        }
    }
}

void CameraEditMode::Update() { Tick(); }

void CameraEditMode::Tick() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F5)) inLevelEditor = !inLevelEditor;
    MoveCamera();
    // The rig's M and N moves have already run by now, so they work outside the editor and over
    // its panels too.
    if (!inLevelEditor || mouseOver) return;
    engine::RaycastHit hit;
    if (engine::GameObject* preview = testObjetc.Get()) {
        // On a miss the preview stays where it last was, shown or hidden. While a preview exists
        // the focus glide below is not reached.
        if (!Pick(kPickDistance, layerMask, hit)) return;
        const engine::Collider& collider = *hit.collider;
        preview->SetActive(true);
        preview->transform()->SetPosition(PreviewPlace(hit.point, OnGround(hit), collider.bounds().extents.y,
                                                       collider.transform()->position().y));
        return;
    }
    if (engine::Input::GetMouseButtonDown(0) && Pick(kPickDistance, layerMask, hit) && OnGround(hit))
        cameraPosition = hit.collider->transform()->position();
    // The share is capped at 1, reached at a frame of 0.125 seconds, so a slow frame lands on the
    // focus instead of passing it.
    transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), cameraPosition,
                                                   std::min(1.0f, engine::Time::DeltaTime() * kFocusRate)));
}

void CameraEditMode::DrawGui() {
    if (!inLevelEditor) {
        engine::DebugGui::Label("Press F5 to enter in level editor", 200.0f);
        return;
    }
    if (engine::DebugGui::Button("RESET", widthButtons)) SetTestObject(nullptr);
    // The button is tested first so that it is drawn even when the list is too short; a press then
    // does nothing.
    if (engine::DebugGui::Button("1x1", widthButtons) && !templatePreview.empty()) SetTestObject(&templatePreview[0]);
    if (engine::DebugGui::Button("5x5", widthButtons) && templatePreview.size() > 1) SetTestObject(&templatePreview[1]);
}

void CameraEditMode::OnEnable() {
    // Zero means no panel, which keeps a repeated enable from adding a second one. The callback
    // holds this object's pointer, so OnDisable has to remove it.
    if (panel_ == 0) panel_ = engine::DebugGui::AddPanel("Block editor", [this] { DrawGui(); });
}

void CameraEditMode::OnDisable() {
    engine::DebugGui::RemovePanel(panel_);
    panel_ = 0;
}
