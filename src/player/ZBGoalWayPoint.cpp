#include "player/ZBGoalWayPoint.h"

ZB_REGISTER_COMPONENT(ZBGoalWayPoint);

void ZBGoalWayPoint::Init() {
    if (engine::GameObject* graphic = graphicsMainObject.Get()) graphic->SetActive(false);
    isVisible = false;
}

void ZBGoalWayPoint::FixedTick(float /*deltaTime*/) {
    // Taking in its owner pawn and hiding itself afterwards come with the pawn AI's goals.
}

void ZBGoalWayPoint::SetVisible(bool visible) {
    if (engine::GameObject* graphic = graphicsMainObject.Get()) graphic->SetActive(visible);
    // Hiding the disappear effects on show comes with the effects.
    isVisible = visible;
}
