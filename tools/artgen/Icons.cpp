#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "tools/artgen/Models.h"

namespace artgen {

namespace {

constexpr int kIconSize = 128;
constexpr float kPi = 3.14159265f;

struct P {
    float x, y;
};

// Signed distance in pixels, negative inside.
using Shape = std::function<float(P)>;

float Circle(P p, P c, float r) { return std::hypot(p.x - c.x, p.y - c.y) - r; }

float Box(P p, P c, P half, float round) {
    const float qx = std::fabs(p.x - c.x) - half.x + round, qy = std::fabs(p.y - c.y) - half.y + round;
    return std::hypot(std::fmax(qx, 0.0f), std::fmax(qy, 0.0f)) + std::fmin(std::fmax(qx, qy), 0.0f) - round;
}

float Segment(P p, P a, P b, float r) {
    const float bx = b.x - a.x, by = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / (bx * bx + by * by), 0.0f, 1.0f);
    return std::hypot(p.x - a.x - bx * t, p.y - a.y - by * t) - r;
}

float Polygon(P p, const std::vector<P>& v) {
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::fmin(d, Segment(p, v[j], v[i], 0.0f));
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

std::vector<P> StarPoints(P c, float outer, float inner, int points, float turn) {
    std::vector<P> v;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = turn + kPi * static_cast<float>(i) / static_cast<float>(points);
        v.push_back({c.x + r * std::sin(a), c.y + r * std::cos(a)});
    }
    return v;
}

struct Rgba {
    float r, g, b, a;
};

// A square icon drawn layer over layer; y grows upwards, as the texture rows are stored.
class Icon {
public:
    Icon() : px_(kIconSize * kIconSize, Rgba{1.0f, 1.0f, 1.0f, 0.0f}) {}

    void Fill(const Shape& shape, Rgba colour) {
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x) {
                const float cover = std::clamp(0.5f - shape({x + 0.5f, y + 0.5f}), 0.0f, 1.0f) * colour.a;
                if (cover <= 0.0f) continue;
                Rgba& d = px_[static_cast<size_t>(y * kIconSize + x)];
                const float a = cover + d.a * (1.0f - cover);
                const auto mix = [&](float s, float t) { return (s * cover + t * d.a * (1.0f - cover)) / a; };
                d = {mix(colour.r, d.r), mix(colour.g, d.g), mix(colour.b, d.b), a};
            }
    }
    // The shape grown by width in a darker tone first, so the icon reads on any background.
    void Outlined(const Shape& shape, Rgba colour, Rgba outline, float width) {
        Fill([&](P p) { return shape(p) - width; }, outline);
        Fill(shape, colour);
    }
    bool Write(const std::string& path) const {
        engine::Texture2D tex(kIconSize, kIconSize, engine::Color32(255, 255, 255, 0));
        const auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x) {
                const Rgba& c = px_[static_cast<size_t>(y * kIconSize + x)];
                tex.SetPixel(x, y, engine::Color32(byte(c.r), byte(c.g), byte(c.b), byte(c.a)));
            }
        std::string error;
        if (tex.WritePng(path, error)) return true;
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }

private:
    std::vector<Rgba> px_;
};

constexpr Rgba kInk{0.12f, 0.10f, 0.14f, 1.0f};
constexpr P kMid{64.0f, 64.0f};

// White, so the image's colour shows it lit or empty.
bool Star(const std::string& path) {
    Icon icon;
    const std::vector<P> star = StarPoints(kMid, 60.0f, 25.0f, 5, 0.0f);
    icon.Fill([&](P p) { return Polygon(p, star) - 1.0f; }, {1.0f, 1.0f, 1.0f, 1.0f});
    return icon.Write(path);
}

