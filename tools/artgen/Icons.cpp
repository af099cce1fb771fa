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

// The interface's spark: a four-pointed glint in a soft halo, white so each cue tints it.
bool Spark(const std::string& path) {
    Icon icon;
    icon.Fill([](P p) { return Circle(p, kMid, 30.0f); }, {1.0f, 1.0f, 1.0f, 0.25f});
    icon.Fill([](P p) { return Circle(p, kMid, 18.0f); }, {1.0f, 1.0f, 1.0f, 0.45f});
    const std::vector<P> glint = StarPoints(kMid, 62.0f, 10.0f, 4, 0.0f);
    icon.Fill([&](P p) { return Polygon(p, glint); }, {1.0f, 1.0f, 1.0f, 1.0f});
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

// The settings button: a toothed wheel with a hole.
bool Gear(const std::string& path) {
    Icon icon;
    const auto wheel = [](P p) {
        float d = Circle(p, kMid, 38.0f);
        for (int i = 0; i < 8; ++i) {
            const float a = kPi * static_cast<float>(i) / 4.0f;
            const P tip{kMid.x + 44.0f * std::sin(a), kMid.y + 44.0f * std::cos(a)};
            d = std::fmin(d, Segment(p, kMid, tip, 10.0f));
        }
        return std::fmax(d, -Circle(p, kMid, 15.0f));
    };
    icon.Outlined(wheel, {0.86f, 0.88f, 0.92f, 1.0f}, kInk, 4.0f);
    return icon.Write(path);
}

// Music: two joined notes.
bool Music(const std::string& path) {
    Icon icon;
    const auto notes = [](P p) {
        float d = std::fmin(Circle(p, {40.0f, 34.0f}, 16.0f), Circle(p, {92.0f, 44.0f}, 16.0f));
        d = std::fmin(d, Segment(p, {54.0f, 36.0f}, {54.0f, 104.0f}, 5.0f));
        d = std::fmin(d, Segment(p, {106.0f, 46.0f}, {106.0f, 114.0f}, 5.0f));
        return std::fmin(d, Polygon(p, {{49, 96}, {111, 106}, {111, 122}, {49, 112}}));
    };
    icon.Outlined(notes, {0.55f, 0.85f, 1.0f, 1.0f}, kInk, 4.0f);
    return icon.Write(path);
}

// Sound effects: a speaker with two waves.
bool Sound(const std::string& path) {
    Icon icon;
    const auto speaker = [](P p) { return Polygon(p, {{14, 48}, {40, 48}, {70, 20}, {70, 108}, {40, 80}, {14, 80}}); };
    icon.Outlined(speaker, {0.55f, 0.85f, 1.0f, 1.0f}, kInk, 4.0f);
    for (const float r : {24.0f, 42.0f}) {
        const auto wave = [r](P p) {
            const float ring = std::fabs(Circle(p, {70.0f, 64.0f}, r)) - 4.0f;
            return p.x > 76.0f ? ring : 1e9f;
        };
        icon.Outlined(wave, {0.55f, 0.85f, 1.0f, 1.0f}, kInk, 3.0f);
    }
    return icon.Write(path);
}

// Language: a globe with its meridian and parallels.
bool Globe(const std::string& path) {
    Icon icon;
    icon.Outlined([](P p) { return Circle(p, kMid, 50.0f); }, {0.40f, 0.70f, 0.95f, 1.0f}, kInk, 4.0f);
    const Rgba line{0.12f, 0.30f, 0.55f, 1.0f};
    icon.Fill([](P p) {
        const float dx = (p.x - kMid.x) / 22.0f, dy = (p.y - kMid.y) / 50.0f;
        return std::fabs(std::sqrt(dx * dx + dy * dy) - 1.0f) * 22.0f - 2.5f;
    }, line);
    icon.Fill([](P p) { return std::fmax(Segment(p, {14.0f, 64.0f}, {114.0f, 64.0f}, 2.5f), Circle(p, kMid, 50.0f)); },
              line);
    for (const float y : {40.0f, 88.0f})
        icon.Fill([y](P p) { return std::fmax(Segment(p, {10.0f, y}, {118.0f, y}, 2.5f), Circle(p, kMid, 50.0f)); },
                  line);
    return icon.Write(path);
}

// ---- Spell icons: a white glyph with a dark outline, to sit on the spell's own colour ----

constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};

