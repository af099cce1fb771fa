/*
 * Passes a reveal or a shrine pawn's death on to the linked object; an empty link does nothing.
 */
#include "level_objects/ZBCollectibleInGameCoin.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "pawns/ZBTarget.h"

void ZBTarget::ShowStar() {
    if (ZBCollectibleInGameCoin* collectible = collectibleInGame.Get()) collectible->Show();
}

void ZBTarget::OnShrinePawnDies() {
    if (ZBSpecialUnitsShrine* shrine = fromShrine.Get()) shrine->SpawnUnitOnLastPawnDied();
}
