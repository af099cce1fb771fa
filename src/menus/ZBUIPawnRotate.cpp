/*
 * Turns a model by dragging: a press whose ray hits this object's collider starts the rotation,
 * pointer movement turns it, and a release anywhere ends it.
 */
#include "menus/ZBUIPawnRotate.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBUIPawnRotate);

namespace {
constexpr int kMaxHits = 16;
}

bool ZBUIPawnRotate::PressHitsTheModel() {
    engine::Camera* camera = main.Get();
    if (!camera) return false;
    const engine::Vector3 p = engine::Input::mousePosition();
    ray = camera->ScreenPointToRay(engine::Vector2(p.x, p.y));
    std::array<engine::RaycastHit, kMaxHits> hits;
    const int count = engine::Physics::RaycastNonAlloc(ray.origin(), ray.direction(), hits.data(), kMaxHits);
    // Every hit is compared, not just the nearest, so a collider in front does not block the
    // press. Hits beyond kMaxHits are not seen.
    for (int i = 0; i < count; ++i)
        if (hits[static_cast<size_t>(i)].collider && hits[static_cast<size_t>(i)].collider->gameObject() == gameObject())
            return true;
    return false;
}

void ZBUIPawnRotate::Tick() {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        if (PressHitsTheModel()) {
            _isRotating = true;
            _mouseReference = pointer;
        }
    } else if (engine::Input::GetMouseButtonUp(0)) {
        _isRotating = false;
    } else if (_isRotating) {
        // Right and up add together: at sensitivity 0.5, moving 10 right and 4 up gives -7.
        _rotation.y = -sensitivity * ((pointer.x - _mouseReference.x) + (pointer.y - _mouseReference.y));
        transform()->Rotate(_rotation);
        // Moved along each frame, so the next turn counts only new movement.
        _mouseReference = pointer;
    }
}