bool SpellIcon(const std::string& path, const Shape& glyph) {
    Icon icon;
    icon.Outlined(glyph, kWhite, kInk, 5.0f);
    return icon.Write(path);
}

float Union(float a, float b) { return std::fmin(a, b); }
float Cut(float a, float b) { return std::fmax(a, -b); }

// A bomb with its fuse.
float BombGlyph(P p) {
    return Union(Circle(p, {58.0f, 54.0f}, 34.0f),
                 Union(Box(p, {80.0f, 88.0f}, {9.0f, 9.0f}, 2.0f), Segment(p, {86.0f, 96.0f}, {100.0f, 112.0f}, 4.0f)));
}
// Three planks over a gap.
float BridgeGlyph(P p) {
    float d = Segment(p, {16.0f, 58.0f}, {112.0f, 58.0f}, 5.0f);
    for (const float x : {34.0f, 64.0f, 94.0f}) d = Union(d, Box(p, {x, 70.0f}, {11.0f, 20.0f}, 3.0f));
    return d;
}
float ShieldGlyph(P p) {
    return Polygon(p, {{24, 104}, {64, 116}, {104, 104}, {100, 54}, {64, 12}, {28, 54}});
}
// A jump's arc ending in an arrow head.
float LeapGlyph(P p) {
    const float arc = std::fabs(Circle(p, {64.0f, 40.0f}, 42.0f)) - 7.0f;
    const float upper = p.y > 40.0f ? arc : 1e9f;
    return Union(upper, Polygon(p, {{90, 48}, {120, 48}, {106, 22}}));
}
// Two chevrons pointing ahead.
float SpeedGlyph(P p) {
    return Union(Polygon(p, {{20, 104}, {44, 104}, {76, 64}, {44, 24}, {20, 24}, {52, 64}}),
                 Polygon(p, {{56, 104}, {80, 104}, {112, 64}, {80, 24}, {56, 24}, {88, 64}}));
}
// A nut: a hexagon with a hole.
float MetalGlyph(P p) {
    std::vector<P> hex;
    for (int i = 0; i < 6; ++i) {
        const float a = kPi / 3.0f * static_cast<float>(i);
        hex.push_back({64.0f + 48.0f * std::cos(a), 64.0f + 48.0f * std::sin(a)});
    }
    return Cut(Polygon(p, hex), Circle(p, {64.0f, 64.0f}, 18.0f));
}
// A four-point spark and a small one.
float BlinkGlyph(P p) {
    return Union(Polygon(p, StarPoints({56.0f, 60.0f}, 46.0f, 12.0f, 4, 0.0f)),
                 Polygon(p, StarPoints({100.0f, 100.0f}, 18.0f, 5.0f, 4, 0.0f)));
}
// A staring eye.
float GorgonGlyph(P p) {
    const float lids = std::fmax(Circle(p, {64.0f, 30.0f}, 58.0f), Circle(p, {64.0f, 98.0f}, 58.0f));
    return Cut(lids, Circle(p, {64.0f, 64.0f}, 14.0f));
}
// Two facing panes.
float MirrorGlyph(P p) {
    return Union(Box(p, {40.0f, 64.0f}, {18.0f, 44.0f}, 8.0f), Box(p, {88.0f, 64.0f}, {18.0f, 44.0f}, 8.0f));
}
// A club and its ball.
float GolferGlyph(P p) {
    return Union(Union(Segment(p, {40.0f, 112.0f}, {72.0f, 30.0f}, 6.0f), Box(p, {84.0f, 26.0f}, {18.0f, 8.0f}, 4.0f)),
                 Circle(p, {30.0f, 30.0f}, 13.0f));
}
// A raised club.
float BruteGlyph(P p) {
    return Union(Segment(p, {36.0f, 20.0f}, {72.0f, 84.0f}, 8.0f), Circle(p, {82.0f, 96.0f}, 24.0f));
}
float SkeletonGlyph(P p) {
    const float skull = Union(Circle(p, {64.0f, 74.0f}, 40.0f), Box(p, {64.0f, 30.0f}, {24.0f, 16.0f}, 6.0f));
    return Cut(Cut(skull, Circle(p, {48.0f, 74.0f}, 11.0f)), Circle(p, {80.0f, 74.0f}, 11.0f));
}
// A rod catching a bolt.
float RodGlyph(P p) {
    return Union(Segment(p, {40.0f, 14.0f}, {40.0f, 96.0f}, 6.0f),
                 Polygon(p, {{84, 120}, {62, 78}, {80, 78}, {68, 36}, {104, 86}, {86, 86}}));
}
// A ladder: two rails and three rungs.
float ClimbGlyph(P p) {
    float d = Union(Segment(p, {40.0f, 14.0f}, {40.0f, 114.0f}, 6.0f), Segment(p, {88.0f, 14.0f}, {88.0f, 114.0f}, 6.0f));
    for (const float y : {36.0f, 64.0f, 92.0f}) d = Union(d, Segment(p, {40.0f, y}, {88.0f, y}, 5.0f));
    return d;
}
// A lantern's flame: a round sun with eight short rays.
float LightGlyph(P p) {
    float d = Circle(p, {64.0f, 64.0f}, 24.0f);
    for (int i = 0; i < 8; ++i) {
        const float a = kPi / 4.0f * static_cast<float>(i);
        d = Union(d, Segment(p, {64.0f + 36.0f * std::cos(a), 64.0f + 36.0f * std::sin(a)},
                             {64.0f + 52.0f * std::cos(a), 64.0f + 52.0f * std::sin(a)}, 5.0f));
    }
    return d;
}


