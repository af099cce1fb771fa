#pragma once

#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "pawns/ZBFaction.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "core/ZBPawnType.h"
#include "support/PawnRig.h"

namespace zbtest {

// A bare pawn with a life, enough for goals and way-points to take it in or refuse it.
inline ZBPawn* MakeGoalPawn(const std::string& name, ZBPawnType type = ZBPawnType::PawnBasic,
                            ZBFaction faction = ZBFaction::Friendly) {
    ZBPawn* pawn = MakeCompletePawn(name);
    pawn->pawnType = type;
    pawn->faction = faction;
    return pawn;
}

// An effect object under parent, hidden as it starts in a level.
inline engine::GameObject* HiddenChild(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
    go->SetActive(false);
    return go;
}

inline void RunSeconds(float seconds, float frame = 0.05f) {
    for (float t = 0.0f; t < seconds; t += frame) engine::Application::RunFrame(frame);
}

}  // namespace zbtest
