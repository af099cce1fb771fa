#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// Headless debug drawing: shapes are recorded, not rendered, so tools and tests can
// read what was asked for. The frame loop (or a test) calls EndFrame to age them.
class DebugDraw {
public:
    enum class Kind { Line, Sphere, Box, Text };

    struct Shape {
        Kind kind = Kind::Line;
        // Line: from, to. Sphere: centre and radius. Box: centre and full size. Text: position.
        Vector3 from;
        Vector3 to;
        float radius = 0.0f;
        std::string text;
        Color color = Color::white;
        // Seconds still to show; 0 means this frame only.
        float duration = 0.0f;
        bool depthTest = true;
    };

    // Bounds the list when nothing ages it (a headless run with no frame loop).
    static constexpr std::size_t kMaxShapes = 65536;

    static void Line(const Vector3& from, const Vector3& to, const Color& color = Color::white,
                     float duration = 0.0f, bool depthTest = true);
    static void Ray(const Vector3& from, const Vector3& direction, const Color& color = Color::white,
                    float duration = 0.0f, bool depthTest = true);
    static void WireSphere(const Vector3& centre, float radius, const Color& color = Color::white,
                           float duration = 0.0f, bool depthTest = true);
    static void WireBox(const Vector3& centre, const Vector3& size, const Color& color = Color::white,
                        float duration = 0.0f, bool depthTest = true);
    static void Text(const Vector3& position, std::string_view text, const Color& color = Color::white,
                     float duration = 0.0f);

    // Everything recorded and not yet expired, in the order it was drawn.
    static const std::vector<Shape>& Shapes();
    static int Count(Kind kind);
    // Shapes refused because the list was full, since the last Clear.
    static int Dropped();

    // Ends a frame: every shape loses deltaTime and those with no time left go, so a
    // duration-0 shape is seen by exactly one frame. Negative or NaN deltas count as 0.
    static void EndFrame(float deltaTime);
    static void Clear();
    // Off, shapes are dropped as they are drawn: a run that shows nothing keeps none
    // (Application::Begin, until its End).
    static void SetKept(bool kept);

private:
    static void Add(Shape shape);
};

}  // namespace engine