// A gold coin with a raised rim and a stamped star, for coin prices and packs.
bool Coin(const std::string& path) {
    Icon icon;
    icon.Outlined([](P p) { return Circle(p, kMid, 52.0f); }, {0.96f, 0.76f, 0.20f, 1.0f}, kInk, 4.0f);
    icon.Fill([](P p) { return std::fabs(Circle(p, kMid, 42.0f)) - 3.0f; }, {0.80f, 0.56f, 0.10f, 1.0f});
    const std::vector<P> star = StarPoints(kMid, 26.0f, 11.0f, 5, 0.0f);
    icon.Fill([&](P p) { return Polygon(p, star); }, {1.0f, 0.90f, 0.50f, 1.0f});
    return icon.Write(path);
}

// A cut gem: a crown of facets over a pointed base, for gem prices and packs.
bool Gem(const std::string& path) {
    Icon icon;
    const std::vector<P> outline{{20.0f, 84.0f}, {40.0f, 108.0f}, {88.0f, 108.0f}, {108.0f, 84.0f}, {64.0f, 18.0f}};
    icon.Outlined([&](P p) { return Polygon(p, outline); }, {0.30f, 0.78f, 0.96f, 1.0f}, kInk, 4.0f);
    const std::vector<P> crown{{20.0f, 84.0f}, {40.0f, 108.0f}, {88.0f, 108.0f}, {108.0f, 84.0f}};
    icon.Fill([&](P p) { return Polygon(p, crown); }, {0.62f, 0.92f, 1.0f, 1.0f});
    const std::vector<P> facet{{44.0f, 84.0f}, {84.0f, 84.0f}, {64.0f, 24.0f}};
    icon.Fill([&](P p) { return Polygon(p, facet); }, {0.18f, 0.60f, 0.86f, 1.0f});
    icon.Fill([](P p) { return Segment(p, {20.0f, 84.0f}, {108.0f, 84.0f}, 1.6f); }, kInk);
    return icon.Write(path);
}

