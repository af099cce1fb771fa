#pragma once

#include <vector>

#include "ai/AiFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"
#include "pawns/PawnDeathData.h"
#include "level_objects/ZBLevelContext.h"

// The level's single manager of death counters: a pool made from a template, handed out to
// the spots where pawns die on the spawn-to-goal path, taken back at every round start.
class ZBDeathCounterManager : public engine::Script {
    ZB_TYPE(ZBDeathCounterManager, engine::Script)
public:
    // The current level's, set by its Awake (ZBLevelContext).
    static ZBDeathCounterManager* Instance() { return ZBLevelContext::Current().deathCounterManager; }

    // Without one the level's bundled counter template ("Effects/DeathCounter") is used.
    engine::Ref<ZBDeathCounterItem> templateCounter;
    int amountPool = 5;
    std::vector<engine::Ref<ZBDeathCounterItem>> counterPool;  // creation order
    std::vector<bool> activeCounterPool;                       // parallel: handed out
    float yOffsetToCounter = 6.0f;
    int lastIndexCounter = 0;
    // The level root the counters read their round and rules from, handed in by Init.
    engine::Ref<ZBGameManager> root;

    ~ZBDeathCounterManager() override;
    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBGameManager* level);
    void ReserveCounters(int amount);
    void Restart();
    ZBDeathCounterItem* GetCounter();
    void CreateCounter(ZBTileGroup* targetTile, ZBGround* targetGround, DeathCounterType counterType,
                       const engine::Vector3& dir);
    ZBDeathCounterItem* FindCounter(const ZBTileGroup* targetTile, const ZBGround* targetGround) const;
    void HideCounter(ZBTileGroup* targetTile, ZBGround* targetGround);
    // Counts the death on the counter of its spot when the spot lies on one of the paths.
    void CheckNewPawnDeath(const PawnDeathData& pawnDeathData, const std::vector<ZBPathFromPointToPoint>& pathsToGoals);
    static bool CheckTileCounterInNewPath(const ZBTileGroup* tile,
                                          const std::vector<ZBPathFromPointToPoint>& pathsToGoals,
                                          ZBTileGroup*& outA, ZBTileGroup*& outB);
    void OnPathChanged(const std::vector<std::vector<ZBTileGroup*>>& prevPathsTileGroups,
                       const std::vector<ZBPathFromPointToPoint>& pathsToGoals);
    void DeactivateAllCounters();
    void ToggleVisible(bool active);

protected:
    void Awake() override;

private:
    ZBDeathCounterItem* MakeCounter(bool handedOut);
    // The root's level, where the counters are registered; null before Init.
    ZBLevelContext* RootLevel() const;
};
