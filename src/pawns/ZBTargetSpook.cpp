// ZBTarget's answer to a spook: who is frightened, who is protected and who scores it.
#include "level/ZBGameManager.h"
#include "level/ZBRoundScores.h"
#include "level_objects/ZBSpookProtectZone.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnLightBearer.h"
#include "pawns/ZBPawnMirrorBearer.h"
#include "pawns/ZBTarget.h"

namespace {

// The pawn's own fright and its prevented-spook notice belong to its reactions; until a pawn
// offers them, the least of each is done here (docs/STAND-INS.md).
template <class P>
void Frighten(P& pawn, float time) {
    if constexpr (requires { pawn.GetSpook(time); }) {
        pawn.GetSpook(time);
    } else {
        if (pawn.pawnState == ZBPawnsState::Spooked || pawn.percentSpookToApply <= 0.0f) return;
        pawn.spookTime = pawn.percentSpookToApply * time;
        pawn.pawnState = ZBPawnsState::Spooked;
    }
}

template <class P>
void NotifyPrevented(P& pawn) {
    if constexpr (requires { pawn.NotifySpookPrevented(); }) {
        pawn.NotifySpookPrevented();
    } else if (pawn.pawnType == ZBPawnType::PawnLightBearer) {
        if (ZBPawnLightBearer* bearer = pawn.lightBearerBehaviour.Get()) bearer->OnSpookPrevented();
    }
}

}  // namespace

void ZBTarget::GetSpook(float time) {
    ZBPawn* p = pawn.Get();
    if (targetType != ZBTargetType::Pawn || !p) return;
    // A mirror bearer scores every spook that reaches it, protected or not.
    if (p->mirrorBearer) {
        const int score = p->GetScoreSpell(ZBTypeSpells::Mirror);
        ZBGameManager* gm = ZBGameManager::Instance();
        if (gm && gm->TryToScore(score, ZBScoreType::EspecialPawnAction, ZBTypeSpells::Mirror, 0))
            p->ShowAddScoreSpell(ZBTypeSpells::Mirror, score);
    }
    if (!isSpookProtected) {
        Frighten(*p, time);
        return;
    }
    if (spookProtectZone) NotifyPrevented(*p);
}