// A wooden chest with iron bands and a gold lock, for the store's chests and the opener.
bool Chest(const std::string& path) {
    Icon icon;
    const Rgba wood{0.62f, 0.38f, 0.18f, 1.0f}, iron{0.45f, 0.47f, 0.52f, 1.0f};
    icon.Outlined([](P p) { return Box(p, {64.0f, 46.0f}, {50.0f, 30.0f}, 6.0f); }, wood, kInk, 4.0f);
    icon.Outlined(
        [](P p) {
            return p.y < 80.0f ? Box(p, {64.0f, 80.0f}, {50.0f, 4.0f}, 0.0f)
                               : std::fmax(Circle(p, {64.0f, 60.0f}, 52.0f), -(p.y - 78.0f));
        },
        {0.74f, 0.48f, 0.24f, 1.0f}, kInk, 4.0f);
    for (const float x : {30.0f, 98.0f})
        icon.Fill([x](P p) { return Box(p, {x, 70.0f}, {6.0f, 44.0f}, 1.0f); }, iron);
    icon.Fill([](P p) { return Box(p, {64.0f, 78.0f}, {52.0f, 4.0f}, 0.0f); }, kInk);
    icon.Outlined([](P p) { return Box(p, {64.0f, 72.0f}, {10.0f, 12.0f}, 3.0f); }, {0.96f, 0.76f, 0.20f, 1.0f}, kInk,
                  3.0f);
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

// A green arrow pointing up: a folder whose next level can be bought now.
bool ArrowUp(const std::string& path) {
    Icon icon;
    const std::vector<P> arrow{{64.0f, 116.0f}, {112.0f, 64.0f}, {84.0f, 64.0f}, {84.0f, 14.0f},
                               {44.0f, 14.0f},  {44.0f, 64.0f},  {16.0f, 64.0f}};
    icon.Outlined([&](P p) { return Polygon(p, arrow); }, {0.42f, 0.82f, 0.33f, 1.0f}, kInk, 4.0f);
    return icon.Write(path);
}

// A violet splinter: the shards an item upgrade is paid with.
bool Shard(const std::string& path) {
    Icon icon;
    const std::vector<P> shard{{58.0f, 118.0f}, {96.0f, 74.0f}, {70.0f, 10.0f}, {32.0f, 56.0f}};
    icon.Outlined([&](P p) { return Polygon(p, shard); }, {0.66f, 0.46f, 0.95f, 1.0f}, kInk, 4.0f);
    const std::vector<P> light{{58.0f, 118.0f}, {64.0f, 64.0f}, {32.0f, 56.0f}};
    icon.Fill([&](P p) { return Polygon(p, light); }, {0.84f, 0.72f, 1.0f, 1.0f});
    return icon.Write(path);
}

// A hut with a hammer over its door: the workshop, the map's upgrade building.
bool Workshop(const std::string& path) {
    Icon icon;
    const Rgba wall{0.80f, 0.62f, 0.40f, 1.0f}, roof{0.66f, 0.24f, 0.20f, 1.0f};
    icon.Outlined([](P p) { return Box(p, {64.0f, 38.0f}, {42.0f, 28.0f}, 3.0f); }, wall, kInk, 4.0f);
    icon.Outlined([](P p) { return Polygon(p, {{12.0f, 64.0f}, {64.0f, 108.0f}, {116.0f, 64.0f}}); }, roof, kInk, 4.0f);
    icon.Fill([](P p) { return Box(p, {64.0f, 26.0f}, {12.0f, 16.0f}, 2.0f); }, kInk);
    icon.Outlined([](P p) { return Segment(p, {70.0f, 74.0f}, {98.0f, 102.0f}, 5.0f); }, {0.55f, 0.36f, 0.20f, 1.0f},
                  kInk, 3.0f);
    icon.Outlined([](P p) { return Box(p, {98.0f, 102.0f}, {14.0f, 8.0f}, 2.0f); }, {0.62f, 0.64f, 0.70f, 1.0f}, kInk,
                  3.0f);
    return icon.Write(path);
}

// A wrapped box with a bow: the free gift.
bool Gift(const std::string& path) {
    Icon icon;
    const Rgba paper{0.30f, 0.70f, 0.52f, 1.0f}, ribbon{0.96f, 0.80f, 0.26f, 1.0f};
    icon.Outlined([](P p) { return Box(p, {64.0f, 44.0f}, {44.0f, 34.0f}, 4.0f); }, paper, kInk, 4.0f);
    icon.Outlined([](P p) { return Box(p, {64.0f, 82.0f}, {50.0f, 10.0f}, 3.0f); }, paper, kInk, 4.0f);
    icon.Fill([](P p) { return Box(p, {64.0f, 58.0f}, {9.0f, 44.0f}, 0.0f); }, ribbon);
    for (const float dx : {-1.0f, 1.0f})
        icon.Outlined([dx](P p) { return Circle(p, {64.0f + dx * 16.0f, 102.0f}, 13.0f); }, ribbon, kInk, 3.0f);
    return icon.Write(path);
}

// The survey's chat button: a sealed envelope, its flap folded down to a red seal.
bool Envelope(const std::string& path) {
    Icon icon;
    icon.Outlined([](P p) { return Box(p, kMid, {48.0f, 34.0f}, 6.0f); }, {0.96f, 0.93f, 0.84f, 1.0f}, kInk, 4.0f);
    const std::vector<P> flap{{18.0f, 96.0f}, {110.0f, 96.0f}, {64.0f, 58.0f}};
    icon.Fill([&](P p) { return std::fabs(Polygon(p, flap)) - 3.0f; }, kInk);
    icon.Outlined([](P p) { return Circle(p, {64.0f, 60.0f}, 11.0f); }, {0.85f, 0.22f, 0.20f, 1.0f}, kInk, 3.0f);
    return icon.Write(path);
}

}  // namespace

