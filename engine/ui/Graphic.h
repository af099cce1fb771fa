#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace engine::ui {

class Canvas;
struct UiDrawList;

// Where a graphic draws this frame: its rectangle and the map from its own
// space to the screen, with what the groups and masks above it leave.
struct DrawContext {
    Rect rect;         // element space, pivot at the origin
    Affine2 toCanvas;  // element space to root canvas space
    const Canvas* root = nullptr;
    bool projected = false;      // a world canvas: each point goes through the camera
    Affine2 toScreen;            // without projection
    float alpha = 1.0f;          // canvas groups
    const Rect* clip = nullptr;  // screen pixels

    // False when a world point falls behind the camera.
    bool Map(const Vector2& local, Vector2& screen) const;
};

// Something an interface element draws: a colour, whether it takes the pointer,
// and an optional material (a grey-scale card swaps one on: its "_Grayscale" and
// "_Brightness" reach the draw list). One graphic per object.
class Graphic : public Behaviour {
    ZB_TYPE(Graphic, Behaviour)
public:
    Color color = Color::white;
    bool raycastTarget = true;
    Ref<Material> material;

    void Fields(FieldVisitor& v) override;

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    Canvas* canvas() const;

    // The vertices of this frame into the list.
    virtual void Populate(UiDrawList& out, const DrawContext& ctx) = 0;
    // What layout groups read; negative: no preference.
    virtual float minWidth() const { return 0.0f; }
    virtual float minHeight() const { return 0.0f; }
    virtual float preferredWidth() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    // Sizes the rectangle to the preferred size.
    void SetNativeSize();
};

// A region of a texture with a nine-slice border, in texture pixels. No
// texture: plain colour.
struct Sprite {
    const Texture2D* texture = nullptr;
    Rect rect;       // pixels; an empty one is the whole texture
    Vector4 border;  // left, bottom, right, top, pixels
    std::string name;

    Rect PixelRect() const;
    Rect UvRect() const;
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // A whole texture by resource name ("Textures/Card.png"); empty when it
    // cannot be loaded.
    static Sprite FromTexture(const std::string& resourceName);
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// fillOrigin by method: Horizontal Left 0 Right 1; Vertical Bottom 0 Top 1;
// Radial90 BottomLeft 0 TopLeft 1 TopRight 2 BottomRight 3; Radial180 Bottom 0
// Left 1 Top 2 Right 3; Radial360 Bottom 0 Right 1 Top 2 Left 3.

// A sprite or a solid colour in its rectangle: simple, nine-sliced (tiled draws
// as sliced), or filled from an origin by an amount, as bars and cool-down
// dials do.
class Image : public Graphic {
    ZB_TYPE(Image, Graphic)
public:
    Sprite sprite;
    std::string spriteName;  // data: a texture resource name, loaded when first drawn
    Vector4 spriteRect;      // data: x, y, width, height in pixels (0: whole texture)
    Vector4 spriteBorder;    // data: left, bottom, right, top in pixels
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool fillCenter = true;
    bool preserveAspect = false;

    void Fields(FieldVisitor& v) override;

    void Populate(UiDrawList& out, const DrawContext& ctx) override;
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    void ResolveSprite();
    std::string resolvedName_;
};

// Clips the drawing and the pointer of everything below it to its rectangle (on
// screen, the bounds of its corners).
class RectMask2D : public Behaviour {
    ZB_TYPE(RectMask2D, Behaviour)
public:
    void Fields(FieldVisitor&) override {}
};

}  // namespace engine::ui
