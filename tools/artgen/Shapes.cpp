/*
 * Builds low-poly shapes by appending vertices and indices to a Primitive. Most facets end up in
 * AddQuad or AddTriangle, which give each corner its own vertex and one flat normal; the disc
 * instead writes vertices that its triangles share. Indices count on from the vertices already
 * there, so several shapes can pile up in one Primitive. A caller that notes vertices.size()
 * before a shape can pass it to Place afterwards to move just that shape. WriteFile stands apart
 * and puts finished text on disk.
 */
#include "tools/artgen/Shapes.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace artgen {
namespace {

constexpr float kPi = 3.14159265358979f;

// Takes a fraction off each colour channel and keeps alpha: by = 0.25 turns 0.8 into 0.6.
Color Darker(const Color& c, float by) { return {c.r * (1.0f - by), c.g * (1.0f - by), c.b * (1.0f - by), c.a}; }

// Facets of a closed solid: the corners are reordered so the face's normal points away from inside.
void OutQuad(Primitive& p, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
             const Vector3& inside, const Color& color) {
    // Only the sign of the dot product counts, so n stays unnormalised. In a convex solid any
    // interior point will do as inside. The other order, a-d-c-b, still runs round the edge;
    // swapping two neighbours would make the quad cross itself.
    const Vector3 n = Vector3::Cross(b - a, c - a);
    if (Vector3::Dot(n, (a + b + c + d) * 0.25f - inside) >= 0.0f)
        AddQuad(p, a, b, c, d, color);
    else
        AddQuad(p, a, d, c, b, color);
}

void OutTriangle(Primitive& p, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& inside,
                 const Color& color) {
    const Vector3 n = Vector3::Cross(b - a, c - a);
    if (Vector3::Dot(n, (a + b + c) * (1.0f / 3.0f) - inside) >= 0.0f)
        AddTriangle(p, a, b, c, color);
    else
        AddTriangle(p, a, c, b, color);
}

// Angles run from +x towards +z: a quarter turn with radius 2 gives (0, y, 2).
Vector3 Round(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// i may equal segments, which gives the full turn, so callers that make fresh vertices pass i + 1
// without wrapping it.
float Turn(int i, int segments) { return 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments); }

}  // namespace

