#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {
class Camera;
}

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The names of the sorting layers, bottom first. Canvases stack by layer, then
// by order.
class SortingLayers {
public:
    // Default: "Default", "UI", "UI Pins".
    static void Set(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
    // The layer's place from the bottom; an unknown name logs once and sorts as
    // the first.
    static int ValueOf(std::string_view name);
};

// The root of an interface tree: its children are laid out in its rectangle and
// drawn in tree order. A screen canvas covers the screen (its rectangle is the
// screen divided by the scale factor); "by camera" is drawn over the scene like
// an overlay, the plane distance and camera kept for the code that reads them.
// A world canvas is placed by its transform and seen through the main camera
// (or its worldCamera). A canvas inside another draws with it, unless it
// overrides sorting: then it stacks on its own layer and order.
class Canvas : public Behaviour {
    ZB_TYPE(Canvas, Behaviour)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float planeDistance = 100.0f;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only
    float scaleFactor = 1.0f;      // without an enabled CanvasScaler
    Ref<Camera> worldCamera;

    void Fields(FieldVisitor& v) override {
        ZB_FIELD(v, renderMode);
        ZB_FIELD(v, planeDistance);
        ZB_FIELD(v, sortingLayerName);
        ZB_FIELD(v, sortingOrder);
        ZB_FIELD(v, overrideSorting);
        ZB_FIELD(v, scaleFactor);
    }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The scale in use: the scaler's when one is enabled on the root, else
    // scaleFactor.
    float EffectiveScaleFactor() const;
    // A screen canvas's rectangle size in canvas units.
    Vector2 ScreenSizeInCanvasUnits() const;
    // Canvas space (the root's rectangle, pivot at the origin) to game-screen
    // pixels, and back; false when the point cannot be mapped.
    bool CanvasToScreen(const Vector2& p, Vector2& screen) const;
    bool ScreenToCanvas(const Vector2& screen, Vector2& p) const;
    // CanvasToScreen over several points, the root, scale and camera looked up once; a point
    // that cannot be mapped keeps its canvas position.
    void CanvasToScreenOrKeep(Vector2* points, int count) const;
    // The camera a world canvas projects through.
    Camera* ProjectionCamera() const;

    // Lays out every enabled canvas now: fitters and layout groups, rectangles,
    // groups and masks. The event system and the draw list call it first; code
    // that reads a layout it has just changed calls it too.
    static void ForceUpdateCanvases();
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// Scales a screen canvas so a layout made for the reference resolution fits the
// screen: between matching the width (0) and the height (1), on a log scale.
class CanvasScaler : public Behaviour {
    ZB_TYPE(CanvasScaler, Behaviour)
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize

    void Fields(FieldVisitor& v) override {
        ZB_FIELD(v, uiScaleMode);
        ZB_FIELD(v, referenceResolution);
        ZB_FIELD(v, matchWidthOrHeight);
        ZB_FIELD(v, scaleFactor);
    }
    // 1 for a reference or screen that is not positive.
    float ComputeScale(float screenWidth, float screenHeight) const;
};

// Lets the pointer hit the graphics of its canvas (and of canvases inside it
// that do not override sorting). A canvas without one is seen but never hit.
class GraphicRaycaster : public Behaviour {
    ZB_TYPE(GraphicRaycaster, Behaviour)
public:
    bool ignoreReversedGraphics = true;
    void Fields(FieldVisitor& v) override { ZB_FIELD(v, ignoreReversedGraphics); }
};

}  // namespace engine::ui
