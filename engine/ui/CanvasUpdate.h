#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;

// One element as the last canvas update left it. Pointers are good until the
// scene changes; readers use them at once, right after the update.
struct UiNode {
    GameObject* go = nullptr;
    RectTransform* rt = nullptr;
    Graphic* graphic = nullptr;
    Rect rect;             // element space
    Affine2 toCanvas;      // element space to root canvas space
    Vector2 corners[4];    // screen pixels: bottom-left, top-left, top-right,
                           // bottom-right
    bool onScreen = true;  // false: a world point behind the camera
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // screen pixels
};

// What one sorting canvas draws: a root canvas, or a nested one that overrides
// sorting.
struct UiBatch {
    Canvas* canvas = nullptr;
    Canvas* root = nullptr;
    bool overlay = true;     // screen canvases draw over world ones
    bool projected = false;  // world canvas
    bool raycast = false;    // has an enabled GraphicRaycaster
    int layer = 0;
    int order = 0;
    Affine2 canvasToScreen;  // without projection
    std::vector<UiNode> nodes;
};

// Lays out every canvas and records its elements, in draw order.
class CanvasUpdate {
public:
    static void Run();
    // The enabled root canvases of the live scenes, in scene order.
    static void RootCanvases(std::vector<Canvas*>& out);
    // The batches of the last run, bottom first.
    static const std::vector<UiBatch*>& Batches();
    // The node of an object in the last run, or null.
    static const UiNode* Find(const GameObject* go);
    // Fits and arranges a subtree (layout groups and fitters) without recording
    // it.
    static void LayoutSubtree(RectTransform& rt);
    // Takes a move of the object's Transform made by code into the anchored
    // position.
    static void AdoptTransformMove(RectTransform& rt);
    // Places the Transform where the layout puts the pivot.
    static void WriteLocalPosition(RectTransform& rt, const Vector2& pos);
    // Forgets such a move (a layout group places the element).
    static void DropTransformMove(RectTransform& rt);
};

// Whether a screen point is inside a node's quad and its clip.
bool NodeContains(const UiNode& node, const Vector2& screenPx);

}  // namespace engine::ui
