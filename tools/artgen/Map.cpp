// The world map's stand-in looks: level buttons in their states, the islands' ground, the sea,
// path pieces, palms and the walkers. A level button is a round stone pedestal with a coloured
// cap, so it reads apart from the map's buildings (boxes with roofs) from the map camera.
#include <cmath>

#include "tools/artgen/Models.h"
#include "tools/artgen/Shapes.h"

namespace artgen {
namespace {

constexpr float kMapPi = 3.14159265f;
const Color kMapWhite(1.0f, 1.0f, 1.0f, 1.0f);

int MapMeshNode(GltfWriter& w, const std::string& name, const std::vector<Primitive>& prims) {
    return w.AddNode(name, -1, Vector3::zero, Quaternion::identity, w.AddMesh(name, prims));
}

// One walker clip: keys at even steps of the length, each a lift, a lean (degrees about x) and
// a uniform size, from a function of the clip's phase 0..1.
struct WalkerPose {
    float lift = 0.0f, lean = 0.0f, roll = 0.0f, size = 1.0f;
};

void AddWalkerClip(GltfWriter& w, int node, const char* name, float length, int keys, bool loop,
                   WalkerPose (*pose)(float), const std::vector<ClipEvent>& events) {
    Channel move{node, Channel::Translation, false, {}}, turn{node, Channel::Rotation, false, {}},
        size{node, Channel::Scale, false, {}};
    for (int k = 0; k < keys; ++k) {
        const float phase = static_cast<float>(k) / static_cast<float>(keys - 1);
        const WalkerPose p = pose(phase);
        const float t = length * phase;
        move.keys.push_back({t, {0.0f, p.lift, 0.0f}, {}});
        turn.keys.push_back({t, {}, Quaternion::Euler({p.lean, 0.0f, p.roll})});
        size.keys.push_back({t, {p.size, p.size, p.size}, {}});
    }
    w.AddAnimation(name, {move, turn, size}, loop, events);
}

// Out of the item: grows from nothing with a hop, then runs.
WalkerPose ComeOut(float ph) { return {0.35f * std::sin(kMapPi * ph), 0.0f, 0.0f, ph}; }
// A bobbing trot with a sway.
WalkerPose Trot(float ph) {
    return {0.06f * std::fabs(std::sin(2.0f * kMapPi * ph)), 8.0f, 8.0f * std::sin(2.0f * kMapPi * ph), 1.0f};
}
// Into a level: a small hop and shrinks away.
WalkerPose ComeIn(float ph) { return {0.3f * std::sin(kMapPi * ph), 20.0f * ph, 0.0f, 1.0f - ph}; }
// A knock: leans back, then throws itself forward at the half.
WalkerPose Knock(float ph) {
    const float lean = ph < 0.5f ? -25.0f * std::sin(kMapPi * ph) : 50.0f * std::sin(kMapPi * (ph - 0.5f) * 2.0f);
    return {0.0f, lean, 0.0f, 1.0f};
}
// An opening: a high leap at the lid, landing smaller inside.
WalkerPose Leap(float ph) {
    return {0.8f * std::sin(kMapPi * ph), -20.0f * std::sin(kMapPi * ph), 0.0f, 1.0f - 0.6f * ph};
}

// A clip on one node's scale: keys at even steps of the length from a function of the phase.
void AddScaleClip(GltfWriter& w, int node, const char* name, float length, int keys, Vector3 (*size)(float)) {
    Channel scale{node, Channel::Scale, false, {}};
    for (int k = 0; k < keys; ++k) {
        const float phase = static_cast<float>(k) / static_cast<float>(keys - 1);
        scale.keys.push_back({length * phase, size(phase), {}});
    }
    w.AddAnimation(name, {scale}, false);
}

// The upgrade building rising out of its footprint: up from nothing past its size, settling.
Vector3 Rise(float ph) {
    const float s = ph < 0.7f ? 1.15f * std::sin(0.5f * kMapPi * ph / 0.7f) : 1.15f - 0.15f * (ph - 0.7f) / 0.3f;
    return {s, s, s};
}
// A new level: squashed, then stretched up, then back.
Vector3 LevelHop(float ph) {
    const float b = std::sin(2.0f * kMapPi * ph) * (1.0f - ph);
    return {1.0f + 0.2f * b, 1.0f - 0.25f * b, 1.0f + 0.2f * b};
}
// The building about to be: a pulse as its footprint is laid.
Vector3 Pulse(float ph) {
    const float b = 1.0f + 0.08f * std::sin(kMapPi * ph);
    return {b, b, b};
}
Vector3 PrintIn(float ph) {
    const float s = ph < 0.8f ? 1.2f * ph / 0.8f : 1.2f - 0.2f * (ph - 0.8f) / 0.2f;
    return {s, 1.0f, s};
}
Vector3 PrintOut(float ph) { return {1.0f - ph, 1.0f, 1.0f - ph}; }

}  // namespace

std::string BuildMap() {
    GltfWriter w;
    const int stone = w.AddMaterial("ButtonStone", Color(0.78f, 0.74f, 0.68f, 1.0f));
    const int cap = w.AddMaterial("ButtonCap", kMapWhite);
    const int ground = w.AddMaterial("Ground", kMapWhite);

    // Sub-mesh 0 the stone, sub-mesh 1 the cap that takes the state's colour.
    Primitive base, top;
    base.material = stone;
    top.material = cap;
    AddCylinder(base, 1.5f, 0.0f, 0.45f, 16, kMapWhite);
    AddCylinder(top, 1.2f, 0.45f, 0.8f, 16, kMapWhite);
    AddRing(top, 0.75f, 1.0f, 0.8f, 0.9f, 16, kMapWhite);
    MapMeshNode(w, "LevelButton", {base, top});

    // Locked: a lower cap, sunk and split by a cross of dark grooves.
    Primitive lockedBase, lockedTop;
    lockedBase.material = stone;
    lockedTop.material = cap;
    AddCylinder(lockedBase, 1.5f, 0.0f, 0.4f, 16, kMapWhite);
    AddCylinder(lockedTop, 1.2f, 0.4f, 0.55f, 16, kMapWhite);
    const Color groove(0.35f, 0.35f, 0.35f, 1.0f);
    AddBox(lockedTop, {-1.1f, 0.55f, -0.08f}, {1.1f, 0.57f, 0.08f}, groove);
    AddBox(lockedTop, {-0.08f, 0.55f, -1.1f}, {0.08f, 0.57f, 1.1f}, groove);
    MapMeshNode(w, "LevelButtonLocked", {lockedBase, lockedTop});

    // A unit disc of grass on a beach that slopes into the sea: scaled per piece of island.
    Primitive land;
    land.material = ground;
    const Color grass(0.45f, 0.72f, 0.32f, 1.0f), sand(0.93f, 0.84f, 0.6f, 1.0f);
    AddDisc(land, 1.0f, 0.0f, 20, grass, Color(0.5f, 0.76f, 0.35f, 1.0f));
    AddRing(land, 1.0f, 1.12f, -0.15f, 0.0f, 20, sand);
    AddCylinder(land, 1.25f, -1.2f, -0.15f, 20, sand);
    MapMeshNode(w, "IslandGround", {land});

    // The sea: a unit quad on y = 0, scaled in the scene.
    Primitive sea;
    sea.material = ground;
    AddQuad(sea, {-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, Color(0.22f, 0.5f, 0.78f, 1.0f),
            Color(0.3f, 0.6f, 0.85f, 1.0f), Color(0.3f, 0.6f, 0.85f, 1.0f), Color(0.22f, 0.5f, 0.78f, 1.0f));
    MapMeshNode(w, "Sea", {sea});

    // A path piece from z = 0 to z = 1, a unit wide: stepping slabs, scaled between two buttons.
    Primitive path;
    path.material = ground;
    const Color dirt(0.78f, 0.64f, 0.42f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        const float z0 = 0.25f * static_cast<float>(i) + 0.03f;
        AddBox(path, {-0.5f, 0.0f, z0}, {0.5f, 0.06f, z0 + 0.19f}, dirt, nullptr, 0.2f);
    }
    MapMeshNode(w, "PathPiece", {path});

    // A palm: a bent trunk and a crown of leaves.
    Primitive palm;
    palm.material = ground;
    const Color trunk(0.55f, 0.4f, 0.25f, 1.0f), leaf(0.25f, 0.6f, 0.25f, 1.0f);
    AddCylinder(palm, 0.15f, 0.0f, 2.2f, 6, trunk);
    for (int i = 0; i < 5; ++i) {
        const float a = 2.0f * kMapPi * static_cast<float>(i) / 5.0f;
        const Vector3 tip(std::cos(a) * 1.2f, 1.8f, std::sin(a) * 1.2f);
        const Vector3 side(-std::sin(a) * 0.3f, 0.0f, std::cos(a) * 0.3f);
        AddTriangle(palm, {0.0f, 2.3f, 0.0f}, tip + side, tip - side, leaf);
        AddTriangle(palm, {0.0f, 2.3f, 0.0f}, tip - side, tip + side, leaf);
    }
    MapMeshNode(w, "Palm", {palm});

    // A walker: a small caveman in a fur tunic, facing +z, half a unit tall.
    Primitive walker;
    walker.material = ground;
    const Color skin(0.85f, 0.62f, 0.45f, 1.0f), fur(0.55f, 0.35f, 0.18f, 1.0f), hair(0.25f, 0.16f, 0.08f, 1.0f);
    AddBox(walker, {-0.09f, 0.0f, -0.06f}, {-0.02f, 0.16f, 0.04f}, skin);
    AddBox(walker, {0.02f, 0.0f, -0.06f}, {0.09f, 0.16f, 0.04f}, skin);
    AddBox(walker, {-0.14f, 0.16f, -0.09f}, {0.14f, 0.42f, 0.09f}, fur, nullptr, 0.2f);
    AddSphere(walker, {0.0f, 0.52f, 0.0f}, {0.11f, 0.11f, 0.11f}, 8, 5, skin);
    AddBox(walker, {-0.11f, 0.58f, -0.1f}, {0.11f, 0.64f, 0.08f}, hair);
    const int walkerNode = MapMeshNode(w, "Walker", {walker});
    // Its clips move the "Walker" node under the walker's object; their events call the walker.
    AddWalkerClip(w, walkerNode, "WalkerComeOut", 0.5f, 9, false, ComeOut, {{"Run", 1.0f}});
    AddWalkerClip(w, walkerNode, "WalkerRun", 0.4f, 9, true, Trot, {});
    AddWalkerClip(w, walkerNode, "WalkerComeIn", 0.8f, 9, false, ComeIn, {{"Recycle", 1.0f}});
    AddWalkerClip(w, walkerNode, "WalkerHitChest", 0.8f, 13, false, Knock,
                  {{"TriggerHitChestAnimation", 0.6f}, {"TriggerParticlesOnDieHit", 0.8f}, {"Recycle", 1.0f}});
    AddWalkerClip(w, walkerNode, "WalkerOpenChest", 0.7f, 11, false, Leap,
                  {{"TriggerOpenChestAnimation", 0.5f}, {"Recycle", 1.0f}});

    // The map's buildings: each a distinct silhouette on a square stone footing, so a statue, a
    // chest, a barrier and a bridge read apart from each other and from the round level buttons.
    const Color footing(0.62f, 0.6f, 0.56f, 1.0f), wood(0.6f, 0.4f, 0.22f, 1.0f), darkWood(0.42f, 0.27f, 0.14f, 1.0f);
    const Color gold(1.0f, 0.8f, 0.2f, 1.0f), stoneGrey(0.72f, 0.7f, 0.66f, 1.0f);

    // Statue: a stepped plinth and a golden idol with raised arms; coins heaped at its foot.
    Primitive statue;
    statue.material = ground;
    AddBox(statue, {-1.3f, 0.0f, -1.3f}, {1.3f, 0.4f, 1.3f}, footing, nullptr, 0.2f);
    AddBox(statue, {-0.9f, 0.4f, -0.9f}, {0.9f, 1.0f, 0.9f}, stoneGrey, nullptr, 0.2f);
    AddCylinder(statue, 0.42f, 1.0f, 2.3f, 8, gold);
    AddSphere(statue, {0.0f, 2.65f, 0.0f}, {0.38f, 0.38f, 0.38f}, 8, 5, gold);
    AddBox(statue, {-0.95f, 1.9f, -0.14f}, {-0.4f, 2.1f, 0.14f}, gold);
    AddBox(statue, {-1.0f, 2.1f, -0.14f}, {-0.8f, 2.7f, 0.14f}, gold);
    AddBox(statue, {0.4f, 1.9f, -0.14f}, {0.95f, 2.1f, 0.14f}, gold);
    AddBox(statue, {0.8f, 2.1f, -0.14f}, {1.0f, 2.7f, 0.14f}, gold);
    for (int i = 0; i < 3; ++i) {
        const float y = 0.4f + 0.07f * static_cast<float>(i);
        const size_t coin = statue.vertices.size();
        AddCylinder(statue, 0.22f, y, y + 0.06f, 8, gold);
        Place(statue, coin, Quaternion::identity, {0.95f - 0.1f * static_cast<float>(i), 0.0f, 1.05f});
    }
    MapMeshNode(w, "Statue", {statue});

    // Chest: a wooden box with a rounded lid, gold bands and a lock plate.
    Primitive chest;
    chest.material = ground;
    AddBox(chest, {-1.3f, 0.0f, -1.3f}, {1.3f, 0.3f, 1.3f}, footing, nullptr, 0.2f);
    AddBox(chest, {-1.0f, 0.3f, -0.7f}, {1.0f, 1.3f, 0.7f}, wood, nullptr, 0.2f);
    const size_t lid = chest.vertices.size();
    AddCylinder(chest, 0.7f, -1.0f, 1.0f, 10, darkWood);
    Place(chest, lid, Quaternion::AngleAxis(90.0f, Vector3(0, 0, 1)), {0.0f, 1.3f, 0.0f}, {0.55f, 1.0f, 1.0f});
    AddBox(chest, {-0.75f, 0.3f, -0.72f}, {-0.55f, 1.7f, 0.72f}, gold);
    AddBox(chest, {0.55f, 0.3f, -0.72f}, {0.75f, 1.7f, 0.72f}, gold);
    AddBox(chest, {-0.2f, 0.8f, 0.7f}, {0.2f, 1.25f, 0.76f}, gold);
    MapMeshNode(w, "Chest", {chest});

    // Barrier: a gate of sharpened logs across the way, four units wide, lashed to a crossbar.
    Primitive barrier;
    barrier.material = ground;
    for (int i = 0; i < 7; ++i) {
        const float x = -1.8f + 0.6f * static_cast<float>(i);
        const float top = 1.9f + 0.25f * static_cast<float>((i * 3) % 4);
        const size_t log = barrier.vertices.size();
        AddCylinder(barrier, 0.24f, 0.0f, top, 6, i % 2 ? wood : darkWood);
        AddCone(barrier, 0.24f, top, top + 0.45f, 6, wood);
        Place(barrier, log, Quaternion::identity, {x, 0.0f, 0.0f});
    }
    AddBox(barrier, {-2.1f, 1.1f, 0.2f}, {2.1f, 1.35f, 0.4f}, darkWood);
    MapMeshNode(w, "Barrier", {barrier});

    // Bonus bridge: an arched plank bridge with rails, and a storm cloud over its far end.
    Primitive bridge;
    bridge.material = ground;
    for (int i = 0; i < 9; ++i) {
        const float z = -2.0f + 0.5f * static_cast<float>(i);
        const float y = 0.25f + 0.7f * std::sin(kMapPi * static_cast<float>(i) / 8.0f);
        AddBox(bridge, {-0.9f, y, z}, {0.9f, y + 0.15f, z + 0.4f}, i % 2 ? wood : darkWood);
        AddBox(bridge, {-0.95f, y, z}, {-0.85f, y + 0.8f, z + 0.1f}, darkWood);
        AddBox(bridge, {0.85f, y, z}, {0.95f, y + 0.8f, z + 0.1f}, darkWood);
    }
    const Color cloud(0.55f, 0.58f, 0.68f, 1.0f);
    AddSphere(bridge, {0.0f, 3.0f, 1.6f}, {0.9f, 0.55f, 0.6f}, 8, 5, cloud);
    AddSphere(bridge, {-0.7f, 2.85f, 1.6f}, {0.6f, 0.4f, 0.5f}, 8, 5, cloud);
    AddSphere(bridge, {0.7f, 2.85f, 1.6f}, {0.6f, 0.4f, 0.5f}, 8, 5, cloud);
    AddTriangle(bridge, {-0.1f, 2.5f, 1.6f}, {0.25f, 2.5f, 1.6f}, {-0.05f, 1.8f, 1.6f}, gold);
    AddTriangle(bridge, {-0.1f, 2.5f, 1.6f}, {-0.05f, 1.8f, 1.6f}, {0.25f, 2.5f, 1.6f}, gold);
    MapMeshNode(w, "Bridge", {bridge});

    // Scaffold: poles and crossbars round a building's footing, shown while it is under way.
    Primitive scaffold;
    scaffold.material = ground;
    const Color pole(0.85f, 0.7f, 0.45f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 ? 1.45f : -1.45f, z = i / 2 ? 1.45f : -1.45f;
        AddBox(scaffold, {x - 0.08f, 0.0f, z - 0.08f}, {x + 0.08f, 3.0f, z + 0.08f}, pole);
    }
    for (float y : {1.0f, 2.2f}) {
        AddBox(scaffold, {-1.5f, y, -1.5f}, {1.5f, y + 0.1f, -1.4f}, pole);
        AddBox(scaffold, {-1.5f, y, 1.4f}, {1.5f, y + 0.1f, 1.5f}, pole);
        AddBox(scaffold, {-1.5f, y, -1.5f}, {-1.4f, y + 0.1f, 1.5f}, pole);
        AddBox(scaffold, {1.4f, y, -1.5f}, {1.5f, y + 0.1f, 1.5f}, pole);
    }
    MapMeshNode(w, "Scaffold", {scaffold});

    // Workshop: a log hut with a red roof, a chimney and an anvil at its door.
    Primitive workshop;
    workshop.material = ground;
    const Color roof(0.75f, 0.22f, 0.18f, 1.0f), iron(0.3f, 0.3f, 0.34f, 1.0f);
    AddBox(workshop, {-1.3f, 0.0f, -1.3f}, {1.3f, 0.3f, 1.3f}, footing, nullptr, 0.2f);
    AddBox(workshop, {-1.0f, 0.3f, -0.9f}, {1.0f, 1.6f, 0.9f}, wood, nullptr, 0.2f);
    AddBox(workshop, {-0.3f, 0.3f, 0.9f}, {0.3f, 1.1f, 0.95f}, darkWood);
    AddQuad(workshop, {-1.2f, 1.6f, 1.1f}, {1.2f, 1.6f, 1.1f}, {1.2f, 2.5f, 0.0f}, {-1.2f, 2.5f, 0.0f}, roof);
    AddQuad(workshop, {1.2f, 1.6f, -1.1f}, {-1.2f, 1.6f, -1.1f}, {-1.2f, 2.5f, 0.0f}, {1.2f, 2.5f, 0.0f}, roof);
    AddTriangle(workshop, {-1.0f, 1.6f, 0.9f}, {-1.0f, 1.6f, -0.9f}, {-1.0f, 2.45f, 0.0f}, wood);
    AddTriangle(workshop, {1.0f, 1.6f, -0.9f}, {1.0f, 1.6f, 0.9f}, {1.0f, 2.45f, 0.0f}, wood);
    AddBox(workshop, {0.5f, 1.9f, -0.6f}, {0.8f, 2.8f, -0.3f}, footing);
    AddBox(workshop, {0.6f, 0.3f, 1.05f}, {1.1f, 0.6f, 1.3f}, iron);
    AddBox(workshop, {0.5f, 0.6f, 1.0f}, {1.2f, 0.75f, 1.35f}, iron);
    MapMeshNode(w, "Workshop", {workshop});

    // The upgrade building's parts. Its clips move the "Graphics" node under the building's
    // object (the hut's looks), and a footprint part's the "Footprint" node under the part.
    const int graphicsNode = w.AddNode("Graphics", -1, Vector3::zero);
    AddScaleClip(w, graphicsNode, "WorkshopAppear", 0.9f, 13, Rise);
    AddScaleClip(w, graphicsNode, "WorkshopLevelUp", 0.7f, 13, LevelHop);
    AddScaleClip(w, graphicsNode, "WorkshopBecameAvailable", 0.5f, 7, Pulse);
    // Footprint: a bare foot pressed in the sand, heel and five toes.
    Primitive print;
    print.material = ground;
    const Color pressed(0.62f, 0.5f, 0.34f, 1.0f);
    AddSphere(print, {0.0f, 0.02f, -0.25f}, {0.32f, 0.03f, 0.55f}, 10, 3, pressed);
    for (int t = 0; t < 5; ++t) {
        const float x = -0.28f + 0.14f * static_cast<float>(t), z = 0.42f - 0.03f * std::fabs(static_cast<float>(t) - 1.0f);
        AddSphere(print, {x, 0.02f, z}, {0.07f, 0.03f, 0.08f}, 6, 3, pressed);
    }
    const int printNode = MapMeshNode(w, "Footprint", {print});
    AddScaleClip(w, printNode, "FootprintAppear", 0.35f, 6, PrintIn);
    AddScaleClip(w, printNode, "FootprintDisappear", 0.3f, 5, PrintOut);
    // The marker over a building with a level under way: a dark frame and the bar that fills
    // it, from its left end.
    Primitive frame;
    frame.material = ground;
    AddBox(frame, {-0.08f, -0.08f, -0.05f}, {2.08f, 0.38f, 0.05f}, Color(0.12f, 0.1f, 0.1f, 1.0f));
    MapMeshNode(w, "MarkerFrame", {frame});
    Primitive bar;
    bar.material = ground;
    AddBox(bar, {0.0f, 0.0f, -0.08f}, {2.0f, 0.3f, 0.08f}, Color(0.35f, 0.85f, 0.35f, 1.0f));
    MapMeshNode(w, "MarkerBar", {bar});
    // Fill states: a pile of logs by the hut while a level is built, and a pennant per level.
    Primitive logs;
    logs.material = ground;
    for (int i = 0; i < 3; ++i) {
        const size_t at = logs.vertices.size();
        AddCylinder(logs, 0.18f, -0.7f, 0.7f, 8, i % 2 ? darkWood : wood);
        Place(logs, at, Quaternion::Euler({0.0f, 0.0f, 90.0f}), {0.0f, 0.18f + (i == 2 ? 0.3f : 0.0f), i == 2 ? 0.0f : (i ? 0.2f : -0.2f)});
    }
    MapMeshNode(w, "LogPile", {logs});
    Primitive pennant;
    pennant.material = ground;
    AddCylinder(pennant, 0.05f, 0.0f, 1.6f, 6, darkWood);
    AddTriangle(pennant, {0.0f, 1.55f, 0.0f}, {0.0f, 1.1f, 0.0f}, {0.7f, 1.33f, 0.0f}, roof);
    AddTriangle(pennant, {0.0f, 1.55f, 0.0f}, {0.7f, 1.33f, 0.0f}, {0.0f, 1.1f, 0.0f}, roof);
    MapMeshNode(w, "Pennant", {pennant});

    // Gift: a wrapped box with a ribbon and a bow.
    Primitive gift;
    gift.material = ground;
    const Color wrap(0.3f, 0.7f, 0.45f, 1.0f), ribbon(0.95f, 0.85f, 0.3f, 1.0f);
    AddBox(gift, {-1.3f, 0.0f, -1.3f}, {1.3f, 0.3f, 1.3f}, footing, nullptr, 0.2f);
    AddBox(gift, {-0.9f, 0.3f, -0.9f}, {0.9f, 1.7f, 0.9f}, wrap, nullptr, 0.2f);
    AddBox(gift, {-1.0f, 1.7f, -1.0f}, {1.0f, 2.0f, 1.0f}, wrap);
    AddBox(gift, {-0.15f, 0.3f, -0.93f}, {0.15f, 2.02f, 0.93f}, ribbon);
    AddBox(gift, {-0.93f, 0.3f, -0.15f}, {0.93f, 2.02f, 0.15f}, ribbon);
    AddSphere(gift, {-0.3f, 2.2f, 0.0f}, {0.3f, 0.2f, 0.15f}, 6, 4, ribbon);
    AddSphere(gift, {0.3f, 2.2f, 0.0f}, {0.3f, 0.2f, 0.15f}, 6, 4, ribbon);
    MapMeshNode(w, "Gift", {gift});

    // Bonus island: an oval of sand and grass that its two buttons stand on, rocks on its beach
    // and a pennant with a star, so it reads as a side island of its own when it has risen.
    Primitive bonus;
    bonus.material = ground;
    const size_t oval = bonus.vertices.size();
    AddCylinder(bonus, 1.0f, -1.2f, -0.1f, 24, sand);
    AddRing(bonus, 0.9f, 1.0f, -0.1f, -0.04f, 24, sand);
    AddDisc(bonus, 0.9f, -0.04f, 24, grass, Color(0.5f, 0.76f, 0.35f, 1.0f));
    Place(bonus, oval, Quaternion::identity, Vector3::zero, {5.2f, 1.0f, 8.0f});
    const Color rock(0.55f, 0.53f, 0.5f, 1.0f);
    AddSphere(bonus, {-4.6f, 0.0f, -2.0f}, {0.8f, 0.6f, 0.7f}, 8, 5, rock);
    AddSphere(bonus, {4.3f, 0.0f, 3.5f}, {0.7f, 0.5f, 0.6f}, 8, 5, rock);
    AddSphere(bonus, {-3.2f, 0.0f, 6.4f}, {0.6f, 0.45f, 0.5f}, 8, 5, rock);
    const size_t flagpole = bonus.vertices.size();
    AddCylinder(bonus, 0.08f, 0.0f, 3.4f, 6, darkWood);
    AddTriangle(bonus, {0.0f, 3.3f, 0.0f}, {0.0f, 2.5f, 0.0f}, {1.3f, 2.9f, 0.0f}, roof);
    AddTriangle(bonus, {0.0f, 3.3f, 0.0f}, {1.3f, 2.9f, 0.0f}, {0.0f, 2.5f, 0.0f}, roof);
    AddSphere(bonus, {0.45f, 2.9f, 0.0f}, {0.18f, 0.18f, 0.05f}, 6, 4, gold);
    Place(bonus, flagpole, Quaternion::identity, {-3.0f, 0.0f, -1.0f});  // off the path between the buttons
    MapMeshNode(w, "BonusIsland", {bonus});

    // Cloud: a flat heap of grey-white puffs, the cover over a locked island.
    Primitive cloudHeap;
    cloudHeap.material = ground;
    const Color puff(0.9f, 0.92f, 0.96f, 1.0f), shade(0.74f, 0.77f, 0.84f, 1.0f);
    AddSphere(cloudHeap, {0.0f, 0.0f, 0.0f}, {2.6f, 1.2f, 2.0f}, 10, 6, puff);
    AddSphere(cloudHeap, {-2.2f, -0.3f, 0.4f}, {1.8f, 0.9f, 1.5f}, 10, 6, shade);
    AddSphere(cloudHeap, {2.3f, -0.2f, -0.3f}, {1.9f, 1.0f, 1.6f}, 10, 6, puff);
    AddSphere(cloudHeap, {0.6f, 0.7f, 0.9f}, {1.5f, 0.9f, 1.3f}, 10, 6, puff);
    MapMeshNode(w, "Cloud", {cloudHeap});
    return w.Finish();
}

}  // namespace artgen
