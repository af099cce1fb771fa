#pragma once

#include <cstdint>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class GameObject;
class ValidationContext;
}  // namespace engine
class iPlanksRefillUser;

// A pile of planks on the board: the first live builder to touch it while the round runs
// puts them back in the builders' shared stock, then the pile plays its pick effect and goes
// away until the next round.
class ZBPlanksRefill : public engine::Script {
    ZB_TYPE(ZBPlanksRefill, engine::Script)
public:
    engine::Ref<ZBLifeController> lifeController;
    engine::Ref<ZBTarget> targetComp;
    engine::Ref<ZBTargetsCollisionsController> collisionsComp;
    int32_t planksToGive = 0;
    float delayTimeBeforeEnable = 1.0f;  // seconds of running time before it can be taken
    float timer = 0.0f;
    std::vector<ZBPawn*> hittedPawns;  // scratch: the pawns touching it this step
    engine::EventList onCollect;
    engine::Ref<engine::GameObject> pickVfx;
    engine::Ref<engine::GameObject> idleVfx;
    std::vector<engine::Ref<engine::GameObject>> plankArt;
    float pickVfxDuration = 1.0f;  // seconds between the pick and the pile's removal
    float pickVfxDurationTimer = 0.0f;
    engine::Ref<engine::GameObject> puzzleStepVfx;
    bool picked = false;
    engine::Ref<ZBTarget> thisTarget;  // the builder that took it

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    void Init() { Restart(); }
    void Restart();
    void FixedTick(ZBStep& step);
    void PuzzleHighlight();

    // Once per listener; listeners stay for the level.
    void AddCallbackUser(iPlanksRefillUser* user);
    void RemoveCallbackUser(iPlanksRefillUser* user) { std::erase(callbacksUsers, user); }
    const std::vector<iPlanksRefillUser*>& CallbacksUsers() const { return callbacksUsers; }

protected:
    void Awake() override;

private:
    void SetTouchable(bool touchable);
    void Pick(ZBPawn& builder);

    std::vector<iPlanksRefillUser*> callbacksUsers;
};
