#pragma once

#include <array>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

// Debug lines, rays and wire spheres. Outside the fixed step a shape is drawn at once for
// one frame. Inside it (batching) the shape goes into a fixed pool with a lifetime in
// simulation seconds, and BatchDraw shows it every frame until it expires, so shapes drawn
// by the simulation stay visible however many frames pass between steps.
class ZBDraw {
public:
    static constexpr int kPoolSize = 200;

    struct LineDrawData {
        engine::Vector3 from;
        engine::Vector3 to;
        engine::Color color = engine::Color::white;
        float lifetime = -1.0f;  // simulation seconds left; negative once expired
        bool depthTest = true;
        void Draw() const;
    };

    struct SphereDrawData {
        static constexpr int SPHERE_VERTICES = 16;
        static constexpr float EDGES_ANGLES = 0.3926991f;  // pi / 8

        engine::Vector3 position;
        float radius = 0.0f;
        engine::Color color = engine::Color::white;
        float lifetime = -1.0f;
        bool depthTest = true;
        // Three 16-segment circles (x-y, y-z, x-z planes), with the engine's default depth test.
        void Draw() const;
    };

    // Fixed slots with a stack of freed ones: allocated once, so drawing inside the step
    // allocates nothing.
    template <class T, int N> struct ShapePool {
        std::array<T, N> shapes{};
        int numShapes = 0;  // slots ever used
        std::array<int, N> freeIndices{};
        int numFreeIndices = 0;
        int dropped = 0;  // shapes refused because every slot was alive

        // A freed slot, else the next never-used one; null when all N are alive.
        T* GetFreeShape() {
            if (numFreeIndices > 0) return &shapes[static_cast<size_t>(freeIndices[static_cast<size_t>(--numFreeIndices)])];
            if (numShapes < N) return &shapes[static_cast<size_t>(numShapes++)];
            ++dropped;
            return nullptr;
        }
        void Tick(float deltaTime) {
            for (int i = 0; i < numShapes; ++i) {
                T& shape = shapes[static_cast<size_t>(i)];
                if (shape.lifetime < 0.0f) continue;
                shape.lifetime -= deltaTime;
                if (shape.lifetime < 0.0f) freeIndices[static_cast<size_t>(numFreeIndices++)] = i;
            }
        }
        void DrawAlive() const {
            for (int i = 0; i < numShapes; ++i)
                if (shapes[static_cast<size_t>(i)].lifetime >= 0.0f) shapes[static_cast<size_t>(i)].Draw();
        }
        int Alive() const { return numShapes - numFreeIndices; }
    };

    // Defined after the class: the records must be complete first.
    static ShapePool<LineDrawData, kPoolSize> lines;
    static ShapePool<SphereDrawData, kPoolSize> spheres;
    static LineDrawData lastLine;
    // Used by WorldToScreen; whoever owns the camera fills it.
    static inline engine::Matrix4x4 viewMatrix = engine::Matrix4x4::identity;
    static inline engine::Color color = engine::Color::white;
    static inline bool useDepthTest = true;
    // True only inside the level's fixed step.
    static inline bool batching = false;

    static void Line(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color,
                     float lifetime, bool depthTest);
    static void Line(const engine::Vector3& from, const engine::Vector3& to) {
        Line(from, to, color, 0.0f, useDepthTest);
    }
    static void Ray(const engine::Vector3& from, const engine::Vector3& direction) {
        Line(from, from + direction, color, 0.0f, useDepthTest);
    }
    static void Ray(const engine::Vector3& from, const engine::Vector3& direction, const engine::Color& rayColor) {
        Line(from, from + direction, rayColor, 0.0f, useDepthTest);
    }
    static void Sphere(const engine::Vector3& position, float radius, const engine::Color& color, float lifetime,
                       bool depthTest);

    static LineDrawData* GetFreeLine() { return lines.GetFreeShape(); }

    // Ages every pooled shape by one step; the fixed step calls it before it starts batching.
    static void TickLines(float deltaTime);
    // Draws every pooled shape still alive; once per frame.
    static void BatchDraw();

    // viewMatrix applied to a point, with the homogeneous divide.
    static engine::Vector3 WorldToScreen(const engine::Vector3& world) { return viewMatrix.MultiplyPoint(world); }

    // Back to the start state (tests; a new run).
    static void Reset();
};

inline ZBDraw::ShapePool<ZBDraw::LineDrawData, ZBDraw::kPoolSize> ZBDraw::lines;
inline ZBDraw::ShapePool<ZBDraw::SphereDrawData, ZBDraw::kPoolSize> ZBDraw::spheres;
inline ZBDraw::LineDrawData ZBDraw::lastLine;