// The boon drawer: a tied pouch with a spark above it.
bool BoonPouch(const std::string& path) {
    Icon icon;
    const auto pouch = [](P p) {
        return std::fmin(Circle(p, {64.0f, 46.0f}, 36.0f), Polygon(p, {{44, 74}, {84, 74}, {96, 100}, {32, 100}}));
    };
    icon.Outlined(pouch, {0.80f, 0.55f, 0.28f, 1.0f}, kInk, 4.0f);
    icon.Fill([](P p) { return Box(p, {64.0f, 76.0f}, {24.0f, 5.0f}, 3.0f); }, {0.55f, 0.30f, 0.15f, 1.0f});
    const std::vector<P> spark = StarPoints({64.0f, 44.0f}, 20.0f, 6.0f, 4, 0.0f);
    icon.Fill([&](P p) { return Polygon(p, spark); }, {1.0f, 0.86f, 0.30f, 1.0f});
    return icon.Write(path);
}

bool Hint(const std::string& path) {
    Icon icon;
    const auto bulb = [](P p) {
        return std::fmin(Circle(p, {64.0f, 76.0f}, 34.0f), Box(p, {64.0f, 40.0f}, {16.0f, 14.0f}, 3.0f));
    };
    icon.Outlined(bulb, {1.0f, 0.88f, 0.35f, 1.0f}, kInk, 4.0f);
    icon.Fill([](P p) { return Box(p, {64.0f, 28.0f}, {18.0f, 10.0f}, 4.0f); }, {0.55f, 0.58f, 0.64f, 1.0f});
    icon.Fill([](P p) { return Box(p, {64.0f, 33.0f}, {18.0f, 1.5f}, 0.0f); }, kInk);
    icon.Fill([](P p) { return Circle(p, {52.0f, 86.0f}, 9.0f); }, {1.0f, 1.0f, 0.92f, 1.0f});
    return icon.Write(path);
}

bool Energy(const std::string& path) {
    Icon icon;
    icon.Outlined([](P p) { return Box(p, {60.0f, 64.0f}, {42.0f, 26.0f}, 8.0f); }, {0.20f, 0.24f, 0.30f, 1.0f},
                  kInk, 4.0f);
    icon.Fill([](P p) { return Box(p, {108.0f, 64.0f}, {6.0f, 12.0f}, 3.0f); }, kInk);
    icon.Fill([](P p) { return Box(p, {52.0f, 64.0f}, {28.0f, 16.0f}, 4.0f); }, {0.36f, 0.85f, 0.40f, 1.0f});
    icon.Fill([](P p) { return std::fmin(Box(p, {60.0f, 64.0f}, {12.0f, 3.5f}, 1.0f), Box(p, {60.0f, 64.0f}, {3.5f, 12.0f}, 1.0f)); },
              {1.0f, 1.0f, 1.0f, 1.0f});
    return icon.Write(path);
}

bool Thunder(const std::string& path) {
    Icon icon;
    const std::vector<P> bolt = {{74, 120}, {30, 58}, {60, 58}, {46, 8}, {98, 74}, {66, 74}, {86, 120}};
    icon.Outlined([&](P p) { return Polygon(p, bolt); }, {1.0f, 0.84f, 0.20f, 1.0f}, kInk, 4.0f);
    return icon.Write(path);
}

// Reinforcements: two pawns side by side.
bool Helpers(const std::string& path) {
    Icon icon;
    const auto pawn = [](P at) {
        return [at](P p) {
            return std::fmin(Circle(p, {at.x, at.y + 34.0f}, 17.0f),
                             Box(p, {at.x, at.y - 8.0f}, {22.0f, 22.0f}, 12.0f));
        };
    };
    icon.Outlined(pawn({42.0f, 52.0f}), {0.55f, 0.75f, 0.95f, 1.0f}, kInk, 4.0f);
    icon.Outlined(pawn({86.0f, 46.0f}), {0.95f, 0.62f, 0.45f, 1.0f}, kInk, 4.0f);
    return icon.Write(path);
}

