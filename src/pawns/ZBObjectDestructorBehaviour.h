#pragma once

#include <vector>

#include "board/BoardFwd.h"
#include "level_objects/LevelObjectsFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

struct ZBNearestSortingPOIs;

// A special pawn's part that breaks destructibles: a tap on one sends the pawn to the strike
// point with the shortest tile path and arms that point, so the pawn strikes once it stands there.
class ZBObjectDestructorBehaviour : public engine::Script {
    ZB_TYPE(ZBObjectDestructorBehaviour, engine::Script)
public:
    engine::Ref<ZBPawn> pawnOwner;                            // found on the same object when unset
    std::vector<ZBTileGroup*> tileList;                       // the last path SendPosition computed
    engine::Ref<ZBPointOfInterestForPawns> currentPOIAction;  // the point the pawn was last sent to

    void Fields(engine::FieldVisitor& v) override;

    // Walks to the listed point with the shortest path of two tiles or more (the nearer of equal
    // lengths), or shows the cannot-send marker above targetPos and drops the pawn's action.
    void SendPosition(const engine::Vector3& targetPos, std::vector<ZBNearestSortingPOIs>& inNearestSortingPOIs);
    // The pawn already stands by the point: only its tap action is armed.
    void OnTapDamage(ZBPointOfInterestForPawns* poiToActivate);
    // A new order drops the pending strike and its go-to marker.
    void OnClearAction();

protected:
    void Awake() override;
};
