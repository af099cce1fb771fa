#pragma once

#include <vector>

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"
#include "pawns/Team.h"

class ZBGameManager;

// The single registry of a level's pawns. Until pawns exist it holds the teams and answers
// the level root's questions about an empty field: no pawn is alive, none waits.
class ZBPawnManager : public engine::Script {
    ZB_TYPE(ZBPawnManager, engine::Script)
public:
    static inline ZBPawnManager* instance = nullptr;

    std::vector<Team> teams = {Team{}};
    int currSpawnerRunIdx = 0;
    bool aliveAreStatic = true;

    void Fields(engine::FieldVisitor& v) override { v.Field("teams", teams); }

    void Init(ZBGameManager* gameManager);
    // One frame, as the round set-up waits for it.
    engine::Routine Restart();
    void Tick(float deltaTime);
    void LateTick(float deltaTime);
    void FixedTick(float deltaTime);
    void GUIDebug();

    bool AnyPawnsAlive() const { return false; }
    bool IsCurrPawnsAlive() const { return false; }
    bool CanSendSelectedPawnsAnywhere() const { return false; }
    bool IsAtLeastOnePawnOnWayPoint(bool /*onlyAlive*/) const { return false; }
    int GetLowestAvailableRunIdx() const { return currSpawnerRunIdx; }
    // Activates and initialises the manager's own send-anywhere way-points; it has none yet.
    void PrepareSendAnywhereTargets() {}
    // Marks the current run's spawners as having sent their pawns.
    void SendAllPawnToGoal();
    bool currentRunSent = false;

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    ZBGameManager* gameManager_ = nullptr;
};