// The tutorial hand: a fist with the index finger pointing down. The fingertip is the middle of
// the bottom edge, where the hand's graphic has its pivot, so it touches what it points at.
bool PointingHand(const std::string& path) {
    Icon icon;
    const auto hand = [](P p) {
        const float finger = Segment(p, {64.0f, 15.0f}, {64.0f, 70.0f}, 11.0f);
        const float fist = Box(p, {76.0f, 82.0f}, {30.0f, 24.0f}, 14.0f);
        const float thumb = Segment(p, {52.0f, 72.0f}, {40.0f, 92.0f}, 9.0f);
        return std::fmin(finger, std::fmin(fist, thumb));
    };
    const Rgba skin{1.0f, 0.84f, 0.62f, 1.0f};
    icon.Outlined(hand, skin, kInk, 4.0f);
    // The curled fingers' creases, and the nail that marks the tip.
    for (const float x : {84.0f, 96.0f})
        icon.Fill([x](P p) { return Segment(p, {x, 60.0f}, {x, 74.0f}, 1.6f); }, kInk);
    icon.Fill([](P p) { return Box(p, {64.0f, 22.0f}, {6.0f, 6.0f}, 4.0f); }, {1.0f, 0.94f, 0.86f, 1.0f});
    icon.Outlined([](P p) { return Box(p, {78.0f, 114.0f}, {30.0f, 9.0f}, 3.0f); }, {0.30f, 0.52f, 0.85f, 1.0f},
                  kInk, 3.0f);
    return icon.Write(path);
}

// A padlock: a closed shackle over a keyhole body, for a level the player cannot open yet.
bool Lock(const std::string& path) {
    Icon icon;
    const auto shackle = [](P p) {
        const float ring = std::fabs(Circle(p, {64.0f, 80.0f}, 26.0f)) - 7.0f;
        return p.y < 80.0f ? std::fmin(Segment(p, {38.0f, 80.0f}, {38.0f, 60.0f}, 7.0f),
                                       Segment(p, {90.0f, 80.0f}, {90.0f, 60.0f}, 7.0f))
                           : ring;
    };
    icon.Outlined(shackle, {0.72f, 0.74f, 0.78f, 1.0f}, kInk, 4.0f);
    icon.Outlined([](P p) { return Box(p, {64.0f, 40.0f}, {40.0f, 30.0f}, 8.0f); }, {0.95f, 0.72f, 0.25f, 1.0f},
                  kInk, 4.0f);
    icon.Fill([](P p) { return std::fmin(Circle(p, {64.0f, 46.0f}, 8.0f), Box(p, {64.0f, 32.0f}, {3.5f, 10.0f}, 2.0f)); },
              kInk);
    return icon.Write(path);
}

// A green tick in a ring: a star-road prize already claimed.
bool Check(const std::string& path) {
    Icon icon;
    icon.Outlined([](P p) { return Circle(p, kMid, 52.0f); }, {0.35f, 0.72f, 0.32f, 1.0f}, kInk, 4.0f);
    icon.Fill([](P p) { return std::fmin(Segment(p, {38.0f, 66.0f}, {56.0f, 46.0f}, 9.0f),
                                         Segment(p, {56.0f, 46.0f}, {92.0f, 84.0f}, 9.0f)); },
              {1.0f, 1.0f, 1.0f, 1.0f});
    return icon.Write(path);
}

}  // namespace

bool WriteIcons(const std::string& dir) {
    return Star(dir + "/IconStar.png") && BoonPouch(dir + "/IconBoons.png") && Hint(dir + "/IconHint.png") &&
           Energy(dir + "/IconEnergy.png") && Thunder(dir + "/IconThunder.png") && Helpers(dir + "/IconHelpers.png") &&
           PointingHand(dir + "/IconHand.png") && Lock(dir + "/IconLock.png") &&
           Check(dir + "/IconCheck.png");
}

}  // namespace artgen
