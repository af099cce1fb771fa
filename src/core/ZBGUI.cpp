/*
 * Small helpers for debug panels and world markers, layered over the engine's immediate-mode GUI
 * and line drawing.
 */
#include "core/ZBGUI.h"

#include <cstdio>

#include "engine/debug/DebugDraw.h"
#include "engine/debug/DebugGui.h"

using engine::DebugGui;

// Four significant digits, with an exponent for large values: 0.5 gives "0.5" and 123456 gives
// "1.235E+05".
std::string ZBGUI::G4(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4G", static_cast<double>(value));
    return buf;
}

void ZBGUI::Label(std::string_view label) {
    DebugGui::Label(label);
    hovered = false;
}

bool ZBGUI::Button(std::string_view label) {
    const bool pressed = DebugGui::Button(label);
    hovered = false;
    return pressed;
}

void ZBGUI::Value(std::string_view name, const engine::Vector3& val) {
    // The GUI colour is shared state, so it is saved here and put back after the three tinted
    // components.
    const engine::Color before = DebugGui::GetColor();
    DebugGui::BeginHorizontal();
    DebugGui::Label(name);
    DebugGui::SetColor(red);
    DebugGui::Label(G4(val.x));
    DebugGui::SetColor(green);
    DebugGui::Label(G4(val.y));
    DebugGui::SetColor(blue);
    DebugGui::Label(G4(val.z));
    DebugGui::SetColor(before);
    DebugGui::EndHorizontal();
}

void ZBGUI::Beacon(const engine::Vector3& position) {
    DrawLine(position, position + engine::Vector3(0.0f, 2.0f, 0.0f), engine::Color::red);
}

void ZBGUI::DrawLine(const engine::Vector3& pointA, const engine::Vector3& pointB, const engine::Color& color) {
    // Without a depth test the line shows through geometry in front of it.
    engine::DebugDraw::Line(pointA, pointB, color, 0.0f, false);
}
