/*
 * Builds a table of cumulative lengths along a curve, then uses it to turn progress into a point
 * at that share of the length. The constructor samples Raw to fill the table; PointAt searches it
 * and calls Raw again with the position it finds. The tweener can build its curve only in Startup,
 * because the path begins at the start value, and ValueAt reads that curve afterwards.
 */
#include "engine/tween/Path.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

PathCurve::PathCurve(std::vector<Vector3> points, PathType type, int samplesPerSegment)
    : points_(std::move(points)), type_(type) {
    // A polyline is exact with one sample a segment; a spline's length needs
    // more.
    samples_ = type == PathType::Linear ? 1 : std::max(1, samplesPerSegment);
    const int segments = static_cast<int>(points_.size()) - 1;
    // With fewer than two points the table stays empty and Length is 0, so PointAt returns before
    // Raw, which needs at least one segment.
    if (segments < 1) return;
    const int n = segments * samples_;
    lengths_.reserve(static_cast<size_t>(n) + 1);
    lengths_.push_back(0.0f);
    Vector3 prev = Raw(0.0f);
    for (int i = 1; i <= n; ++i) {
        const Vector3 p = Raw(static_cast<float>(i) / static_cast<float>(samples_));
        lengths_.push_back(lengths_.back() + (p - prev).magnitude());
        prev = p;
    }
}

Vector3 PathCurve::Raw(float u) const {
    const int segments = static_cast<int>(points_.size()) - 1;
    int i = static_cast<int>(std::floor(u));
    // The very end belongs to the last segment: with 4 points, u = 3 becomes i = 2 and f = 1,
    // which keeps i + 1 inside the array.
    i = std::clamp(i, 0, segments - 1);
    const float f = std::clamp(u - static_cast<float>(i), 0.0f, 1.0f);
    const Vector3& p1 = points_[static_cast<size_t>(i)];
    const Vector3& p2 = points_[static_cast<size_t>(i) + 1];
    if (type_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, f);
    // The ends repeat their point, so the spline starts and stops on them.
    const Vector3& p0 = points_[static_cast<size_t>(std::max(i - 1, 0))];
    const Vector3& p3 = points_[static_cast<size_t>(std::min(i + 2, segments))];
    const float f2 = f * f;
    const float f3 = f2 * f;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * f + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * f2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * f3);
}

Vector3 PathCurve::PointAt(float progress) const {
    if (points_.empty()) return Vector3{};
    if (points_.size() == 1 || Length() <= 0.0f) return points_.front();
    const float target = std::clamp(progress, 0.0f, 1.0f) * Length();
    // The first sample at or past the distance; walk back into its span.
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
    size_t hi = static_cast<size_t>(it - lengths_.begin());
    if (hi == 0) return points_.front();
    if (hi >= lengths_.size()) return points_.back();
    const size_t lo = hi - 1;
    const float span = lengths_[hi] - lengths_[lo];
    // Lengths 0, 2, 6 with one sample a segment: progress 0.5 aims at 3, between samples 1 and 2,
    // so f = (3 - 2) / 4 = 0.25 and u = 1.25. Inside a span u is linear, so a spline's speed is
    // only as even as its samples are dense.
    const float f = span > 0.0f ? (target - lengths_[lo]) / span : 0.0f;
    const float u = (static_cast<float>(lo) + f) / static_cast<float>(samples_);
    return Raw(u);
}

void PathTweener::Startup() {
    Tweener<Vector3>::Startup();
    std::vector<Vector3> points;
    points.reserve(waypoints_.size() + 1);
    points.push_back(start_);
    // Relative waypoints are offsets from the start, not from each other: start 2 with 1 and 3
    // gives 2, 3, 5.
    for (const Vector3& w : waypoints_) points.push_back(relative ? start_ + w : w);
    path_ = PathCurve(std::move(points), type_);
    end_ = path_.points().back();
}

Vector3 PathTweener::ValueAt(float eased, int loopIndex) const {
    // Back and elastic eases overshoot the ends; the path holds its ends there.
    Vector3 p = path_.PointAt(eased);
    // Loop 0 adds nothing; from 0 to 5, loop 2 adds 10.
    if (loopType == LoopType::Incremental) p = p + (end_ - start_) * static_cast<float>(loopIndex);
    return p;
}

}  // namespace engine::tween
