/*
 * Adds a jump sound to the common goal arrival, and loads and validates the list of sounds along
 * with the base class's own data.
 */
#include "player/ZBJumpToPool.h"

#include "engine/core/Transform.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBPawn.h"
#include "presentation/audio/ZBAudioDefinition.h"
#include "presentation/audio/ZBSFXManager.h"

ZB_REGISTER_COMPONENT(ZBJumpToPool);

// Non-basic pawns are turned away before the base step, so a direct call that bypasses
// OnPawnEnter's filter triggers no arrival either.
void ZBJumpToPool::OnEnterGoalBehaviour(ZBPawn& pawn) {
    if (!pawn.IsBasicPawn()) return;
    ZBGoalBehaviour::OnEnterGoalBehaviour(pawn);
    if (ZBSFXManager* sfx = ZBSFXManager::GetInstance()) sfx->PlayRandomSFX(jumpAudios, transform()->position());
}

void ZBJumpToPool::Fields(engine::FieldVisitor& v) {
    ZBGoalBehaviour::Fields(v);
    ZB_FIELD(v, jumpAudios);
}

void ZBJumpToPool::Validate() {
    ZBGoalBehaviour::Validate();
    ZBSFXManager::ValidateArraySounds(jumpAudios, this);
}