bool WriteIcons(const std::string& dir) {
    return Star(dir + "/IconStar.png") && BoonPouch(dir + "/IconBoons.png") && Hint(dir + "/IconHint.png") &&
           Energy(dir + "/IconEnergy.png") && Thunder(dir + "/IconThunder.png") && Helpers(dir + "/IconHelpers.png") &&
           PointingHand(dir + "/IconHand.png") && Lock(dir + "/IconLock.png") && Coin(dir + "/IconCoin.png") &&
           Gem(dir + "/IconGem.png") && Chest(dir + "/IconChest.png") &&
           Gear(dir + "/IconGear.png") && Music(dir + "/IconMusic.png") && Sound(dir + "/IconSound.png") &&
           Globe(dir + "/IconGlobe.png") && Check(dir + "/IconCheck.png") && Workshop(dir + "/IconWorkshop.png") &&
           Gift(dir + "/IconGift.png") && Envelope(dir + "/IconEnvelope.png") &&
           ArrowUp(dir + "/IconArrowUp.png") && Shard(dir + "/IconShard.png") && Spark(dir + "/FxSpark.png");
}

}  // namespace artgen

namespace artgen {

bool WriteSpellIcons(const std::string& dir) {
    struct Glyph {
        const char* file;
        float (*shape)(P);
    };
    const Glyph glyphs[] = {{"SpellBomb", BombGlyph},     {"SpellBridge", BridgeGlyph}, {"SpellShield", ShieldGlyph},
                            {"SpellLeap", LeapGlyph},     {"SpellSpeed", SpeedGlyph},   {"SpellMetal", MetalGlyph},
                            {"SpellBlink", BlinkGlyph},   {"SpellGorgon", GorgonGlyph}, {"SpellMirror", MirrorGlyph},
                            {"SpellGolfer", GolferGlyph}, {"SpellBrute", BruteGlyph},   {"SpellSkeleton", SkeletonGlyph},
                            {"SpellRod", RodGlyph},       {"SpellClimb", ClimbGlyph},   {"SpellLight", LightGlyph}};
    for (const Glyph& g : glyphs)
        if (!SpellIcon(dir + "/" + g.file + ".png", g.shape)) return false;
    return true;
}

}  // namespace artgen