// The normal comes from a, b and c alone, so those three must not lie on one line and d must lie
// in their plane. The order of the corners decides which way the face points.
void AddQuad(Primitive& p, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& ca,
             const Color& cb, const Color& cc, const Color& cd) {
    const Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
    // Read before the corners are pushed. With 8 vertices already there the triangles are 8-9-10
    // and 8-10-11, sharing the diagonal a-c.
    const uint32_t base = static_cast<uint32_t>(p.vertices.size());
    const Vector3 corners[4] = {a, b, c, d};
    const Color colors[4] = {ca, cb, cc, cd};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        Vertex v;
        v.position = corners[i];
        v.normal = normal;
        v.uv = uvs[i];
        v.color = colors[i];
        p.vertices.push_back(v);
    }
    p.indices.insert(p.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddTriangle(Primitive& p, const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) {
    const Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
    const uint32_t base = static_cast<uint32_t>(p.vertices.size());
    const Vector3 corners[3] = {a, b, c};
    const Vector2 uvs[3] = {{0, 0}, {1, 0}, {1, 1}};
    for (int i = 0; i < 3; ++i) {
        Vertex v;
        v.position = corners[i];
        v.normal = normal;
        v.uv = uvs[i];
        v.color = color;
        p.vertices.push_back(v);
    }
    p.indices.insert(p.indices.end(), {base, base + 1, base + 2});
}

namespace {

// lo must be below hi on each axis: the corner orders are fixed, and swapping one axis would turn
// the faces inward. Sides blend from the darkened colour at y0 to the full one at y1.
void Box(Primitive& p, const Vector3& lo, const Vector3& hi, const Color& color, const Weigher& weigh, float shade,
         unsigned faces) {
    const size_t first = p.vertices.size();
    const Color top = color, bottom = Darker(color, shade);
    const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
    // Corners in the order that makes Cross(b - a, c - a) point out of the box.
    if (faces & kTop) AddQuad(p, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, top);        // +y
    if (faces & kBottom) AddQuad(p, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, bottom);  // -y
    if (faces & kFront)
        AddQuad(p, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, bottom, bottom, top, top);  // +z
    if (faces & kBack)
        AddQuad(p, {x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, bottom, bottom, top, top);  // -z
    if (faces & kRight)
        AddQuad(p, {x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, bottom, bottom, top, top);  // +x
    if (faces & kLeft)
        AddQuad(p, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, bottom, bottom, top, top);  // -x
    // Runs once the faces are in, from first on, so weigh sees finished vertices and those of
    // earlier shapes keep their bones. An empty function tests false and is skipped.
    if (weigh)
        for (size_t i = first; i < p.vertices.size(); ++i) weigh(p.vertices[i]);
}

}  // namespace

void AddBox(Primitive& p, const Vector3& lo, const Vector3& hi, const Color& color, const Weigher& weigh, float shade,
            unsigned faces) {
    Box(p, lo, hi, color, weigh, shade, faces);
}

void AddOpenBox(Primitive& p, const Vector3& lo, const Vector3& hi, const Color& color, const Weigher& weigh,
                float shade) {
    Box(p, lo, hi, color, weigh, shade, kAllFaces & ~kBottom);
}

// Each segment adds three quads, 12 vertices, and no underside. Nothing reorders the corners here,
// so inner must be below outer and y0 below y1 for the faces to point out.
void AddRing(Primitive& p, float inner, float outer, float y0, float y1, int segments, const Color& color) {
    const Color low = Darker(color, 0.25f);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector3 d0(std::cos(a0), 0.0f, std::sin(a0)), d1(std::cos(a1), 0.0f, std::sin(a1));
        const Vector3 up(0.0f, y1, 0.0f), down(0.0f, y0, 0.0f);
        AddQuad(p, d0 * inner + up, d1 * inner + up, d1 * outer + up, d0 * outer + up, color);  // top
        AddQuad(p, d0 * outer + down, d0 * outer + up, d1 * outer + up, d1 * outer + down, low, color, color,
                low);  // outside
        AddQuad(p, d1 * inner + down, d1 * inner + up, d0 * inner + up, d0 * inner + down, low, color, color,
                low);  // inside
    }
}

void AddDisc(Primitive& p, float radius, float y, int segments, const Color& centre, const Color& rim) {
    const uint32_t base = static_cast<uint32_t>(p.vertices.size());
    Vertex c;
    c.position = Vector3(0.0f, y, 0.0f);
    c.normal = Vector3::up;
    c.uv = Vector2(0.5f, 0.5f);
    c.color = centre;
    p.vertices.push_back(c);
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vertex v;
        v.position = Vector3(std::cos(a) * radius, y, std::sin(a) * radius);
        v.normal = Vector3::up;
        v.uv = Vector2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
        v.color = rim;
        p.vertices.push_back(v);
    }
    // Rim vertices are shared, so the last triangle must wrap to the first one: with 24 segments,
    // i = 23 gives (23 + 1) % 24 = 0, which is base + 1.
    for (int i = 0; i < segments; ++i)
        p.indices.insert(p.indices.end(), {base, base + 1 + static_cast<uint32_t>(i),
                                           base + 1 + static_cast<uint32_t>((i + 1) % segments)});
}

// Needs at least two rings, since the shading divides by rings - 1. With 4 rings the darkening
// goes 0, 0.083, 0.167, 0.25.
void AddSphere(Primitive& p, const Vector3& centre, const Vector3& radii, int segments, int rings, const Color& color) {
    // A point on the unit sphere, stretched by radii: ring 0 is the top pole and ring == rings the
    // bottom one.
    auto at = [&](int ring, int seg) {
        const float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        const Vector3 unit = Round(Turn(seg, segments), std::sin(polar), std::cos(polar));
        return centre + Vector3::Scale(unit, radii);
    };
    for (int r = 0; r < rings; ++r) {
        // Top rings full colour, the bottom ones shaded down to a quarter darker.
        const Color c = Darker(color, 0.25f * static_cast<float>(r) / static_cast<float>(rings - 1));
        for (int s = 0; s < segments; ++s) {
            const Vector3 a = at(r, s), b = at(r, s + 1), cc = at(r + 1, s + 1), d = at(r + 1, s);
            // At the top pole a and b are the same point, so a quad would have no normal; at the
            // bottom cc and d meet. Both end rings therefore take one triangle per segment.
            if (r == 0)
                OutTriangle(p, a, cc, d, centre, c);
            else if (r == rings - 1)
                OutTriangle(p, a, b, d, centre, c);
            else
                OutQuad(p, a, b, cc, d, centre, c);
        }
    }
}

void AddCylinder(Primitive& p, float radius, float y0, float y1, int segments, const Color& color) {
    const Vector3 inside(0.0f, 0.5f * (y0 + y1), 0.0f);
    const Color low = Darker(color, 0.25f);
    for (int s = 0; s < segments; ++s) {
        const float a0 = Turn(s, segments), a1 = Turn(s + 1, segments);
        const Vector3 b0 = Round(a0, radius, y0), b1 = Round(a1, radius, y0);
        const Vector3 t0 = Round(a0, radius, y1), t1 = Round(a1, radius, y1);
        const Vector3 n = Vector3::Cross(b1 - b0, t1 - b0);
        // Done by hand because OutQuad takes a single colour, and here low and color must stay
        // with their own corners when the order changes. With y1 above y0 the first order faces
        // the axis, so the second is used.
        if (Vector3::Dot(n, b0 - inside) >= 0.0f)
            AddQuad(p, b0, b1, t1, t0, low, low, color, color);
        else
            AddQuad(p, b0, t0, t1, b1, low, color, color, low);
        OutTriangle(p, Vector3(0.0f, y1, 0.0f), t0, t1, inside, color);
        OutTriangle(p, Vector3(0.0f, y0, 0.0f), b0, b1, inside, low);
    }
}

void AddCone(Primitive& p, float radius, float y0, float y1, int segments, const Color& color) {
    // Inside sits a quarter of the way up, off the base plane: on that plane the test for the base
    // facets would give 0 and not tell up from down.
    const Vector3 inside(0.0f, y0 + 0.25f * (y1 - y0), 0.0f), tip(0.0f, y1, 0.0f);
    for (int s = 0; s < segments; ++s) {
        const Vector3 b0 = Round(Turn(s, segments), radius, y0), b1 = Round(Turn(s + 1, segments), radius, y0);
        OutTriangle(p, tip, b0, b1, inside, color);
        OutTriangle(p, Vector3(0.0f, y0, 0.0f), b0, b1, inside, Darker(color, 0.25f));
    }
}

// Scales about the origin, then turns, then moves, so build the shape round the origin first. No
// component of scale may be 0, as its inverse is needed.
void Place(Primitive& p, size_t first, const Quaternion& turn, const Vector3& at, const Vector3& scale) {
    const Vector3 inverse(1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z);
    for (size_t i = first; i < p.vertices.size(); ++i) {
        p.vertices[i].position = turn * Vector3::Scale(p.vertices[i].position, scale) + at;
        // Normals take the inverse scale to stay square to a stretched surface. With scale (2, 1,
        // 1) a slope along (1, -1, 0) becomes (2, -1, 0); its normal (1, 1, 0) becomes (0.5, 1,
        // 0), and their dot product is still 0.
        p.vertices[i].normal = (turn * Vector3::Scale(p.vertices[i].normal, inverse)).normalized();
    }
}

bool WriteFile(const std::string& path, const std::string& text) {
    // Binary keeps line ends as they are on each platform. An existing file is replaced, but a
    // missing folder is not created; that failed open also shows in the test below.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        std::fprintf(stderr, "zb-artgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace artgen
