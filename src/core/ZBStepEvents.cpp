#include "core/ZBStepEvents.h"

#include "core/HashChain.h"

namespace {

template <class T> void AppendList(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

int32_t Count(const auto& list) { return static_cast<int32_t>(list.size()); }

}  // namespace

bool ZBStepEvents::Empty() const {
    return claims.empty() && hits.empty() && sounds.empty() && cameraShakes.empty() && cameraHolds.empty() &&
           cameraFocuses.empty() && looks.empty() && hud.empty() &&
           quests.empty() && analytics.empty() && spellReselects.empty() && hitPauses.empty() && spells.empty() &&
           spellCardPresses.empty() && medals.empty() && round.empty() && pathArrows.empty();
}

void ZBStepEvents::Append(const ZBStepEvents& other) {
    AppendList(claims, other.claims);
    AppendList(hits, other.hits);
    AppendList(sounds, other.sounds);
    AppendList(cameraShakes, other.cameraShakes);
    AppendList(cameraHolds, other.cameraHolds);
    AppendList(cameraFocuses, other.cameraFocuses);
    AppendList(looks, other.looks);
    AppendList(hud, other.hud);
    AppendList(quests, other.quests);
    AppendList(analytics, other.analytics);
    AppendList(spellReselects, other.spellReselects);
    AppendList(hitPauses, other.hitPauses);
    AppendList(spells, other.spells);
    AppendList(spellCardPresses, other.spellCardPresses);
    AppendList(medals, other.medals);
    AppendList(round, other.round);
    AppendList(pathArrows, other.pathArrows);
}

void ZBStepEvents::Clear() {
    claims.clear();
    hits.clear();
    sounds.clear();
    cameraShakes.clear();
    cameraHolds.clear();
    cameraFocuses.clear();
    looks.clear();
    hud.clear();
    quests.clear();
    analytics.clear();
    spellReselects.clear();
    hitPauses.clear();
    spells.clear();
    spellCardPresses.clear();
    medals.clear();
    round.clear();
    pathArrows.clear();
}

void ZBStepEvents::Fold(HashChain& chain) const {
    // Claims, and the currency bars that shake with them, are left out: what a round may claim
    // hangs on what the player already holds (a coin that does not come back, a gem saved
    // before), so a replayed round claims less while its simulation is the same.
    // Every count sits at a fixed place, so a step that wrote one more event differs right there.
    // Only pawns' hits: a collectible that does not come back is not hit in a replayed round.
    int32_t pawnHits = 0;
    for (const ZBStepHit& h : hits) pawnHits += h.onPawn ? 1 : 0;
    chain.Push(hash_keys::Of("pawnHits", 1), pawnHits);
    for (const ZBStepHit& h : hits)
        if (h.onPawn) chain.Push(hash_keys::Of("amount", 2), h.amount);
    // Footsteps are held back by the frame clock, not by the steps, so they are left out; a
    // stat spell's burst follows from the cast, which the chain holds already.
    const auto foldedSound = [](const ZBStepSound& s) {
        return s.kind != ZBStepSound::Kind::Ground &&
               !(s.kind == ZBStepSound::Kind::Voice && s.voice == ZBStepSound::Voice::SpellBurst);
    };
    int32_t stepSounds = 0;
    for (const ZBStepSound& s : sounds) stepSounds += foldedSound(s) ? 1 : 0;
    chain.Push(hash_keys::Of("sounds", 1), stepSounds);
    for (const ZBStepSound& s : sounds)
        if (s.kind == ZBStepSound::Kind::Voice && foldedSound(s))
            chain.Push(hash_keys::Of("voice", 2), static_cast<int32_t>(s.voice));
    chain.Push(hash_keys::Of("shakes", 1), Count(cameraShakes));
    chain.Push(hash_keys::Of("cameraFocuses", 1), Count(cameraFocuses));
    // A target's freeze and thaw are in the chain already, through the target, and a spell
    // taken off through the pawn's spells; their looks are left out.
    const auto folded = [](const ZBStepLook& l) { return l.kind < ZBStepLook::Kind::Frozen; };
    int32_t lookCount = 0;
    for (const ZBStepLook& l : looks) lookCount += folded(l) ? 1 : 0;
    chain.Push(hash_keys::Of("looks", 1), lookCount);
    for (const ZBStepLook& l : looks)
        if (folded(l)) chain.Push(hash_keys::Of("look", 2), static_cast<int32_t>(l.kind));
    // Only pawns' score texts: the round's spell scores follow from the pawns' spells, which
    // the chain holds already.
    int32_t popups = 0;
    for (const ZBStepHudChange& h : hud) popups += h.kind == ZBStepHudChange::Kind::ScorePopup ? 1 : 0;
    chain.Push(hash_keys::Of("scorePopups", 1), popups);
    for (const ZBStepHudChange& h : hud)
        if (h.kind == ZBStepHudChange::Kind::ScorePopup) chain.Push(hash_keys::Of("score", 2), h.score);
    // A pawn's death is in the chain already, through the pawns; the round's record is the
    // profile's and the frame's, and is left out too.
    const auto counted = [](const ZBStepQuestProgress& q) {
        return q.kind < ZBStepQuestProgress::Kind::PawnKilledByBomber;
    };
    int32_t questCount = 0;
    for (const ZBStepQuestProgress& q : quests) questCount += counted(q) ? 1 : 0;
    chain.Push(hash_keys::Of("quests", 1), questCount);
    for (const ZBStepQuestProgress& q : quests) {
        if (!counted(q)) continue;
        chain.Push(hash_keys::Of("kind", 2), static_cast<int32_t>(q.kind));
        chain.Push(hash_keys::Of("amount", 2), q.amount);
    }
    chain.Push(hash_keys::Of("analytics", 1), Count(analytics));
    chain.Push(hash_keys::Of("reselects", 1), Count(spellReselects));
    for (const ZBStepSpellReselect& r : spellReselects) chain.Push(hash_keys::Of("pawnType", 2), r.pawnType);
    chain.Push(hash_keys::Of("hitPauses", 1), Count(hitPauses));
    chain.Push(hash_keys::Of("cardPresses", 1), Count(spellCardPresses));
    // The path preview's arrows are looks of what the chain holds already, and are left out.
    // The spells' looks and sounds are left out: each follows from a cast the chain holds
    // already, through the pawns' spells and the use counts.
    // Last, and only when earned: a level whose pawns list no medals keeps the chain it had.
    if (!medals.empty()) {
        chain.Push(hash_keys::Of("medals", 1), Count(medals));
        for (const ZBStepMedal& m : medals) chain.Push(hash_keys::Of("medal", 2), m.medalType);
    }
}