// The world map's buildings, each by its outline so they tell apart at a glance, and the storm
// cloud of the bridges' minigame.
namespace artgen {

namespace {

// A grey storm cloud of three puffs on a flat base.
bool Cloud(const std::string& path) {
    Icon icon;
    const auto cloud = [](P p) {
        return std::fmin(std::fmin(Circle(p, {40.0f, 58.0f}, 24.0f), Circle(p, {68.0f, 72.0f}, 32.0f)),
                         std::fmin(Circle(p, {94.0f, 56.0f}, 22.0f), Box(p, {66.0f, 44.0f}, {46.0f, 14.0f}, 12.0f)));
    };
    icon.Outlined(cloud, {0.66f, 0.70f, 0.80f, 1.0f}, kInk, 4.0f);
    icon.Fill([](P p) { return Box(p, {66.0f, 38.0f}, {42.0f, 6.0f}, 6.0f); }, {0.50f, 0.54f, 0.66f, 1.0f});
    return icon.Write(path);
}

// A gold figure on a stone plinth: the statue that makes coins.
bool Statue(const std::string& path) {
    Icon icon;
    const Rgba stone{0.62f, 0.62f, 0.66f, 1.0f}, gold{0.96f, 0.76f, 0.20f, 1.0f};
    icon.Outlined([](P p) { return Box(p, {64.0f, 20.0f}, {40.0f, 12.0f}, 3.0f); }, stone, kInk, 4.0f);
    const auto figure = [](P p) {
        return std::fmin(std::fmin(Circle(p, {64.0f, 98.0f}, 16.0f), Box(p, {64.0f, 58.0f}, {18.0f, 26.0f}, 8.0f)),
                         Segment(p, {46.0f, 72.0f}, {30.0f, 96.0f}, 6.0f));
    };
    icon.Outlined(figure, gold, kInk, 4.0f);
    return icon.Write(path);
}

// A broken plank bridge between two posts, with a red bar across: a barrier.
bool Barrier(const std::string& path) {
    Icon icon;
    const Rgba wood{0.62f, 0.38f, 0.18f, 1.0f};
    for (const float x : {22.0f, 106.0f})
        icon.Outlined([x](P p) { return Box(p, {x, 60.0f}, {8.0f, 40.0f}, 2.0f); }, wood, kInk, 3.0f);
    for (const float x : {40.0f, 58.0f, 88.0f})
        icon.Outlined([x](P p) { return Box(p, {x, 44.0f}, {7.0f, 10.0f}, 1.0f); }, {0.74f, 0.48f, 0.24f, 1.0f}, kInk,
                      2.0f);
    icon.Outlined([](P p) { return Segment(p, {18.0f, 88.0f}, {110.0f, 88.0f}, 7.0f); }, {0.86f, 0.22f, 0.18f, 1.0f},
                  kInk, 3.0f);
    return icon.Write(path);
}

// An arched bridge over blue water: a bonus bridge.
bool Bridge(const std::string& path) {
    Icon icon;
    icon.Fill([](P p) { return Box(p, {64.0f, 18.0f}, {60.0f, 12.0f}, 6.0f); }, {0.25f, 0.55f, 0.90f, 1.0f});
    const auto arch = [](P p) {
        const float deck = std::fabs(Circle(p, {64.0f, 10.0f}, 70.0f)) - 8.0f;
        return std::fmax(deck, -(p.y - 20.0f));
    };
    icon.Outlined(arch, {0.74f, 0.48f, 0.24f, 1.0f}, kInk, 4.0f);
    for (const float x : {34.0f, 64.0f, 94.0f})
        icon.Fill([x](P p) { return Segment(p, {x, 60.0f}, {x, 92.0f}, 3.0f); }, kInk);
    return icon.Write(path);
}

// The quest window's god sprites, one set per god in its colour: a night sky with clouds at the
// foot and rays behind where the god stands, for the window; a bar's left edge as a column of
// lightning marks (white, so the bar's colour tints it); the claimed mark's plate with a laurel.
struct GodTone {
    Rgba skyTop, skyLow, cloud, ray;
};

bool GodBackground(const std::string& path, const GodTone& tone) {
    Icon icon;
    for (int y = 0; y < kIconSize; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(kIconSize - 1);
        const Rgba c{tone.skyLow.r + (tone.skyTop.r - tone.skyLow.r) * t, tone.skyLow.g + (tone.skyTop.g - tone.skyLow.g) * t,
                     tone.skyLow.b + (tone.skyTop.b - tone.skyLow.b) * t, 1.0f};
        icon.Fill([y](P p) { return std::fabs(p.y - (static_cast<float>(y) + 0.5f)) - 0.5f; }, c);
    }
    // Rays fanning from the top right, where the god stands.
    for (int i = 0; i < 6; ++i) {
        const float a = -kPi * (0.55f + 0.07f * static_cast<float>(i));
        const P from{112.0f, 116.0f}, to{112.0f + 180.0f * std::cos(a), 116.0f + 180.0f * std::sin(a)};
        icon.Fill([=](P p) { return Segment(p, from, to, 2.5f); }, tone.ray);
    }
    for (const P c : {P{10.0f, 6.0f}, P{40.0f, 2.0f}, P{74.0f, 8.0f}, P{108.0f, 3.0f}})
        icon.Fill([c](P p) { return Circle(p, c, 18.0f); }, tone.cloud);
    return icon.Write(path);
}

bool GodBar(const std::string& path) {
    Icon icon;
    icon.Fill([](P p) { return Box(p, kMid, {64.0f, 64.0f}, 0.0f); }, {1.0f, 1.0f, 1.0f, 1.0f});
    const Rgba mark{0.72f, 0.72f, 0.72f, 1.0f};
    for (const float y : {22.0f, 64.0f, 106.0f}) {
        const std::vector<P> bolt = {{74, y + 18}, {46, y + 2}, {62, y + 2}, {52, y - 18}, {84, y - 2}, {68, y - 2}};
        icon.Fill([&](P p) { return Polygon(p, bolt); }, mark);
    }
    return icon.Write(path);
}

bool GodClaimed(const std::string& path, Rgba plate, Rgba leaf) {
    Icon icon;
    icon.Fill([](P p) { return Box(p, kMid, {62.0f, 62.0f}, 14.0f); }, plate);
    // Two arcs of leaves meeting at the foot: a victor's wreath.
    for (int i = 0; i < 7; ++i)
        for (const float side : {-1.0f, 1.0f}) {
            const float a = kPi * (0.15f + 0.1f * static_cast<float>(i));
            const P c{64.0f + side * 44.0f * std::sin(a), 64.0f - 44.0f * std::cos(a)};
            icon.Fill([c](P p) { return Circle(p, c, 7.0f); }, leaf);
        }
    return icon.Write(path);
}

}  // namespace

bool WriteQuestGodSprites(const std::string& dir) {
    const GodTone zeus{{0.05f, 0.08f, 0.20f, 1.0f}, {0.16f, 0.24f, 0.45f, 1.0f}, {0.30f, 0.36f, 0.55f, 1.0f},
                       {0.95f, 0.80f, 0.35f, 0.18f}};
    const GodTone hades{{0.10f, 0.03f, 0.05f, 1.0f}, {0.32f, 0.08f, 0.10f, 1.0f}, {0.40f, 0.20f, 0.22f, 1.0f},
                        {0.95f, 0.40f, 0.20f, 0.16f}};
    return GodBackground(dir + "/QuestZeusBackground.png", zeus) &&
           GodBackground(dir + "/QuestHadesBackground.png", hades) && GodBar(dir + "/QuestGodBar.png") &&
           GodClaimed(dir + "/QuestZeusClaimed.png", {0.20f, 0.42f, 0.30f, 1.0f}, {0.95f, 0.80f, 0.30f, 1.0f}) &&
           GodClaimed(dir + "/QuestHadesClaimed.png", {0.36f, 0.18f, 0.20f, 1.0f}, {0.80f, 0.75f, 0.70f, 1.0f});
}

bool WriteMapIcons(const std::string& dir) {
    return Cloud(dir + "/IconCloud.png") && Statue(dir + "/IconStatue.png") && Barrier(dir + "/IconBarrier.png") &&
           Bridge(dir + "/IconBridge.png");
}

}  // namespace artgen
