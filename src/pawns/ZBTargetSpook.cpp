// ZBTarget's answer to a spook: who is frightened, who is protected and who scores it.
#include "core/ZBScoreType.h"
#include "core/ZBStepEvents.h"
#include "core/ZBStepLevel.h"
#include "pawns/ZBPawnManager.h"
#include "level_objects/ZBSpookProtectZone.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnLightBearer.h"
#include "pawns/ZBPawnMirrorBearer.h"
#include "pawns/ZBTarget.h"

void ZBTarget::GetSpook(float time) {
    ZBPawn* p = pawn.Get();
    if (targetType != ZBTargetType::Pawn || !p) return;
    // A mirror bearer scores every spook that reaches it, protected or not.
    if (p->mirrorBearer) {
        const int score = p->GetScoreSpell(ZBTypeSpells::Mirror);
        ZBStepLevel* root = p->manager ? p->manager->Level() : nullptr;
        if (root && root->TryToScore(score, ZBScoreType::EspecialPawnAction, ZBTypeSpells::Mirror, 0))
            p->ShowAddScoreSpell(ZBTypeSpells::Mirror, score);
    }
    if (!isSpookProtected) {
        p->GetSpook(time);
        return;
    }
    if (spookProtectZone) p->NotifySpookPrevented();
}
