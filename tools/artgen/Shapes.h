#pragma once

#include <functional>
#include <string>

#include "tools/artgen/GltfWriter.h"

namespace artgen {

// A quad a-b-c-d (in order round its edge) with one flat normal; colour per corner.
void AddQuad(Primitive& p, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& ca,
             const Color& cb, const Color& cc, const Color& cd);
inline void AddQuad(Primitive& p, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                    const Color& color) {
    AddQuad(p, a, b, c, d, color, color, color, color);
}
void AddTriangle(Primitive& p, const Vector3& a, const Vector3& b, const Vector3& c, const Color& color);

// A box with flat faces; shade darkens its lower vertices a little so shapes read from above.
// weigh, when given, sets the bones of each vertex added.
using Weigher = std::function<void(Vertex&)>;
// faces picks the sides built: a side that lies inside or against another solid of the same
// part is never seen, and each costs the renderer four vertices.
enum BoxFace : unsigned { kTop = 1, kBottom = 2, kFront = 4, kBack = 8, kRight = 16, kLeft = 32, kAllFaces = 63 };
void AddBox(Primitive& p, const Vector3& lo, const Vector3& hi, const Color& color, const Weigher& weigh = nullptr,
            float shade = 0.0f, unsigned faces = kAllFaces);
// The same box without its underside, for far details the camera only ever sees from above.
void AddOpenBox(Primitive& p, const Vector3& lo, const Vector3& hi, const Color& color, const Weigher& weigh = nullptr,
                float shade = 0.0f);

// A flat ring (annulus) wall of segments between two radii, from y0 to y1, closed on top.
void AddRing(Primitive& p, float inner, float outer, float y0, float y1, int segments, const Color& color);
// A disc at height y facing up.
void AddDisc(Primitive& p, float radius, float y, int segments, const Color& centre, const Color& rim);

// Solids of flat facets (the low-poly look); lower facets a little darker so they read from above.
// An ellipsoid round centre with the given radii along x, y and z.
void AddSphere(Primitive& p, const Vector3& centre, const Vector3& radii, int segments, int rings, const Color& color);
// An upright cylinder round the y axis from y0 to y1, capped at both ends.
void AddCylinder(Primitive& p, float radius, float y0, float y1, int segments, const Color& color);
// An upright cone from a base of radius at y0 to its tip at y1, its base closed.
void AddCone(Primitive& p, float radius, float y0, float y1, int segments, const Color& color);
// Scales, turns and moves the vertices added since first (positions and normals).
void Place(Primitive& p, size_t first, const Quaternion& turn, const Vector3& at, const Vector3& scale = Vector3::one);

// Writes text to a file; false (and a message on stderr) when it cannot.
bool WriteFile(const std::string& path, const std::string& text);

}  // namespace artgen
