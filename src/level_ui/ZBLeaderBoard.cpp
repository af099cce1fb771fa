/*
 * Measures how far each racer still has to go and sorts the racers by it at intervals, shortest
 * distance first. Update feeds the frame time to Tick, which sums the route from the board through
 * the path points to the goal, moves each racer's index along it and stores the remaining
 * distance. Racers arrive through AddPawnAgent and are dropped together by Reset; without a target
 * Tick only zeroes distanceToGoal.
 */
#include "level_ui/ZBLeaderBoard.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/time/Time.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_COMPONENT(ZBLeaderBoard);
ZB_REGISTER_METHOD(ZBLeaderBoard, Init);
ZB_REGISTER_METHOD(ZBLeaderBoard, AddPawnAgent);
ZB_REGISTER_METHOD(ZBLeaderBoard, Reset);

void ZBLeaderBoard::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, target);
    ZB_FIELD(v, rateUpdateLeader);
    ZB_FIELD(v, pathLeaderBoard);
}

// Index -1 means no route point has been taken up yet; Tick fills the empty targetPos with the
// board's own transform.
void ZBLeaderBoard::AddPawnAgent(ZBPawn* pawn) {
    pawnScores.push_back(PawnScore{pawn, 0.0f, -1, {}});
    AddPawn.Invoke(pawn);
}

void ZBLeaderBoard::Reset() {
    pawnScores.clear();
    distanceToGoal = 0.0f;
    LeaderReset.Invoke();
}

// k must lie in [0, size). An empty path slot counts as the board's own position.
engine::Vector3 ZBLeaderBoard::RoutePoint(int k) const {
    const engine::Transform* point = pathLeaderBoard[static_cast<size_t>(k)].Get();
    return point ? point->position() : transform()->position();
}

// A from of -1 counts as 0. Needs at least one point and a live target, which Tick checks before
// calling. With three points 10 and 20 apart and the goal 5 past the last, from 0 gives 35 and
// from 2 gives 5.
float ZBLeaderBoard::RouteFrom(int from) const {
    const int n = static_cast<int>(pathLeaderBoard.size());
    float length = 0.0f;
    for (int k = std::max(from, 0); k + 1 < n; ++k)
        length += engine::Vector3::Distance(RoutePoint(k), RoutePoint(k + 1));
    return length + engine::Vector3::Distance(RoutePoint(n - 1), target->position());
}

void ZBLeaderBoard::Tick(float deltaTime) {
    distanceToGoal = 0.0f;
    const engine::Transform* goal = target.Get();
    if (!goal) return;
    const engine::Vector3 start = transform()->position();
    const engine::Vector3 end = goal->position();
    const int n = static_cast<int>(pathLeaderBoard.size());
    distanceToGoal =
        n > 0 ? engine::Vector3::Distance(RoutePoint(0), start) + RouteFrom(0) : engine::Vector3::Distance(end, start);

    for (PawnScore& racer : pawnScores) {
        const ZBPawn* pawn = racer.pawn.Get();
        if (!pawn) continue;
        const engine::Vector3 at = pawn->transform()->position();
        if (n == 0) {
            racer.distanceWalked = engine::Vector3::Distance(at, end);
            continue;
        }
        if (!racer.targetPos) racer.targetPos = transform();
        // The index advances by at most one point per tick and stops at the last one.
        if (engine::Vector3::Distance(at, racer.targetPos->position()) < kReachRouteDistance && racer.index < n - 1) {
            racer.index += 1;
            racer.targetPos = pathLeaderBoard[static_cast<size_t>(racer.index)];
        }
        if (racer.index >= 0 && racer.targetPos) {
            const engine::Vector3 heading = racer.targetPos->position();
            const float d = engine::Vector3::Distance(at, heading);
            if (racer.index == 0) {
                // Behind the first point: it heads for the board again, the index stays.
                if (d > engine::Vector3::Distance(start, heading)) racer.targetPos = transform();
            } else if (d > engine::Vector3::Distance(RoutePoint(racer.index - 1), heading)) {
                // The racer is farther from its mark than the previous point is, so it has fallen
                // back a leg: with those points 20 apart, a racer 21 from the mark heads for the
                // previous point again.
                racer.index -= 1;
                racer.targetPos = pathLeaderBoard[static_cast<size_t>(racer.index)];
            }
        }
        const engine::Transform* heading = racer.targetPos.Get();
        racer.distanceWalked =
            engine::Vector3::Distance(at, heading ? heading->position() : start) + RouteFrom(racer.index);
    }

    // Ranking sets this to minus the interval and it counts up: at a rate of 1 and ticks of 0.25
    // the next ranking comes four ticks later. It starts at 0, so the first tick with a target
    // ranks at once.
    rateUpdateCurrent += deltaTime;
    if (rateUpdateCurrent >= 0.0f) {
        rateUpdateCurrent = -rateUpdateLeader;
        // A stable bubble sort: equal racers keep their order.
        const size_t count = pawnScores.size();
        for (size_t pass = 0; pass + 1 < count; ++pass)
            for (size_t i = 0; i + 1 < count - pass; ++i)
                if (pawnScores[i].distanceWalked > pawnScores[i + 1].distanceWalked)
                    std::swap(pawnScores[i], pawnScores[i + 1]);
    }
}

void ZBLeaderBoard::Update() { Tick(engine::Time::DeltaTime()); }
