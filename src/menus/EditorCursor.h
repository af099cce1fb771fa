#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

// Hands out the rectangles of an editor panel line by line: a line's parts are fractions of the
// view's width, after the indent (xOffset, also a fraction).
class EditorCursor {
public:
    float x = 0.0f;
    float y = 0.0f;
    float viewWidth = 0.0f;
    float lineHeight = 0.0f;
    float totalHeight = 0.0f;
    float xOffset = 0.0f;

    EditorCursor(float x_, float y_, float viewWidth_, float lineHeight_)
        : x(x_), y(y_), viewWidth(viewWidth_), lineHeight(lineHeight_), totalHeight(lineHeight_) {}

    void AddXOffset(float amount) { xOffset += amount; }
    engine::Rect Line(float startRelative = 0.0f, float endRelative = 1.0f) const {
        const float start = xOffset + startRelative;
        return {x + viewWidth * start, y, viewWidth * (endRelative - start), lineHeight};
    }
    // From startPixels in, ending endPixels short of the view's width.
    engine::Rect LinePixels(float startPixels, float endPixels) const {
        return {x + startPixels, y, viewWidth - endPixels, lineHeight};
    }
    engine::Rect NewLine(float startRelative = 0.0f, float endRelative = 1.0f) {
        y += lineHeight;
        totalHeight += lineHeight;
        return Line(startRelative, endRelative);
    }
    void Space(float height) {
        y += height;
        totalHeight += height;
    }
    float GetHeight() const { return totalHeight; }
};

// The draw list editor code draws its lines into; this build has no editor overlay, so it draws
// nothing.
class ImDrawListPtr {
public:
    template <class... Args> void AddLine(Args&&...) {}
    void AddLine(const engine::Vector2&, const engine::Vector2&, const engine::Color&) {}
};
