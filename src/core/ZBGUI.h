#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

// Drawing and labelling helpers of the pawn and AI debug views, on the developer GUI and the
// debug lines. They only draw: nothing here reads or writes the simulation.
class ZBGUI {
public:
    static constexpr engine::Color red{1.0f, 0.5f, 0.5f, 1.0f};
    static constexpr engine::Color green{0.5f, 1.0f, 0.5f, 1.0f};
    static constexpr engine::Color blue{0.5f, 0.5f, 1.0f, 1.0f};

    // Whether the last label or button drawn was under the pointer (its tooltip is the current
    // one). The recording GUI has no pointer: false there.
    static inline bool hovered = false;

    static void Label(std::string_view label);
    static bool Button(std::string_view label);
    // One row: the name, then x, y and z in four significant digits, tinted red, green, blue.
    static void Value(std::string_view name, const engine::Vector3& val);
    // A mark two units high over a point, in pure red.
    static void Beacon(const engine::Vector3& position);
    // One world-space line for this frame, drawn over the scene.
    static void DrawLine(const engine::Vector3& pointA, const engine::Vector3& pointB, const engine::Color& color);

    // The "G4" form: four significant digits, no trailing zeros.
    static std::string G4(float value);
};
