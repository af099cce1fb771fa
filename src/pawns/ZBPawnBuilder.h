#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardFwd.h"
#include "level_objects/LevelObjectsFwd.h"
#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class GameObject;
class ValidationContext;
}  // namespace engine
struct ZBNearestSortingPOIs;

enum class BuilderActions : int32_t { BuildPlanksOnBuilderGap = 0, RecollectPlanks = 1, None = 2 };

// The builder pawn's ability: lays planks over builder gaps and takes them up again, drawing
// on one plank stock that every builder of the level shares (kept on the pawn manager).
class ZBPawnBuilder : public engine::Script {
    ZB_TYPE(ZBPawnBuilder, engine::Script)
public:
    ZBPawn* pawnOwner = nullptr;
    ZBPawnMovement* pawnMovement = nullptr;
    float initialDelay = 0.2f;  // seconds after a reset before the carried planks show
    bool endedInitialDelay = false;
    float buildCooldownTimer = 0.0f;
    bool limitObjectsAmount = false;  // without it the stock never runs out
    int32_t planksCostPerBuilding = 2;
    int pawnIndex = -1;
    BuilderActions currentAction = BuilderActions::None;
    engine::Ref<ZBPointOfInterestForPawns> currentPOIAction;  // the point the action is bound to
    engine::Ref<ZBPointOfInterestForPawns> currentPOIVFX;     // the point whose marks show it
    float builderSpeedRotation = 0.1f;
    engine::Ref<engine::GameObject> plankObjectReplacement;  // shown while it cannot build
    std::vector<engine::Ref<engine::GameObject>> planksToCarry;
    // One-step pulses for the animation record, which clears them.
    bool placingPlank = false;
    bool removingPlank = false;
    float yMinToAction = 0.0f;
    float yMaxToAction = 1.0f;
    float maxDistanceToAction = 4.7f;
    int numAvailablePlanks = 0;
    std::vector<ZBTileGroup*> tileList;  // the last path SendPosition computed

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    void Init(ZBPawn* inOwner);
    // manager: the owner's registry, which keeps the builders' shared plank budget.
    void CatchAllAttributesToLocalVariables(ZBAttributeController& attributes, ZBPawnManager* manager);
    void FixedTick(ZBStep& step);

    // Whether one more build fits the shared stock; refreshes numAvailablePlanks.
    bool CheckEnoughPlanksToBuild();
    // The same against the step's pawn registry.
    bool CheckEnoughPlanksToBuild(const ZBPawnManager* manager);
    // The owner's registry; null before Init.
    ZBPawnManager* Registry() const;
    void SetBuilderAction(BuilderActions inAction, ZBPointOfInterestForPawns* inPOI,
                          ZBPointOfInterestForPawns* inPOIVFX);
    // Walks to the listed point with the shortest tile path, or cancels the action.
    void SendPosition(const engine::Vector3& targetPos, std::vector<ZBNearestSortingPOIs>& inNearestSortingPOIs);
    bool BuildPlanks(ZBPointOfInterestForPawns* POIActivated, ZBPointOfInterestForPawns* POIActivatedVfx);
    void RecollectPlanks(ZBPointOfInterestForPawns* POIActivated, bool mustIgnorePOI);
    // Planks close enough above the builder to be taken up from where it stands.
    bool CheckYPosToAction(const ZBGround& groundPlank) const;
    void AddPlanks(int amount);
    void PlankAnimationEnded();

private:
    bool CanAct() const;
    void ClearPoints();
    void FinishAction(ZBTileGroup& group);
};
