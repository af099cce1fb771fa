#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Tweener.h"

namespace engine::tween {

enum class PathType : int32_t { Linear = 0, CatmullRom = 1 };

// A polyline or a Catmull-Rom spline through points, walked at constant speed:
// progress maps to length along the path, measured once from a table of
// samples.
class PathCurve {
public:
    PathCurve() = default;
    PathCurve(std::vector<Vector3> points, PathType type, int samplesPerSegment = 16);

    // progress 0..1 along the length (clamped).
    Vector3 PointAt(float progress) const;
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    const std::vector<Vector3>& points() const { return points_; }

private:
    Vector3 Raw(float u) const;  // u: segment index + fraction, not at constant speed

    std::vector<Vector3> points_;
    PathType type_ = PathType::Linear;
    int samples_ = 1;
    std::vector<float> lengths_;  // length up to each sample, sample 0 at 0
};

// Moves a position along waypoints, starting from where it is when the tween
// starts.
class PathTweener : public Tweener<Vector3> {
public:
    PathTweener(Getter get, Setter set, std::vector<Vector3> waypoints, PathType type, float duration)
        : Tweener<Vector3>(std::move(get), std::move(set), waypoints.empty() ? Vector3{} : waypoints.back(), duration),
          waypoints_(std::move(waypoints)),
          type_(type) {}

    const PathCurve& path() const { return path_; }
    const std::vector<Vector3>& waypoints() const { return waypoints_; }
    Vector3 ValueAt(float eased, int loopIndex) const override;

protected:
    void Startup() override;

private:
    std::vector<Vector3> waypoints_;
    PathType type_;
    PathCurve path_;
};

}  // namespace engine::tween
