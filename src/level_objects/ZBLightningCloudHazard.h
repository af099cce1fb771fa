#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardFwd.h"
#include "board/ZBTileGroup.h"
#include "core/CoreFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/ZBTarget.h"
#include "core/ZBStepLevel.h"

class ZBDetectionArea;
class ZBLightningCloudsOwner;

// A cloud over the tiles of its detection area: they stay dangerous, and a target that sets the
// area off is struck dead unless a registered lightning rod on another tile of the area takes
// the strike. Owners (rod pawns, sockets) can carry it.
class ZBLightningCloudHazard : public engine::Script {
    ZB_TYPE(ZBLightningCloudHazard, engine::Script)
public:
    engine::Ref<ZBTarget> thisTarget;
    engine::Ref<engine::GameObject> LightningStaffGraphics;
    engine::Ref<ZBDetectionArea> detectionArea;
    engine::Ref<engine::ParticleSystem> hitParticleTemplate;
    float particleLifeTime = 1.0f;

    std::vector<engine::Ref<ZBTileGroup>> dangerTiles;
    // One strike effect per tile group of the area at level start, in the area's tile order.
    std::vector<engine::Ref<engine::ParticleSystem>> hitParticles;
    std::vector<engine::Vector3> tilesPositions;
    std::vector<uint8_t> particlesAvailables;
    std::vector<float> particleTimers;
    std::vector<engine::Ref<ZBTarget>> lightningRods;
    engine::Vector3 startPosition;
    engine::Ref<ZBLightningCloudsOwner> currOwner;

    void Fields(engine::FieldVisitor& v) override;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry
    ZBBoardLevel* board = nullptr;     // the board of its level, handed over by the registry

    void Init();
    void Restart();
    void FixedTick(ZBStep& step);

    void ShootRay(ZBTarget* target);
    void RegisterLighningRod(ZBTarget* target);
    void DeleteLighningRod(ZBTarget* target);
    void SetOwner(ZBLightningCloudsOwner* newOwner);

    void MakeDangerousTilesInDetectionArea(bool active);
    // The lowest free slot, or -1 when every strike effect is in use.
    int GetFirstFreeParticle() const;
    struct Strike {
        engine::Vector3 point;
        bool isProtected = false;
    };
    Strike GetTargetTileToHit(const ZBTarget& target) const;

private:
    void ReleaseParticle(size_t i);
    // Where the cloud sat in the hierarchy at level start; a round start puts it back there.
    engine::Ref<engine::Transform> startParent_;
    // A carried cloud turns with its carrier; a round start must not keep the last round's turn.
    engine::Quaternion startRotation_;
    bool refreshedOnce_ = false;
};
