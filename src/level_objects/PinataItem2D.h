#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "core/CurrencyTypes.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

class ZBStepLevel;
class ZBTarget;
class ZBUpgradeData;

// A reward released by a pinata: it follows the pinata for a moment, flies to the currency bar
// of its kind, grants its amount on arrival and hides a little later.
class PinataItem2D : public engine::Script {
    ZB_TYPE(PinataItem2D, engine::Script)
public:
    engine::Ref<engine::Transform> targetTransform;  // the currency bar
    engine::Ref<engine::Animator> thisAnimator;
    engine::Ref<engine::Animator> targetAnimator;
    engine::Ref<engine::Transform> originTransform;  // the pinata
    engine::Ref<engine::GameObject> item;            // the part that moves
    CurrencyTypes currencyType = CurrencyTypes::NONE;
    engine::Ref<ZBUpgradeData> upgradeData;  // XP: the card of the pawn that triggered it
    int32_t amountReward = 1;
    bool inicialized = false;
    engine::Ref<engine::ui::Text> rewardAmountText;
    engine::Vector3 OffsetFromTargetPos{};
    bool isClaimed = false;
    bool isMoving = false;
    float timeBeforeDisappear = 0.35f;  // seconds shown after granting
    float timeToAutocollect = 1.0f;     // seconds following the pinata
    float desireDuration = 0.5f;        // seconds of flight
    engine::EventList OnStartItem;
    engine::EventList OnStartMovingToTarget;
    engine::EventList OnEndMovingToTarget;

    void Fields(engine::FieldVisitor& v) override;

    // Shows the reward; the HUD sends it flying after the step (an event of the level's), and
    // without a level it stays where it is.
    void Init(ZBTarget* targetTriggeringReward, ZBStepLevel* level);
    // Starts the flight to the HUD's bar of the reward's currency; no bar logs an error and
    // the reward stays.
    void FlyTo(engine::Transform* bar, engine::Animator* barAnimator);
    void MoveToTarget(engine::Transform* targetBar);
    void GiveCurrencyType(CurrencyTypes currency);
    static std::string_view GetNameCurrency(CurrencyTypes currency);

private:
    engine::Routine Flight();
    engine::RoutineHandle rutineActive_;
    ZBStepLevel* level_ = nullptr;  // from Init: its root gives an XP reward's shards
};
