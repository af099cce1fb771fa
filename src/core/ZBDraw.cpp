/*
 * Sends debug lines and wire spheres to the engine, either at once or through the fixed pools. The
 * batching flag makes the choice: when set, a shape is only stored, TickLines ages it and
 * BatchDraw submits it each frame; when clear, it is drawn immediately and takes no slot.
 */
#include "core/ZBDraw.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/debug/DebugDraw.h"

namespace {

bool HasNaN(const engine::Vector3& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

// A negative lifetime would hold its slot forever without ever being drawn, and NaN never
// counts down: both mean "until the next step", like 0.
float PooledLifetime(float lifetime) { return lifetime > 0.0f ? lifetime : 0.0f; }

// Shared scratch for the sphere's circle points, so drawing allocates nothing.
float adjacents[ZBDraw::SphereDrawData::SPHERE_VERTICES];
float opposites[ZBDraw::SphereDrawData::SPHERE_VERTICES];

}  // namespace

// The engine gets a duration of 0 because a pooled line is submitted again every frame; its own
// lifetime decides when that stops.
void ZBDraw::LineDrawData::Draw() const { engine::DebugDraw::Line(from, to, color, 0.0f, depthTest); }

void ZBDraw::SphereDrawData::Draw() const {
    constexpr int n = SPHERE_VERTICES;
    // Sixteen steps of pi / 8 make a full turn; at i = 4 the angle is pi / 2, so the pair is about
    // (0, radius).
    for (int i = 0; i < n; ++i) {
        const float angle = static_cast<float>(i) * EDGES_ANGLES;
        adjacents[i] = radius * std::cos(angle);
        opposites[i] = radius * std::sin(angle);
    }
    const float x = position.x, y = position.y, z = position.z;
    for (int k = 0; k < n; ++k) {
        // The wrap closes each circle: after k = 15 comes m = 0.
        const int m = (k + 1) % n;
        const float ak = adjacents[k], ok = opposites[k], am = adjacents[m], om = opposites[m];
        engine::DebugDraw::Line({x + ak, y + ok, z}, {x + am, y + om, z}, color);
        engine::DebugDraw::Line({x, y + ak, z + ok}, {x, y + am, z + om}, color);
        engine::DebugDraw::Line({x + ak, y, z + ok}, {x + am, y, z + om}, color);
    }
}

void ZBDraw::Line(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& lineColor,
                  float lifetime, bool depthTest) {
    if (HasNaN(from) || HasNaN(to)) engine::Log::Error("trying to draw line with NaN point");
    if (batching) {
        LineDrawData* slot = GetFreeLine();
        if (!slot) return;  // pool full: counted in lines.dropped
        *slot = {from, to, lineColor, PooledLifetime(lifetime), depthTest};
        return;
    }
    lastLine = {from, to, lineColor, lifetime, depthTest};
    lastLine.Draw();
}

void ZBDraw::Sphere(const engine::Vector3& position, float radius, const engine::Color& sphereColor, float lifetime,
                    bool depthTest) {
    if (batching) {
        SphereDrawData* slot = spheres.GetFreeShape();
        if (!slot) return;  // pool full: counted in spheres.dropped
        *slot = {position, radius, sphereColor, PooledLifetime(lifetime), depthTest};
        return;
    }
    const SphereDrawData once{position, radius, sphereColor, lifetime, depthTest};
    once.Draw();
}

// With steps of 0.02, a lifetime of 0.05 goes to 0.03, 0.01 and then below zero, freeing the slot
// on the third call. A lifetime of 0 ends on the first.
void ZBDraw::TickLines(float deltaTime) {
    lines.Tick(deltaTime);
    spheres.Tick(deltaTime);
}

void ZBDraw::BatchDraw() {
    lines.DrawAlive();
    spheres.DrawAlive();
}

// Assigning empty pools also clears their free stacks and dropped counts.
void ZBDraw::Reset() {
    lines = {};
    spheres = {};
    lastLine = {};
    viewMatrix = engine::Matrix4x4::identity;
    color = engine::Color::white;
    useDepthTest = true;
    batching = false;
}
