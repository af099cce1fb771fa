#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Path.h"
#include "engine/tween/TweenComponent.h"

namespace engine::tween {

// What a TweenAnimation moves. Stored as these numbers in data.
enum class TweenKind : int32_t {
    Move = 0,  // world position
    LocalMove = 1,
    LocalMoveY = 2,   // local height only
    Scale = 3,        // uniform local scale
    LocalRotate = 4,  // local Euler angles
    Color = 5,        // the first component with a colour binding (TweenBindings)
    Fade = 6,         // the first component with an alpha binding
    Float = 7,        // its own `value`, raised through onValueChanged
};

class TweenAnimation : public TweenComponent {
    ZB_TYPE(TweenAnimation, TweenComponent)
public:
    TweenKind kind = TweenKind::Move;
    bool useFrom = false;  // start from the from value, not where the target is
    float fromFloat = 0.0f, toFloat = 1.0f;
    Vector3 fromVector, toVector;
    Color fromColor = Color::white, toColor = Color::white;
    float value = 0.0f;  // the Float kind's current value
    EventList onValueChanged;

    void Fields(FieldVisitor& v) override;

protected:
    TweenHandle Build(GameObject& targetObject) override;
};

// Moves its target along waypoints (from where it stands when the tween
// starts).
class TweenPath : public TweenComponent {
    ZB_TYPE(TweenPath, TweenComponent)
public:
    std::vector<Vector3> wayPoints;
    PathType pathType = PathType::Linear;
    bool isLocal = false;

    void Fields(FieldVisitor& v) override;
    void Validate(ValidationContext& ctx) override;

protected:
    TweenHandle Build(GameObject& targetObject) override;
};

}  // namespace engine::tween
