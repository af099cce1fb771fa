/*
 * Collects debug shapes in one process-wide list that a renderer can read through Shapes(). Each
 * drawing call builds a Shape and passes it to Add, which applies the on/off switch, the size cap
 * and the duration check. EndFrame ages the list and removes what has run out, so the shapes must
 * be read before it: those of duration 0 are gone after the first call.
 */
#include "engine/debug/DebugDraw.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

struct DrawState {
    std::vector<DebugDraw::Shape> shapes;
    int dropped = 0;
    bool kept = true;
};

DrawState& State() {
    static DrawState state;
    return state;
}

// A NaN or negative duration would never run out; it shows for this frame only.
float SaneDuration(float duration) { return duration > 0.0f ? duration : 0.0f; }

}  // namespace

void DebugDraw::Add(Shape shape) {
    DrawState& s = State();
    if (!s.kept) return;
    // At the cap the new shape is refused and counted, and the older ones stay. Shapes refused
    // while keeping is off are not counted.
    if (s.shapes.size() >= kMaxShapes) {
        ++s.dropped;
        return;
    }
    shape.duration = SaneDuration(shape.duration);
    s.shapes.push_back(std::move(shape));
}

namespace {

DebugDraw::Shape MakeShape(DebugDraw::Kind kind, const Vector3& from, const Vector3& to, const Color& color,
                           float duration, bool depthTest) {
    DebugDraw::Shape shape;
    shape.kind = kind;
    shape.from = from;
    shape.to = to;
    shape.color = color;
    shape.duration = duration;
    shape.depthTest = depthTest;
    return shape;
}

}  // namespace

void DebugDraw::Line(const Vector3& from, const Vector3& to, const Color& color, float duration, bool depthTest) {
    Add(MakeShape(Kind::Line, from, to, color, duration, depthTest));
}

void DebugDraw::Ray(const Vector3& from, const Vector3& direction, const Color& color, float duration,
                    bool depthTest) {
    Line(from, from + direction, color, duration, depthTest);
}

// The centre goes in both end points, and the size is in radius alone.
void DebugDraw::WireSphere(const Vector3& centre, float radius, const Color& color, float duration,
                           bool depthTest) {
    Shape shape = MakeShape(Kind::Sphere, centre, centre, color, duration, depthTest);
    shape.radius = radius;
    Add(std::move(shape));
}

void DebugDraw::WireBox(const Vector3& centre, const Vector3& size, const Color& color, float duration,
                        bool depthTest) {
    // For a box, the shape's `to` holds the full size passed in, not a second corner.
    Add(MakeShape(Kind::Box, centre, size, color, duration, depthTest));
}

void DebugDraw::Text(const Vector3& position, std::string_view text, const Color& color, float duration) {
    // Add makes the same test; making it here first saves copying the text.
    if (!State().kept) return;
    Shape shape = MakeShape(Kind::Text, position, position, color, duration, false);
    shape.text = std::string(text);
    Add(std::move(shape));
}

const std::vector<DebugDraw::Shape>& DebugDraw::Shapes() { return State().shapes; }

int DebugDraw::Count(Kind kind) {
    const auto& shapes = State().shapes;
    return static_cast<int>(std::count_if(shapes.begin(), shapes.end(), [kind](const Shape& s) { return s.kind == kind; }));
}

int DebugDraw::Dropped() { return State().dropped; }

// A duration of 0.05 with steps of 0.02 falls to 0.03, 0.01, then below 0, and goes at the third
// call. A negative, NaN or infinite delta counts as 0. An infinite duration lasts until the list
// is cleared.
void DebugDraw::EndFrame(float deltaTime) {
    const float dt = std::isfinite(deltaTime) && deltaTime > 0.0f ? deltaTime : 0.0f;
    auto& shapes = State().shapes;
    for (Shape& shape : shapes) shape.duration -= dt;
    // A duration-0 shape goes even with a zero delta: it was for one frame.
    std::erase_if(shapes, [](const Shape& s) { return s.duration <= 0.0f; });
}

// Turning it off empties the list at once but leaves the dropped count, which Clear resets.
void DebugDraw::SetKept(bool kept) {
    State().kept = kept;
    if (!kept) State().shapes.clear();
}

void DebugDraw::Clear() {
    State().shapes.clear();
    State().dropped = 0;
}

}  // namespace engine
