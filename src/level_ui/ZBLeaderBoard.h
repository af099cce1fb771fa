#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/UiEvent.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class NavMeshPath;
}

// One racer: how far it still has to go along the route, and the route point it heads for.
struct PawnScore {
    engine::Ref<ZBPawn> pawn;
    float distanceWalked = 0.0f;  // still to cover, despite the name
    int index = -1;
    engine::Ref<engine::Transform> targetPos;
};

// Ranks racing pawns by the distance each still has to cover along a route of points from
// the board to the goal. Scene bindings feed it (Init, AddPawnAgent, Reset).
class ZBLeaderBoard : public engine::Script {
    ZB_TYPE(ZBLeaderBoard, engine::Script)
public:
    // The live board; cleared when it is destroyed with its scene.
    static inline ZBLeaderBoard* instance = nullptr;
    static constexpr float kReachRouteDistance = 5.0f;

    engine::Ref<engine::Transform> target;  // the goal
    float rateUpdateLeader = 1.0f;          // seconds between rankings
    float distanceToGoal = 0.0f;            // the route's length, recomputed each frame
    std::vector<engine::Ref<engine::Transform>> pathLeaderBoard;
    std::vector<PawnScore> pawnScores;  // ranked: the leader first
    float rateUpdateCurrent = 0.0f;     // counts up to 0, then the next ranking
    engine::ui::UiEvent<> LeaderReset;
    engine::ui::UiEvent<ZBPawn*> AddPawn;

    void Fields(engine::FieldVisitor& v) override;

    void Init(engine::Transform* goal) { target = goal; }
    void AddPawnAgent(ZBPawn* pawn);
    void Reset();
    // The display's block slider has no effect on the board.
    void SetSliderPosition(float /*value*/) {}
    void Tick(float deltaTime);

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void Update() override;

private:
    engine::Vector3 RoutePoint(int k) const;
    // The route from point `from` (0 or more) to the goal.
    float RouteFrom(int from) const;
};
