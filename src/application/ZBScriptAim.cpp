/*
 * Re-aims the pointer events of an input script when the view has changed. Record notes the world
 * point under each pointer event during one play, and Save and Load carry those points through a
 * text file. Aim, in another play, moves each event to the pixel where its point is now seen, and
 * WriteScript puts those pixels into the script. Events, points and pixels are matched by script
 * line number, so the script must keep its lines between the passes.
 */
#include "application/ZBScriptAim.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/ZBLayer.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/ui/EventSystem.h"
#include "player/ZBUIImageInput.h"

namespace {

// The layers a tap reads.
constexpr int32_t kAimLayers = ZBLayer::PawnMask | ZBLayer::ValidTargetsMask | ZBLayer::GroundsMask |
                               ZBLayer::Ground_InputElegiblesMask | ZBLayer::defaultLayerMask |
                               ZBLayer::SpellFocusedMask;

bool IsPointer(const engine::InputScript::Event& e) {
    using Kind = engine::InputScript::Event::Kind;
    return e.kind == Kind::Press || e.kind == Kind::Move || e.kind == Kind::Release;
}

// Decides by the topmost interface object under the pixel: nothing there, or an input surface
// there, counts as the world.
bool OverInterface(const engine::Vector2& screen) {
    engine::GameObject* go = engine::ui::EventSystem::RaycastTop(screen);
    // A full-screen input surface stands for the world.
    return go && !go->GetComponent<ZBUIImageInput>();
}

// The view a tap of the event resolves with: the one shown as its press began (the event is
// fed at the frame's start, so a press sees the view shown now; later events that press's).
struct AimView {
    engine::CameraView view;
    bool held = false;
};

// A press takes a new view and the moves and release after it reuse that one, so a camera moving
// during a drag does not shift its points. A move before the first press has no view to reuse and
// takes the current one. False without a main camera.
bool ViewFor(const engine::InputScript::Event& e, AimView& press, engine::CameraView& out) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    if (e.kind == engine::InputScript::Event::Kind::Press || !press.held) press = {engine::CameraView::Shown(*cam), true};
    out = press.view;
    return true;
}

// The first tap-layer hit under the pixel, else the ground plane.
bool WorldUnder(const engine::CameraView& view, const engine::Vector2& screen, engine::Vector3& at) {
    const engine::Ray ray = view.ScreenPointToRay(screen);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray.origin(), ray.direction(), hit, 10000.0f, kAimLayers,
                                 engine::QueryTriggerInteraction::Collide)) {
        at = hit.point;
        return true;
    }
    // A level or rising ray never meets the ground plane ahead of it, and a direction near zero
    // would make the division below blow up.
    if (ray.direction().y >= -1e-6f) return false;
    // Distance to height 0: from height 10 with a direction of -0.5 down, t is 20 and the point's
    // y is 10 - 20 * 0.5 = 0.
    const float t = -ray.origin().y / ray.direction().y;
    at = ray.origin() + ray.direction() * t;
    return true;
}

// Where the point is seen; a point off the screen (or behind the camera) keeps the pixel.
engine::Vector2 SeenAt(const engine::CameraView& view, const engine::Vector3& at, const engine::Vector2& fallback) {
    const engine::Vector3 s = view.WorldToScreenPoint(at);
    if (s.z <= 0.0f || s.x < 0.0f || s.y < 0.0f || s.x > static_cast<float>(engine::Screen::width()) ||
        s.y > static_cast<float>(engine::Screen::height()))
        return fallback;
    return {s.x, s.y};
}

}  // namespace

// Installs the filter and returns; the points arrive while the play runs, so the caller's vector
// must outlive the play.
void ZBScriptAim::Record(ZBHeadlessRun::PlaySettings& settings, std::vector<Point>& points) {
    points.clear();
    // Shared, because a std::function may be copied and its copies must go on with the same press.
    auto press = std::make_shared<AimView>();
    settings.scriptFilter = [&points, press](engine::InputScript::Event& e) {
        if (!IsPointer(e)) return;
        Point p;
        p.line = e.line;
        engine::CameraView view;
        // ViewFor stands first so that a press over the interface still renews the view. Such an
        // event is recorded too, with world false, which makes Aim leave it where it is.
        p.world = ViewFor(e, *press, view) && !OverInterface(e.position) && WorldUnder(view, e.position, p.at);
        points.push_back(p);
    };
}

// Both points and screen are held by reference until the play is over.
void ZBScriptAim::Aim(ZBHeadlessRun::PlaySettings& settings, const std::vector<Point>& points,
                      std::map<int, engine::Vector2>& screen) {
    screen.clear();
    auto press = std::make_shared<AimView>();
    settings.scriptFilter = [&points, &screen, press](engine::InputScript::Event& e) {
        if (!IsPointer(e)) return;
        engine::CameraView view;
        if (!ViewFor(e, *press, view)) return;
        for (const Point& p : points) {
            // An event without a world point keeps its written pixel and gets no entry in screen,
            // so WriteScript copies its line unchanged.
            if (p.line != e.line || !p.world) continue;
            e.position = SeenAt(view, p.at, e.position);
            screen[e.line] = e.position;
        }
    };
}

bool ZBScriptAim::Save(const std::string& path, const std::vector<Point>& points, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = path + ": cannot write";
        return false;
    }
    // Nine significant digits bring every float back exactly when Load reads it.
    for (const Point& p : points)
        std::fprintf(f, "%d %d %.9g %.9g %.9g\n", p.line, p.world ? 1 : 0, static_cast<double>(p.at.x),
                     static_cast<double>(p.at.y), static_cast<double>(p.at.z));
    std::fclose(f);
    return true;
}

bool ZBScriptAim::Load(const std::string& path, std::vector<Point>& points, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read";
        return false;
    }
    points.clear();
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::istringstream s(line);
        Point p;
        int world = 0;
        if (!(s >> p.line >> world >> p.at.x >> p.at.y >> p.at.z)) {
            error = path + ":" + std::to_string(n) + ": expected 'line world x y z'";
            return false;
        }
        p.world = world != 0;
        points.push_back(p);
    }
    return true;
}

// Collects the whole text in memory and closes the source before opening the target, so both may
// be the same path. Line numbers count from 1.
bool ZBScriptAim::WriteScript(const std::string& from, const std::string& to,
                              const std::map<int, engine::Vector2>& screen, std::string& error) {
    std::ifstream in(from);
    if (!in) {
        error = from + ": cannot read";
        return false;
    }
    std::ostringstream out;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        const auto it = screen.find(n);
        if (it == screen.end()) {
            out << line << '\n';
            continue;
        }
        std::istringstream s(line);
        std::string time, kind;
        s >> time >> kind;
        // Re-aimed lines are rebuilt from time, kind and whole pixels, so 412.6 becomes 413;
        // anything further on the old line is not carried over.
        out << time << ' ' << kind << ' ' << std::lround(it->second.x) << ' ' << std::lround(it->second.y) << '\n';
    }
    in.close();
    std::ofstream o(to);
    if (!o) {
        error = to + ": cannot write";
        return false;
    }
    o << out.str();
    return true;
}
