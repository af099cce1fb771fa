#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Path.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Transform;
}

namespace engine::tween {

// The tween manager. It has no clock: tweens move only when their owner calls
// Update by hand, so a replay stays exact. A tween on scaled time (the default)
// moves by dt, one that ignores the time scale by unscaledDt; a caller that
// advances the two kinds at different moments (the level root: unscaled per
// frame, scaled per simulation step) passes 0 for the other.
//
// Update walks the tweens in creation order. Callbacks may create, control and
// kill tweens: a tween killed inside a callback stops at once and its slot is
// freed when the outermost Update ends; tweens made during an Update first move
// in the next one.
class Tweens {
public:
    static void Update(float dt, float unscaledDt);

    // --- makers; each tween plays at once unless paused ---
    static TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static TweenHandle To(std::function<Vector3()> get, std::function<void(const Vector3&)> set, const Vector3& end,
                          float duration);
    static TweenHandle To(std::function<Color()> get, std::function<void(const Color&)> set, const Color& end,
                          float duration);
    // An alpha (a canvas group's, a graphic's) through its getter and setter.
    static TweenHandle Fade(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                            const void* target = nullptr);
    static TweenHandle ColorTo(std::function<Color()> get, std::function<void(const Color&)> set, const Color& end,
                               float duration, const void* target = nullptr);
    // Transform tweens target and link their transform: they stop when it dies.
    static TweenHandle Move(Transform& t, const Vector3& end, float duration);
    static TweenHandle LocalMove(Transform& t, const Vector3& end, float duration);
    static TweenHandle LocalMoveY(Transform& t, float end, float duration);
    static TweenHandle Scale(Transform& t, float end,
                             float duration);  // uniform local scale
    static TweenHandle LocalRotate(Transform& t, const Vector3& endEuler, float duration);
    // Along the waypoints from where the transform is when the tween starts
    // (world or local).
    static TweenHandle Path(Transform& t, std::vector<Vector3> waypoints, float duration,
                            PathType type = PathType::Linear, bool local = false);
    static TweenHandle NewSequence();
    // A sequence's own calls (Append, Join...); null for a handle that is not
    // one.
    static Sequence* AsSequence(const TweenHandle& h);

    // --- by id (string or int) or target; tweens inside sequences are not
    // reached ---
    static int Play(const TweenKey& key);
    static int Pause(const TweenKey& key);
    static int Restart(const TweenKey& key, bool includeDelay = true);
    static int Rewind(const TweenKey& key, bool includeDelay = true);
    static int Complete(const TweenKey& key);
    static int Kill(const TweenKey& key, bool complete = false);
    static int Goto(const TweenKey& key, float time, bool andPlay = false);
    // Any live tween with this id or target; with onlyPlaying, one that is
    // playing.
    static bool IsTweening(const TweenKey& key, bool onlyPlaying = false);
    static void Find(const TweenKey& key, std::vector<TweenHandle>& out);
    static void KillAll(bool complete = false);

    // Live tweens outside sequences.
    static int Count();
    static int PlayingCount();

    // Ease of new tweens (values tweens; sequences start linear).
    static Ease defaultEase;
    static bool defaultAutoKill;

    // Forgets every tween without callbacks (tests, a new run).
    static void Clear();

    static TweenHandle Adopt(std::unique_ptr<Tween> tween);
    static TweenHandle HandleOf(const Tween& tween);

private:
    friend class Tween;
    friend class TweenHandle;
    static Tween* Resolve(uint32_t slot, uint32_t generation);
    static void Release(Tween& tween);
    template <class F>
    static int ForEach(const TweenKey& key, F&& f);
};

}  // namespace engine::tween
