/*
 * Declares the effects that level rules can run on targets and tile groups, with the enums that
 * choose them. Each small record pairs Fields, which names its stored members, with a const
 * DoAction that applies them to what it is given. ZBIngameAction keeps one of every record side by
 * side, so a single effect can address a mixed list of targets and treat each by its kind.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardFwd.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBTarget.h"

class ZBFanController;
class ZBLightningCloudHazard;
class ZBTrapController;

// Level data stores these numbers, gaps and odd NONE values included.
enum class ZBInGameActionsUserTypes : int32_t { ToTargetUsers = 0, ToTriggerTargets = 1, ToTargetGrounds = 2 };
// The kinds that choose a record. They are not ZBTargetType values:
// GetInGameTargetTypePerTargetType translates from those, and NotEspecified gathers the types that
// have no kind here.
enum class ZBInGameActionsTargetTypes : int32_t {
    Pawn = 0,
    Cannon = 2,
    DetectionZone = 4,
    LighningCloud = 5,
    PushableObject = 6,
    Fan = 7,
    LightningCloudsOwner = 8,
    SharkHazard = 9,
    Button = 10,
    NotEspecified = 100,
};
enum class ZBInGameActGeneral : int32_t { Kill = 0, NONE = 1 };
enum class ZBInGameActPawn : int32_t {
    Die = 0,
    ReceiveDamage = 1,
    SetShieldBearerDefendingState = 2,
    Push = 3,
    // Also the default of the record below, so a pawn record that data leaves unset does nothing.
    NONE = 1000,
};
enum class ZBInGameActForGrounds : int32_t { SetGapBlockSolid = 0, NONE = 1 };
enum class ZBInGameActCannon : int32_t {
    Destroy = 0,
    Shoot = 1,
    RegisterNewBlocker = 2,
    UnregisterBlocker = 3,
    NONE = 100
};
enum class ZBInGameActLightningCloud : int32_t {
    shootRay = 0,
    RegisterAsLightningRod = 1,
    UnregisterAsLightningRod = 2,
    NONE = 3,
};
enum class ZBInGameActLightningCloudOwner : int32_t { LightningRodPawnEntered = 0, NONE = 1 };
enum class ZBInGameActDetectionZone : int32_t { SetZoneActive = 0, NONE = 1 };
// The two blocker values carry the same numbers as in ZBInGameActCannon. There is no 0 or 1 here,
// and DoAction compares against 2 and 3 alone, so another stored number has no effect.
enum class ZBInGameActFan : int32_t { RegisterNewBlocker = 2, UnregisterBlocker = 3, NONE = 100 };
enum class ZBInGameActShark : int32_t { KillWithARandomACtion = 0, NONE = 1 };
enum class ZBInGameActButton : int32_t { Active = 0, NONE = 1 };

struct ZBInGameActionGeneral {
    ZBInGameActGeneral actionType = ZBInGameActGeneral::NONE;
    bool ignoreShield = false;
    void Fields(engine::FieldVisitor& v);
    void DoAction(ZBTarget& target) const;
};

// Which members count depends on actionType: ignoreShields serves Die and ReceiveDamage,
// damageAmount serves ReceiveDamage alone, and the members after it serve the shield bearer and
// push actions.
struct ZBInGameActionForPawn {
    ZBInGameActPawn actionType = ZBInGameActPawn::NONE;
    bool ignoreShields = false;
    int32_t damageAmount = 0;
    // True switches defending mode on, false switches it off; the target below goes with either
    // call.
    bool shieldBearerDefendingState = false;
    engine::Ref<ZBTarget> targetForShieldBearerDefendingState;
    // Needed by Push; when it is unset, the push is skipped.
    engine::Ref<ZBFanController> fanController;
    bool isExitPush = false;
    bool pickClouds = false;                                 // editor only
    engine::Ref<ZBLightningCloudHazard> cloudHazzardToGive;  // editor only
    float editorHeight = 0.0f;
    void Fields(engine::FieldVisitor& v);
    void DoAction(ZBPawn& pawn) const;
};

struct ZBInGameActionForGrounds {
    ZBInGameActForGrounds actionType = ZBInGameActForGrounds::NONE;
    bool gapblockSolid = false;
    void Fields(engine::FieldVisitor& v);
    void DoAction(ZBTileGroup& group) const;
};

// Destroy kills the addressed target itself, while the other actions go to the ZBCannon2 found
// through the target's parents.
struct ZBInGameActionForCannon {
    ZBInGameActCannon actionType = ZBInGameActCannon::NONE;
    void Fields(engine::FieldVisitor& v);
    void DoAction(ZBTarget& cannon, ZBTarget* targetTriggering) const;
};

struct ZBInGameActionForLighningCloud {
    ZBInGameActLightningCloud actionType = ZBInGameActLightningCloud::NONE;
    void Fields(engine::FieldVisitor& v);
    void DoAction(ZBTarget& cloud, ZBTarget* enteringTarget) const;
};

struct ZBInGameActionForLighningCloudOwner {
    ZBInGameActLightningCloudOwner actionType = ZBInGameActLightningCloudOwner::NONE;
    void Fields(engine::FieldVisitor& v);
    void DoAction(ZBTarget& cloudsOwner, ZBTarget* targetTriggering) const;
};

struct ZBInGameActionForDetectionZone {
    ZBInGameActDetectionZone actionType = ZBInGameActDetectionZone::NONE;
    bool zoneActive = false;
    void Fields(engine::FieldVisitor& v);
    void DoAction(ZBTarget& zone) const;
};

// Adds the triggering target to the fan's detection blockers or takes it out again; each call
// handles one triggering target.
struct ZBInGameActionForFan {
    ZBInGameActFan actionType = ZBInGameActFan::NONE;
    void Fields(engine::FieldVisitor& v);
    void DoAction(ZBTarget& fan, ZBTarget* targetTriggering) const;
};

// Acts when the triggering target is a pawn and a ZBSharkHazzard is found through the addressed
// target's parents; otherwise nothing happens.
struct ZBInGameActionForShark {
    ZBInGameActShark actionType = ZBInGameActShark::NONE;
    void Fields(engine::FieldVisitor& v);
    void DoAction(ZBTarget& shark, ZBTarget* targetTriggering) const;
};

struct ZBInGameActionForButton {
    ZBInGameActButton actionType = ZBInGameActButton::NONE;  // data key "ZBInGameActButton"
    void Fields(engine::FieldVisitor& v);
    void DoAction(ZBTrapController& button, ZBTarget* targetTriggering) const;
};

// One effect a detection-area rule runs when it fires: whom it addresses, and one record per
// kind of target, picked by the target's type. Holds no state between calls.
struct ZBIngameAction {
    // Decides which list below is read: ToTargetUsers takes targetUsers and ToTargetGrounds takes
    // targetGrounds. ToTriggerTargets reads neither, since its targets arrive with the call.
    ZBInGameActionsUserTypes userType = ZBInGameActionsUserTypes::ToTargetUsers;
    std::vector<ZBInGameActionsTargetTypes> targetTypes;  // editor only
    std::vector<engine::Ref<ZBTarget>> targetUsers;
    std::vector<engine::Ref<ZBTileGroup>> targetGrounds;
    ZBInGameActionGeneral generalAction;
    ZBInGameActionForPawn pawnAction;
    // The one record chosen by userType and not by a target's type.
    ZBInGameActionForGrounds groundAction;
    ZBInGameActionForCannon cannonAction;
    ZBInGameActionForLighningCloud lighningCloudAction;
    ZBInGameActionForLighningCloudOwner lighningCloudOwnerAction;
    ZBInGameActionForDetectionZone detectionZoneAction;
    ZBInGameActionForFan fanAction;
    ZBInGameActionForShark sharkActions;
    ZBInGameActionForButton buttonAction;
    float editorHeight = 0.0f;

    void Fields(engine::FieldVisitor& v);

    // A rule firing at round restart: no triggering targets.
    void DoAction() const;
    // An empty list is accepted: listed pawns, detection zones and targets of no special kind are
    // still acted on, while the kinds that work per triggering target do nothing.
    void DoAction(const std::vector<ZBTarget*>& targetsTriggeringTheAction) const;
    void DoActionForTargetUsers(const std::vector<ZBTarget*>* targets) const;
    void DoActionForTriggerTargets(const std::vector<ZBTarget*>& targets) const;
    void DoActionForTargetGrounds() const;
    // triggering is null when the rule had none (a restart).
    void DoActionForTarget(ZBTarget& target, const std::vector<ZBTarget*>* triggering) const;

    static ZBInGameActionsTargetTypes GetInGameTargetTypePerTargetType(ZBTargetType targetType);
};
