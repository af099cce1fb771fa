#pragma once

#include <vector>

#include "board/BoardFwd.h"
#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBStepLevel.h"

class ZBDetectionArea;

// A fan blowing along the tiles of its detection area. Pawns that walk in on a danger tile are
// taken over: their ground becomes the exit ground and each step the fan adds its push to their
// velocity until they leave. Blockers cut its line at the closest blocked tile.
class ZBFanController : public engine::Script {
    ZB_TYPE(ZBFanController, engine::Script)
public:
    engine::Ref<ZBDetectionArea> detectionArea;
    engine::Ref<engine::Transform> artFan;
    float forcePush = 5.0f;  // velocity added per second of push
    bool blockCurrentGroundOfBlocker = false;
    engine::LayerMask maskGround;
    engine::Ref<engine::Transform> posExitGround;
    engine::Ref<ZBGround> endGround;
    bool isActive = false;
    std::vector<engine::Ref<ZBPawn>> pushPawns;
    std::vector<engine::Ref<ZBTileGroup>> dangerTiles;
    engine::Vector3 pushDir;
    engine::Ref<ZBTileGroup> currentTileBlocked;
    std::vector<engine::Ref<ZBTarget>> targetsBlockingFiringRange;
    // Grows to the area's tile count, then is reused.
    std::vector<bool> blockStatesPerTileIdxs;

    void Fields(engine::FieldVisitor& v) override;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry
    ZBBoardLevel* board = nullptr;     // the board of its level, handed over by the registry

    void Init();
    void Restart();
    void FixedTick(ZBStep& step);
    void ActiveFan(bool active);
    void OnEnterPawn(ZBPawn& pawn);
    void OnExitPawn(ZBPawn& pawn);
    bool ShouldPush(const ZBPawn& pawn) const;
    void SetDetectionBlocker(ZBTarget& target, bool blockState);
    void RefreshDetectionArea();
    void RefreshBlockedIndexes(const std::vector<engine::Ref<ZBTileGroup>>& tiles);
    // Squared distance from the fan to the nearest flagged tile; infinity when none is flagged.
    float GetClosestBlockTileDist(const std::vector<engine::Ref<ZBTileGroup>>& tiles) const;
    void MakeDangerousTilesInDetectionArea(bool active);

private:
    bool IsDangerTile(const ZBTileGroup* group) const;
    void SetTileDanger(ZBTileGroup& group, bool dangerous);
};
