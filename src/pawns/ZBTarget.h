#pragma once

#include <cstdint>

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

class ZBFenceRotate;
class ZBLifeController;
class ZBLightningCloudsOwner;
class ZBPhysicBody;

// Kind of a target; stored as its number in level data.
enum class ZBTargetType : int32_t {
    Other = 0,
    Pawn = 1,
    Ground = 2,
    PhysicHazzard = 3,
    Collectible = 4,
    DangerousEnemy = 5,
    Portal = 6,
    PlayerButton = 7,
    Cannon = 8,
    PushableObject = 9,
    CrackedSurface = 10,
    DetectionArea = 11,
    LightningCloud = 12,
    Button = 13,
    Fan = 14,
    RotatingFence = 15,
    LightningSocket = 16,
    SharkHazzard = 17,
};

// The common part of everything in a level that can be targeted, hit, pushed or killed. It holds
// its id, its kind and links to the parts of its object, and joins the level registry when it
// awakes; damage, forces and freezing through it come with the pawns.
class ZBTarget : public engine::Script {
    ZB_TYPE(ZBTarget, engine::Script)
public:
    int32_t targetId = -1;  // -1: none given yet
    ZBTargetType targetType = ZBTargetType::Other;
    engine::Ref<ZBPhysicBody> physicObject;
    engine::Ref<ZBFenceRotate> fanceRotate;
    engine::Ref<ZBLightningCloudsOwner> lightningOwner;
    engine::Ref<ZBLifeController> lifeController;

    void Fields(engine::FieldVisitor& v) override;

    // Whether a pawn is held here (a lightning socket asks it of its carrier).
    bool HoldsPawn() const;

protected:
    void Awake() override;
};
